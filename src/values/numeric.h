// The NUMERIC settings and the tests that classify a text as a number of some kind.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "values/value.h"

// Process-wide settings read by every arithmetic operation. Code outside the arithmetic sets
// them through the setters below so that the current activation keeps its own copy; the
// arithmetic itself raises DIGITS for the length of one operation with ScopedNumericDigits.
inline int NumericDigits = 9;
inline int NumericFuzz = 0;
inline int NumericForm = 0;  // 0 SCIENTIFIC, 1 ENGINEERING

enum class NumericSetting { kDigits, kFuzz, kForm };

// The engine installs a sink that writes every setter's value into the current activation, so
// that the settings belong to the activation and come back when it ends. Null: no activation.
using NumericSettingSink = void (*)(NumericSetting setting, int value);
void SetNumericSettingSink(NumericSettingSink sink);

inline int GetNumericDigits() {
    return NumericDigits;
}
inline int GetNumericFuzz() {
    return NumericFuzz;
}
inline int GetNumericForm() {
    return NumericForm;
}
int SetNumericDigits(int digits);
int SetNumericFuzz(int fuzz);
int SetNumericForm(int form);
Value NumericFormName();

// Raises (or lowers) DIGITS for one operation and puts the old value back however the scope is
// left, a thrown error included. It does not reach the activation: the change never outlives
// the operation.
class ScopedNumericDigits {
  public:
    explicit ScopedNumericDigits(int digits) : saved_(NumericDigits) { NumericDigits = digits; }
    ~ScopedNumericDigits() { NumericDigits = saved_; }
    ScopedNumericDigits(const ScopedNumericDigits&) = delete;
    ScopedNumericDigits& operator=(const ScopedNumericDigits&) = delete;
    int saved() const { return saved_; }

  private:
    int saved_;
};

// Number texts. None of these goes through the locale.
Value NormalizeNumberText(std::string_view text);  // the blanks of a number text removed
std::string NormalizedNumberString(std::string_view text);
Value NumberAbs(std::string_view text);
std::string_view NumberAbsView(std::string_view normalized);  // one sign off, no copy
bool NumberIsZero(std::string_view text);
bool NumberIsNegative(std::string_view text);
bool NumberIsPositive(std::string_view text);
bool IsShortInteger(std::string_view text);
bool IsNonNegativeNumber(std::string_view text);
bool IsNumber(std::string_view text);
bool IsWholeNumber(std::string_view text);
bool IsPositiveWholeNumber(std::string_view text);
bool IsNonNegativeWholeNumber(std::string_view text);

// A decimal integer with an optional sign after optional blanks; reading stops at the first
// other byte. A value beyond the 64-bit range saturates instead of overflowing.
int64_t TextToInt64(std::string_view text);
// The same reading, saturated to the signed 32-bit range.
int32_t TextToInt32(std::string_view text);
Value Int64ToText(int64_t value);
std::string Int64ToString(int64_t value);

// 10 to the power n, for n from 0 to 18: the scales of the 64-bit fast paths.
inline constexpr int64_t kPowersOfTen[] = {1,
                                           10,
                                           100,
                                           1000,
                                           10000,
                                           100000,
                                           1000000,
                                           10000000,
                                           100000000,
                                           1000000000,
                                           10000000000,
                                           100000000000,
                                           1000000000000,
                                           10000000000000,
                                           100000000000000,
                                           1000000000000000,
                                           10000000000000000,
                                           100000000000000000,
                                           1000000000000000000};
