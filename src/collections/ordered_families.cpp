/*
 * Keeps elements sorted in a standard multiset or set under a changeable comparator, for one
 * instance type that holds duplicates and one that holds none. A call arrives by upper-case name,
 * is looked up in a static table, and its body hands the work to the shared storage template. The
 * storage keeps the tree, the number of elements naming instances and the walking cursor in step
 * whenever the tree changes. Comparing and releasing Values can run user code, so changes are
 * refused during a read, and removed Values go only once the tree is whole. The set operations
 * merge two sorted copies into a new set and leave both operands as they were.
 */
#include "collections/ordered_families.h"

#include <algorithm>
#include <iterator>

#include "classes/builtin_class.h"
#include "classes/builtin_methods.h"
#include "collections/joins.h"
#include "collections/method_table.h"
#include "engine/object_targets.h"
#include "values/arguments.h"
#include "values/exception.h"

namespace {

const Value kOne("1");
const Value kZero("0");

using A = AggregateClassInstance;
using OV = OrderedVectorClassInstance;
using S = SetClassInstance;

// The names the two families share; the renderings, stem and queue methods walk the elements in
// the container's order and carry the family's class name in their labels.
constexpr MemberMethodRow<A> kOrderedRows[] = {
    {"ADD", &A::Add},
    {"ADDAGGREGATE", &A::AddAggregate},
    {"ADDDELIMITEDSTRING", &A::AddDelimitedString},
    {"ADDSTEM", &A::AddStem},
    {"ADDSYSTEMQUEUE", &A::AddSystemQueue},
    {"AVERAGE", &A::Average},
    {"COPYAGGREGATE", &A::CopyAggregate},
    {"EXISTS", &A::Exists},
    {"FIND", &A::Find},
    {"GETAT", &A::GetAt},
    {"INITIALIZE", &A::Initialize},
    {"ISEMPTY", &A::IsEmpty},
    {"ISNONEMPTY", &A::IsNonEmpty},
    {"JOIN", &A::Join},
    {"MAX", &A::Max},
    {"MAXLENGTH", &A::MaxLength},
    {"MEAN", &A::Mean},
    {"MIN", &A::Min},
    {"MINLENGTH", &A::MinLength},
    {"REMOVEALL", &A::RemoveAll},
    {"SIZE", &A::Size},
    {"STANDARDDEVIATION", &A::StandardDeviation},
    {"SUM", &A::Sum},
    {"TODELIMITEDSTRING", &A::Join},
    {"TOHTMLSTRING", &A::ToHtmlString},
    {"TOSTEM", &A::ToStem},
    {"TOSTRING", &A::ToString},
    {"TOSYSTEMQUEUE", &A::ToSystemQueue},
    {"TOXMLSTRING", &A::ToXmlString},
    {"VARIANCE", &A::Variance},
};

// COUNT has its body in the shared base but is listed only here, so a set has no body for that
// name.
constexpr MemberMethodRow<OV> kOrderedVectorRows[] = {
    {"COMPARATOR", &OV::Comparator},
    {"CONTAINS", &OV::Contains},
    {"COUNT", &A::Count},
    {"REMOVE", &OV::Remove},
};

constexpr MemberMethodRow<S> kSetRows[] = {
    {"COMPARATOR", &S::Comparator},
    {"CONTAINS", &S::Contains},
    {"DIFFERENCE", &S::Difference},
    {"INTERSECTION", &S::Intersection},
    {"NONINTERSECTION", &S::NonIntersection},
    {"REMOVE", &S::Remove},
    {"UNION", &S::Union},
};

void CheckOneArgument(const char* label, const ValueList& args) {
    static const ArgumentSpec spec{1, kArgAny, kRequired, nullptr, 0};
    CheckArgumentList(label, &spec, 1, args);
}

}  // namespace

// --- The storage ----------------------------------------------------------------------------

template <typename Tree>
Value OrderedStorage<Tree>::ElementAt(int index) {
    // Indexes are 0-based: with 3 elements, 2 gives the last one and 3 gives an empty Value.
    const int count = ElementCount();
    if (index >= count) return Value();
    // Tree iterators can only step, so the cursor does the walking. Every change of the tree must
    // call its Forget, as a place found earlier may no longer fit.
    return *cursor_.WalkTo(elements_.begin(), elements_.end(), count, index < 0 ? 0 : index);
}

template <typename Tree>
void OrderedStorage<Tree>::AppendAll(const ValueList& values) {
    // If a comparison fails partway, the values before it stay in the collection.
    for (const Value& value : values) Append(value);
}

// A comparison that fails (a comparator instance that has ended, an error in its ISLESS) ends
// the insertion before the Value is linked in.
template <typename Tree>
void OrderedStorage<Tree>::Append(const Value& value) {
    RequireUnchanging();
    // The search for the insertion place may call an ISLESS or a TOSTRING; the guard marks the
    // elements as being read for that time.
    const ReadingElements comparing(*this);
    bool inserted = true;
    // Only the set's insert reports whether the value went in; the multiset's returns a bare
    // iterator, and its insertion always adds an element.
    if constexpr (kUnique) {
        inserted = elements_.insert(value).second;
    } else {
        elements_.insert(value);
    }
    // A set refuses a value equivalent to a stored one. The tree is then unchanged, so the count
    // and the cursor still hold.
    if (!inserted) return;
    instanceElements_ += value.NamesInstance();
    cursor_.Forget();
}

template <typename Tree>
int OrderedStorage<Tree>::IndexOf(const Value& value) {
    return IndexOfSameValue(elements_, value);
}

template <typename Tree>
void OrderedStorage<Tree>::Clear() {
    // The refusal is made here and not in ReleaseElements, which the destructors call directly.
    RequireUnchanging();
    ReleaseElements();
}

template <typename Tree>
void OrderedStorage<Tree>::ReleaseElements() {
    // The tree is emptied before the Values go, so that a TERMINATE their release runs finds a
    // whole, empty collection.
    Tree removed(elements_.key_comp());
    // Swapping compares nothing, and the erasures below go by iterator, from the last element
    // back, so no comparator runs while the Values are released.
    removed.swap(elements_);
    cursor_.Forget();
    instanceElements_ = 0;
    while (!removed.empty()) removed.erase(std::prev(removed.end()));
}

// Finds the first element, in tree order, whose own text is exactly this one; being equivalent
// under the ordering is not enough. Answers the end position when there is none.
template <typename Tree>
typename OrderedStorage<Tree>::Position OrderedStorage<Tree>::FindText(std::string_view text) {
    auto sameText = [text](const Value& element) { return element.view() == text; };
    // A plain text compares by its text alone under every keyword setting, so an element with the
    // same text is among those equivalent to it. An element naming an instance compares by its
    // string form, which may differ from its own text: with any of those, every element is read.
    if (OrdersByTextAlone(*setting_) && instanceElements_ == 0) {
        const ReadingElements comparing(*this);
        const Value probe(text);
        if constexpr (kUnique) {
            // A set holds at most one element of each equivalence class: one search finds it.
            const Position at = elements_.find(probe);
            // The one equivalent element may still be written differently from the text asked for,
            // and then it does not count as found.
            return at != elements_.end() && sameText(*at) ? at : elements_.end();
        }
        const auto [first, last] = elements_.equal_range(probe);
        const Position found = std::find_if(first, last, sameText);
        // A failed search stops at the end of the equivalent range, which may be the middle of the
        // tree, so it is turned into the end position callers test for.
        return found == last ? elements_.end() : found;
    }
    // This scan compares texts only and calls no comparator, so it runs without the guard.
    return std::find_if(elements_.begin(), elements_.end(), sameText);
}

// Reads the elements one by one, because the tree is ordered by comparison and not by instance
// number. The first element naming the instance is the one found.
template <typename Tree>
typename OrderedStorage<Tree>::Position OrderedStorage<Tree>::FindInstanceElement(uint32_t number) const {
    return std::find_if(elements_.begin(), elements_.end(),
                        [number](const Value& element) { return element.instanceId == number; });
}

template <typename Tree>
void OrderedStorage<Tree>::EraseElement(Position at) {
    RequireUnchanging();
    // The copy keeps the Value alive until return, when the tree, count and cursor agree again; a
    // TERMINATE run by its release then meets a consistent collection.
    const Value removed = *at;
    elements_.erase(at);
    instanceElements_ -= removed.NamesInstance();
    cursor_.Forget();
}

// Rebuilds the tree under a new setting, or leaves both tree and setting as they were if a
// comparison fails. The elements are copied into a second tree, as nodes placed under one ordering
// cannot be searched under another.
template <typename Tree>
void OrderedStorage<Tree>::ChangeOrdering(const Value& newSetting) {
    RequireUnchanging();
    // The setting changes before the rebuild because the new tree's comparisons must go by it.
    // Until the swap, elements_ is walked but not searched here.
    const Value old = *setting_;
    *setting_ = newSetting;
    Tree reordered(elements_.key_comp());
    try {
        const ReadingElements comparing(*this);
        // Each element goes after its equivalents, so a multiset keeps their order among them.
        for (const Value& element : elements_) reordered.insert(reordered.end(), element);
    } catch (...) {
        *setting_ = old;
        // elements_ has not been touched at this point, so restoring the setting is enough to make
        // the two agree.
        throw;
    }
    reordered.swap(elements_);
    cursor_.Forget();
    // A set may have lost elements that became equivalent under the new ordering, so the number is
    // counted afresh instead of carried over.
    instanceElements_ = static_cast<int>(
        std::count_if(elements_.begin(), elements_.end(), [](const Value& v) { return v.NamesInstance(); }));
    // `reordered` now holds the old tree: the elements a set merged away end with it, after the
    // set is whole again.
    while (!reordered.empty()) reordered.erase(std::prev(reordered.end()));
}

template <typename Tree>
void OrderedStorage<Tree>::SetComparator(Value& result, const ValueList& args, const char* label) {
    // The setting is worked out before anything changes, so an error raised for the argument
    // leaves the ordering alone.
    const Value setting = ComparatorSettingFrom(args, label);
    ChangeOrdering(setting);
    AnswerInstance(result, *this);
}

template <typename Tree>
void OrderedStorage<Tree>::ContainsText(Value& result, const ValueList& args, const char* label) {
    CheckOneArgument(label, args);
    // The argument is matched by its own text even when it names an instance, unlike in
    // RemoveFirstMatch, which then goes by instance number.
    result = FindText(args[0].view()) != elements_.end() ? kOne : kZero;
}

// Takes out at most one element and answers 1, or 0 when nothing matched. With the text stored
// twice in a multiset, one call leaves one copy.
template <typename Tree>
void OrderedStorage<Tree>::RemoveFirstMatch(Value& result, const ValueList& args, const char* label) {
    CheckOneArgument(label, args);
    const Value& argument = args[0];
    const Position at =
        argument.NamesInstance() ? FindInstanceElement(argument.instanceId) : FindText(argument.view());
    if (at == elements_.end()) {
        result = kZero;
        return;
    }
    EraseElement(at);
    result = kOne;
}

// The template's bodies are defined in this source file, so both trees are instantiated here;
// another tree type needs its own line or it will not link.
template class OrderedStorage<std::multiset<Value, ValueComparator>>;
template class OrderedStorage<std::set<Value, ValueComparator>>;

// --- ORDEREDVECTOR --------------------------------------------------------------------------

OrderedVectorClassInstance::OrderedVectorClassInstance(ClassDefinition* classObject)
    : OrderedStorage(classObject, &comparatorSetting) {}

// Releasing here, not in a base destructor, means that user code run by a release still meets an
// object of this class with its overrides in place.
OrderedVectorClassInstance::~OrderedVectorClassInstance() {
    ReleaseElements();
}

void OrderedVectorClassInstance::InvokeMethod(Value& result, const Value& name, ValueList& args) {
    // Built on the first call and shared by all instances. The class's own rows go in first and
    // emplace keeps the first row of a name, so an own row would win over a shared one.
    static const MemberMethodMap<OV> map =
        BuildMemberMethods<OV, A>(kOrderedVectorRows, std::span<const MemberMethodRow<A>>(kOrderedRows));
    // The lineage dispatch passes only the names the class registers; no other name has a body.
    DispatchMemberMethod(map, *this, result, name, args, UnknownMethodName::kAnswerEmpty);
}

void OrderedVectorClassInstance::ToDelimitedString(Value& result, ValueList& args) {
    static const Value label("OrderedVectorClass^ToDelimitedString");
    JoinSequenceElements(result, args, *this, label);
}

// Counts the elements whose string form is exactly that of the value. The ordering narrows the
// search to the equivalent elements, and each form is then compared: of 3 equivalents, 2 written
// the same way give 2.
int OrderedVectorClassInstance::CountOf(const Value& value) {
    const Value form = StringFormOf(value);
    const ReadingElements comparing(*this);
    int n = 0;
    const auto range = elements_.equal_range(form);
    for (auto at = range.first; at != range.second; ++at) n += StringFormOf(*at).view() == form.view();
    return n;
}

void OrderedVectorClassInstance::Comparator(Value& result, ValueList& args) {
    SetComparator(result, args, "OrderedVectorClassInstance^Comparator");
}

void OrderedVectorClassInstance::Contains(Value& result, ValueList& args) {
    ContainsText(result, args, "OrderedVectorClass^Contains");
}

void OrderedVectorClassInstance::Remove(Value& result, ValueList& args) {
    RemoveFirstMatch(result, args, "OrderedVectorClass^Remove");
}

// --- SET ------------------------------------------------------------------------------------

SetClassInstance::SetClassInstance(ClassDefinition* classObject) : OrderedStorage(classObject, &setSetting) {}

SetClassInstance::~SetClassInstance() {
    // The setting can go before the elements because ReleaseElements makes no comparisons.
    setSetting.Clear();
    ReleaseElements();
}

void SetClassInstance::InvokeMethod(Value& result, const Value& name, ValueList& args) {
    static const MemberMethodMap<S> map =
        BuildMemberMethods<S, A>(kSetRows, std::span<const MemberMethodRow<A>>(kOrderedRows));
    DispatchMemberMethod(map, *this, result, name, args, UnknownMethodName::kAnswerEmpty);
}

void SetClassInstance::ToDelimitedString(Value& result, ValueList& args) {
    static const Value label("SetClass^ToDelimitedString");
    CheckOneArgument(label.c_str(), args);
    // The texts are gathered first and joined after the block, when both scopes have ended; the
    // join works on the list alone and no longer reads the tree.
    ValueList texts;
    {
        const RenderingScope rendering(*this);
        const ReadingElements reading(*this);
        texts.reserve(elements_.size());
        for (const Value& element : elements_) {
            // One element naming an ended instance stops the whole rendering, and the texts
            // gathered so far are dropped.
            if (element.NamesInstance() && !FindInstance(element.instanceId)) {
                ReportInvalidInstance(result, element.instanceId, label);
                return;
            }
            texts.push_back(PlainElementText(element, label));
        }
    }
    JoinValues(texts, result, args[0], false);
}

void SetClassInstance::Comparator(Value& result, ValueList& args) {
    SetComparator(result, args, "SetClass^Comparator");
}

void SetClassInstance::Contains(Value& result, ValueList& args) {
    ContainsText(result, args, "SetClass^Contains");
}

void SetClassInstance::Remove(Value& result, ValueList& args) {
    RemoveFirstMatch(result, args, "SetClass^Remove");
}

void SetClassInstance::Difference(Value& result, ValueList& args) {
    Combine(result, args, "SetClass^Difference", Combination::kDifference);
}

void SetClassInstance::Intersection(Value& result, ValueList& args) {
    Combine(result, args, "SetClass^Intersection", Combination::kIntersection);
}

void SetClassInstance::NonIntersection(Value& result, ValueList& args) {
    Combine(result, args, "SetClass^NonIntersection", Combination::kNonIntersection);
}

void SetClassInstance::Union(Value& result, ValueList& args) {
    Combine(result, args, "SetClass^Union", Combination::kUnion);
}

// Gives a copy of the elements ascending under the default comparator, without equals, which is
// the form the merge in Combine relies on. The set itself keeps its own order.
ValueList SetClassInstance::InDefaultOrder() {
    const ReadingElements reading(*this);
    ValueList values;
    values.assign(elements_.begin(), elements_.end());
    const Value& mode = setSetting;
    // A comparator instance, reverse ordering and mixed ordering call for a new sort; under any
    // other keyword the tree's order is used as it is.
    const bool defaultOrder =
        !mode.NamesInstance() && mode.view() != kReverseOrdering && mode.view() != kMixedOrdering;
    if (defaultOrder) return values;
    const ValueComparator& ascending = DefaultComparator();
    // Stability decides which of several default-equal elements survives: the one that came first
    // in the set's own order.
    std::stable_sort(values.begin(), values.end(), ascending);
    // Elements distinct under the set's own ordering may be one under the default.
    values.erase(std::unique(values.begin(), values.end(),
                             [&ascending](const Value& a, const Value& b) { return ascending.Compare(a, b) == 0; }),
                 values.end());
    return values;
}

void SetClassInstance::Combine(Value& result, const ValueList& args, const char* label, Combination how) {
    static const ArgumentSpec spec{1, kArgInstance, kRequired, nullptr, 0};
    CheckArgumentList(label, &spec, 1, args);
    Instance* argument = FindInstance(args[0].instanceId);
    // An ended instance passes the check only while the OBJECTION trap is off.
    if (!argument) RaiseSyntaxError(52, Value(kInactiveInstanceText));
    // Holds the argument until return, since the assignment to result and user code run by
    // comparisons may drop other references to it.
    const Value keepArgument(argument);
    auto* other = dynamic_cast<SetClassInstance*>(argument);
    // The answer is made from the receiver's own class, so a subclass gets an instance of itself.
    // If that does not yield a live set instance, a plain SET takes its place.
    Value made = classObject ? Value(CreateInstance(classObject)) : NewBuiltinInstance("SET");
    auto* out = dynamic_cast<SetClassInstance*>(FindInstance(made.instanceId));
    if (!out) {
        made = NewBuiltinInstance("SET");
        out = static_cast<SetClassInstance*>(FindInstance(made.instanceId));
    }
    // Assigned before the argument's class is checked, so with the OBJECTION trap on the caller is
    // left with an empty new set; with it off, a syntax error is raised instead.
    result = made;
    if (!other) {
        Value note;
        FormatString(note, "%s note, the specified instance argument is not a SET class instance. It is an instance "
                     "of class: %s", label, argument->className.c_str());
        if (argument->className.view() == "ORDEREDVECTOR")
            note.Append(". ORDEREDVECTOR instances must be converted to SETs by using addAggregate, or copyAggregate");
        if (IsObjectionTrapOn()) {
            RaiseInCurrentProcedure(kConditionObjection, 52, note);
            return;
        }
        RaiseSyntaxError(52, note);
    }

    // Both operands are copied before the merge, so a set may be combined with itself.
    const ValueList xs = InDefaultOrder();
    const ValueList ys = other->InDefaultOrder();
    const ValueComparator& ascending = DefaultComparator();
    // Each flag says whether an element found only in the receiver, only in the argument, or in
    // both goes into the answer.
    const bool takeOnlyX = how == Combination::kDifference || how == Combination::kNonIntersection ||
                           how == Combination::kUnion;
    const bool takeOnlyY = how == Combination::kNonIntersection || how == Combination::kUnion;
    const bool takeBoth = how == Combination::kIntersection || how == Combination::kUnion;
    ValueList taken;
    size_t i = 0, j = 0;
    // With a, b, c in the receiver and b, d in the argument, a is only left, b is in both, c is
    // only left and d remains. Difference gives a, c; intersection b; nonintersection a, c, d;
    // union a, b, c, d.
    while (i < xs.size() && j < ys.size()) {
        const int c = ascending.Compare(xs[i], ys[j]);
        if (c < 0) {
            if (takeOnlyX) taken.push_back(xs[i]);
            ++i;
        } else if (c > 0) {
            if (takeOnlyY) taken.push_back(ys[j]);
            ++j;
        } else {
            // Equal elements may be written differently; the receiver's is the one kept.
            if (takeBoth) taken.push_back(xs[i]);
            ++i;
            ++j;
        }
    }
    // One list has run out here, so what is left of the other has no partner and is taken or
    // dropped as a whole.
    if (takeOnlyX) taken.insert(taken.end(), xs.begin() + static_cast<std::ptrdiff_t>(i), xs.end());
    if (takeOnlyY) taken.insert(taken.end(), ys.begin() + static_cast<std::ptrdiff_t>(j), ys.end());
    // The new set places each element by its own comparator setting, whatever order the merge
    // produced.
    out->AppendAll(taken);
}
