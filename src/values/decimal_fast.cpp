#include "values/decimal_fast.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>

#include "values/decimal_internal.h"
#include "values/numeric.h"

namespace {

// Above this the operands (DIGITS + 2 digits each) and their sums no longer fit 64 bits.
constexpr int kMostDigits = 16;
constexpr int kMostSignificant = 18;
constexpr int kMostExponentDigits = 9;
constexpr uint64_t kTenToTheNineteenth = 10000000000000000000u;

unsigned DigitOf(char c) {
    return static_cast<unsigned>(static_cast<unsigned char>(c)) - '0';
}

// Whether the arithmetic may be done here at all under the settings as they are now. The
// plain engine never takes it, so that it stays a check on the fast one.
bool FastArithmeticAllowed() {
    return decimal_detail::FastPath() && NumericDigits >= 1 && NumericDigits <= kMostDigits;
}

// Whether the fast arithmetic may take two operands of these digit counts now. The operations'
// own shortcut for two short integers rounds through DIGITS + 2 digits first when DIGITS is not
// 9, which exact arithmetic would not do: those pairs stay with it. And the general arithmetic
// cuts an operand of more than DIGITS + 2 digits before using it.
bool OperandsAllowed(int digitsA, int digitsB, bool bothShort) {
    if (!FastArithmeticAllowed()) return false;
    const int digits = NumericDigits;
    return !(digits != 9 && bothShort) && digitsA <= digits + 2 && digitsB <= digits + 2;
}

// Copies a few digits; the pieces are shorter than a library call is worth.
char* CopyDigits(char* out, const char* from, size_t count) {
    for (size_t i = 0; i < count; ++i) out[i] = from[i];
    return out + count;
}

// The exponential form of the digits `m`: `head` of them (padded with zeros) before the point,
// the rest after it, and the exponent `shown` unless it is zero, laid out as LayOutNumber lays
// it out but straight into the result's text.
void WriteExponentialForm(Value& result, bool negative, std::string_view m, size_t head, int64_t shown) {
    const size_t length = m.size();
    const uint64_t exponent = shown < 0 ? 0 - static_cast<uint64_t>(shown) : static_cast<uint64_t>(shown);
    const size_t exponentDigits = shown == 0 ? 0 : DecimalDigitCount(exponent);
    const size_t total = (negative ? 1 : 0) + std::max(head, length) + (length > head ? 1 : 0) +
                         (shown == 0 ? 0 : 2 + exponentDigits);
    char* out = result.AssignLength(total);
    if (negative) *out++ = '-';
    out = CopyDigits(out, m.data(), std::min(head, length));
    for (size_t i = length; i < head; ++i) *out++ = '0';
    if (length > head) {
        *out++ = '.';
        out = CopyDigits(out, m.data() + head, length - head);
    }
    if (shown == 0) return;
    *out++ = 'E';
    *out++ = shown < 0 ? '-' : '+';
    WriteDigitsBefore(out + exponentDigits, exponent);
}

// The text of the digits `m` (no leading zero; `coefficient` is their value) with `top` the
// power of ten of the first, laid out as LayOutNumber lays out a number, and the reading
// ReadAndKeepNumber would make of that text, kept without reading it. Every form is written
// straight into the result; the exponential form is left unread where its exponent is zero or
// too long to read.
void LayOutResult(Value& result, bool negative, std::string_view m, uint64_t coefficient, int64_t top) {
    const int64_t length = static_cast<int64_t>(m.size());
    const int64_t before = top + 1;
    const int64_t digitsSetting = NumericDigits;
    const size_t sign = negative ? 1 : 0;
    int64_t digits = length;
    int64_t exponent = top - length + 1;
    uint8_t flags = negative ? kReadingNegative | kReadingSignWritten : 0;
    if (before >= 0 && before <= digitsSetting && before >= length) {
        char* out = result.AssignLength(sign + static_cast<size_t>(before));
        if (negative) *out++ = '-';
        out = CopyDigits(out, m.data(), m.size());
        for (int64_t i = length; i < before; ++i) *out++ = '0';
        coefficient *= static_cast<uint64_t>(kPowersOfTen[before - length]);
        digits = before;
        exponent = 0;
        flags |= kReadingWholeForm | (before < 9 ? kReadingShortMagnitude : 0);
    } else if (top >= -2 * digitsSetting && top < digitsSetting) {
        if (before > 0) {
            char* out = result.AssignLength(sign + m.size() + 1);
            if (negative) *out++ = '-';
            out = CopyDigits(out, m.data(), static_cast<size_t>(before));
            *out++ = '.';
            CopyDigits(out, m.data() + before, m.size() - static_cast<size_t>(before));
        } else {
            char* out = result.AssignLength(sign + 2 + static_cast<size_t>(-before) + m.size());
            if (negative) *out++ = '-';
            *out++ = '0';
            *out++ = '.';
            for (int64_t i = before; i < 0; ++i) *out++ = '0';
            CopyDigits(out, m.data(), m.size());
        }
    } else {
        int64_t head = 1;
        int64_t shown = top;
        if (NumericForm == 1) {
            const int64_t r = ((top % 3) + 3) % 3;
            head = r + 1;
            shown = top - r;
        }
        WriteExponentialForm(result, negative, m, static_cast<size_t>(head), shown);
        if (shown == 0 || shown <= -kPowersOfTen[kMostExponentDigits] ||
            shown >= kPowersOfTen[kMostExponentDigits])
            return;
        if (length < head) {
            coefficient *= static_cast<uint64_t>(kPowersOfTen[head - length]);
            digits = head;
            exponent = shown;
        }
    }
    result.KeepReading(Value::NumberReading{coefficient, static_cast<int32_t>(exponent), Value::kNumber,
                                            static_cast<uint8_t>(digits), flags, 0});
}

// The text of ±magnitude × 10^bottom, rounded to DIGITS; zero is "0".
void WriteResult(Value& result, bool negative, uint64_t magnitude, int64_t bottom) {
    if (magnitude == 0) {
        result.AssignText(std::string_view("0"));
        result.KeepReading(
            Value::NumberReading{0, 0, Value::kNumber, 0, kReadingShortMagnitude | kReadingWholeForm, 0});
        return;
    }
    size_t count = DecimalDigitCount(magnitude);
    const size_t keep = static_cast<size_t>(NumericDigits);
    if (count > keep) {
        // Half up on the first digit dropped; a carry out of the first digit ("999" to "1000")
        // keeps DIGITS digits, "100", one place higher.
        const uint64_t unit = static_cast<uint64_t>(kPowersOfTen[count - keep]);
        uint64_t kept = magnitude / unit;
        if (magnitude % unit >= unit / 2) ++kept;
        bottom += static_cast<int64_t>(count - keep);
        if (kept == static_cast<uint64_t>(kPowersOfTen[keep])) {
            kept /= 10;
            ++bottom;
        }
        magnitude = kept;
        count = keep;
    }
    // The commonest result, digits with a point among or before them (a sum of money, a count of
    // quarters), is the form LayOutResult gives every number of at most DIGITS places.
    if (bottom < 0 && bottom >= -static_cast<int64_t>(keep)) {
        WriteFixedPoint(result, negative, magnitude, count, static_cast<size_t>(-bottom));
        return;
    }
    char digits[24];
    char* const end = digits + sizeof digits;
    char* const first = WriteDigitsBefore(end, magnitude);
    const int64_t top = bottom + static_cast<int64_t>(count) - 1;
    LayOutResult(result, negative, std::string_view(first, count), magnitude, top);
}

int64_t TopOf(const PlainNumber& x) {
    return x.exponent + x.digits - 1;
}

bool IsZero(const PlainNumber& x) {
    return x.digits == 0;
}

// Takes the digits from p on into the coefficient, stopping at the first other byte or when
// there are more significant digits than fit; answers where it stopped.
const char* TakeDigits(const char* p, const char* end, uint64_t& coefficient, int& count) {
    const char* const stop = p + std::min<ptrdiff_t>(end - p, kMostSignificant + 1 - count);
    const char* const start = p;
    uint64_t c = coefficient;
    for (unsigned digit; p < stop && (digit = DigitOf(*p)) <= 9; ++p) c = c * 10 + digit;
    coefficient = c;
    count += static_cast<int>(p - start);
    return p;
}

const char* SkipZeros(const char* p, const char* end) {
    while (p < end && *p == '0') ++p;
    return p;
}

bool ReadExponent(const char* p, const char* end, PlainNumber& out) {
    bool negative = false;
    if (p < end && (*p == '+' || *p == '-')) negative = *p++ == '-';
    if (p == end || end - p > kMostExponentDigits) return false;
    int64_t written = 0;
    for (; p < end; ++p) {
        const unsigned digit = DigitOf(*p);
        if (digit > 9) return false;
        written = written * 10 + digit;
    }
    out.exponent += negative ? -written : written;
    return true;
}

// The sum of two numbers with the signs the operation gives them (the subtrahend's turned
// round), where the fast arithmetic may do it. Number is a PlainNumber or a kept reading: both
// have the coefficient, exponent and digit count.
template <typename Number>
bool SumOf(Value& result, const Number& a, const Number& b, bool negativeA, bool negativeB, bool bothShort) {
    if (!OperandsAllowed(a.digits, b.digits, bothShort)) return false;
    if (a.digits == 0 || b.digits == 0) {
        // Either is zero: the other as it is written, rounded, is the sum.
        const bool fromA = a.digits != 0;
        const Number& other = fromA ? a : b;
        WriteResult(result, other.digits != 0 && (fromA ? negativeA : negativeB), other.coefficient,
                    other.exponent);
        return true;
    }
    const int64_t bottom = std::min<int64_t>(a.exponent, b.exponent);
    const int64_t top = std::max<int64_t>(static_cast<int64_t>(a.exponent) + a.digits,
                                          static_cast<int64_t>(b.exponent) + b.digits) -
                        1;
    // Aligned on more digits than DIGITS + 2, the general way rounds both before adding.
    if (top - bottom + 1 > NumericDigits + 2) return false;
    const int64_t x =
        static_cast<int64_t>(a.coefficient * static_cast<uint64_t>(kPowersOfTen[a.exponent - bottom]));
    const int64_t y =
        static_cast<int64_t>(b.coefficient * static_cast<uint64_t>(kPowersOfTen[b.exponent - bottom]));
    const int64_t sum = (negativeA ? -x : x) + (negativeB ? -y : y);
    const uint64_t magnitude = sum < 0 ? 0 - static_cast<uint64_t>(sum) : static_cast<uint64_t>(sum);
    // The commonest sum, of money or of quarters, needs no rounding and is written with its point:
    // straight here, often over the digits of the operand it replaces.
    const int64_t keep = NumericDigits;
    if (magnitude != 0 && bottom < 0 && bottom >= -keep) {
        const size_t count = DecimalDigitCount(magnitude);
        if (count <= static_cast<size_t>(keep)) {
            WriteFixedPoint(result, sum < 0, magnitude, count, static_cast<size_t>(-bottom));
            return true;
        }
    }
    WriteResult(result, sum < 0, magnitude, bottom);
    return true;
}

// The product, on PlainNumbers or kept readings as SumOf.
template <typename Number>
bool ProductOf(Value& result, const Number& x, const Number& y, bool negative, bool bothShort) {
    if (!OperandsAllowed(x.digits, y.digits, bothShort)) return false;
    if (x.digits == 0 || y.digits == 0) {
        result.AssignText(std::string_view("0"));
        return true;
    }
    uint64_t product = 0;
    if (__builtin_mul_overflow(x.coefficient, y.coefficient, &product) || product >= kTenToTheNineteenth)
        return false;
    WriteResult(result, negative, product, static_cast<int64_t>(x.exponent) + y.exponent);
    return true;
}

// Trailing zeros do not count when comparisons decide how many digits a number has.
int CountWithoutTrailingZeros(const PlainNumber& x) {
    uint64_t c = x.coefficient;
    int count = x.digits;
    while (count > 0 && c % 10 == 0) {
        c /= 10;
        --count;
    }
    return count;
}

bool LongerThanDigits(const PlainNumber& x) {
    return x.digits > NumericDigits && CountWithoutTrailingZeros(x) > NumericDigits;
}

int SignOf(const PlainNumber& x) {
    return IsZero(x) ? 0 : x.negative ? -1 : 1;
}

int MagnitudeOrder(const PlainNumber& a, const PlainNumber& b) {
    const int64_t topA = TopOf(a), topB = TopOf(b);
    if (topA != topB) return topA < topB ? -1 : 1;
    uint64_t ca = a.coefficient, cb = b.coefficient;
    // Equal tops: the shorter is brought to the longer's length, at most 18 digits.
    if (a.digits < b.digits) ca *= static_cast<uint64_t>(kPowersOfTen[b.digits - a.digits]);
    if (b.digits < a.digits) cb *= static_cast<uint64_t>(kPowersOfTen[a.digits - b.digits]);
    return ca < cb ? -1 : ca > cb ? 1 : 0;
}

}  // namespace

bool ReadPlainNumber(std::string_view text, PlainNumber& out) {
    const char* p = text.data();
    const char* const end = p + text.size();
    PlainNumber n;
    if (p < end && (*p == '-' || *p == '+')) {
        n.signWritten = true;
        n.negative = *p++ == '-';
    }
    const char* const unsignedStart = p;
    p = TakeDigits(SkipZeros(p, end), end, n.coefficient, n.digits);
    bool any = p != unsignedStart;
    n.shortMagnitude = p == end && end - unsignedStart < 9;
    if (p < end && *p == '.') {
        const char* const fraction = ++p;
        // Zeros after the point lead only when no digit before it was significant.
        if (n.digits == 0) p = SkipZeros(p, end);
        p = TakeDigits(p, end, n.coefficient, n.digits);
        n.exponent = -(p - fraction);
        any = any || p != fraction;
    }
    if (!any || n.digits > kMostSignificant) return false;
    if (p < end && ((*p != 'E' && *p != 'e') || !ReadExponent(p + 1, end, n))) return false;
    out = n;
    return true;
}

bool FastSum(Value& result, const PlainNumber& x, const PlainNumber& y, bool subtract) {
    return SumOf(result, x, y, x.negative, y.negative != subtract, x.shortMagnitude && y.shortMagnitude);
}

bool FastProduct(Value& result, const PlainNumber& x, const PlainNumber& y) {
    return ProductOf(result, x, y, x.negative != y.negative, x.shortMagnitude && y.shortMagnitude);
}

bool FastOrder(const PlainNumber& x, const PlainNumber& y, int& order) {
    if (!decimal_detail::FastPath() || NumericFuzz != 0) return false;
    // Exact order is what comparing by subtraction at DIGITS gives for numbers of at most DIGITS
    // significant digits (a difference that is not zero never rounds to zero), and for short
    // unsigned integers, which the comparison takes straight.
    const bool shortIntegers = x.shortMagnitude && !x.signWritten && y.shortMagnitude && !y.signWritten;
    if (!shortIntegers && (LongerThanDigits(x) || LongerThanDigits(y))) return false;
    const int signX = SignOf(x), signY = SignOf(y);
    if (signX != signY) {
        order = signX < signY ? -1 : 1;
    } else {
        const int magnitude = signX == 0 ? 0 : MagnitudeOrder(x, y);
        order = signX < 0 ? -magnitude : magnitude;
    }
    return true;
}

const Value::NumberReading& ReadAndKeepNumber(const Value& value) {
    const std::string_view text = value.view();
    PlainNumber n;
    Value::NumberReading reading{0, 0, Value::kNotNumber, 0, 0, 0};
    if (ReadPlainNumber(text, n)) {
        // An exponent beyond 32 bits (a text of a billion zeros) is read afresh each time.
        if (n.exponent < INT32_MIN || n.exponent > INT32_MAX) return value.KeptReading();
        reading.state = Value::kNumber;
        reading.coefficient = n.coefficient;
        reading.exponent = static_cast<int32_t>(n.exponent);
        reading.digits = static_cast<uint8_t>(n.digits);
        reading.flags = static_cast<uint8_t>((n.negative ? kReadingNegative : 0) |
                                             (n.signWritten ? kReadingSignWritten : 0) |
                                             (n.shortMagnitude ? kReadingShortMagnitude : 0));
        const size_t start = text[0] == '-' ? 1 : 0;
        bool whole = text.size() > start && text.size() - start <= kMostSignificant;
        for (size_t i = start; whole && i < text.size(); ++i) whole = DigitOf(text[i]) <= 9;
        if (whole) reading.flags |= kReadingWholeForm;
    }
    value.KeepReading(reading);
    return value.KeptReading();
}

namespace {

// Text is a string_view or a Value (whose reading is kept).
template <typename Text>
bool TrySum(Value& result, const Text& x, const Text& y, bool subtract) {
    PlainNumber a, b;
    return ReadPlainNumber(x, a) && ReadPlainNumber(y, b) && FastSum(result, a, b, subtract);
}

template <typename Text>
bool TryProduct(Value& result, const Text& x, const Text& y) {
    PlainNumber a, b;
    return ReadPlainNumber(x, a) && ReadPlainNumber(y, b) && FastProduct(result, a, b);
}

template <typename Text>
bool TryOrder(const Text& x, const Text& y, int& order) {
    PlainNumber a, b;
    return ReadPlainNumber(x, a) && ReadPlainNumber(y, b) && FastOrder(a, b, order);
}

}  // namespace

// FastSum straight on the kept readings, which a sum written into its variable finds ready.
bool TryFastSum(Value& result, const Value& x, const Value& y, bool subtract) {
    const Value::NumberReading& a = ReadingOf(x);
    const Value::NumberReading& b = ReadingOf(y);
    if (a.state != Value::kNumber || b.state != Value::kNumber) return false;
    return SumOf(result, a, b, (a.flags & kReadingNegative) != 0,
                 ((b.flags & kReadingNegative) != 0) != subtract,
                 (a.flags & b.flags & kReadingShortMagnitude) != 0);
}
bool TryFastProduct(Value& result, const Value& x, const Value& y) {
    const Value::NumberReading& a = ReadingOf(x);
    const Value::NumberReading& b = ReadingOf(y);
    if (a.state != Value::kNumber || b.state != Value::kNumber) return false;
    return ProductOf(result, a, b, ((a.flags ^ b.flags) & kReadingNegative) != 0,
                     (a.flags & b.flags & kReadingShortMagnitude) != 0);
}
bool TryFastOrder(const Value& x, const Value& y, int& order) {
    return TryOrder(x, y, order);
}
bool TryFastSum(Value& result, std::string_view x, std::string_view y, bool subtract) {
    return TrySum(result, x, y, subtract);
}
bool TryFastProduct(Value& result, std::string_view x, std::string_view y) {
    return TryProduct(result, x, y);
}
bool TryFastOrder(std::string_view x, std::string_view y, int& order) {
    return TryOrder(x, y, order);
}
