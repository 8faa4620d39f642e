#include "values/decimal.h"

#include <algorithm>
#include <charconv>

#include "values/decimal_internal.h"

namespace decimal_detail {

std::string UnsignedToString(uint64_t value) {
    char buffer[24];
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    (void)ec;
    return std::string(buffer, end);
}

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

std::string Compose(std::string_view unsignedText, bool negative) {
    DecimalNumber d(unsignedText);
    if (negative) d.Negate();
    return d.ToText();
}

void StripFractionZeros(std::string& r) {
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
    behind.mantissa = "0" + (&behind == &a ? originalA : originalB);
    behind.exponent = SaturatingAdd(exponent, 1);
    behind.RoundMantissa(n, false);
}

}  // namespace

namespace {

// --- Fixed-point fast path ------------------------------------------------------------------
// Plain decimals such as "-12.75" (a sign, digits, a point, digits; no exponent, no blanks) are
// the usual operands of loops with a fractional BY. Written as a 64-bit integer and a scale,
// two of them add, subtract and compare exactly. A sum is taken from here only when it is
// exact at DIGITS (no rounding at all) and not zero, so it is the text the digit-by-digit
// arithmetic gives; everything else goes that way.
struct FixedPoint {
    int64_t units = 0;  // the value times 10 to the power scale
    int scale = 0;
};

int DigitCount(uint64_t v) {
    int count = 1;
    while (v >= 10) {
        v /= 10;
        ++count;
    }
    return count;
}

// At most nine digits before and nine after the point, and no more significant digits than
// DIGITS.
bool ReadFixedPoint(std::string_view text, FixedPoint& out) {
    size_t i = 0;
    const size_t n = text.size();
    bool negative = false;
    if (i < n && text[i] == '-') {
        negative = true;
        ++i;
    }
    int64_t units = 0;
    int before = 0;
    int after = 0;
    bool point = false;
    for (; i < n; ++i) {
        const char c = text[i];
        if (c == '.') {
            if (point) return false;
            point = true;
            continue;
        }
        if (c < '0' || c > '9') return false;
        if (point) {
            if (++after > 9) return false;
        } else if (++before > 9) {
            return false;
        }
        units = units * 10 + (c - '0');
    }
    if (before == 0 || (point && after == 0)) return false;
    if (units != 0 && DigitCount(static_cast<uint64_t>(units)) > NumericDigits) return false;
    out.units = negative ? -units : units;
    out.scale = after;
    return true;
}

bool FixedPointOperands(std::string_view x, std::string_view y, FixedPoint& a, FixedPoint& b) {
    if (NumericFuzz != 0 || NumericDigits > 18) return false;
    if (!ReadFixedPoint(x, a) || !ReadFixedPoint(y, b)) return false;
    const int scale = std::max(a.scale, b.scale);
    a.units *= kPowersOfTen[scale - a.scale];
    b.units *= kPowersOfTen[scale - b.scale];
    a.scale = scale;
    b.scale = scale;
    return true;
}

bool FixedPointText(int64_t units, int scale, std::string& out) {
    if (units == 0 || scale > NumericDigits) return false;
    const uint64_t magnitude = units < 0 ? static_cast<uint64_t>(-units) : static_cast<uint64_t>(units);
    if (DigitCount(magnitude) > NumericDigits) return false;
    char digits[24];
    int length = 0;
    for (uint64_t v = magnitude; v != 0 || length <= scale; v /= 10)
        digits[length++] = static_cast<char>('0' + v % 10);
    char text[32];
    int at = 0;
    if (units < 0) text[at++] = '-';
    for (int k = length - 1; k >= 0; --k) {
        text[at++] = digits[k];
        if (k == scale && scale > 0) text[at++] = '.';
    }
    out.assign(text, static_cast<size_t>(at));
    return true;
}

bool TryFixedPointSum(std::string_view x, std::string_view y, bool subtract, std::string& out) {
    FixedPoint a, b;
    // A zero operand leaves the other as it is written; the general way does that.
    if (!FixedPointOperands(x, y, a, b) || a.units == 0 || b.units == 0) return false;
    return FixedPointText(subtract ? a.units - b.units : a.units + b.units, a.scale, out);
}

// A plain number in any notation as sign, significant digits (at most DIGITS of them, trailing
// zeros dropped) and the power of ten of the last one: enough to order two numbers exactly.
struct ScaledNumber {
    bool negative = false;
    uint64_t digits = 0;  // 0: the number is zero
    int count = 0;        // how many digits
    int64_t exponent = 0;
};

bool ReadScaledNumber(std::string_view text, ScaledNumber& out) {
    size_t i = 0;
    const size_t n = text.size();
    if (i < n && text[i] == '-') {
        out.negative = true;
        ++i;
    }
    bool point = false;
    bool anyDigit = false;
    int64_t exponent = 0;
    uint64_t digits = 0;
    int count = 0;
    for (; i < n; ++i) {
        const char c = text[i];
        if (c == '.') {
            if (point) return false;
            point = true;
            continue;
        }
        if (c < '0' || c > '9') break;
        anyDigit = true;
        if (point) --exponent;
        if (c == '0' && count == 0) continue;  // a leading zero
        if (++count > 18) return false;
        digits = digits * 10 + static_cast<uint64_t>(c - '0');
    }
    if (!anyDigit) return false;
    if (i < n) {
        if (text[i] != 'E' && text[i] != 'e') return false;
        ++i;
        bool negativeExponent = false;
        if (i < n && (text[i] == '+' || text[i] == '-')) negativeExponent = text[i++] == '-';
        if (i >= n) return false;
        int64_t written = 0;
        for (; i < n; ++i) {
            if (text[i] < '0' || text[i] > '9') return false;
            if (written > 99999999) return false;
            written = written * 10 + (text[i] - '0');
        }
        exponent += negativeExponent ? -written : written;
    }
    while (count > 0 && digits % 10 == 0) {
        digits /= 10;
        --count;
        ++exponent;
    }
    if (count > NumericDigits) return false;
    out.digits = digits;
    out.count = count;
    out.exponent = exponent;
    return true;
}

// -1, 0 or 1 when both texts are plain numbers of at most DIGITS significant digits; 2 otherwise.
int CompareScaled(std::string_view x, std::string_view y) {
    ScaledNumber a, b;
    if (!ReadScaledNumber(x, a) || !ReadScaledNumber(y, b)) return 2;
    const int signA = a.digits == 0 ? 0 : a.negative ? -1 : 1;
    const int signB = b.digits == 0 ? 0 : b.negative ? -1 : 1;
    if (signA != signB) return signA < signB ? -1 : 1;
    if (signA == 0) return 0;
    int magnitude = 0;  // of |a| against |b|
    const int64_t topA = a.count + a.exponent, topB = b.count + b.exponent;
    if (topA != topB) {
        magnitude = topA < topB ? -1 : 1;
    } else {
        uint64_t da = a.digits, db = b.digits;
        for (int k = a.count; k < b.count; ++k) da *= 10;
        for (int k = b.count; k < a.count; ++k) db *= 10;
        magnitude = da < db ? -1 : da > db ? 1 : 0;
    }
    return signA < 0 ? -magnitude : magnitude;
}

}  // namespace

std::string Add(std::string_view x, std::string_view y, bool normalize, bool fuzzy) {
    if (NumericFuzz == 0 && IsShortInteger(x) && IsShortInteger(y)) {
        std::string sum = UnsignedToString(ReadUnsigned(x) + ReadUnsigned(y));
        if (NumericDigits == 9) return sum;
        return Compose(sum, false);
    }
    if (!fuzzy) {
        std::string sum;
        if (TryFixedPointSum(x, y, false, sum)) return sum;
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
    if (xNegative && yPositive) return Subtract(y, ax, false, fuzzy);
    if (xPositive && yNegative) return Subtract(x, ay, false, fuzzy);
    if (xNegative && yNegative) return Subtract("0", Add(ax, ay, false, fuzzy), false, fuzzy);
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
        const int64_t difference = static_cast<int32_t>(static_cast<uint32_t>(ReadUnsigned(x)) -
                                                        static_cast<uint32_t>(ReadUnsigned(y)));
        if (NumericDigits == 9) return Int64ToString(difference);
        const uint64_t magnitude = difference < 0 ? static_cast<uint64_t>(-difference) : difference;
        std::string composed = Compose(UnsignedToString(magnitude), false);
        return difference < 0 ? "-" + composed : composed;
    }
    if (!fuzzy) {
        std::string difference;
        if (TryFixedPointSum(x, y, true, difference)) return difference;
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
    if (xNegative && yPositive) return Subtract("0", Add(ax, ay, false, fuzzy), false, fuzzy);
    if (xPositive && yNegative) return Add(x, ay, false, fuzzy);
    if (xNegative && yNegative) return Subtract(ay, ax, false, fuzzy);
    if (NumberIsZero(x)) return Compose(ay, yPositive);
    if (NumberIsZero(y)) return Compose(ax, xNegative);
    DecimalNumber a(ax), b(ay);
    if (fuzzy) {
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
    // With operands of at most DIGITS digits, exact comparison is the same as the sign of the
    // difference at DIGITS: rounding a difference that is not zero never makes it zero or turns
    // its sign.
    if (NumericFuzz == 0) {
        const int order = CompareScaled(x, y);
        if (order != 2) return order;
    }
    std::string d = Subtract(NormalizedNumberString(x), NormalizedNumberString(y), false, NumericFuzz != 0);
    if (NumberIsNegative(d)) return -1;
    if (NumberIsZero(d)) return 0;
    return 1;
}

}  // namespace decimal_detail

using namespace decimal_detail;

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

void DecimalNumber::Normalize() {
    if (!integerDigits.empty()) {
        mantissa.reserve(integerDigits.size() + fractionDigits.size());
        mantissa = integerDigits;
        mantissa += fractionDigits;
        exponent = SaturatingAdd(exponent, static_cast<int64_t>(integerDigits.size()) - 1);
    } else {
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
        mantissa.resize(keep + 1);
        RoundDigits(mantissa, keep, exponent);
    }
    if (NumericDigits <= 9) mantissaValue = TextToInt64(mantissa);
}

void DecimalNumber::RoundMantissa(int n, bool inclusive) {
    if (n < 0) n = NumericDigits;
    const size_t sign = !mantissa.empty() && mantissa[0] == '-' ? 1 : 0;
    const size_t length = mantissa.size() - sign;
    const size_t target = static_cast<size_t>(n);
    if (inclusive ? length <= target : length <= target + 1) return;
    if (sign) {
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
    if (static_cast<int64_t>(m.size()) > digitsSetting) {
        rounded.assign(m.substr(0, static_cast<size_t>(digitsSetting) + 1));
        RoundDigits(rounded, static_cast<size_t>(digitsSetting), e);
        m = rounded;
    }
    if (m.find_first_not_of('0') == std::string_view::npos) return "0";

    std::string out;
    if (negative) out.push_back('-');
    const __int128 before = static_cast<__int128>(e) + 1;  // digits before the point
    const __int128 length = static_cast<__int128>(m.size());
    if (before >= 0 && before <= digitsSetting && before >= length) {
        out.append(m);
        out.append(static_cast<size_t>(before - length), '0');
        return out;
    }
    if (e >= -2 * digitsSetting && e < digitsSetting) {
        if (before > 0) {
            out.append(m.substr(0, static_cast<size_t>(before)));
            out.push_back('.');
            out.append(m.substr(static_cast<size_t>(before)));
        } else {
            out.append("0.");
            out.append(static_cast<size_t>(-before), '0');
            out.append(m);
        }
        return out;
    }
    size_t head = 1;
    int64_t shown = e;
    if (NumericForm == 1) {
        const int64_t r = ((e % 3) + 3) % 3;
        head = static_cast<size_t>(r) + 1;
        shown = e - r;
    }
    out.append(m.substr(0, std::min(head, m.size())));
    if (m.size() < head) out.append(head - m.size(), '0');
    if (m.size() > head) {
        out.push_back('.');
        out.append(m.substr(head));
    }
    if (shown != 0) {
        out.push_back('E');
        if (shown > 0) out.push_back('+');
        out.append(Int64ToString(shown));
    }
    return out;
}

void DecimalNumber::AddMagnitude(DecimalNumber& other) {
    const int digits = NumericDigits;
    {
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

void DecimalNumber::SubtractMagnitude(DecimalNumber& other) {
    const int digits = NumericDigits;
    {
        ScopedNumericDigits raise(digits + 1);
        AlignMagnitudes(*this, other, digits);
    }
    const size_t length = mantissa.size();
    if (digits > 9 || !FastPath()) {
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
        const size_t digitCount = mantissa.size() - (difference < 0 ? 1 : 0);
        exponent = SaturatingAdd(exponent, -static_cast<int64_t>(length - digitCount));
    }
}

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
    const int64_t a = static_cast<int64_t>(ReadUnsigned(x)), b = static_cast<int64_t>(ReadUnsigned(y));
    char buffer[24];
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, subtract ? a - b : a + b);
    (void)ec;
    result.AssignText(std::string_view(buffer, static_cast<size_t>(end - buffer)));
    return true;
}

}  // namespace

Value& NumberAdd(Value& result, std::string_view x, std::string_view y, bool normalizeOperands, bool fuzzy) {
    if (ShortIntegerSum(result, x, y, false)) return result;
    result = Value(Add(x, y, normalizeOperands, fuzzy));
    return result;
}

Value& NumberSubtract(Value& result, std::string_view x, std::string_view y, bool normalizeOperands,
                      bool fuzzy) {
    if (ShortIntegerSum(result, x, y, true)) return result;
    result = Value(Subtract(x, y, normalizeOperands, fuzzy));
    return result;
}

int NumberCompare(std::string_view x, std::string_view y) {
    return Compare(x, y);
}

Value DigitStringAdd(std::string_view a, std::string_view b, bool /*padLeft*/) {
    return Value(DigitAdd(a, b));
}

Value DigitStringSubtract(std::string_view a, std::string_view b, bool /*padLeft*/) {
    return Value(DigitSubtract(a, b));
}
