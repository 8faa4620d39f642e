// MATH's computations in the interpreter's decimal arithmetic.
//
// Every function works at the NUMERIC settings in force: it takes number texts the caller has
// checked, raises DIGITS for its own work (with FUZZ 0, so that a series runs until its sum
// stops changing exactly), puts every setting back however it ends, an error included, and
// answers a number text rounded to the caller's DIGITS under the caller's FORM, or the text
// "undefined" where the function has no value. The raised settings never reach the activation.
// Arguments are reduced in one step (angles by a multiple of pi/2 or 2 pi computed to as many
// digits as the argument's size needs, logarithms and powers by powers of ten and two), so every
// input converges quickly; results lie within one unit in the last digit.
#pragma once

#include <cstdint>
#include <string_view>

#include "values/value.h"

inline constexpr const char kMathUndefined[] = "undefined";

// The constants, rounded to DIGITS.
Value MathPi();
Value MathE();
Value MathPhi();    // the golden ratio
Value MathGamma();  // Euler's constant, held to 100 decimal places

// Angles in radians. Arguments of magnitude 1E1000 or more are SYNTAX 40 with the note of
// kMathArgumentTooLargeText, as they would need pi to more than a thousand digits.
Value MathSine(std::string_view x);
Value MathCosine(std::string_view x);
Value MathTangent(std::string_view x);  // "undefined" at odd multiples of pi/2
Value MathArcSine(std::string_view x);    // "undefined" when |x| > 1
Value MathArcCosine(std::string_view x);  // "undefined" when |x| > 1
Value MathArcTangent(std::string_view x);
// x taken into 0 to 360 (360 itself stays) and converted; x taken into 0 to 2 pi (2 pi itself
// stays) and converted.
Value MathDegreesToRadians(std::string_view x);
Value MathRadiansToDegrees(std::string_view x);

Value MathNaturalLogarithm(std::string_view x);  // x > 0
// e to the power x; |x| of 1E18 or more is SYNTAX 42 (the result's exponent would not fit).
Value MathNaturalPower(std::string_view x);
// x to the power y. Both 0, and a negative x with a y that is not whole, are SYNTAX 40 with
// the texts below; a zero x answers 0 for a positive y and "undefined" for a negative one. A
// whole y of at most nine digits is an exact power.
Value MathPower(std::string_view x, std::string_view y);

// n! for n >= 0: exact for n <= 20 whatever DIGITS is; above, rounded to DIGITS.
Value MathFactorial(int64_t n);
// B(n) for n from 0 to 60, the held text itself. An odd n raises SYNTAX 40 with the note
// formatted from kMathBernoulliOddText through the current activation; when the raise
// returns, the answer is B(n - 1).
Value MathBernoulliNumber(int n);

inline constexpr const char kMathBothZeroText[] = "Both arguments are 0";
inline constexpr const char kMathNegativeBaseText[] =
    "The exponent must be a whole number, when the associated value is negative. The value is: %s, the exponent is %s";
inline constexpr const char kMathBernoulliOddText[] =
    "MathClassInstance^BernoulliNumber note, the numeric argument (%u) must be an EVEN number";
inline constexpr const char kMathArgumentTooLargeText[] =
    "%s note, the argument (%s) is too large: its magnitude must be below 1E1000";
