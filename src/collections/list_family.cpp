/*
 * Carries out indexed reads and changes on a linked list, finding each position through Locate and
 * its remembered cursor. Changes call RequireUnchanging before touching the list, and those that
 * shift or remove positions call PositionsMoved afterwards. Removed Values are taken out of the
 * list before they are released.
 */
#include "collections/list_family.h"

#include <utility>

#include "collections/joins.h"
#include "collections/sequence_dispatch.h"

void ListClassInstance::InvokeMethod(Value& result, const Value& name, ValueList& args) {
    DispatchSequenceMethod(ListMethods(), *this, result, name, args);
}

void ListClassInstance::ToDelimitedString(Value& result, ValueList& args) {
    static const Value label("ListClass^ToDelimitedString");
    JoinSequenceElements(result, args, *this, label);
}

Value ListClassInstance::ElementAt(int index) {
    if (index >= ElementCount()) return Value();
    return *Locate(index < 0 ? 0 : index);
}

Value ListClassInstance::ReplaceAt(int index, const Value& value) {
    const int count = ElementCount();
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

void ListClassInstance::InsertBefore(int index, const Value& value) {
    if (index >= ElementCount()) return;
    RequireUnchanging();
    const Position before = index <= 0 ? elements.begin() : Locate(index);
    elements.insert(before, value);
    // The remembered position keeps its element but no longer its index once something is inserted
    // before it, so it has to be forgotten.
    PositionsMoved();
}

// The removed Value leaves the list before it is released: a TERMINATE that its release runs
// finds the list whole.
Value ListClassInstance::EraseAt(int index) {
    if (index >= ElementCount()) return Value();
    RequireUnchanging();
    const Position at = Locate(index < 0 ? 0 : index);
    Value removed = std::move(*at);
    elements.erase(at);
    PositionsMoved();
    return removed;
}

void ListClassInstance::SetElementCount(int newCount) {
    RequireUnchanging();
    if (newCount < 0) newCount = 0;
    if (newCount >= ElementCount()) {
        // Growing at the end moves no existing element, so the cursor stays valid.
        elements.resize(static_cast<size_t>(newCount));
        return;
    }
    std::list<Value> removed;
    // Cutting 5 elements to 2 locates index 1 and moves everything after it, the last three. A
    // count of 0 has no last kept element to locate, so it starts at the beginning.
    removed.splice(removed.begin(), elements,
                   newCount == 0 ? elements.begin() : std::next(Locate(newCount - 1)), elements.end());
    PositionsMoved();
    ReleaseFirstToLast(removed);
}
