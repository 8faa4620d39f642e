// Power, truncation, the extremes, the sign and the square root.
#include <charconv>
#include <cmath>

#include "values/decimal.h"
#include "values/decimal_internal.h"
#include "values/exception.h"

using namespace decimal_detail;

namespace decimal_detail {

// Cuts to `places` decimals without rounding the cut itself: the mantissa's first digit stands at
// 10**exponent, so 123.45 (exponent 2) with one place copies three digits, a point and one more,
// giving "123.4".
std::string Trunc(std::string_view value, int places) {
    const std::string s = Add(NormalizedNumberString(value), "0", true, false);
    const bool negative = NumberIsNegative(s);
    DecimalNumber d(NumberAbsView(s));
    const int64_t e = static_cast<int32_t>(d.exponent);
    const std::string& m = d.mantissa;
    // Positions past the end of the mantissa read as '0', so mantissa "12" with exponent 3 still
    // writes "1200".
    auto digitsFrom = [&m](int64_t start, int64_t count, std::string& out) {
        for (int64_t i = start; i < start + count; ++i)
            out.push_back(i < static_cast<int64_t>(m.size()) ? m[static_cast<size_t>(i)] : '0');
    };
    std::string out;
    if (negative) out.push_back('-');
    if (e < 0) {
        // The first nonzero digit lies beyond the places kept, as for -0.004 with two places. The
        // answer is a bare "0", without the sign already put in `out`.
        if (places < -e) return "0";
        out.append("0.");
        out.append(static_cast<size_t>(-e - 1), '0');
        digitsFrom(0, e + places + 1, out);
        return out;
    }
    digitsFrom(0, e + 1, out);
    if (places > 0) {
        out.push_back('.');
        digitsFrom(e + 1, places, out);
    }
    return out;
}

}  // namespace decimal_detail

Value& NumberTrunc(Value& result, std::string_view value, int places) {
    result = Value(Trunc(value, places));
    return result;
}

Value& NumberPower(Value& result, std::string_view x, std::string_view n) {
    const std::string base = NormalizedNumberString(x);
    const std::string power = NormalizedNumberString(n);
    const bool baseNegative = NumberIsNegative(base);
    const std::string_view baseMagnitude = NumberAbsView(base);
    // Settling a zero base here keeps zero out of the multiplications and out of the divisor used
    // for a negative power.
    if (NumberIsZero(baseMagnitude)) {
        if (NumberIsZero(power))
            throw ExecutorException(kConditionSyntax, kErrorInvalidWholeNumber, "0 ** 0 is undefined");
        result = Value("0");
        return result;
    }
    if (NumberIsZero(power)) {
        result = Value("1");
        return result;
    }
    const bool powerNegative = NumberIsNegative(power);
    const std::string_view powerMagnitude = NumberAbsView(power);
    if (!IsWholeNumber(powerMagnitude)) {
        Value text;
        FormatString(text, "Value(%.*s) is not a whole number", static_cast<int>(powerMagnitude.size()),
                     powerMagnitude.data());
        throw ExecutorException(kConditionSyntax, kErrorInvalidWholeNumber, text);
    }
    DecimalNumber h(baseMagnitude), r("1");
    std::string u;
    bool positive;
    {
        // Works with at least 10 digits; the block ends before the text is made, so the reciprocal
        // is taken under the caller's DIGITS.
        ScopedNumericDigits raise(NumericDigits < 10 ? 10 : NumericDigits);
        uint64_t k = 0;
        for (char c : powerMagnitude) {
            if (c < '0' || c > '9') break;
            k = k * 10 + static_cast<unsigned>(c - '0');
            // Checking after each digit keeps k * 10 + 9 far inside 64 bits.
            if (k > 4294967295u) {
                k = 4294967295u;
                break;
            }
        }
        // Must be read before the loop below shifts k down to zero.
        positive = !baseNegative || k % 2 == 0;
        // Binary powering: h holds the base to the 1st, 2nd, 4th power and so on, and r gathers
        // those whose bit is set in k. For 3 ** 5 (binary 101), r becomes 3, h goes to 9 and 81,
        // and r ends as 243.
        while (k > 0) {
            if (k & 1) r.MultiplyMagnitude(h);
            k >>= 1;
            // The square after the last bit is never used; making it could only overflow.
            if (k == 0) break;
            DecimalNumber square = h;
            h.MultiplyMagnitude(square);
            // Without this bound the mantissa would about double in length at each squaring.
            h.RoundMantissa(2 * NumericDigits + 1, false);
        }
    }
    u = r.ToText();
    if (!positive) u.insert(u.begin(), '-');
    // The sign is already in u, so (-2) ** -3 divides 1 by -8.
    if (powerNegative) u = Divide("1", u, true);
    result = Value(u);
    return result;
}

namespace {

// `wanted` is the result of comparing the answer so far with the next element that makes the
// element replace it: -1 finds the maximum, 1 the minimum. Equal elements leave the earlier one,
// with its own spelling, and an empty list gives "0".
Value Extreme(const ValueList& values, bool checkNumbers, int wanted) {
    Value answer("0");
    bool first = true;
    for (const Value& element : values) {
        if (checkNumbers && !IsNumber(element.view())) {
            Value text;
            FormatString(text, "Value(%s) is not numeric", element.c_str());
            throw ExecutorException(kConditionSyntax, kErrorBadArithmeticConversion, text);
        }
        if (first) {
            answer = element;
            first = false;
        } else if (Compare(answer.view(), NormalizedNumberString(element.view())) == wanted) {
            answer = element;
        }
    }
    return answer;
}

std::string FormatDouble40(double v) {
    char buffer[96];
    // The caller passes roots from 1 to 10, which this format writes without an exponent;
    // NumberSquareRoot relies on that when it appends its own.
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, v, std::chars_format::general, 40);
    (void)ec;
    return std::string(buffer, end);
}

}  // namespace

Value NumberMax(const ValueList& values, bool checkNumbers) {
    return Extreme(values, checkNumbers, -1);
}

Value NumberMin(const ValueList& values, bool checkNumbers) {
    return Extreme(values, checkNumbers, 1);
}

Value NumberSign(std::string_view value) {
    const std::string t = NormalizedNumberString(value);
    if (NumberIsNegative(t)) return Value("-1");
    return Value(Compare(t, "0") != 0 ? "1" : "0");
}

Value& SqrtStep(Value& result, std::string_view x, std::string_view guess) {
    // Newton's steps in a loop: the number of steps grows with DIGITS, and one nested call per
    // step would run out of stack at large settings.
    const int64_t limit = static_cast<int64_t>(NumericDigits) + 40;
    std::string g(guess);
    for (int64_t step = 0; step <= limit; ++step) {
        // Averages g and x / g as (x + g * g) / (2 * g): for x = 2 and g = 1.5 that is 4.25 / 3,
        // or 1.41666... The guess must not be zero.
        std::string next = Divide(Add(x, Multiply(g, g), true, false), Multiply(g, "2"), true);
        // Settled when a step reproduces the same text; guesses that keep alternating in the last
        // digit are ended by the step limit.
        if (next == g) break;
        g = std::move(next);
    }
    result = Value(g);
    return result;
}

Value& NumberSquareRoot(Value& result, std::string_view value) {
    const std::string s = std::string(NumberAbs(value).view());
    if (NumberIsZero(s)) {
        result = Value("0");
        return result;
    }
    Value root;
    {
        ScopedNumericDigits raise(NumericDigits < 10 ? 10 : NumericDigits);
        DecimalNumber d(s);
        const int64_t e = static_cast<int32_t>(d.exponent);
        const std::string& m = d.mantissa;
        std::string start;
        // Half of the even exponent at or below e, rounded down for negatives too: 3 gives 1, -1
        // gives -1 and -3 gives -2.
        const int64_t half = e >= 0 ? e / 2 : -((-e + 1) / 2);
        if (e % 2 == 0) {
            start.push_back(m[0]);
            if (m.size() > 1) {
                start.push_back('.');
                start.append(m, 1);
            }
        } else {
            // An odd exponent lends one power of ten to the mantissa, so 1000 becomes 10 × 10**2
            // and its root starts as sqrt(10) × 10**1.
            start.push_back(m[0]);
            start.push_back(m.size() > 1 ? m[1] : '0');
            if (m.size() > 2) {
                start.push_back('.');
                start.append(m, 2);
            }
        }
        double startValue = 0;
        std::from_chars(start.data(), start.data() + start.size(), startValue);
        std::string guess = FormatDouble40(std::sqrt(startValue));
        if (half != 0) {
            guess.push_back('E');
            guess.append(Int64ToString(half));
        }
        SqrtStep(root, s, guess);
    }
    // The raised DIGITS have ended here, so adding zero brings the root to the caller's precision.
    result = Value(Add(root.view(), "0", true, false));
    return result;
}
