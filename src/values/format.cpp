/*
 * Lays a number out as text with given places before and after the point, plain or with an
 * exponent. The sign is taken off first, and the rest becomes a digit string m and an exponent e,
 * with the point after the first digit. The order then matters: choose the notation, round m to
 * the places wanted, and build the text from the rounded m and e. The result is assigned last, so
 * a throw leaves it as it was.
 */
#include "values/format.h"

#include <algorithm>
#include <string>

#include "values/decimal.h"
#include "values/decimal_internal.h"
#include "values/exception.h"

using namespace decimal_detail;

namespace {

bool IsBlankOrTab(char c) {
    return c == ' ' || c == '\t';
}

// Cuts or pads `digits` with zeros on the right to exactly `count` digits.
std::string Fit(std::string digits, int64_t count) {
    digits.resize(static_cast<size_t>(std::max<int64_t>(count, 0)), '0');
    return digits;
}

int64_t EngineeringHead(int64_t e) {
    // C++ remainders keep the sign of e, so 3 is added before the second remainder: e = -1 gives
    // -1, then 2, and a head of 3 digits, which turns 0.5 into 500E-3.
    return ((e % 3) + 3) % 3 + 1;
}

}  // namespace

Value& NumberFormat(Value& result, std::string_view number, int before, int after, int expp, int expt) {
    size_t p = 0;
    while (p < number.size() && IsBlankOrTab(number[p])) ++p;
    bool negative = false;
    if (p < number.size() && number[p] == '-') {
        negative = true;
        ++p;
        while (p < number.size() && IsBlankOrTab(number[p])) ++p;
    } else if (p < number.size() && number[p] == '+') {
        ++p;
    }
    const std::string_view rest = number.substr(p);
    if (!IsNumber(rest)) {
        throw ExecutorException(kConditionSyntax, kErrorBadArithmeticConversion,
                                Value("Invalid numeric value: ") + number);
    }
    if (before < 0 && after < 0 && expp < 0 && expt < 0) {
        std::string signedRest = negative ? "-" + std::string(rest) : std::string(rest);
        result = Value(Add(signedRest, "0", true, false));
        return result;
    }

    DecimalNumber d(NumberAbsView(Add(rest, "0", true, false)));
    // An empty mantissa stands for zero; it becomes a single 0 with exponent 0, since m[0] is read
    // below.
    std::string m = d.mantissa.empty() ? "0" : d.mantissa;
    int64_t e = d.mantissa.empty() ? 0 : d.exponent;

    if (after == 0 && e < 0) {
        m = e == -1 && m[0] >= '5' ? "1" : "0";
        e = 0;
    }

    // A minus sign takes one of the places before the point: -123.4 has e = 2 and needs 2 + 1 + 1
    // = 4.
    const int64_t integerWidth = e + 1 + (negative ? 1 : 0);
    if (before >= 0 && before < integerWidth && expp < 0 && expt < 0) {
        Value text;
        FormatString(text, "%u leading digits are requred to format %.*s",
                     static_cast<unsigned>(integerWidth), static_cast<int>(number.size()), number.data());
        throw ExecutorException(kConditionSyntax, kErrorBadArithmeticConversion, text);
    }

    const int64_t width = static_cast<int64_t>(m.size());
    bool exponential;
    if (expp == 0) {
        exponential = false;
    } else if (expp < 0) {
        exponential = expt == 0 && e != 0;
    } else if (expt <= 0) {
        exponential = true;
    } else {
        const int64_t fractionLimit = after > 0 ? std::min<int64_t>(width, after) : width;
        // 12345 has e = 4, so expt = 5 fails the test 5 < 5 and goes exponential, while expt = 6
        // stays plain.
        const bool plain = (e >= 0 && e + 1 < expt) || (e < 0 && expt > fractionLimit);
        exponential = !plain;
    }

    int64_t places = after;
    if (!exponential) {
        if (after >= 0) {
            // n counts the digits of m to keep: 123.456 with one place has n = 2 + 1 + 1 = 4, so m
            // is cut to five digits and RoundDigits works from 12345.
            const int64_t n = e + 1 + after;
            if (n > 0 && static_cast<int64_t>(m.size()) > n) {
                m.resize(static_cast<size_t>(n) + 1);
                RoundDigits(m, static_cast<size_t>(n), e);
            } else if (n == 0) {
                // No digit is kept, yet the first one can still round up into the last place: 0.05
                // with one place has e = -2 and n = 0, and becomes 1 with e = -1, which is 0.1.
                if (m[0] >= '5') {
                    m = "1";
                    e = e + 1;
                } else {
                    m = "0";
                    e = 0;
                }
            } else if (n < 0) {
                m = "0";
                e = 0;
            }
        } else {
            places = std::max<int64_t>(static_cast<int64_t>(m.size()) - (e + 1), 0);
        }
    } else {
        const int64_t head = NumericForm == 1 ? EngineeringHead(e) : 1;
        if (after >= 0) {
            const int64_t n = head + after;
            if (static_cast<int64_t>(m.size()) > n) {
                m.resize(static_cast<size_t>(n) + 1);
                RoundDigits(m, static_cast<size_t>(n), e);
            }
        } else {
            places = std::max<int64_t>(static_cast<int64_t>(m.size()) - head, 0);
        }
    }

    const bool allZero = m.find_first_not_of('0') == std::string::npos;
    // A value rounded away to zero loses its minus: -0.001 with two places prints as 0.00.
    const std::string sign = negative && !allZero ? "-" : "";
    std::string out;
    if (!exponential) {
        const int64_t o = e + 1;
        std::string integerPart, fraction;
        if (o >= 1) {
            integerPart = Fit(m.substr(0, std::min<size_t>(m.size(), static_cast<size_t>(o))), o);
            if (static_cast<int64_t>(m.size()) > o) fraction = m.substr(static_cast<size_t>(o));
        } else {
            integerPart = "0";
            fraction = std::string(static_cast<size_t>(-o), '0') + m;
        }
        fraction = Fit(fraction, places);
        const int64_t used = static_cast<int64_t>(sign.size() + integerPart.size());
        if (before > used) out.append(static_cast<size_t>(before - used), ' ');
        out += sign;
        out += integerPart;
        if (!fraction.empty()) {
            out.push_back('.');
            out += fraction;
        }
    } else {
        const int64_t head = NumericForm == 1 ? EngineeringHead(e) : 1;
        // 12345 in engineering form has e = 4 and a head of 2, so 12 stands before the point and
        // the exponent shown is 4 - 1 = 3.
        const int64_t shown = e - (head - 1);
        std::string lead = Fit(m.substr(0, std::min<size_t>(m.size(), static_cast<size_t>(head))), head);
        std::string fraction =
            Fit(static_cast<int64_t>(m.size()) > head ? m.substr(static_cast<size_t>(head)) : std::string(),
                places);
        std::string exponentPart;
        if (shown != 0) {
            std::string digits = Int64ToString(shown < 0 ? -shown : shown);
            if (expp > static_cast<int>(digits.size()))
                digits.insert(0, static_cast<size_t>(expp) - digits.size(), '0');
            exponentPart = std::string("E") + (shown > 0 ? "+" : "-") + digits;
        } else if (expp > 0) {
            // A zero exponent is replaced by blanks as wide as the E, its sign and expp digits, so
            // numbers in a column stay aligned.
            exponentPart.assign(static_cast<size_t>(expp) + 2, ' ');
        }
        const int64_t used = head + static_cast<int64_t>(sign.size());
        if (before > used) out.append(static_cast<size_t>(before - used), ' ');
        out += sign;
        out += lead;
        if (!fraction.empty()) {
            out.push_back('.');
            out += fraction;
        }
        out += exponentPart;
    }
    result = Value(out);
    return result;
}
