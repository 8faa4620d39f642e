// The list family: LIST and QUEUE, and the base of TABLE and the in/out line file. A doubly
// linked list with its count. Positions are found by walking from the nearest of the first
// element, the last one and the position reached last, so reading a list in order walks it once.
#pragma once

#include <list>

#include "collections/aggregate.h"

class ListClassInstance : public AggregateClassInstance {
  public:
    explicit ListClassInstance(ClassDefinition* classObject) : AggregateClassInstance(classObject) {}
    // The elements go first to last.
    ~ListClassInstance() override;

    // The list dispatcher, for LIST, QUEUE and the classes built on them.
    void InvokeMethod(Value& result, const Value& name, ValueList& args) override;
    void ToDelimitedString(Value& result, ValueList& args) override;

    // No index fails: one at or below 0 means the first element, one at or beyond the count
    // reads the empty text and changes nothing (ReplaceAt at the count appends).
    Value ElementAt(int index) override;
    Value ReplaceAt(int index, const Value& value) override;
    int ElementCount() const override { return count; }
    void AppendAll(const ValueList& values) override;
    void Append(const Value& value) override;
    void Prepend(const Value& value) override;
    int CountOf(const Value& value) override;
    int IndexOf(const Value& value) override;
    Value LastElement() override;
    Value FirstElement() override;
    void InsertBefore(int index, const Value& value) override;
    Value EraseAt(int index) override;
    void Clear() override;
    Value EraseLast() override;
    Value EraseFirst() override;
    void SetElementCount(int count) override;

    std::list<Value> elements;
    int count = 0;

  private:
    using Position = std::list<Value>::iterator;
    // The element at 0 <= index < count.
    Position Locate(int index);
    void ForgetCursor() { cursorIndex_ = -1; }

    Position cursor_;
    int cursorIndex_ = -1;  // -1: no position remembered
};

// A QUEUE is a list in everything but its class.
class QueueClassInstance : public ListClassInstance {
  public:
    using ListClassInstance::ListClassInstance;
};
