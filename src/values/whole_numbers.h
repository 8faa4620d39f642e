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
#include "values/value.h"

// The value of a whole number written plainly (an optional minus sign and one to eighteen
// digits) with no more than NUMERIC DIGITS digits, through the reading kept with the text;
// false for anything else.
inline bool ReadWholeNumber(const Value& value, int64_t& out) {
    const Value::NumberReading& reading = ReadingOf(value);
    if (reading.state != Value::kNumber || !(reading.flags & kReadingWholeForm)) return false;
    // Only the digit count depends on the settings; leading zeros count, as written.
    const size_t digits = value.size() - ((reading.flags & kReadingSignWritten) ? 1 : 0);
    if (digits > static_cast<size_t>(NumericDigits)) return false;
    const int64_t magnitude = static_cast<int64_t>(reading.coefficient);
    out = (reading.flags & kReadingNegative) ? -magnitude : magnitude;
    return true;
}

// Whether a whole number has at most NUMERIC DIGITS digits.
bool FitsNumericDigits(int64_t value);
// Gives `result` the text of a whole number, keeping its reading.
void AssignWholeNumber(Value& result, int64_t value);
// Keeps the reading of a text that holds `value` written as AssignWholeNumber writes it (the
// text was changed in place).
void KeepWholeNumberReading(const Value& text, int64_t value);

// The binary operators + - * / % // and the six non-strict comparisons (the last under FUZZ 0).
bool TryWholeNumberBinary(Value& result, int code, const Value& left, const Value& right);
// Prefix + and -.
bool TryWholeNumberPrefix(Value& result, int code, const Value& operand);
