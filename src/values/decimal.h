// REXX decimal arithmetic on number texts under NUMERIC DIGITS, FUZZ and FORM.
//
// Numbers travel between operations as decimal text. Inside one operation they are taken apart
// into a DecimalNumber (a digit string and the power of ten of its first digit) and put back
// together by DecimalNumber::ToValue, which rounds to DIGITS and chooses the notation.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "values/numeric.h"
#include "values/value.h"

class DecimalNumber {
  public:
    DecimalNumber() = default;
    // Takes apart an unsigned number text and cuts its mantissa to DIGITS + 2 digits.
    explicit DecimalNumber(std::string_view unsignedText);

    void Normalize();
    // Rounds to n digits (n < 0: DIGITS) when longer than n + 1 digits, or, inclusive, than n.
    void RoundMantissa(int n, bool inclusive);
    // The result text under DIGITS and FORM as they are now; never "-0".
    Value ToValue() const;
    std::string ToText() const;
    DecimalNumber& Negate();
    void CopyFrom(const DecimalNumber& other);

    // Magnitude operations; the result replaces this number.
    void AddMagnitude(DecimalNumber& other);
    void SubtractMagnitude(DecimalNumber& other);  // may leave "-" in front of the mantissa
    bool IsNegligible() const;
    void MultiplyMagnitude(const DecimalNumber& other);
    // Long division to DIGITS + 1 significant digits, cut, not rounded.
    void DivideMagnitude(const DecimalNumber& other);
    // The same quotient cut to `significant` digits (at most DIGITS + 1), computed on limbs.
    // Composition rounds on the (DIGITS + 1)th digit only, so a caller that composes under a
    // lower DIGITS than the division ran at may ask for just that many digits.
    void DivideMagnitudeTo(const DecimalNumber& other, int64_t significant);

    std::string integerDigits;   // before the point, leading zeros removed
    std::string fractionDigits;  // after the point as written
    std::string exponentText;    // after the E, sign included; "0" when none
    std::string mantissa;        // every significant digit; empty for zero
    int64_t exponent = 0;        // the power of ten of the mantissa's first digit
    int64_t mantissaValue = 0;   // the mantissa as an integer, kept while DIGITS <= 9
};

// Which inner engine the magnitude operations use. kFast: 64-bit integers at DIGITS 9 or less
// and limbs of nine decimal digits for long mantissas. kPlain: the digit-by-digit algorithms
// throughout. Both give the same texts; the plain one exists so that the fast one can be
// checked against it. (The small-integer shortcuts of the operations are taken either way.)
enum class ArithmeticPath { kFast, kPlain };
inline ArithmeticPath CurrentArithmeticPath = ArithmeticPath::kFast;

// The operations. Operands are number texts the caller has checked (IsNumber); blanks are
// allowed where `normalizeOperands` or `prepare` removes them. The result is written last, so
// it may be one of the operands.
Value& NumberAdd(Value& result, std::string_view x, std::string_view y, bool normalizeOperands = true,
                 bool fuzzy = false);
Value& NumberSubtract(Value& result, std::string_view x, std::string_view y, bool normalizeOperands = true,
                      bool fuzzy = false);
int NumberCompare(std::string_view x, std::string_view y);
Value& NumberMultiply(Value& result, std::string_view x, std::string_view y);
Value& NumberDivide(Value& result, std::string_view x, std::string_view y, bool prepare = true);
Value& NumberIntegerDivide(Value& result, std::string_view x, std::string_view y, bool prepare = true);
Value& NumberRemainder(Value& result, std::string_view x, std::string_view y);
Value& NumberPower(Value& result, std::string_view x, std::string_view n);
Value& NumberTrunc(Value& result, std::string_view value, int places);
Value NumberMax(const ValueList& values, bool checkNumbers);
Value NumberMin(const ValueList& values, bool checkNumbers);
Value NumberSign(std::string_view value);
Value& NumberSquareRoot(Value& result, std::string_view value);
// One Newton step (x + g*g) / 2g and the steps after it, until a step repeats its guess.
Value& SqrtStep(Value& result, std::string_view x, std::string_view guess);

// The leading digits of a number as a double in [1, 10) and the power of ten beside it.
double MantissaToDouble(std::string_view value, int32_t& exponent);

Value DigitStringAdd(std::string_view a, std::string_view b, bool padLeft);
Value DigitStringSubtract(std::string_view a, std::string_view b, bool padLeft);

// Error texts of the arithmetic.
inline constexpr const char kDivideByZeroText[] = "Divide by zero";
