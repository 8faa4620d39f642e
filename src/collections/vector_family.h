// The vector family: VECTOR and STACK, and the base of the line files, the context vectors and
// the drive and folder contexts. A double-ended queue: constant-time access by index and growth
// at both ends.
#pragma once

#include <deque>

#include "collections/aggregate.h"

class VectorClassInstance : public AggregateClassInstance {
  public:
    explicit VectorClassInstance(ClassDefinition* classObject) : AggregateClassInstance(classObject) {}
    // The elements go first to last.
    ~VectorClassInstance() override;

    // The vector dispatcher, for VECTOR, STACK and the classes built on them.
    void InvokeMethod(Value& result, const Value& name, ValueList& args) override;
    void ToDelimitedString(Value& result, ValueList& args) override;

    // An index outside the elements (beyond the count for ReplaceAt and InsertBefore) is
    // SYNTAX 59 and changes nothing.
    Value ElementAt(int index) override;
    Value ReplaceAt(int index, const Value& value) override;
    int ElementCount() const override { return static_cast<int>(elements.size()); }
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

    std::deque<Value> elements;
};

// A STACK is a vector in everything but its class.
class StackClassInstance : public VectorClassInstance {
  public:
    using VectorClassInstance::VectorClassInstance;
};
