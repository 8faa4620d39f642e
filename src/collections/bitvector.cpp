/*
 * Carries out the methods of a bit vector kept as an array of 32-bit words with a logical size.
 * InvokeMethod finds the method by name in a table and passes other names on to the general
 * dispatch. Methods check their arguments before touching a bit, then work by position or on whole
 * words. Bits above the size must stay zero, so a change that could set them ends in
 * ClearAboveSize. The bit and byte string methods share BitString and LoadBits, which leave range
 * checks to their callers.
 */
#include "collections/bitvector.h"

#include <bit>

#include "builtins/builtin_bodies.h"
#include "classes/builtin_dispatch.h"
#include "classes/builtin_methods.h"
#include "collections/aggregate.h"
#include "collections/method_map.h"
#include "engine/object_targets.h"
#include "values/arguments.h"
#include "values/error_numbers.h"
#include "values/exception.h"
#include "values/numeric.h"

namespace {

using B = BitVectorClassInstance;

// A new method needs an entry here under its upper-case name, or InvokeMethod hands the name to
// DispatchUnhandledName. The table is built on the first call and shared by the instances.
const MethodMap<B>& BitVectorMethods() {
    static const MethodMap<B> map{
        {"ALLOFF", &B::AllOff},
        {"ALLON", &B::AllOn},
        {"AND", &B::And},
        {"ANYON", &B::AnyOn},
        {"COUNT", &B::Count},
        {"EXCLUSIVEOR", &B::ExclusiveOr},
        {"FLIPALL", &B::FlipAll},
        {"FLIPAT", &B::FlipAt},
        {"FROMSTRING", &B::FromString},
        {"GETAT", &B::GetAt},
        {"GETMULTIPLE", &B::GetMultiple},
        {"GETMULTIPLEBYTES", &B::GetMultipleBytes},
        {"INITIALIZE", &B::Initialize},
        {"OR", &B::Or},
        {"RESETALL", &B::ResetAll},
        {"RESETAT", &B::ResetAt},
        {"RESIZE", &B::Resize},
        {"SETALL", &B::SetAll},
        {"SETAT", &B::SetAt},
        {"SETMULTIPLE", &B::SetMultiple},
        {"SETMULTIPLEBYTES", &B::SetMultipleBytes},
        {"SIZE", &B::SizeMethod},
        {"TOBYTESTRING", &B::ToByteString},
        {"TOSTRING", &B::ToStringMethod},
    };
    return map;
}

const Value kOne("1");
const Value kZero("0");

Value& Truth(Value& result, bool value) {
    result = value ? kOne : kZero;
    return result;
}

void CheckNone(const char* label, const ValueList& args) {
    if (!args.empty()) CheckArgumentList(label, nullptr, 0, args);
}

// A number the checker accepted within the size (at most 4096).
int Number(const Value& argument) {
    return static_cast<int>(TextToInt64(argument.view()));
}

// Built for each call because RESIZE changes the upper limit. Specs that do not depend on the size
// are static in their methods.
ArgumentSpec PositionSpec(int size) {
    return {1, kArgPositiveWholeNumber, kRequired, nullptr, static_cast<uint32_t>(size)};
}

// One required position argument up to the size.
int CheckOnePosition(const char* label, const ValueList& args, int size) {
    const ArgumentSpec spec = PositionSpec(size);
    CheckArgumentList(label, &spec, 1, args);
    return Number(args[0]);
}

// A start position and a second argument as `second` describes it; answers the start.
int CheckStartAnd(const char* label, const ValueList& args, int size, const ArgumentSpec& second) {
    const ArgumentSpec specs[] = {PositionSpec(size), second};
    CheckArgumentList(label, specs, 2, args);
    return Number(args[0]);
}

// A built-in function over one text.
Value Convert(void (*function)(Value&, ValueList&), const Value& text) {
    // Wraps the text in the argument list a built-in expects and returns the result by value, so
    // that two conversions can be nested.
    ValueList args{text};
    Value result;
    function(result, args);
    return result;
}

// The range of bits from start, `count` long, must end at or below the size.
void RequireRange(int start, int64_t count, int size) {
    // The sum is the last position touched: with a size of 128, start 121 and count 8 end at 128
    // and pass, while count 9 ends at 129 and raises the error. The 64-bit count keeps the length
    // of a long text from overflowing the sum.
    if (start - 1 + count > size) RaiseRangeError();
}

}  // namespace

void BitVectorClassInstance::InvokeMethod(Value& result, const Value& name, ValueList& args) {
    if (!BitVectorMethods().Run(*this, result, name, args)) DispatchUnhandledName(*this, result, name, args);
}

// For a size of 40, word 0 is kept, word 1 is masked with 0xFF to keep its low 8 bits, and
// clearing starts at word 2. For a size of 64 there is no partial word and clearing also starts at
// word 2. At 4096 the remainder test matters most: full is then 128, one past the last word, and
// must not be used as an index.
void BitVectorClassInstance::ClearAboveSize() {
    const int full = size_ / 32;
    if (size_ % 32 != 0) words_[static_cast<size_t>(full)] &= (uint32_t{1} << (size_ % 32)) - 1;
    for (int w = full + (size_ % 32 != 0); w < kWords; ++w) words_[static_cast<size_t>(w)] = 0;
}

// Makes no range check of its own: start + count - 1 must already be known to lie within the size.
Value BitVectorClassInstance::BitString(int start, int count) const {
    Value bits;
    char* out = bits.AssignLength(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) out[i] = Bit(start + i) ? '1' : '0';
    return bits;
}

// The old bits are read first because the loop overwrites them. Loading "101" at position 2 of
// 0000 sets positions 2 and 4, clears 3 and answers "000". A character other than '1' clears its
// bit, and an empty text changes nothing.
Value BitVectorClassInstance::LoadBits(int start, std::string_view bits) {
    Value previous = BitString(start, static_cast<int>(bits.size()));
    for (size_t i = 0; i < bits.size(); ++i) SetBit(start + static_cast<int>(i), bits[i] == '1');
    return previous;
}

// --- Whole-vector questions and changes -------------------------------------------------------

void BitVectorClassInstance::AllOff(Value& result, ValueList& args) {
    CheckNone("BitVectorClassInstance^AllOff", args);
    bool none = true;
    for (uint32_t word : words_) none = none && word == 0;
    Truth(result, none);
}

void BitVectorClassInstance::AllOn(Value& result, ValueList& args) {
    CheckNone("BitVectorClassInstance^AllOn", args);
    bool all = true;
    // Goes by position and not by word: with a size of 40, word 1 holds at most 8 ones, so a
    // comparison with a full word would fail even when every position is on.
    for (int p = 1; p <= size_ && all; ++p) all = Bit(p);
    Truth(result, all);
}

void BitVectorClassInstance::AnyOn(Value& result, ValueList& args) {
    CheckNone("BitVectorClassInstance^AnyOn", args);
    bool any = false;
    for (uint32_t word : words_) any = any || word != 0;
    Truth(result, any);
}

void BitVectorClassInstance::Count(Value& result, ValueList& args) {
    CheckNone("BitVectorClassInstance^Count", args);
    int count = 0;
    for (uint32_t word : words_) count += std::popcount(word);
    result = IntegerToValue(count);
}

void BitVectorClassInstance::FlipAll(Value& result, ValueList& args) {
    CheckNone("BitVectorClassInstance^FlipAll", args);
    for (uint32_t& word : words_) word = ~word;
    // The inversion has also turned on the zero bits above the size. Left there, they would add
    // 3968 to COUNT for a size of 128.
    ClearAboveSize();
    AnswerInstance(result, *this);
}

void BitVectorClassInstance::ResetAll(Value& result, ValueList& args) {
    CheckNone("BitVectorClassInstance^ResetAll", args);
    words_.fill(0);
    AnswerInstance(result, *this);
}

void BitVectorClassInstance::SetAll(Value& result, ValueList& args) {
    CheckNone("BitVectorClassInstance^SetAll", args);
    words_.fill(~uint32_t{0});
    // The fill covers the full capacity, so the words above the size have to be cleared again.
    ClearAboveSize();
    AnswerInstance(result, *this);
}

void BitVectorClassInstance::Resize(Value& result, ValueList& args) {
    static const ArgumentSpec spec{1, kArgPositiveWholeNumber, kRequired, nullptr, kCapacity};
    CheckArgumentList("BitVectorClassInstance^Resize", &spec, 1, args);
    size_ = Number(args[0]);
    // Shrinking discards bits for good: going from 128 to 40 and back leaves positions 41 to 128
    // off. Growing needs no other step, since the positions it uncovers are already zero.
    ClearAboveSize();
    AnswerInstance(result, *this);
}

void BitVectorClassInstance::SizeMethod(Value& result, ValueList& args) {
    CheckNone("BitVectorClassInstance^Size", args);
    result = IntegerToValue(size_);
}

// --- One bit ----------------------------------------------------------------------------------

void BitVectorClassInstance::GetAt(Value& result, ValueList& args) {
    Truth(result, Bit(CheckOnePosition("BitVectorClassInstance^GetAt", args, size_)));
}

// Answers the bit as it is after the flip, whereas SetAt answers the bit as it was before.
void BitVectorClassInstance::FlipAt(Value& result, ValueList& args) {
    const int p = CheckOnePosition("BitVectorClassInstance^FlipAt", args, size_);
    SetBit(p, !Bit(p));
    Truth(result, Bit(p));
}

void BitVectorClassInstance::ResetAt(Value& result, ValueList& args) {
    SetBit(CheckOnePosition("BitVectorClassInstance^ResetAt", args, size_), false);
    // The answer is 1 whatever the bit held before, so it does not tell the caller the previous
    // state.
    result = kOne;
}

void BitVectorClassInstance::SetAt(Value& result, ValueList& args) {
    static const ArgumentSpec value{2, kArgCharacter, kOptional, "01", 0};
    const int p = CheckStartAnd("BitVectorClassInstance^SetAt", args, size_, value);
    const bool previous = Bit(p);
    // A second argument left out means on, and so does "1"; "0" turns the bit off. The size of the
    // list is tested first so that args[1] is not read when it is absent.
    SetBit(p, args.size() < 2 || !IsArgumentGiven(args[1]) || args[1].view() == "1");
    Truth(result, previous);
}

// --- Bit strings and byte strings -------------------------------------------------------------

void BitVectorClassInstance::Initialize(Value& result, ValueList& args) {
    static const ArgumentSpec spec{1, kArgBinaryString, kOptional, nullptr, 0};
    CheckArgumentList("BitVectorClassInstance^Initialize", &spec, 1, args);
    if (!args.empty() && IsArgumentGiven(args[0])) {
        // LoadBits does not check the length, so a text longer than the size has to be refused
        // before the first bit changes. Without an argument the vector stays as it is.
        if (args[0].size() > static_cast<size_t>(size_)) RaiseRangeError();
        LoadBits(1, args[0].view());
    }
    result.AssignText("");
}

// Positions after the end of the text keep their bits: "11" loaded into a vector that starts 0011
// gives 1111. Unlike Initialize, this needs a text and answers the vector itself.
void BitVectorClassInstance::FromString(Value& result, ValueList& args) {
    static const ArgumentSpec spec{1, kArgBinaryString, kRequired, nullptr, 0};
    CheckArgumentList("BitVectorClassInstance^FromString", &spec, 1, args);
    if (args[0].size() > static_cast<size_t>(size_)) RaiseRangeError();
    LoadBits(1, args[0].view());
    AnswerInstance(result, *this);
}

void BitVectorClassInstance::GetMultiple(Value& result, ValueList& args) {
    const ArgumentSpec count{2, kArgPositiveWholeNumber, kRequired, nullptr, static_cast<uint32_t>(size_)};
    const int start = CheckStartAnd("BitVectorClassInstance^GetMultiple", args, size_, count);
    // Each argument is within the size by itself, but together they may not be: start 100 and
    // count 50 pass the checker for a size of 128 and would end at 149.
    RequireRange(start, Number(args[1]), size_);
    result = BitString(start, Number(args[1]));
}

// The byte forms go through the built-in conversions, so that their padding is theirs exactly.
void BitVectorClassInstance::GetMultipleBytes(Value& result, ValueList& args) {
    const ArgumentSpec count{2, kArgPositiveWholeNumber, kRequired, nullptr, static_cast<uint32_t>(size_)};
    const int start = CheckStartAnd("BitVectorClassInstance^GetMultipleBytes", args, size_, count);
    RequireRange(start, Number(args[1]), size_);
    // The bits become hexadecimal digits and then bytes: "01000001" turns into 41 and then into
    // the single byte of that value.
    result = Convert(BuiltinX2C, Convert(BuiltinB2X, BitString(start, Number(args[1]))));
}

void BitVectorClassInstance::SetMultiple(Value& result, ValueList& args) {
    static const ArgumentSpec bits{2, kArgAny, kRequired, nullptr, 0};
    const int start = CheckStartAnd("BitVectorClassInstance^SetMultiple", args, size_, bits);
    // The length of the text is the number of bits to change, so the range is known only after the
    // arguments are checked. The text is accepted with any characters, and LoadBits decides what
    // each one means.
    RequireRange(start, static_cast<int64_t>(args[1].size()), size_);
    result = LoadBits(start, args[1].view());
}

void BitVectorClassInstance::SetMultipleBytes(Value& result, ValueList& args) {
    static const ArgumentSpec bytes{2, kArgAny, kRequired, nullptr, 0};
    const int start = CheckStartAnd("BitVectorClassInstance^SetMultipleBytes", args, size_, bytes);
    // The bytes are expanded before the range check because the range counts bits. Two bytes make
    // 16 bits, which fit at start 113 of a 128-bit vector but not at 114.
    const Value bits = Convert(BuiltinX2B, Convert(BuiltinC2X, args[1]));
    RequireRange(start, static_cast<int64_t>(bits.size()), size_);
    // The previous content comes back as a string of 0 and 1 characters, not as bytes.
    result = LoadBits(start, bits.view());
}

void BitVectorClassInstance::ToByteString(Value& result, ValueList& args) {
    CheckNone("BitVectorClassInstance^ToByteString", args);
    result = Convert(BuiltinX2C, Convert(BuiltinB2X, BitString(1, size_)));
}

void BitVectorClassInstance::ToStringMethod(Value& result, ValueList& args) {
    CheckNone("BitVectorClassInstance^ToString", args);
    // One character for each position, so giving this text to FROMSTRING on a vector of the same
    // size restores the same bits.
    result = BitString(1, size_);
}

// --- Logic with another bit vector ------------------------------------------------------------

void BitVectorClassInstance::Combine(Value& result, ValueList& args, const char* label,
                                     uint32_t (*op)(uint32_t, uint32_t)) {
    static const ArgumentSpec spec{1, kArgInstance, kRequired, nullptr, 0};
    CheckArgumentList(label, &spec, 1, args);
    // Set before the argument is looked up, so that an argument naming no live instance answers
    // this vector unchanged.
    AnswerInstance(result, *this);
    Instance* other = FindInstance(args[0].instanceId);
    if (!other) return;
    Value belongs;
    Instance::IsInstanceOf(belongs, other, Value("BITVECTOR"));
    auto* bits = dynamic_cast<BitVectorClassInstance*>(other);
    // Both tests are needed: the first asks about the class as programs see it, the second gives
    // the C++ object whose words are read below.
    if (belongs.view() != "1" || !bits) {
        Value note;
        FormatString(note, "%s note, the argument instance's class %s is not a BitVector", label,
                     other->className.c_str());
        // With the trap on, the condition is raised and the method returns with no word changed;
        // otherwise the same note goes into a syntax error.
        if (IsObjectionTrapOn()) {
            RaiseInCurrentProcedure(kConditionObjection, kErrorInvalidInstance, note);
            return;
        }
        // This call must not return, since the code below reads through bits, which may be null
        // here.
        RaiseSyntaxError(kErrorInvalidInstance, note);
    }
    // Read whole before any word changes: the argument may be this vector itself.
    const std::array<uint32_t, kWords> theirs = bits->words_;
    // Every word takes part whatever the two sizes are. An argument of size 40 has zeros above
    // position 40, so AND turns off the later positions here, while OR and EXCLUSIVEOR leave them
    // as they were.
    for (size_t w = 0; w < words_.size(); ++w) words_[w] = op(words_[w], theirs[w]);
    // A larger argument can bring in ones above this vector's size through OR or EXCLUSIVEOR; they
    // are dropped here and the size does not grow.
    ClearAboveSize();
}

void BitVectorClassInstance::And(Value& result, ValueList& args) {
    Combine(result, args, "BitVectorClassInstance^And", [](uint32_t a, uint32_t b) { return a & b; });
}

void BitVectorClassInstance::Or(Value& result, ValueList& args) {
    Combine(result, args, "BitVectorClassInstance^Or", [](uint32_t a, uint32_t b) { return a | b; });
}

// With the vector itself as argument, every bit meets its equal and the result is all zeros,
// whereas And and Or would leave it unchanged.
void BitVectorClassInstance::ExclusiveOr(Value& result, ValueList& args) {
    Combine(result, args, "BitVectorClassInstance^ExclusiveOr", [](uint32_t a, uint32_t b) { return a ^ b; });
}
