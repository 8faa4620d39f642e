// Shared inner pieces of the decimal arithmetic; not for use outside src/values/decimal*.cpp.
#pragma once

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>

#include "values/decimal.h"

namespace decimal_detail {

inline bool FastPath() {
    return CurrentArithmeticPath == ArithmeticPath::kFast;
}

// The operations on std::string, which the public Value forms wrap.
std::string Add(std::string_view x, std::string_view y, bool normalize, bool fuzzy);
std::string Subtract(std::string_view x, std::string_view y, bool normalize, bool fuzzy);
int Compare(std::string_view x, std::string_view y);
std::string Multiply(std::string_view x, std::string_view y);
std::string Divide(std::string_view x, std::string_view y, bool prepare);
std::string IntegerDivide(std::string_view x, std::string_view y, bool prepare);
std::string Remainder(std::string_view x, std::string_view y);
std::string Trunc(std::string_view value, int places);

// An unsigned number text taken apart and composed again: rounded to DIGITS under FORM.
std::string Compose(std::string_view unsignedText, bool negative);

std::string DigitAdd(std::string_view a, std::string_view b);
std::string DigitSubtract(std::string_view a, std::string_view b);
// The general rounding step: `digits` holds more than k digits; half up on digit k + 1, a
// carry past the first digit puts "1" in front and raises the exponent; k digits are kept.
void RoundDigits(std::string& digits, size_t k, int64_t& exponent);

// Products and quotients of digit strings on limbs of nine digits.
std::string MultiplyDigitsFast(std::string_view a, std::string_view b);
// floor(a / b) for digit strings (b not zero); `exact` tells whether the remainder is zero.
std::string DivideDigitsFast(std::string_view a, std::string_view b, bool& exact);

// Reads the digits of a short integer the way strtoul does (an empty text is 0).
inline uint64_t ReadUnsigned(std::string_view digits) {
    uint64_t v = 0;
    for (char c : digits) v = v * 10 + static_cast<unsigned>(c - '0');
    return v;
}
std::string UnsignedToString(uint64_t value);

inline int64_t SaturatingAdd(int64_t a, int64_t b) {
    int64_t r;
    if (__builtin_add_overflow(a, b, &r))
        return b > 0 ? std::numeric_limits<int64_t>::max() : std::numeric_limits<int64_t>::min();
    return r;
}

inline bool Contains(std::string_view text, char c) {
    return text.find(c) != std::string_view::npos;
}

// Writes a number whose significant digits are `m` (not all zeros, at most DIGITS of them) and
// whose first digit stands for 10 to the power e, in the notation DIGITS and FORM choose: plain
// when the digits fit, else exponential. Every way of making a result text ends here, so the
// 64-bit fast path and the digit-string arithmetic cannot disagree on notation. `out` is a
// std::string or any text sink with push_back and the two append forms.
template <class Sink>
void LayOutNumber(Sink& out, bool negative, std::string_view m, int64_t e) {
    const int64_t digitsSetting = NumericDigits;
    if (negative) out.push_back('-');
    const __int128 before = static_cast<__int128>(e) + 1;  // digits before the point
    const __int128 length = static_cast<__int128>(m.size());
    if (before >= 0 && before <= digitsSetting && before >= length) {
        out.append(m);
        out.append(static_cast<size_t>(before - length), '0');
        return;
    }
    if (e >= -2 * digitsSetting && e < digitsSetting) {
        if (before > 0) {
            out.append(m.substr(0, static_cast<size_t>(before)));
            out.push_back('.');
            out.append(m.substr(static_cast<size_t>(before)));
        } else {
            out.append(std::string_view("0."));
            out.append(static_cast<size_t>(-before), '0');
            out.append(m);
        }
        return;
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
        char buffer[24];
        const auto written = std::to_chars(buffer, buffer + sizeof buffer, shown);
        out.append(std::string_view(buffer, static_cast<size_t>(written.ptr - buffer)));
    }
}

// A quotient or remainder text with a point and no exponent loses its trailing zeros and then
// a trailing point; nothing left becomes "0".
void StripFractionZeros(std::string& r);

}  // namespace decimal_detail
