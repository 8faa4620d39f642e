/*
 * Changes a deque of Values by zero-based index, checking the range before any element is touched.
 * Inserting, erasing and resizing call RequireUnchanging first; overwriting an existing element
 * does not, as it leaves the count and the other positions alone. Values taken out are moved clear
 * of the deque before their release. Splitting a text fills a new VECTOR through its Initialize.
 */
#include "collections/vector_family.h"

#include <utility>

#include "classes/builtin_class.h"
#include "classes/builtin_methods.h"
#include "collections/delimited_split.h"
#include "collections/joins.h"
#include "collections/sequence_dispatch.h"
#include "values/arguments.h"

void VectorClassInstance::InvokeMethod(Value& result, const Value& name, ValueList& args) {
    DispatchSequenceMethod(VectorMethods(), *this, result, name, args);
}

void VectorClassInstance::ToDelimitedString(Value& result, ValueList& args) {
    static const Value label("VectorClass^ToDelimitedString");
    JoinSequenceElements(result, args, *this, label);
}

int VectorClassInstance::StemArgumentType() const {
    return kArgSymbol;
}

Value VectorClassInstance::ElementAt(int index) {
    if (index < 0 || index >= ElementCount()) RaiseRangeError();
    return elements[static_cast<size_t>(index)];
}

Value VectorClassInstance::ReplaceAt(int index, const Value& value) {
    if (index < 0 || index > ElementCount()) RaiseRangeError();
    // One past the end grows the vector: with 3 elements, index 3 appends and returns an empty
    // Value, while index 4 raises.
    if (index == ElementCount()) {
        Append(value);
        return Value();
    }
    Value& slot = elements[static_cast<size_t>(index)];
    Value old = std::move(slot);
    slot = value;
    return old;
}

void VectorClassInstance::InsertBefore(int index, const Value& value) {
    if (index < 0 || index > ElementCount()) RaiseRangeError();
    RequireUnchanging();
    elements.insert(elements.begin() + index, value);
}

// The removed Value leaves the collection before it is released: a TERMINATE that its release
// runs finds the collection whole.
Value VectorClassInstance::EraseAt(int index) {
    if (index < 0 || index >= ElementCount()) RaiseRangeError();
    RequireUnchanging();
    Value removed = std::move(elements[static_cast<size_t>(index)]);
    elements.erase(elements.begin() + index);
    return removed;
}

void VectorClassInstance::SetElementCount(int count) {
    RequireUnchanging();
    // A negative count empties the vector.
    const size_t n = count < 0 ? 0 : static_cast<size_t>(count);
    if (n >= elements.size()) {
        elements.resize(n);
        return;
    }
    // Shrinking 5 elements to 2 moves elements 2, 3 and 4 out, so the resize drops only moved-from
    // slots and the releases begin once the vector has its final size.
    std::deque<Value> removed(std::make_move_iterator(elements.begin() + static_cast<std::ptrdiff_t>(n)),
                              std::make_move_iterator(elements.end()));
    elements.resize(n);
    ReleaseFirstToLast(removed);
}

Value& SplitToVector(Value& result, const Value& text, const Value& delimiter) {
    // The class's own VECTOR, never a class file of that name: the pieces need its storage.
    result = NewBuiltinInstance("VECTOR");
    // Without a NUL, find gives npos and substr keeps the whole text.
    const std::string_view whole = text.view();
    ValueList pieces;
    SplitDelimitedString(pieces, Value(whole.substr(0, whole.find('\0'))), delimiter);
    Value ignored;
    static_cast<AggregateClassInstance*>(FindInstance(result.instanceId))->Initialize(ignored, pieces);
    return result;
}
