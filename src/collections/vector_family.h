// The vector family: VECTOR and STACK, and the base of the line files, the context vectors and
// the drive and folder contexts. A double-ended queue: constant-time access by index and growth
// at both ends.
#pragma once

#include <deque>

#include "collections/sequence_storage.h"

class VectorClassInstance : public SequenceStorage<std::deque<Value>> {
  public:
    explicit VectorClassInstance(ClassDefinition* classObject) : SequenceStorage(classObject) {}

    // The vector dispatcher, for VECTOR, STACK and the classes built on them.
    void InvokeMethod(Value& result, const Value& name, ValueList& args) override;
    void ToDelimitedString(Value& result, ValueList& args) override;

    // An index outside the elements (beyond the count for ReplaceAt and InsertBefore) is
    // SYNTAX 59 and changes nothing.
    Value ElementAt(int index) override;
    Value ReplaceAt(int index, const Value& value) override;
    void InsertBefore(int index, const Value& value) override;
    Value EraseAt(int index) override;
    void SetElementCount(int count) override;
};

// A STACK is a vector in everything but its class.
class StackClassInstance : public VectorClassInstance {
  public:
    using VectorClassInstance::VectorClassInstance;
};
