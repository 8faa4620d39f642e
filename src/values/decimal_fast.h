// The 64-bit fast path of the decimal arithmetic.
//
// Most numbers a program computes with are short: loop steps such as 0.25, sums of money,
// values near 1.5E+28 at the default DIGITS. Such a number is read in one pass into a 64-bit
// coefficient and the power of ten of its last digit, and two of them are added, subtracted,
// multiplied or ordered exactly in machine integers. A result is produced here only where the
// digit-string arithmetic could do nothing but round the exact result once, to DIGITS, half up;
// its text is then laid out by the same code as every other result. Everything else (long
// operands, DIGITS above 16, FUZZ in comparisons, the integer shortcuts' own rounding) answers
// false and is left to the general arithmetic.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "values/numeric.h"
#include "values/value.h"

// The two digits of each number below one hundred, 2n and 2n + 1 for n.
inline constexpr char kDigitPairs[] =
    "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
    "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
    "8081828384858687888990919293949596979899";

// Writes the decimal digits of `magnitude` so that they end at `end`, two at a time (half the
// divisions; 32-bit ones where the type allows), and answers where they start.
template <typename Unsigned>
char* WriteDigitsBefore(char* end, Unsigned magnitude) {
    const char* const kPairs = kDigitPairs;
    char* p = end;
    while (magnitude >= 100) {
        const size_t pair = static_cast<size_t>(magnitude % 100) * 2;
        magnitude /= 100;
        *--p = kPairs[pair + 1];
        *--p = kPairs[pair];
    }
    if (magnitude >= 10) {
        const size_t pair = static_cast<size_t>(magnitude) * 2;
        *--p = kPairs[pair + 1];
        *--p = kPairs[pair];
    } else {
        *--p = static_cast<char>('0' + magnitude);
    }
    return p;
}

// How many decimal digits `magnitude` has (one for zero), from its bit length: log10(2) is
// about 1233/4096. A magnitude of at most 2**63 has at most nineteen digits.
inline size_t DecimalDigitCount(uint64_t magnitude) {
    const int bits = 64 - __builtin_clzll(magnitude | 1);
    size_t digits = static_cast<size_t>((bits * 1233) >> 12) + 1;
    if (digits == 20 || (digits > 1 && magnitude < static_cast<uint64_t>(kPowersOfTen[digits - 1]))) --digits;
    return digits;
}

// The flags of a kept reading (see ReadAndKeepNumber below).
constexpr uint8_t kReadingNegative = 1;
constexpr uint8_t kReadingSignWritten = 2;
constexpr uint8_t kReadingShortMagnitude = 4;
constexpr uint8_t kReadingWholeForm = 8;

// Rewrites, where it lies, a text that WriteFixedPoint laid out for another number to
// ±magnitude × 10**-places (as WriteFixedPoint takes them), where the two texts have the same
// sign, places and length: the last two digits, and those before them that differ, are written,
// so a sum written back into its variable (total = total + 0.25) or a counter stepping by a
// fraction mostly changes two bytes. False, changing nothing, for any other text (shared, marked
// as bytes, written otherwise since, or of another layout).
inline bool RewriteFixedPoint(Value& text, bool negative, uint64_t magnitude, size_t count, size_t places) {
    size_t size = 0;
    const Value::NumberReading* reading = text.KeptReadingAndLength(size);
    if (!reading || reading->laidOut == 0 || reading->state != Value::kNumber ||
        reading->exponent != -static_cast<int32_t>(places) ||
        ((reading->flags & kReadingNegative) != 0) != negative || text.byteStringMark != 0) {
        return false;
    }
    // Of one sign and places, texts of one length put every digit in the same place.
    const size_t before = count > places ? count - places : 1;
    if (size != (negative ? 1 : 0) + before + 1 + places) return false;
    char* const bytes = text.OwnTextBytes();
    if (!bytes) return false;
    // The digit `i` places from the last lies i + 1 bytes from the end, one more past the point.
    char* const end = bytes + size;
    uint64_t high = magnitude / 100;
    const char* const pair = kDigitPairs + 2 * (magnitude - high * 100);
    end[-1] = pair[1];
    end[places == 1 ? -3 : -2] = pair[0];
    for (uint64_t old = reading->coefficient / 100, i = 2; old != high; old /= 10, high /= 10, ++i)
        end[-static_cast<ptrdiff_t>(i + 1 + (i >= places ? 1 : 0))] = static_cast<char>('0' + high % 10);
    text.KeepReading(Value::NumberReading{magnitude, reading->exponent, Value::kNumber,
                                          static_cast<uint8_t>(count), reading->flags, 1});
    return true;
}

// Gives `text` the text of ±magnitude × 10**-places (magnitude above zero, `count` its digits,
// places 1 to 18) as the arithmetic writes a number with no exponent: the digits with `places`
// of them after a point and a "0" before a point that would lead. The reading ReadAndKeepNumber
// would make of it is kept without reading it. A text of its own with room enough is rewritten
// where it lies, so that a sum or a counter written back into its variable allocates nothing.
inline void WriteFixedPoint(Value& text, bool negative, uint64_t magnitude, size_t count, size_t places) {
    if (RewriteFixedPoint(text, negative, magnitude, count, places)) return;
    const size_t sign = negative ? 1 : 0;
    const size_t before = count > places ? count - places : 1;
    char* const out = text.AssignLength(sign + before + 1 + places);
    if (negative) out[0] = '-';
    // One division splits the digits at the point.
    const uint64_t unit = static_cast<uint64_t>(kPowersOfTen[places]);
    char* const point = out + sign + before;
    char* p = WriteDigitsBefore(point + 1 + places, magnitude % unit);
    while (p > point + 1) *--p = '0';
    *point = '.';
    WriteDigitsBefore(point, magnitude / unit);
    text.KeepReading(Value::NumberReading{
        magnitude, -static_cast<int32_t>(places), Value::kNumber, static_cast<uint8_t>(count),
        static_cast<uint8_t>(negative ? kReadingNegative | kReadingSignWritten : 0), 1});
}

struct PlainNumber {
    uint64_t coefficient = 0;     // the significant digits, trailing zeros included; 0: zero
    int digits = 0;               // how many significant digits (0 for zero)
    int64_t exponent = 0;         // the power of ten of the last digit written
    bool negative = false;        // a minus sign was written (it may be "-0")
    bool signWritten = false;     // "+" or "-" in front
    bool shortMagnitude = false;  // after the sign, only digits, fewer than nine of them
};

// Reads a number text without blanks: an optional sign, digits with an optional point, an
// optional exponent of at most nine digits, at most 18 significant digits. False for every
// other text, numbers in other forms included; true proves the text is a number.
bool ReadPlainNumber(std::string_view text, PlainNumber& out);

// A value's text read as a number once and kept with the text (see Value::KeptReading): the
// PlainNumber fields, and whether the text is a whole number written plainly (an optional minus
// sign and one to eighteen digits, the form ReadWholeNumber takes).
const Value::NumberReading& ReadAndKeepNumber(const Value& value);
inline const Value::NumberReading& ReadingOf(const Value& value) {
    const Value::NumberReading& kept = value.KeptReading();
    return kept.state != Value::kUnread ? kept : ReadAndKeepNumber(value);
}
inline bool ReadPlainNumber(const Value& value, PlainNumber& out) {
    const Value::NumberReading& reading = ReadingOf(value);
    if (reading.state != Value::kNumber) return false;
    out.coefficient = reading.coefficient;
    out.digits = reading.digits;
    out.exponent = reading.exponent;
    out.negative = (reading.flags & kReadingNegative) != 0;
    out.signWritten = (reading.flags & kReadingSignWritten) != 0;
    out.shortMagnitude = (reading.flags & kReadingShortMagnitude) != 0;
    return true;
}

// Each answers false, leaving the result alone, where the general arithmetic must decide.
bool FastSum(Value& result, const PlainNumber& x, const PlainNumber& y, bool subtract);
bool FastProduct(Value& result, const PlainNumber& x, const PlainNumber& y);
// Non-strict order, -1, 0 or 1, of two numbers as the comparison operators see them.
bool FastOrder(const PlainNumber& x, const PlainNumber& y, int& order);

// The same on texts, reading both operands first.
bool TryFastSum(Value& result, std::string_view x, std::string_view y, bool subtract);
bool TryFastProduct(Value& result, std::string_view x, std::string_view y);
bool TryFastOrder(std::string_view x, std::string_view y, int& order);
// And on values, through their kept readings.
bool TryFastSum(Value& result, const Value& x, const Value& y, bool subtract);
bool TryFastProduct(Value& result, const Value& x, const Value& y);
bool TryFastOrder(const Value& x, const Value& y, int& order);
