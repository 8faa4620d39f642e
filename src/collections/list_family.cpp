#include "collections/list_family.h"

#include <cstdlib>
#include <utility>

#include "collections/joins.h"
#include "collections/sequence_dispatch.h"

ListClassInstance::~ListClassInstance() {
    while (!elements.empty()) elements.pop_front();
}

void ListClassInstance::InvokeMethod(Value& result, const Value& name, ValueList& args) {
    DispatchSequenceMethod(ListMethods(), *this, result, name, args);
}

void ListClassInstance::ToDelimitedString(Value& result, ValueList& args) {
    static const Value label("ListClass^ToDelimitedString");
    JoinSequenceElements(result, args, *this, label);
}

ListClassInstance::Position ListClassInstance::Locate(int index) {
    // Walk from whichever of the first element, the last one and the remembered position is
    // nearest.
    Position at = elements.begin();
    int from = 0;
    if (count - 1 - index < index) {
        at = std::prev(elements.end());
        from = count - 1;
    }
    if (cursorIndex_ >= 0 && std::abs(index - cursorIndex_) < std::abs(index - from)) {
        at = cursor_;
        from = cursorIndex_;
    }
    if (from < index) {
        at = std::next(at, index - from);
    } else {
        at = std::prev(at, from - index);
    }
    cursor_ = at;
    cursorIndex_ = index;
    return at;
}

Value ListClassInstance::ElementAt(int index) {
    if (index >= count) return Value();
    return *Locate(index < 0 ? 0 : index);
}

Value ListClassInstance::ReplaceAt(int index, const Value& value) {
    if (index == count) {
        Append(value);
        return Value();
    }
    if (index > count) return Value();
    Value& slot = *Locate(index < 0 ? 0 : index);
    Value old = std::move(slot);
    slot = value;
    return old;
}

void ListClassInstance::AppendAll(const ValueList& values) {
    RequireUnchanging();
    elements.insert(elements.end(), values.begin(), values.end());
    count += static_cast<int>(values.size());
}

void ListClassInstance::Append(const Value& value) {
    RequireUnchanging();
    elements.push_back(value);
    ++count;
}

void ListClassInstance::Prepend(const Value& value) {
    RequireUnchanging();
    elements.push_front(value);
    ++count;
    ForgetCursor();
}

int ListClassInstance::CountOf(const Value& value) {
    const Value form = StringFormOf(value);
    const ReadingElements reading(*this);
    int n = 0;
    for (const Value& element : elements) n += StringFormOf(element).view() == form.view();
    return n;
}

int ListClassInstance::IndexOf(const Value& value) {
    int i = 0;
    for (const Value& element : elements) {
        if (element.instanceId == value.instanceId && element.view() == value.view()) return i;
        ++i;
    }
    return -1;
}

Value ListClassInstance::LastElement() {
    return elements.empty() ? Value() : elements.back();
}

Value ListClassInstance::FirstElement() {
    return elements.empty() ? Value() : elements.front();
}

void ListClassInstance::InsertBefore(int index, const Value& value) {
    if (index >= count) return;
    RequireUnchanging();
    const Position before = index <= 0 ? elements.begin() : Locate(index);
    elements.insert(before, value);
    ++count;
    ForgetCursor();
}

// The removed Values leave the list before they are released: a TERMINATE that their release
// runs finds the list whole.
Value ListClassInstance::EraseAt(int index) {
    if (index >= count) return Value();
    RequireUnchanging();
    const Position at = Locate(index < 0 ? 0 : index);
    Value removed = std::move(*at);
    elements.erase(at);
    --count;
    ForgetCursor();
    return removed;
}

void ListClassInstance::Clear() {
    RequireUnchanging();
    std::list<Value> removed;
    removed.swap(elements);
    count = 0;
    ForgetCursor();
    while (!removed.empty()) removed.pop_front();
}

Value ListClassInstance::EraseLast() {
    if (elements.empty()) return Value();
    RequireUnchanging();
    Value removed = std::move(elements.back());
    elements.pop_back();
    --count;
    ForgetCursor();
    return removed;
}

Value ListClassInstance::EraseFirst() {
    if (elements.empty()) return Value();
    RequireUnchanging();
    Value removed = std::move(elements.front());
    elements.pop_front();
    --count;
    ForgetCursor();
    return removed;
}

void ListClassInstance::SetElementCount(int newCount) {
    RequireUnchanging();
    if (newCount < 0) newCount = 0;
    if (newCount >= count) {
        elements.resize(static_cast<size_t>(newCount));
        count = newCount;
        return;
    }
    std::list<Value> removed;
    removed.splice(removed.begin(), elements, newCount == 0 ? elements.begin() : std::next(Locate(newCount - 1)),
                   elements.end());
    count = newCount;
    ForgetCursor();
    while (!removed.empty()) removed.pop_front();
}
