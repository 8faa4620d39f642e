// Whole-number arithmetic in 64 bits, for the operators and the DO step.
//
// Most arithmetic in programs is on whole numbers. Written plainly (an optional minus sign and
// at most eighteen digits, no more than NUMERIC DIGITS) their sums and differences are known
// exactly in 64 bits (products when they do not overflow), and a result that still fits in
// DIGITS needs no rounding, so it is written the way the decimal arithmetic writes it.
// Everything else, and every error, answers false and goes the general way.
#pragma once

#include <cstdint>
#include <string_view>

#include "values/decimal_fast.h"
#include "values/numeric.h"
#include "values/operators.h"
#include "values/value.h"

// The value of a whole number written plainly (an optional minus sign and one to eighteen
// digits) with no more than NUMERIC DIGITS digits, through the reading kept with the text;
// false for anything else.
[[gnu::always_inline]] inline bool ReadWholeNumber(const Value& value, int64_t& out) {
    size_t length = 0;
    const Value::NumberReading* reading = value.KeptReadingAndLength(length);
    if (!reading) return false;
    if (reading->state == Value::kUnread) reading = &ReadAndKeepNumber(value);
    const uint8_t flags = reading->flags;
    if (reading->state != Value::kNumber || !(flags & kReadingWholeForm)) return false;
    // Only the digit count depends on the settings; leading zeros count, as written.
    if (length - ((flags & kReadingSignWritten) ? 1 : 0) > static_cast<size_t>(NumericDigits)) return false;
    const int64_t magnitude = static_cast<int64_t>(reading->coefficient);
    out = (flags & kReadingNegative) ? -magnitude : magnitude;
    return true;
}

// The longest whole number the readings and these operations take.
inline constexpr size_t kMostWholeDigits = 18;

// Whether a whole number has at most NUMERIC DIGITS digits.
inline bool FitsNumericDigits(int64_t value) {
    const int digits = NumericDigits;
    if (digits > 18) return true;  // sums of eighteen-digit operands have at most nineteen
    const int64_t magnitude = value < 0 ? -value : value;
    return digits > 0 && magnitude < kPowersOfTen[digits];
}
// Gives `result` the text of a whole number, keeping its reading.
void AssignWholeNumber(Value& result, int64_t value);
// The same inline, for the paths that write a result straight into a variable.
inline void WriteWholeNumber(Value& result, int64_t value);
// Keeps the reading of a text that holds `value` written as AssignWholeNumber writes it (the
// text was changed in place).
inline void KeepWholeNumberReading(const Value& text, int64_t value) {
    const size_t sign = value < 0 ? 1 : 0;
    const size_t digits = text.size() - sign;
    if (digits > kMostWholeDigits) return;
    const uint64_t magnitude = value < 0 ? 0 - static_cast<uint64_t>(value) : static_cast<uint64_t>(value);
    const uint8_t signs = sign ? kReadingNegative | kReadingSignWritten : 0;
    const uint8_t shortness = digits < 9 ? kReadingShortMagnitude : 0;
    text.KeepReading(Value::NumberReading{magnitude, 0, Value::kNumber,
                                          static_cast<uint8_t>(magnitude == 0 ? 0 : digits),
                                          static_cast<uint8_t>(signs | shortness | kReadingWholeForm), 0});
}

[[gnu::always_inline]] inline void WriteWholeNumber(Value& result, int64_t value) {
    const uint64_t magnitude = value < 0 ? 0 - static_cast<uint64_t>(value) : static_cast<uint64_t>(value);
    const size_t digits = DecimalDigitCount(magnitude);
    const size_t sign = value < 0 ? 1 : 0;
    char* text = result.AssignLength(sign + digits);
    if (sign) text[0] = '-';
    // 32-bit division is the cheaper where it suffices.
    if (magnitude <= UINT32_MAX) {
        WriteDigitsBefore(text + sign + digits, static_cast<uint32_t>(magnitude));
    } else {
        WriteDigitsBefore(text + sign + digits, magnitude);
    }
    KeepWholeNumberReading(result, value);
}

// Turns the digits of `old` that end at `end` into those of `value`, of as many digits: only the
// trailing ones that differ are written.
inline void RewriteDigits(char* end, uint64_t old, uint64_t value) {
    for (; old != value; old /= 10, value /= 10) *--end = static_cast<char>('0' + value % 10);
}

// Changes the text of `text`, which holds `old` written plainly (no sign, no leading zero), to
// `value` where both have the same number of digits: only the trailing digits that differ are
// rewritten, so a count going up by one mostly writes one byte. False, changing nothing, where
// that does not apply (another holder of the text, a sign, a change of length, a byte mark).
[[gnu::always_inline]] inline bool RewriteWholeNumber(Value& text, int64_t old, int64_t value) {
    // The numbers of `size` digits are low to high - 1 (one digit: 0 to 9); one unsigned
    // comparison each tells both bounds. The empty text has no such numbers.
    static constexpr uint64_t kSpans[] = {0,
                                          10,
                                          90,
                                          900,
                                          9000,
                                          90000,
                                          900000,
                                          9000000,
                                          90000000,
                                          900000000,
                                          9000000000,
                                          90000000000,
                                          900000000000,
                                          9000000000000,
                                          90000000000000,
                                          900000000000000,
                                          9000000000000000,
                                          90000000000000000,
                                          900000000000000000};
    const size_t size = text.size();
    if (size > kMostWholeDigits) return false;
    const int64_t low = size <= 1 ? 0 : kPowersOfTen[size - 1];
    const uint64_t span = kSpans[size];
    if (static_cast<uint64_t>(old - low) >= span || static_cast<uint64_t>(value - low) >= span) return false;
    // A text marked as bytes loses the mark when written anew, as a result's text would.
    char* const bytes = text.byteStringMark == 0 ? text.OwnTextBytes() : nullptr;
    if (!bytes) return false;
    RewriteDigits(bytes + size, static_cast<uint64_t>(old), static_cast<uint64_t>(value));
    // Neither zero: the text's reading, which old's reading is, differs only in its coefficient.
    if (old != 0 && value != 0 && text.KeptReading().state == Value::kNumber) {
        text.KeepCoefficient(static_cast<uint64_t>(value));
    } else {
        KeepWholeNumberReading(text, value);
    }
    return true;
}

// Whether a non-strict comparison holds for two values in the order given (-1, 0 or 1).
inline bool ComparisonHolds(int code, int order) {
    switch (static_cast<OperatorCode>(code)) {
        case OperatorCode::Equal:
            return order == 0;
        case OperatorCode::Unequal:
            return order != 0;
        case OperatorCode::Greater:
            return order > 0;
        case OperatorCode::Less:
            return order < 0;
        case OperatorCode::GreaterOrEqual:
            return order >= 0;
        default:
            return order <= 0;
    }
}

// The result of + - * / % // on two whole numbers when it is a whole number of at most DIGITS
// digits, exactly as the decimal arithmetic would give it; false for everything else (a
// division with a remainder, by zero, an overflow, "**", any other operator).
inline bool WholeNumberResult(int code, int64_t x, int64_t y, int64_t& out) {
    switch (static_cast<OperatorCode>(code)) {
        case OperatorCode::Add:
            out = x + y;
            break;
        case OperatorCode::Subtract:
            out = x - y;
            break;
        case OperatorCode::Multiply:
            if (__builtin_mul_overflow(x, y, &out)) return false;
            break;
        case OperatorCode::Divide:
            if (y == 0 || x % y != 0) return false;
            out = x / y;
            break;
        case OperatorCode::Quotient:
            if (y == 0) return false;
            out = x / y;
            break;
        case OperatorCode::Remainder:
            if (y == 0) return false;
            out = x % y;
            break;
        default:
            return false;
    }
    return FitsNumericDigits(out);
}

// The binary operators + - * / % // and the six non-strict comparisons (the last under FUZZ 0).
bool TryWholeNumberBinary(Value& result, int code, const Value& left, const Value& right);
// Prefix + and -.
bool TryWholeNumberPrefix(Value& result, int code, const Value& operand);

// The fast forms alone of a binary operator: the whole-number ones above, then the 64-bit
// sums, products and orders. None of them touches `result` before it knows it will answer true, and
// each reads both operands first, so `result` may be the very value an operand is: the
// stored value of the variable an assignment changes, written in place.
bool TryFastBinary(Value& result, int code, const Value& left, const Value& right);
// The 64-bit forms alone, for operands already known not to be two whole numbers.
bool TryFastDecimalBinary(Value& result, int code, const Value& left, const Value& right);
