#include "values/do_counter.h"

#include <algorithm>

#include "values/whole_numbers.h"

namespace {

// The digits a 64-bit counter holds, with room for the sum of two such.
constexpr int kMostCountedDigits = 18;

bool IsPlainText(const Value& value) {
    return value.instanceId == 0 && value.byteStringMark == 0;
}

// The number in units of 10**-places, where that is exact and below `bound` in magnitude.
bool InUnits(const PlainNumber& number, int places, int64_t bound, int64_t& out) {
    const int64_t shift = number.exponent + places;
    if (shift < 0 || shift > kMostCountedDigits) return false;
    uint64_t magnitude = 0;
    if (__builtin_mul_overflow(number.coefficient, static_cast<uint64_t>(kPowersOfTen[shift]), &magnitude) ||
        magnitude >= static_cast<uint64_t>(bound)) {
        return false;
    }
    out = number.negative ? -static_cast<int64_t>(magnitude) : static_cast<int64_t>(magnitude);
    return true;
}

// The text of value × 10**-places as the arithmetic writes a sum, with the reading
// ReadAndKeepNumber would make of it: zero is "0"; otherwise the digits, with `places` of them
// after a point and a "0" before a point that would lead.
void WriteCounter(Value& variable, int64_t value, int places) {
    if (places == 0 || value == 0) {
        AssignWholeNumber(variable, value);
        return;
    }
    const bool negative = value < 0;
    const uint64_t magnitude = negative ? 0 - static_cast<uint64_t>(value) : static_cast<uint64_t>(value);
    WriteFixedPoint(variable, negative, magnitude, DecimalDigitCount(magnitude), static_cast<size_t>(places));
}

}  // namespace

// Sets the counter and, for one above zero, the hundred around it whose texts (as WriteCounter
// writes them) differ from its own in the last two digits alone, with the reading they keep.
void DoCounter::SetCounter(int64_t value) {
    counter_ = value;
    if (value >= low_ && value < high_) return;  // the same hundred
    low_ = 0;
    high_ = 0;
    if (value <= 0) return;
    const size_t digits = DecimalDigitCount(static_cast<uint64_t>(value));
    const size_t places = static_cast<size_t>(places_);
    base_ = value - value % 100;
    low_ = std::max(base_, digits == 1 ? 1 : kPowersOfTen[digits - 1]);
    high_ = std::min(base_ + 100, kPowersOfTen[digits]);
    Value::NumberReading reading{};
    reading.state = Value::kNumber;
    reading.digits = static_cast<uint8_t>(digits);
    if (places == 0) {
        reading.flags = static_cast<uint8_t>(kReadingWholeForm | (digits < 9 ? kReadingShortMagnitude : 0));
        size_ = static_cast<uint32_t>(digits);
        tensAt_ = digits == 1 ? 0 : 2;
    } else {
        reading.exponent = -places_;
        reading.laidOut = 1;
        size_ = static_cast<uint32_t>((digits > places ? digits - places : 1) + 1 + places);
        tensAt_ = places == 1 ? 3 : 2;  // over the point after one place
    }
    readingRest_ = ReadingRest(reading);
}

bool DoCounter::Take(const Value& start, const Value& by, const Value& to) {
    active_ = false;
    const int digits = NumericDigits;
    if (NumericFuzz != 0 || digits < 1 || !IsPlainText(start)) return false;
    PlainNumber first, step, limit;
    hasLimit_ = !to.empty();
    if (!ReadPlainNumber(start, first) || !ReadPlainNumber(by, step) ||
        (hasLimit_ && !ReadPlainNumber(to, limit)))
        return false;
    // A zero written other than as "0" is left to the arithmetic.
    if (first.coefficient == 0 && (first.exponent != 0 || first.negative)) return false;
    // A sum has the places of the operand with more of them, and a zero counter none; within
    // DIGITS places the text has no exponent.
    const int64_t places = std::max<int64_t>({0, -first.exponent, -step.exponent});
    if (places > digits || places > kMostCountedDigits) return false;
    places_ = static_cast<int>(places);
    bound_ = kPowersOfTen[std::min(digits, kMostCountedDigits)];
    int64_t counter = 0;
    if (!InUnits(first, places_, bound_, counter) || !InUnits(step, places_, bound_, step_) ||
        (hasLimit_ && !InUnits(limit, places_, bound_, limit_))) {
        return false;
    }
    low_ = high_ = 0;  // the hundred is found afresh
    SetCounter(counter);
    byPlaces_ = static_cast<int>(std::max<int64_t>(0, -step.exponent));
    byText_ = by.TextIdentity();
    toText_ = to.TextIdentity();
    digits_ = digits;
    active_ = true;
    return true;
}

// Whether the text's reading is the counter: zero as "0" reads, any other number with the
// counter's places and a sign written only where it is negative.
bool DoCounter::ReadsAsCounter(const Value& text) const {
    const Value::NumberReading& reading = text.KeptReading();
    const bool negative = counter_ < 0;
    const uint64_t magnitude =
        negative ? 0 - static_cast<uint64_t>(counter_) : static_cast<uint64_t>(counter_);
    const uint8_t signs = negative ? kReadingNegative | kReadingSignWritten : 0;
    return reading.state == Value::kNumber && reading.coefficient == magnitude &&
           reading.exponent == (counter_ == 0 ? 0 : -places_) &&
           (reading.flags & (kReadingNegative | kReadingSignWritten)) == signs;
}

bool DoCounter::Steps(const Value& variable, const Value& by, const Value& to) const {
    return active_ && NumbersHold(by, to) && IsPlainText(variable) && ReadsAsCounter(variable);
}

bool DoCounter::Step(Value& variable, const Value& by, const Value& to) {
    if (!Steps(variable, by, to)) return false;
    const int64_t next = counter_ + step_;
    if (next >= bound_ || next <= -bound_) return false;
    // A whole count keeping its number of digits changes only its last digits, where they lie.
    if (places_ != 0 || !RewriteWholeNumber(variable, counter_, next)) WriteCounter(variable, next, places_);
    SetCounter(next);
    // The next sum of a zero has the places of BY alone.
    if (next == 0 && places_ != byPlaces_) Take(variable, by, to);
    return true;
}

void DoCounter::StepIntoOwnText(Value& variable) {
    // Within the counter's hundred, as StepWithinHundred found it.
    counter_ += step_;
    WriteCounter(variable, counter_, places_);
}
