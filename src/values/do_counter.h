// The counter of a controlled DO loop, kept as machine integers while the loop's numbers allow.
//
// A loop whose counter, BY and TO are plain decimals of at most DIGITS digits (whole numbers, or
// fixed-point ones such as 0.25) is stepped in 64-bit integers, in units of the counter's last
// decimal place. Such a sum is exact, so no rounding is due and its text is the one the
// arithmetic writes; the TO test of two exact numbers is their integer comparison.
//
// A sum depends only on the numbers its operands stand for (sign, digits and the place of the
// last one), which the reading kept with a text tells without looking at the text. So the counter
// holds while the control variable's reading is its number, whatever the loop's body did; the
// step and the limit hold while the loop's BY and TO values are the texts they were taken from (a
// text the loop still holds is the only one at its address); and all of them hold under the
// DIGITS they were taken under and FUZZ 0.
//
// Every operation that would change something answers false with nothing changed where the
// counter does not hold (the body gave the variable another number, a setting changed, the sum
// would leave DIGITS): the loop then steps the general way, after which it takes its numbers
// afresh.
#pragma once

#include <cstdint>
#include <cstring>

#include "values/decimal_fast.h"
#include "values/numeric.h"
#include "values/value.h"

class DoCounter {
  public:
    // Takes the numbers of a loop: the counter from `start` (the control variable's value), the
    // step from `by` and the limit from `to` (empty: none). False, keeping nothing, where one of
    // them is no plain decimal of at most DIGITS digits, or FUZZ is not 0.
    bool Take(const Value& start, const Value& by, const Value& to);
    // Whether numbers are kept (Take answered true and nothing let go of them since).
    bool active() const { return active_; }

    // Whether the kept numbers step `variable`: they hold for this BY and TO, and the variable's
    // text reads as the counter.
    bool Steps(const Value& variable, const Value& by, const Value& to) const;
    // One step: the variable's text becomes counter + step as the arithmetic writes it, with its
    // reading, and the counter follows. False, with nothing changed, where Steps is false or the
    // sum would leave DIGITS.
    bool Step(Value& variable, const Value& by, const Value& to);
    // The commonest step of a kept counter (active), inline: a counter above zero whose step keeps it within
    // its hundred (and its number of digits) changes its last two digits alone, where they lie. Answers
    // kStepped; with nothing changed, kLeavesHundred where the step would take the counter out of
    // its hundred (or it is zero, or below), kOwnTextNeeded where another holder shares the
    // variable's text (m.r = r), which keeps it, and kDeclined for any other step.

    enum QuickStep { kStepped, kLeavesHundred, kDeclined, kOwnTextNeeded };
    inline QuickStep StepWithinHundred(Value& variable, const Value& by, const Value& to);
    // The step that StepWithinHundred has just answered kOwnTextNeeded for: the variable gets a
    // text of its own.
    void StepIntoOwnText(Value& variable);

    // Whether the counter lies within the TO limit (always, without one).
    bool WithinLimit() const {
        if (!hasLimit_) return true;
        return step_ < 0 ? counter_ >= limit_ : counter_ <= limit_;
    }

    int64_t counter() const { return counter_; }
    int digits() const { return digits_; }  // the NUMERIC DIGITS the numbers were taken under
    bool operator==(const DoCounter&) const = default;

  private:
    bool NumbersHold(const Value& by, const Value& to) const {
        return ((digits_ ^ NumericDigits) | NumericFuzz) == 0 && by.TextIdentity() == byText_ &&
               to.TextIdentity() == toText_;
    }
    bool ReadsAsCounter(const Value& text) const;
    bool IsCounterText(const Value& variable) const;
    void SetCounter(int64_t value);

    int64_t counter_ = 0;
    int64_t step_ = 0;
    int64_t limit_ = 0;
    int64_t bound_ = 0;             // 10**DIGITS, at most 10**18: a counter this large goes the general way
    const void* byText_ = nullptr;  // the BY and TO texts the numbers were taken from (TextIdentity)
    const void* toText_ = nullptr;
    int digits_ = 0;  // the NUMERIC DIGITS they were taken under
    int places_ = 0;  // decimal places of the counter
    int byPlaces_ = 0;
    // For a counter above zero, the numbers low to high - 1 whose texts differ from its text in
    // the last two digits alone (those of one hundred, `base` on, with as many digits), the length
    // of those texts, how far from their end the tens digit lies (0: none), and the rest of the
    // reading they have. Otherwise low and high are 0: no counter lies there.
    int64_t low_ = 0;
    int64_t high_ = 0;
    int64_t base_ = 0;
    uint64_t readingRest_ = 0;
    uint32_t size_ = 0;
    uint32_t tensAt_ = 0;
    bool hasLimit_ = false;
    bool active_ = false;
};

// The reading's fields after the coefficient, as one word.
inline uint64_t ReadingRest(const Value::NumberReading& reading) {
    uint64_t rest = 0;
    std::memcpy(&rest, reinterpret_cast<const char*>(&reading) + offsetof(Value::NumberReading, exponent),
                sizeof rest);
    return rest;
}

// Whether the variable's text is the counter above zero as Step writes it: the reading says so (a
// whole number's digits alone, or a fixed-point text the arithmetic laid out), and its length
// leaves room for nothing else.
[[gnu::always_inline]] inline bool DoCounter::IsCounterText(const Value& variable) const {
    size_t size = 0;
    const Value::NumberReading* reading = variable.KeptReadingAndLength(size);
    return reading && size == size_ && reading->coefficient == static_cast<uint64_t>(counter_) &&
           ReadingRest(*reading) == readingRest_ && variable.byteStringMark == 0;
}

inline DoCounter::QuickStep DoCounter::StepWithinHundred(Value& variable, const Value& by, const Value& to) {
    const int64_t next = counter_ + step_;
    if (next < low_ || next >= high_) return kLeavesHundred;
    if (!NumbersHold(by, to) || !IsCounterText(variable)) return kDeclined;
    char* const bytes = variable.OwnTextBytes();
    if (!bytes) return kOwnTextNeeded;
    const char* const pair = kDigitPairs + 2 * (next - base_);
    char* const end = bytes + size_;
    if (tensAt_ == 2) {
        std::memcpy(end - 2, pair, 2);
    } else {
        end[-1] = pair[1];
        if (tensAt_ != 0) end[-static_cast<ptrdiff_t>(tensAt_)] = pair[0];
    }
    variable.KeepCoefficient(static_cast<uint64_t>(next));
    counter_ = next;
    return kStepped;
}
