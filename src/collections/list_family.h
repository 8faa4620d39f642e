// The list family: LIST and QUEUE, and the base of TABLE and the in/out line file. A doubly
// linked list. Positions are found by walking from the nearest of the first element, the last
// one and the position reached last, so reading a list in order walks it once.
#pragma once

#include <list>

#include "collections/sequence_storage.h"

class ListClassInstance : public SequenceStorage<std::list<Value>> {
  public:
    explicit ListClassInstance(ClassDefinition* classObject) : SequenceStorage(classObject) {}

    // The list dispatcher, for LIST, QUEUE and the classes built on them.
    void InvokeMethod(Value& result, const Value& name, ValueList& args) override;
    void ToDelimitedString(Value& result, ValueList& args) override;

    // No index fails: one at or below 0 means the first element, one at or beyond the count
    // reads the empty text and changes nothing (ReplaceAt at the count appends).
    Value ElementAt(int index) override;
    Value ReplaceAt(int index, const Value& value) override;
    void InsertBefore(int index, const Value& value) override;
    Value EraseAt(int index) override;
    void SetElementCount(int count) override;

  protected:
    // Every member of the family (QUEUE, the in/out line file) names the family's renderings,
    // stem and queue methods by the list class; its XML lines end with CR LF.
    std::string_view FamilyClassName() const override { return "ListClass"; }
    std::string_view XmlLineSeparator() const override { return "\r\n"; }

  private:
    using Position = std::list<Value>::iterator;
    // The element at 0 <= index < count.
    Position Locate(int index) {
        return cursor_.WalkTo(elements.begin(), elements.end(), ElementCount(), index);
    }
    void PositionsMoved() override { cursor_.Forget(); }

    WalkCursor<Position> cursor_;
};

// A QUEUE is a list in everything but its class.
class QueueClassInstance : public ListClassInstance {
  public:
    using ListClassInstance::ListClassInstance;
};
