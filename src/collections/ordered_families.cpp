#include "collections/ordered_families.h"

#include <iterator>

#include "classes/builtin_dispatch.h"
#include "collections/joins.h"

template <typename Tree>
Value OrderedStorage<Tree>::ElementAt(int index) {
    const int count = ElementCount();
    if (index >= count) return Value();
    return *cursor_.WalkTo(elements_.begin(), elements_.end(), count, index < 0 ? 0 : index);
}

template <typename Tree>
void OrderedStorage<Tree>::AppendAll(const ValueList& values) {
    for (const Value& value : values) Append(value);
}

// A comparison that fails (a comparator instance that has ended, an error in its ISLESS) ends
// the insertion before the Value is linked in.
template <typename Tree>
void OrderedStorage<Tree>::Append(const Value& value) {
    RequireUnchanging();
    const ReadingElements comparing(*this);
    elements_.insert(value);
    cursor_.Forget();
}

template <typename Tree>
int OrderedStorage<Tree>::IndexOf(const Value& value) {
    return IndexOfSameValue(elements_, value);
}

template <typename Tree>
void OrderedStorage<Tree>::Clear() {
    RequireUnchanging();
    ReleaseElements();
}

template <typename Tree>
void OrderedStorage<Tree>::ReleaseElements() {
    // The tree is emptied before the Values go, so that a TERMINATE their release runs finds a
    // whole, empty collection.
    Tree removed(elements_.key_comp());
    removed.swap(elements_);
    cursor_.Forget();
    while (!removed.empty()) removed.erase(std::prev(removed.end()));
}

template class OrderedStorage<std::multiset<Value, ValueComparator>>;
template class OrderedStorage<std::set<Value, ValueComparator>>;

OrderedVectorClassInstance::OrderedVectorClassInstance(ClassDefinition* classObject)
    : OrderedStorage(classObject, &comparatorSetting) {}

OrderedVectorClassInstance::~OrderedVectorClassInstance() {
    ReleaseElements();
}

void OrderedVectorClassInstance::InvokeMethod(Value& result, const Value& name, ValueList& args) {
    DispatchUnhandledName(*this, result, name, args);
}

void OrderedVectorClassInstance::ToDelimitedString(Value& result, ValueList& args) {
    static const Value label("OrderedVectorClass^ToDelimitedString");
    JoinSequenceElements(result, args, *this, label);
}

int OrderedVectorClassInstance::CountOf(const Value& value) {
    const Value form = StringFormOf(value);
    const ReadingElements comparing(*this);
    int n = 0;
    const auto range = elements_.equal_range(form);
    for (auto at = range.first; at != range.second; ++at) n += StringFormOf(*at).view() == form.view();
    return n;
}

SetClassInstance::SetClassInstance(ClassDefinition* classObject) : OrderedStorage(classObject, &setSetting) {}

SetClassInstance::~SetClassInstance() {
    setSetting.Clear();
    ReleaseElements();
}

void SetClassInstance::InvokeMethod(Value& result, const Value& name, ValueList& args) {
    DispatchUnhandledName(*this, result, name, args);
}

void SetClassInstance::ToDelimitedString(Value& result, ValueList& args) {
    static const Value label("SetClass^ToDelimitedString");
    JoinSequenceElements(result, args, *this, label);
}
