#include "collections/vector_family.h"

#include <utility>

#include "classes/builtin_methods.h"
#include "collections/joins.h"
#include "collections/sequence_dispatch.h"

VectorClassInstance::~VectorClassInstance() {
    while (!elements.empty()) elements.pop_front();
}

void VectorClassInstance::InvokeMethod(Value& result, const Value& name, ValueList& args) {
    DispatchSequenceMethod(VectorMethods(), *this, result, name, args);
}

void VectorClassInstance::ToDelimitedString(Value& result, ValueList& args) {
    static const Value label("VectorClass^ToDelimitedString");
    JoinSequenceElements(result, args, *this, label);
}

Value VectorClassInstance::ElementAt(int index) {
    if (index < 0 || index >= ElementCount()) RaiseRangeError();
    return elements[static_cast<size_t>(index)];
}

Value VectorClassInstance::ReplaceAt(int index, const Value& value) {
    if (index < 0 || index > ElementCount()) RaiseRangeError();
    if (index == ElementCount()) {
        Append(value);
        return Value();
    }
    Value& slot = elements[static_cast<size_t>(index)];
    Value old = std::move(slot);
    slot = value;
    return old;
}

void VectorClassInstance::AppendAll(const ValueList& values) {
    RequireUnchanging();
    elements.insert(elements.end(), values.begin(), values.end());
}

void VectorClassInstance::Append(const Value& value) {
    RequireUnchanging();
    elements.push_back(value);
}

void VectorClassInstance::Prepend(const Value& value) {
    RequireUnchanging();
    elements.push_front(value);
}

int VectorClassInstance::CountOf(const Value& value) {
    const Value form = StringFormOf(value);
    const ReadingElements reading(*this);
    int n = 0;
    for (const Value& element : elements) n += StringFormOf(element).view() == form.view();
    return n;
}

int VectorClassInstance::IndexOf(const Value& value) {
    const size_t n = elements.size();
    for (size_t i = 0; i < n; ++i) {
        const Value& element = elements[i];
        if (element.instanceId == value.instanceId && element.view() == value.view()) return static_cast<int>(i);
    }
    return -1;
}

Value VectorClassInstance::LastElement() {
    return elements.empty() ? Value() : elements.back();
}

Value VectorClassInstance::FirstElement() {
    return elements.empty() ? Value() : elements.front();
}

void VectorClassInstance::InsertBefore(int index, const Value& value) {
    if (index < 0 || index > ElementCount()) RaiseRangeError();
    RequireUnchanging();
    elements.insert(elements.begin() + index, value);
}

// The removed Values leave the collection before they are released: a TERMINATE that their
// release runs finds the collection whole.
Value VectorClassInstance::EraseAt(int index) {
    if (index < 0 || index >= ElementCount()) RaiseRangeError();
    RequireUnchanging();
    Value removed = std::move(elements[static_cast<size_t>(index)]);
    elements.erase(elements.begin() + index);
    return removed;
}

void VectorClassInstance::Clear() {
    RequireUnchanging();
    std::deque<Value> removed;
    removed.swap(elements);
    while (!removed.empty()) removed.pop_front();
}

Value VectorClassInstance::EraseLast() {
    if (elements.empty()) return Value();
    RequireUnchanging();
    Value removed = std::move(elements.back());
    elements.pop_back();
    return removed;
}

Value VectorClassInstance::EraseFirst() {
    if (elements.empty()) return Value();
    RequireUnchanging();
    Value removed = std::move(elements.front());
    elements.pop_front();
    return removed;
}

void VectorClassInstance::SetElementCount(int count) {
    RequireUnchanging();
    const size_t n = count < 0 ? 0 : static_cast<size_t>(count);
    if (n >= elements.size()) {
        elements.resize(n);
        return;
    }
    std::deque<Value> removed(std::make_move_iterator(elements.begin() + static_cast<std::ptrdiff_t>(n)),
                              std::make_move_iterator(elements.end()));
    elements.resize(n);
    while (!removed.empty()) removed.pop_front();
}
