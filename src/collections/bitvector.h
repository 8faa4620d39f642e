// BITVECTOR: a fixed store of 4096 bits with a logical size from 1 to 4096 (128 at creation),
// read and changed by 1-based position, combined with another bit vector, and converted to and
// from bit strings (the first character is position 1) and byte strings.
#pragma once

#include <array>
#include <cstdint>

#include "classes/instance.h"

class BitVectorClassInstance : public Instance {
  public:
    static constexpr int kCapacity = 4096;
    static constexpr int kWords = kCapacity / 32;

    explicit BitVectorClassInstance(ClassDefinition* classObject) : Instance(classObject) {}

    void InvokeMethod(Value& result, const Value& name, ValueList& args) override;

    // Position p (from 1) is bit (p - 1) mod 32 of word (p - 1) div 32.
    bool Bit(int position) const { return (words_[Word(position)] >> Shift(position)) & 1u; }
    void SetBit(int position, bool on) {
        const uint32_t mask = uint32_t{1} << Shift(position);
        words_[Word(position)] = on ? (words_[Word(position)] | mask) : (words_[Word(position)] & ~mask);
    }
    int Size() const { return size_; }

    // --- The methods: (result, arguments) ----------------------------------------------------
    void AllOff(Value& result, ValueList& args);
    void AllOn(Value& result, ValueList& args);
    void And(Value& result, ValueList& args);
    void AnyOn(Value& result, ValueList& args);
    void Count(Value& result, ValueList& args);
    void ExclusiveOr(Value& result, ValueList& args);
    void FlipAll(Value& result, ValueList& args);
    void FlipAt(Value& result, ValueList& args);
    void FromString(Value& result, ValueList& args);
    void GetAt(Value& result, ValueList& args);
    void GetMultiple(Value& result, ValueList& args);
    void GetMultipleBytes(Value& result, ValueList& args);
    void Initialize(Value& result, ValueList& args);
    void Or(Value& result, ValueList& args);
    void ResetAll(Value& result, ValueList& args);
    void ResetAt(Value& result, ValueList& args);
    void Resize(Value& result, ValueList& args);
    void SetAll(Value& result, ValueList& args);
    void SetAt(Value& result, ValueList& args);
    void SetMultiple(Value& result, ValueList& args);
    void SetMultipleBytes(Value& result, ValueList& args);
    void SizeMethod(Value& result, ValueList& args);
    void ToByteString(Value& result, ValueList& args);
    void ToStringMethod(Value& result, ValueList& args);

  private:
    static int Word(int position) { return (position - 1) / 32; }
    static int Shift(int position) { return (position - 1) % 32; }
    // Clears every position above the size: the invariant ALLOFF, ANYON and COUNT rely on.
    void ClearAboveSize();
    // AND, OR and EXCLUSIVEOR: each word with the argument's word at the same place.
    void Combine(Value& result, ValueList& args, const char* label, uint32_t (*op)(uint32_t, uint32_t));
    // The bits of positions start .. start + count - 1 as a bit string.
    Value BitString(int start, int count) const;
    // Loads the bit string from position start on and answers the previous bits.
    Value LoadBits(int start, std::string_view bits);

    int size_ = 128;
    std::array<uint32_t, kWords> words_{};
};
