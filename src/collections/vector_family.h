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

  protected:
    // Every member of the family (STACK, the line files, the contexts) names the family's
    // renderings, stem and queue methods by the vector class.
    std::string_view FamilyClassName() const override { return "VectorClass"; }
    // A vector's TOSTEM also fills a sub-stem (X.Y.).
    int StemArgumentType() const override;
};

// A STACK is a vector in everything but its class.
class StackClassInstance : public VectorClassInstance {
  public:
    using VectorClassInstance::VectorClassInstance;
};

// SPLIT: a new VECTOR holding the pieces of the text (read up to its first NUL byte) cut at the
// delimiter; result names it.
Value& SplitToVector(Value& result, const Value& text, const Value& delimiter);
