// Multiplication, division, integer division and remainder.
#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>

#include "values/decimal.h"
#include "values/decimal_fast.h"
#include "values/decimal_internal.h"
#include "values/exception.h"

using namespace decimal_detail;

namespace {

// Divide and Remainder raise this themselves; IntegerDivide sends a zero divisor on to Divide, so
// the same condition comes out of all three.
[[noreturn]] void ThrowDivideByZero() {
    throw ExecutorException(kConditionSyntax, kErrorArithmeticOverflow, kDivideByZeroText);
}

// The multiples 0 to 9 of a digit string, each the one before plus the string.
void BuildMultiples(std::string_view m, std::string (&table)[10]) {
    table[0] = "0";
    for (int k = 1; k < 10; ++k) table[k] = DigitAdd(table[k - 1], m);
}

// Schoolbook product: each digit of b, from the last to the first, picks a ready multiple of a,
// which is moved left by appended zeros and added up. For 12 times 34 the terms are 48 and 360,
// giving 408.
std::string MultiplyDigitsPlain(std::string_view a, std::string_view b) {
    std::string table[10];
    BuildMultiples(a, table);
    std::string accumulator = "0";
    size_t shift = 0;
    for (size_t i = b.size(); i > 0; --i, ++shift) {
        std::string term = table[b[i - 1] - '0'];
        term.append(shift, '0');
        accumulator = DigitAdd(accumulator, term);
    }
    return accumulator;
}

// Partial remainders compare first by length, then as text; none carries leading zeros.
int CompareDigits(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return a.size() < b.size() ? -1 : 1;
    return a.compare(b) < 0 ? -1 : a.compare(b) > 0 ? 1 : 0;
}

// Writes q with up to 40 significant digits, far more than DIGITS keeps on the path that uses
// this, so the decimal rounding is left to the later Add. Sign, point, digits and exponent fit
// well inside the buffer, which is why the error code is dropped.
std::string FormatDouble40(double q) {
    char buffer[96];
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, q, std::chars_format::general, 40);
    (void)ec;
    return std::string(buffer, end);
}

}  // namespace

// Splits a number into a double with one digit before the point and a power of ten handed back in
// exponent, so that 1234 gives 1.234 and 3. The value is first normalized under the current
// DIGITS.
double MantissaToDouble(std::string_view value, int32_t& exponent) {
    std::string normalized = NormalizedNumberString(value);
    DecimalNumber d(NumberAbsView(normalized));
    exponent = static_cast<int32_t>(d.exponent);
    // A zero has no mantissa digits, so it must leave before the first digit is read.
    if (d.mantissa.empty()) return 0.0;
    std::string text(1, d.mantissa[0]);
    if (d.mantissa.size() > 1) {
        text.push_back('.');
        text.append(d.mantissa, 1);
    }
    double result = 0.0;
    std::from_chars(text.data(), text.data() + text.size(), result);
    return result;
}

// Multiplies without regard to sign, which the caller settles. The exponents are added first, and
// an overflow there throws before either member has changed.
void DecimalNumber::MultiplyMagnitude(const DecimalNumber& other) {
    int64_t sum;
    if (__builtin_add_overflow(exponent, other.exponent, &sum)) {
        Value text;
        FormatString(text,
                     "An exponent overflow occurred. The multiplier exponent is %lld. The multiplicand "
                     "exponent is %lld.",
                     static_cast<long long>(exponent), static_cast<long long>(other.exponent));
        throw ExecutorException(kConditionSyntax, kErrorArithmeticOverflow, text);
    }
    exponent = sum;
    const size_t la = mantissa.size(), lb = other.mantissa.size();
    // With at most 18 digits in both mantissas together the product stays below 10^18 and fits a
    // signed 64-bit integer; longer ones need digit strings.
    if (NumericDigits > 9 || la + lb > 18 || !FastPath()) {
        mantissa = FastPath() ? MultiplyDigitsFast(mantissa, other.mantissa)
                              : MultiplyDigitsPlain(mantissa, other.mantissa);
    } else {
        mantissa = Int64ToString(TextToInt64(mantissa) * TextToInt64(other.mantissa));
    }
    // Two mantissas without leading zeros give la + lb - 1 or la + lb digits, and the longer case
    // moves the first digit up one power of ten. 25 times 3 is 75 and keeps exponent 1, while 25
    // times 5 is 125 and goes from 1 to 2.
    if (mantissa.size() > la + lb - 1)
        exponent = SaturatingAdd(exponent, static_cast<int64_t>(mantissa.size() - (la + lb - 1)));
}

// Long division one quotient digit at a time, ignoring the signs. For 1 / 8 the digits are 0, 1, 2
// and 5; dropping the leading zero leaves mantissa 125, and the exponent becomes -1. Both
// mantissas must be non-empty and the divisor not zero.
void DecimalNumber::DivideMagnitude(const DecimalNumber& other) {
    const int64_t exponentDifference = SaturatingAdd(exponent, -other.exponent);
    if (mantissa == other.mantissa) {
        mantissa = "1";
        exponent = exponentDifference;
        return;
    }
    // Mantissas start with a non-zero digit, so comparing them as text compares them as d.ddd
    // values. This has to be settled before the quotient overwrites mantissa, which dividend also
    // refers to.
    const bool ge = mantissa >= other.mantissa;
    std::string table[10];
    BuildMultiples(other.mantissa, table);
    const std::string& dividend = mantissa;
    const std::string& divisor = other.mantissa;
    // One digit beyond DIGITS is produced so that the later rounding has a digit to look at.
    const size_t wanted = static_cast<size_t>(NumericDigits) + 1;
    std::string quotient;
    size_t significant = 0;
    std::string remainder(1, dividend[0]);
    size_t next = 1;
    for (;;) {
        int digit = 0;
        const int c = CompareDigits(remainder, divisor);
        if (c == 0) {
            digit = 1;
            remainder = "0";
        } else if (c > 0) {
            // The remainder is below ten times the divisor, so 9 is the highest digit possible,
            // and since it exceeds the divisor the search stops at 1 at the latest.
            digit = 9;
            while (CompareDigits(table[digit], remainder) > 0) --digit;
            remainder = DigitSubtract(remainder, table[digit]);
        }
        quotient.push_back(static_cast<char>('0' + digit));
        // Leading zeros of the quotient do not count towards the wanted digits.
        if (significant > 0 || digit != 0) ++significant;
        if (next >= dividend.size() && remainder == "0") break;
        if (significant >= wanted) break;
        const char down = next < dividend.size() ? dividend[next] : '0';
        ++next;
        // A zero remainder is replaced by the next digit instead of extended, because
        // CompareDigits goes by length and a leading zero would mislead it.
        if (remainder == "0") {
            remainder.assign(1, down);
            if (down == '0') remainder = "0";
        } else {
            remainder.push_back(down);
        }
    }
    const size_t first = quotient.find_first_not_of('0');
    mantissa = first == std::string::npos ? "0" : quotient.substr(first);
    // A smaller dividend mantissa puts the first quotient digit one place lower. The test for "1"
    // covers mantissas that differ only in trailing zeros: "1" sorts before "10" as text, yet
    // their quotient is exactly 1 and needs no shift.
    exponent = ge || mantissa == "1" ? exponentDifference : SaturatingAdd(exponentDifference, -1);
}

// Gets the digits of DivideMagnitude from a single whole-number division, by padding or cutting
// the dividend so that the quotient has exactly `significant` digits. For 1 / 8 with 10 digits,
// firstStep is 2 and steps is 11, so 10000000000 / 8 gives 1250000000, which is then shortened to
// 125.
void DecimalNumber::DivideMagnitudeTo(const DecimalNumber& other, int64_t significant) {
    const int64_t exponentDifference = SaturatingAdd(exponent, -other.exponent);
    const std::string& a = mantissa;
    const std::string& b = other.mantissa;
    const bool ge = a >= b;
    const size_t la = a.size(), lb = b.size();
    // The step at which the first non-zero quotient digit appears: the dividend's first lb
    // digits (zeros past its end) against the divisor.
    std::string_view head = std::string_view(a).substr(0, std::min(la, lb));
    int headCompare = head.compare(std::string_view(b).substr(0, head.size()));
    // A dividend shorter than the divisor counts as padded with zeros, so it is equal only if the
    // rest of the divisor is zeros, and smaller otherwise.
    if (headCompare == 0 && la < lb) headCompare = b.find_first_not_of('0', la) == std::string::npos ? 0 : -1;
    const size_t firstStep = headCompare >= 0 ? lb : lb + 1;
    const size_t steps = firstStep + static_cast<size_t>(significant) - 1;
    std::string dividend = a.substr(0, std::min(la, steps));
    if (steps > la) dividend.append(steps - la, '0');
    bool exact = false;
    std::string quotient = DivideDigitsFast(dividend, b, exact);
    if (exact && steps > la) {
        // The long division stops once the remainder is zero and the dividend's own digits are
        // used up, so the quotient does not carry the zeros it would have produced after that.
        const size_t trailing = quotient.size() - quotient.find_last_not_of('0') - 1;
        // Only zeros owed to the padding go; those from the dividend's own digits stay, so 100 / 1
        // keeps the mantissa 100.
        quotient.resize(quotient.size() - std::min(trailing, steps - la));
    }
    mantissa = quotient;
    exponent = ge || mantissa == "1" ? exponentDifference : SaturatingAdd(exponentDifference, -1);
}

namespace decimal_detail {

std::string Multiply(std::string_view x, std::string_view y) {
    // Fewer than nine digits in both operands together give a product of at most eight, which
    // needs no rounding under DIGITS 9; other settings go through Compose.
    if (IsShortInteger(x) && IsShortInteger(y) && x.size() + y.size() < 9) {
        std::string product = UnsignedToString(ReadUnsigned(x) * ReadUnsigned(y));
        if (NumericDigits == 9) return product;
        return Compose(product, false);
    }
    std::string sx = NormalizedNumberString(x), sy = NormalizedNumberString(y);
    if (NumberIsZero(sx) || NumberIsZero(sy)) return "0";
    const bool negative = NumberIsNegative(sx) != NumberIsNegative(sy);
    DecimalNumber a(NumberAbsView(sx)), b(NumberAbsView(sy));
    a.MultiplyMagnitude(b);
    if (negative) a.Negate();
    return a.ToText();
}

// With prepare set, the operands are first normalized under the current DIGITS; IntegerDivide
// passes false because its operands are already in shape. Above 14 DIGITS the work is done on
// digit strings, otherwise on doubles.
std::string Divide(std::string_view x, std::string_view y, bool prepare) {
    std::string sx, sy;
    if (prepare) {
        sx = NormalizedNumberString(x);
        sy = NormalizedNumberString(y);
        x = sx;
        y = sy;
    }
    // Zero however written (".0" included): never handed to the engines, where a zero divisor
    // would make an endless scaling loop or an infinite quotient.
    if (NumberIsZero(y)) ThrowDivideByZero();
    const bool negative = NumberIsNegative(x) != NumberIsNegative(y);
    if (NumericDigits > 14) {
        DecimalNumber a(NumberAbsView(x)), b(NumberAbsView(y));
        if (a.mantissa.empty()) return "0";
        const int digits = NumericDigits;
        {
            // The raised setting covers just the division; ToText below has to round to the
            // caller's DIGITS.
            ScopedNumericDigits raise(prepare ? 2 * digits + 1 : digits);
            if (FastPath())
                a.DivideMagnitudeTo(b, static_cast<int64_t>(digits) + 1);
            else
                a.DivideMagnitude(b);
        }
        if (negative) a.Negate();
        std::string r = a.ToText();
        if (Contains(r, '.')) {
            // In exponential notation the last zeros belong to the exponent, as in 1.5E+20, and
            // must stay.
            if (!Contains(r, 'E'))
                while (!r.empty() && r.back() == '0') r.pop_back();
            if (!r.empty() && r.back() == '.') r.pop_back();
            if (r.empty()) r = "0";
        }
        return r;
    }
    int32_t ex = 0, ey = 0;
    const double mx = MantissaToDouble(NumberAbsView(x), ex);
    const double my = MantissaToDouble(NumberAbsView(y), ey);
    int32_t n;
    if (__builtin_sub_overflow(ex, ey, &n)) {
        Value text;
        FormatString(
            text,
            "An exponent overflow occurred. The numerator exponent is %d. The denominator exponent is %d.",
            ex, ey);
        throw ExecutorException(kConditionSyntax, kErrorArithmeticOverflow, text);
    }
    // Both mantissas lie between 1 and 10, so a quotient below 1 needs scaling up: 1 / 8 gives
    // 0.125, which becomes 1.25 with n going from 0 to -1. A zero dividend skips both loops.
    double q = mx / my;
    // Each scaling step moves the exponent by one; a step past the 32-bit range would wrap.
    while (q >= 10 && n < INT32_MAX) q *= 0.1, ++n;
    while (q > 0 && q < 1 && n > INT32_MIN) q *= 10, --n;
    if (negative) q = -q;
    std::string text = FormatDouble40(q);
    if (n != 0) {
        text.push_back('E');
        text.append(Int64ToString(n));
    }
    // Adding zero serves to round the 40-digit text to DIGITS and to choose the notation.
    std::string r = Add(text, "0", true, false);
    StripFractionZeros(r);
    return r;
}

std::string IntegerDivide(std::string_view x, std::string_view y, bool prepare) {
    // A zero divisor fails this test and goes on to Divide, which throws.
    if (IsShortInteger(x) && IsShortInteger(y) && ReadUnsigned(y) != 0) {
        std::string quotient = UnsignedToString(ReadUnsigned(x) / ReadUnsigned(y));
        if (NumericDigits == 9) return quotient;
        return Compose(quotient, false);
    }
    std::string sx, sy;
    if (prepare) {
        sx = NormalizedNumberString(x);
        sy = NormalizedNumberString(y);
        x = sx;
        y = sy;
    }
    std::string q, t;
    {
        // Truncating a quotient already rounded to DIGITS could give one too many. With DIGITS 3,
        // 99.5 / 24.9 would round to 4.00, but seven digits give 3.995984 and so 3. Remainder
        // passes prepare as false, having raised the setting itself.
        ScopedNumericDigits raise(prepare ? 2 * NumericDigits + 1 : NumericDigits);
        q = Divide(x, y, false);
        if (!Contains(q, '+')) t = Trunc(q, 0);
    }
    if (Contains(q, '+')) {
        // An exponential quotient with a positive exponent is a whole number whose digits
        // would run to the exponent. Only its first DIGITS + 3 digits reach the rounding
        // below, so they stand in for the full text.
        const bool negative = q[0] == '-';
        DecimalNumber d(NumberAbsView(q));
        const int64_t length = std::min<int64_t>(SaturatingAdd(d.exponent, 1), NumericDigits + 3);
        std::string head = d.mantissa;
        // Pads a short mantissa with zeros or cuts a long one; with DIGITS 9 and exponent 30 the
        // length is 12.
        head.resize(static_cast<size_t>(length), '0');
        std::string text = negative ? "-" : "";
        text += head.substr(0, 1);
        if (head.size() > 1) text += "." + head.substr(1);
        text += "E" + Int64ToString(d.exponent);
        return Add(text, "0", true, false);
    }
    if (t.size() > static_cast<size_t>(NumericDigits)) t = Add(t, "0", true, false);
    return t;
}

// Computes |x| - (|x| % |y|) * |y|, where % is the integer quotient, and then gives the result the
// sign of x; the sign of y plays no part. For -17.5 and 5 the quotient is 3, the product 15, and
// 2.5 becomes -2.5.
std::string Remainder(std::string_view x, std::string_view y) {
    if (IsShortInteger(x) && IsShortInteger(y) && ReadUnsigned(y) != 0) {
        std::string remainder = UnsignedToString(ReadUnsigned(x) % ReadUnsigned(y));
        if (NumericDigits == 9) return remainder;
        return Compose(remainder, false);
    }
    std::string sx = NormalizedNumberString(x), sy = NormalizedNumberString(y);
    if (NumberIsZero(sy)) ThrowDivideByZero();
    const std::string_view ax = NumberAbsView(sx), ay = NumberAbsView(sy);
    std::string r;
    {
        // The operands were normalized under the caller's DIGITS; the wider setting keeps the
        // quotient and product from being rounded before the subtraction. The Add after this block
        // rounds back.
        ScopedNumericDigits raise(2 * NumericDigits + 1);
        std::string q = IntegerDivide(ax, ay, false);
        std::string m = Multiply(q, ay);
        r = Subtract(ax, m, true, false);
    }
    r = Add(r, "0", true, false);
    if (NumberIsNegative(sx) && !NumberIsZero(r)) {
        // With DIGITS too small for the integer quotient, |x| - (|x| % |y|) * |y| can come out
        // negative; the sign of x then turns it round instead of doubling the minus.
        if (r[0] == '-')
            r.erase(0, 1);
        else
            r.insert(r.begin(), '-');
    }
    StripFractionZeros(r);
    return r;
}

}  // namespace decimal_detail

Value& NumberMultiply(Value& result, std::string_view x, std::string_view y) {
    // On success the fast path has already filled result; otherwise the general string arithmetic
    // runs.
    if (TryFastProduct(result, x, y)) return result;
    result = Value(Multiply(x, y));
    return result;
}

Value& NumberDivide(Value& result, std::string_view x, std::string_view y, bool prepare) {
    // The quotient text is complete before result is assigned, so a division by zero leaves result
    // as it was.
    result = Value(Divide(x, y, prepare));
    return result;
}

Value& NumberIntegerDivide(Value& result, std::string_view x, std::string_view y, bool prepare) {
    result = Value(IntegerDivide(x, y, prepare));
    return result;
}

Value& NumberRemainder(Value& result, std::string_view x, std::string_view y) {
    result = Value(Remainder(x, y));
    return result;
}
