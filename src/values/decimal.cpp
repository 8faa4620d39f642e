/*
 * Adds, subtracts and compares decimal numbers held as text, to the precision in NumericDigits
 * and, for fuzzy work, NumericFuzz. The public functions try the short-integer and fast routes
 * first. Otherwise Add and Subtract settle the signs, calling each other until two positive
 * magnitudes remain, and load those into DecimalNumber objects. There the mantissas are aligned to
 * one exponent, combined digit by digit or as 64-bit integers, and rounded and laid out as text at
 * the end. The precision setting is shared state, raised by one only while the operands are
 * aligned.
 */
#include "values/decimal.h"

#include <algorithm>
#include <charconv>

#include "values/decimal_fast.h"
#include "values/decimal_internal.h"

namespace decimal_detail {

std::string UnsignedToString(uint64_t value) {
    char buffer[24];
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    (void)ec;
    return std::string(buffer, end);
}

// Rounds half up to k digits, looking at digits[k] alone, so the string must hold more than k
// digits. A carry runs left through the nines; if it leaves the front, a 1 is inserted, the length
// is cut back to k and the exponent rises. With k = 3, "9996" becomes "000", then "1000", then
// "100" with the exponent one higher.
void RoundDigits(std::string& digits, size_t k, int64_t& exponent) {
    const bool up = digits[k] >= '5';
    digits.resize(k);
    if (!up) return;
    for (size_t i = k; i > 0;) {
        --i;
        if (digits[i] != '9') {
            ++digits[i];
            return;
        }
        digits[i] = '0';
    }
    digits.insert(digits.begin(), '1');
    exponent = SaturatingAdd(exponent, 1);
    digits.resize(k);
}

// Both arguments are unsigned digit strings, aligned at their right ends. Leading zeros of the
// longer one are kept, so the result is never shorter than either input.
std::string DigitAdd(std::string_view a, std::string_view b) {
    if (a.size() < b.size()) std::swap(a, b);
    std::string out(a.size(), '0');
    size_t i = a.size(), j = b.size();
    int carry = 0;
    while (i > 0) {
        --i;
        int d = (a[i] - '0') + carry;
        if (j > 0) d += b[--j] - '0';
        carry = d > 9;
        out[i] = static_cast<char>('0' + (carry ? d - 10 : d));
    }
    if (carry) out.insert(out.begin(), '1');
    return out;
}

// Needs a to be no smaller in value than b and no shorter; a borrow left over at the front would
// be dropped. Leading zeros are removed, so callers that track an exponent must compare lengths.
std::string DigitSubtract(std::string_view a, std::string_view b) {
    std::string out(a.size(), '0');
    size_t i = a.size(), j = b.size();
    int borrow = 0;
    while (i > 0) {
        --i;
        int d = (a[i] - '0') - borrow;
        if (j > 0) d -= b[--j] - '0';
        borrow = d < 0;
        out[i] = static_cast<char>('0' + (borrow ? d + 10 : d));
    }
    size_t first = out.find_first_not_of('0');
    if (first == std::string::npos) return "0";
    out.erase(0, first);
    return out;
}

// Passing the text through DecimalNumber rounds it to NumericDigits and gives it the standard
// layout. Zero has an empty mantissa, so negating it adds no sign.
std::string Compose(std::string_view unsignedText, bool negative) {
    DecimalNumber d(unsignedText);
    if (negative) d.Negate();
    return d.ToText();
}

void StripFractionZeros(std::string& r) {
    // With an exponent present, trailing zeros may belong to the exponent, so such text is left
    // alone. Otherwise "1.500" becomes "1.5" and "2.00" becomes "2".
    if (!Contains(r, '.') || Contains(r, 'E')) return;
    while (!r.empty() && r.back() == '0') r.pop_back();
    if (!r.empty() && r.back() == '.') r.pop_back();
    if (r.empty()) r = "0";
}

namespace {

// Steps 2 to 4 of addition and subtraction: both mantissas brought to one exponent and one
// length, then rounded to DIGITS + 1 digits (DIGITS here being already raised by one).
void AlignMagnitudes(DecimalNumber& a, DecimalNumber& b, int digitsBefore) {
    DecimalNumber* smaller = a.exponent < b.exponent ? &a : &b;
    DecimalNumber* larger = smaller == &a ? &b : &a;
    // The distance is taken in 64 bits: extreme exponents must not wrap round into a small
    // shift that would add digits at the wrong place.
    const __int128 k = static_cast<__int128>(larger->exponent) - smaller->exponent;
    // The cap bounds the memory used for far-apart exponents without changing the result. At
    // DIGITS 9 it is 20 zeros, while the rounding below looks no further than the 11th digit, so
    // nothing of the smaller number remains either way.
    const __int128 cap = 2 * static_cast<__int128>(digitsBefore) + 2;
    smaller->mantissa.insert(0, static_cast<size_t>(std::min(k, cap)), '0');
    smaller->exponent = larger->exponent;
    const size_t length = std::max(a.mantissa.size(), b.mantissa.size());
    a.mantissa.resize(length, '0');
    b.mantissa.resize(length, '0');

    const int n = NumericDigits;
    if (length <= static_cast<size_t>(n) + 1) return;
    std::string originalA = a.mantissa, originalB = b.mantissa;
    const int64_t exponent = a.exponent;
    a.RoundMantissa(n, false);
    b.RoundMantissa(n, false);
    if (a.exponent == b.exponent) return;
    // One of them carried into a new leading digit (999.. became 1000..), which moved its
    // exponent up by one. The other is rounded again one place further left so that the
    // digits keep standing for the same powers of ten.
    DecimalNumber& behind = a.exponent < b.exponent ? a : b;
    // The extra zero shifts the digits one place right to match the raised exponent. With n = 3,
    // "99996" became "100"; its partner "12344", first rounded to "123", is redone from "012344"
    // as "012". It must start from the saved digits, because rounding "123" again would round
    // twice.
    behind.mantissa = "0" + (&behind == &a ? originalA : originalB);
    behind.exponent = SaturatingAdd(exponent, 1);
    behind.RoundMantissa(n, false);
}

}  // namespace

std::string Add(std::string_view x, std::string_view y, bool normalize, bool fuzzy) {
    // Fuzz must be 0 here because the integers are summed exactly. At a DIGITS other than 9 the
    // sum still goes through Compose, which rounds it.
    if (NumericFuzz == 0 && IsShortInteger(x) && IsShortInteger(y)) {
        std::string sum = UnsignedToString(ReadUnsigned(x) + ReadUnsigned(y));
        if (NumericDigits == 9) return sum;
        return Compose(sum, false);
    }
    // These strings own the text that x and y view after normalizing, so they must live until the
    // function returns.
    std::string sx, sy;
    if (normalize) {
        sx = NormalizedNumberString(x);
        sy = NormalizedNumberString(y);
        x = sx;
        y = sy;
    }
    const bool xNegative = NumberIsNegative(x), yNegative = NumberIsNegative(y);
    const bool xPositive = NumberIsPositive(x), yPositive = NumberIsPositive(y);
    const std::string_view ax = NumberAbsView(x), ay = NumberAbsView(y);
    if (xNegative && yPositive) return Subtract(y, ax, false, fuzzy);
    if (xPositive && yNegative) return Subtract(x, ay, false, fuzzy);
    // Subtracting the sum of the magnitudes from "0" puts the minus sign on; the zero case in
    // Subtract ends the recursion.
    if (xNegative && yNegative) return Subtract("0", Add(ax, ay, false, fuzzy), false, fuzzy);
    // Adding zero still goes through Compose, so the other operand comes back rounded to the
    // current DIGITS.
    if (NumberIsZero(x)) return Compose(ay, yNegative);
    if (NumberIsZero(y)) return Compose(ax, xNegative);
    DecimalNumber a(ax), b(ay);
    if (fuzzy) {
        a.RoundMantissa(NumericDigits - NumericFuzz, true);
        b.RoundMantissa(NumericDigits - NumericFuzz, true);
    }
    a.AddMagnitude(b);
    if (fuzzy && a.IsNegligible()) return "0";
    return a.ToText();
}

std::string Subtract(std::string_view x, std::string_view y, bool normalize, bool fuzzy) {
    if (NumericFuzz == 0 && IsShortInteger(x) && IsShortInteger(y)) {
        // The unsigned subtraction wraps and the signed cast undoes it: 3 - 5 gives 4294967294,
        // which reads back as -2.
        const int64_t difference = static_cast<int32_t>(static_cast<uint32_t>(ReadUnsigned(x)) -
                                                        static_cast<uint32_t>(ReadUnsigned(y)));
        if (NumericDigits == 9) return Int64ToString(difference);
        const uint64_t magnitude = difference < 0 ? static_cast<uint64_t>(-difference) : difference;
        std::string composed = Compose(UnsignedToString(magnitude), false);
        return difference < 0 ? "-" + composed : composed;
    }
    std::string sx, sy;
    if (normalize) {
        sx = NormalizedNumberString(x);
        sy = NormalizedNumberString(y);
        x = sx;
        y = sy;
    }
    const bool xNegative = NumberIsNegative(x), yNegative = NumberIsNegative(y);
    const bool xPositive = NumberIsPositive(x), yPositive = NumberIsPositive(y);
    const std::string_view ax = NumberAbsView(x), ay = NumberAbsView(y);
    // The signs are reduced to magnitudes: -a - b is 0 - (a + b), a - (-b) is a + b, and -a - (-b)
    // is b - a.
    if (xNegative && yPositive) return Subtract("0", Add(ax, ay, false, fuzzy), false, fuzzy);
    if (xPositive && yNegative) return Add(x, ay, false, fuzzy);
    if (xNegative && yNegative) return Subtract(ay, ax, false, fuzzy);
    if (NumberIsZero(x)) return Compose(ay, yPositive);
    if (NumberIsZero(y)) return Compose(ax, xNegative);
    DecimalNumber a(ax), b(ay);
    if (fuzzy) {
        // Rounding the operands before subtracting is what lets near values compare equal. With
        // DIGITS 9 and FUZZ 1, 1.00000001 is cut to eight digits here, and its difference from 1
        // is zero.
        a.RoundMantissa(NumericDigits - NumericFuzz, true);
        b.RoundMantissa(NumericDigits - NumericFuzz, true);
    }
    a.SubtractMagnitude(b);
    if (fuzzy && a.IsNegligible()) return "0";
    return a.ToText();
}

int Compare(std::string_view x, std::string_view y) {
    if (NumericFuzz == 0 && IsShortInteger(x) && IsShortInteger(y)) {
        const uint64_t a = ReadUnsigned(x), b = ReadUnsigned(y);
        return a < b ? -1 : a > b ? 1 : 0;
    }
    int order = 0;
    if (TryFastOrder(x, y, order)) return order;
    // The order is the sign of the difference, so this route follows DIGITS and FUZZ just as
    // subtraction does.
    std::string d = Subtract(NormalizedNumberString(x), NormalizedNumberString(y), false, NumericFuzz != 0);
    if (NumberIsNegative(d)) return -1;
    if (NumberIsZero(d)) return 0;
    return 1;
}

}  // namespace decimal_detail

using namespace decimal_detail;

// Reads unsigned text only: a leading minus sign would stop the scan at once and give zero, so the
// sign is taken off beforehand. "0012.50E3" splits into integer digits "12", fraction digits "50"
// and exponent 3, which Normalize turns into mantissa "1250" with exponent 4.
DecimalNumber::DecimalNumber(std::string_view text) {
    size_t p = 0;
    const size_t n = text.size();
    auto digit = [&](size_t i) { return i < n && text[i] >= '0' && text[i] <= '9'; };
    while (p < n && text[p] == '0') ++p;
    size_t start = p;
    while (digit(p)) ++p;
    integerDigits.assign(text.substr(start, p - start));
    if (p < n && text[p] == '.') {
        start = ++p;
        while (digit(p)) ++p;
        fractionDigits.assign(text.substr(start, p - start));
    }
    if (p < n && (text[p] == 'E' || text[p] == 'e')) {
        start = ++p;
        if (p < n && (text[p] == '+' || text[p] == '-')) ++p;
        while (digit(p)) ++p;
        exponentText.assign(text.substr(start, p - start));
    }
    if (exponentText.empty()) exponentText = "0";
    exponent = TextToInt64(exponentText);
    Normalize();
}

// Joins the digits into one mantissa whose exponent is the power of ten of its first digit. "12.5"
// gives "125" with exponent 1; "0.0045" skips two zeros and gives "45" with exponent -3. A zero
// leaves the mantissa empty.
void DecimalNumber::Normalize() {
    if (!integerDigits.empty()) {
        mantissa.reserve(integerDigits.size() + fractionDigits.size());
        mantissa = integerDigits;
        mantissa += fractionDigits;
        exponent = SaturatingAdd(exponent, static_cast<int64_t>(integerDigits.size()) - 1);
    } else {
        // When the fraction holds no nonzero digit, the search returns npos, and the minimum turns
        // that into the length, which marks a zero.
        const size_t k = std::min(fractionDigits.find_first_not_of('0'), fractionDigits.size());
        if (k == fractionDigits.size()) {
            fractionDigits.clear();
            mantissa.clear();
        } else {
            mantissa.assign(fractionDigits, k);
            exponent = SaturatingAdd(exponent, -static_cast<int64_t>(k) - 1);
        }
    }
    const size_t keep = static_cast<size_t>(NumericDigits) + 2;
    if (mantissa.size() > keep) {
        // Two digits beyond DIGITS are kept as guard digits. One more stays just long enough to
        // decide the rounding.
        mantissa.resize(keep + 1);
        RoundDigits(mantissa, keep, exponent);
    }
    // At DIGITS 9 or less the mantissa has at most 11 digits, so it fits in 64 bits.
    if (NumericDigits <= 9) mantissaValue = TextToInt64(mantissa);
}

void DecimalNumber::RoundMantissa(int n, bool inclusive) {
    if (n < 0) n = NumericDigits;
    const size_t sign = !mantissa.empty() && mantissa[0] == '-' ? 1 : 0;
    const size_t length = mantissa.size() - sign;
    const size_t target = static_cast<size_t>(n);
    // The inclusive form rounds whatever is longer than n digits. The other form lets n + 1 digits
    // pass unrounded, and only a longer mantissa is cut to n.
    if (inclusive ? length <= target : length <= target + 1) return;
    if (sign) {
        // The sign is taken off first; otherwise it would count as a digit, and a carried 1 would
        // land in front of it.
        std::string digits = mantissa.substr(1);
        RoundDigits(digits, target, exponent);
        mantissa = "-" + digits;
    } else {
        RoundDigits(mantissa, target, exponent);
    }
}

DecimalNumber& DecimalNumber::Negate() {
    if (!mantissa.empty()) mantissa.insert(mantissa.begin(), '-');
    return *this;
}

void DecimalNumber::CopyFrom(const DecimalNumber& other) {
    if (this == &other) return;
    *this = other;
}

Value DecimalNumber::ToValue() const {
    return Value(ToText());
}

std::string DecimalNumber::ToText() const {
    std::string_view m = mantissa;
    const bool negative = !m.empty() && m[0] == '-';
    if (negative) m.remove_prefix(1);
    const int64_t digitsSetting = NumericDigits;
    std::string rounded;
    int64_t e = exponent;
    // The final rounding to DIGITS works on copies of the digits and the exponent, so the object
    // keeps its guard digits.
    if (static_cast<int64_t>(m.size()) > digitsSetting) {
        rounded.assign(m.substr(0, static_cast<size_t>(digitsSetting) + 1));
        RoundDigits(rounded, static_cast<size_t>(digitsSetting), e);
        m = rounded;
    }
    // A mantissa that is empty or all zeros gives plain "0", whatever its sign or exponent.
    if (m.find_first_not_of('0') == std::string_view::npos) return "0";
    std::string out;
    LayOutNumber(out, negative, m, e);
    return out;
}

// Both mantissas must be unsigned, and other is changed by the alignment. A sum that grows longer
// has carried into a new leading digit, so the exponent rises with it: 999 + 1 aligns as "999" and
// "001", sums to "1000", and the exponent goes from 2 to 3.
void DecimalNumber::AddMagnitude(DecimalNumber& other) {
    const int digits = NumericDigits;
    {
        // The inner block restores DIGITS before the sum is formed; only the alignment needs the
        // extra digit.
        ScopedNumericDigits raise(digits + 1);
        AlignMagnitudes(*this, other, digits);
    }
    const size_t length = mantissa.size();
    if (digits > 9 || !FastPath()) {
        mantissa = DigitAdd(mantissa, other.mantissa);
    } else {
        mantissa = Int64ToString(TextToInt64(mantissa) + TextToInt64(other.mantissa));
    }
    if (mantissa.size() > length)
        exponent = SaturatingAdd(exponent, static_cast<int64_t>(mantissa.size() - length));
}

// Like AddMagnitude, this needs unsigned mantissas and changes other. Leading digits that cancel
// lower the exponent: 1000 - 998 aligns as "1000" and "0998", leaves "2", and the exponent falls
// from 3 to 0.
void DecimalNumber::SubtractMagnitude(DecimalNumber& other) {
    const int digits = NumericDigits;
    {
        ScopedNumericDigits raise(digits + 1);
        AlignMagnitudes(*this, other, digits);
    }
    const size_t length = mantissa.size();
    if (digits > 9 || !FastPath()) {
        // Comparing the strings as text gives the numeric order only because alignment made them
        // equally long.
        const bool thisSmaller = mantissa < other.mantissa;
        std::string difference =
            thisSmaller ? DigitSubtract(other.mantissa, mantissa) : DigitSubtract(mantissa, other.mantissa);
        if (difference == "0") {
            mantissa = "0";
            exponent = 0;
            return;
        }
        exponent = SaturatingAdd(exponent, -static_cast<int64_t>(length - difference.size()));
        mantissa = thisSmaller ? "-" + difference : difference;
    } else {
        const int64_t difference = TextToInt64(mantissa) - TextToInt64(other.mantissa);
        mantissa = Int64ToString(difference);
        // The minus sign is not a digit and must not count when the lost leading digits are
        // measured.
        const size_t digitCount = mantissa.size() - (difference < 0 ? 1 : 0);
        exponent = SaturatingAdd(exponent, -static_cast<int64_t>(length - digitCount));
    }
}

// Tests the size of the value by the exponent of its first digit, after rounding a copy to DIGITS
// minus FUZZ digits. At DIGITS 9 and FUZZ 1 the limit is -8, so 0.00000001 is negligible and
// 0.0000001 is not.
bool DecimalNumber::IsNegligible() const {
    std::string digits = mantissa;
    if (!digits.empty() && digits[0] == '-') digits.erase(0, 1);
    int64_t e = exponent;
    const int64_t keep = NumericDigits - NumericFuzz;
    if (keep > 0 && static_cast<int64_t>(digits.size()) > keep) {
        digits.resize(static_cast<size_t>(keep) + 1);
        RoundDigits(digits, static_cast<size_t>(keep), e);
    }
    return e <= NumericFuzz - NumericDigits;
}

namespace {

// The short-integer case of Add and Subtract at the default DIGITS, written straight into the
// result (whose buffer is reused when it is not shared): loop counters step this way.
bool ShortIntegerSum(Value& result, std::string_view x, std::string_view y, bool subtract) {
    if (NumericFuzz != 0 || NumericDigits != 9 || !IsShortInteger(x) || !IsShortInteger(y)) return false;
    // Both operands are read before the result is written, so x and y may view the result's own
    // text.
    const int64_t a = static_cast<int64_t>(ReadUnsigned(x)), b = static_cast<int64_t>(ReadUnsigned(y));
    char buffer[24];
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, subtract ? a - b : a + b);
    (void)ec;
    result.AssignText(std::string_view(buffer, static_cast<size_t>(end - buffer)));
    return true;
}

}  // namespace

Value& NumberAdd(Value& result, std::string_view x, std::string_view y, bool normalizeOperands, bool fuzzy) {
    // The general fast route is skipped for fuzzy work, which needs the operands rounded first.
    if (ShortIntegerSum(result, x, y, false) || (!fuzzy && TryFastSum(result, x, y, false))) return result;
    result = Value(Add(x, y, normalizeOperands, fuzzy));
    return result;
}

Value& NumberSubtract(Value& result, std::string_view x, std::string_view y, bool normalizeOperands,
                      bool fuzzy) {
    if (ShortIntegerSum(result, x, y, true) || (!fuzzy && TryFastSum(result, x, y, true))) return result;
    result = Value(Subtract(x, y, normalizeOperands, fuzzy));
    return result;
}

int NumberCompare(std::string_view x, std::string_view y) {
    return Compare(x, y);
}

// Works on unsigned digits of any length, without rounding to DIGITS: "007" and "5" give "012".
Value DigitStringAdd(std::string_view a, std::string_view b, bool /*padLeft*/) {
    return Value(DigitAdd(a, b));
}

// The first operand must be the larger or equal one, as DigitSubtract requires; "100" and "1" give
// "99".
Value DigitStringSubtract(std::string_view a, std::string_view b, bool /*padLeft*/) {
    return Value(DigitSubtract(a, b));
}
