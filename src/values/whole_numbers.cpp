#include "values/whole_numbers.h"

#include <charconv>
#include <cstdint>
#include <string_view>

#include "values/numeric.h"
#include "values/operators.h"

namespace {

const Value kTrueValue("1");
const Value kFalseValue("0");

}  // namespace

bool ReadWholeNumber(std::string_view text, int64_t& out) {
    size_t i = 0;
    bool negative = false;
    if (!text.empty() && text[0] == '-') {
        negative = true;
        i = 1;
    }
    const size_t digits = text.size() - i;
    if (digits == 0 || digits > 18 || digits > static_cast<size_t>(NumericDigits)) return false;
    int64_t value = 0;
    for (; i < text.size(); ++i) {
        const unsigned digit = static_cast<unsigned>(static_cast<unsigned char>(text[i])) - '0';
        if (digit > 9) return false;
        value = value * 10 + digit;
    }
    out = negative ? -value : value;
    return true;
}

namespace {

// Whether the magnitude has at most NUMERIC DIGITS digits.
bool FitsDigits(int64_t value) {
    const int digits = NumericDigits;
    if (digits > 18) return true;  // sums of eighteen-digit operands have at most nineteen
    const int64_t magnitude = value < 0 ? -value : value;
    return digits > 0 && magnitude < kPowersOfTen[digits];
}

bool TryIntegerResult(Value& result, int64_t value) {
    if (!FitsDigits(value)) return false;
    char text[24];
    const auto written = std::to_chars(text, text + sizeof text, value);
    result.AssignText(std::string_view(text, static_cast<size_t>(written.ptr - text)));
    return true;
}

}  // namespace

bool TryWholeNumberBinary(Value& result, int code, const Value& left, const Value& right) {
    if (code < static_cast<int>(OperatorCode::Add) || code > static_cast<int>(OperatorCode::LessOrEqual)) {
        return false;
    }
    int64_t x = 0;
    int64_t y = 0;
    if (!ReadWholeNumber(left.view(), x) || !ReadWholeNumber(right.view(), y)) return false;
    switch (static_cast<OperatorCode>(code)) {
        case OperatorCode::Add:
            return TryIntegerResult(result, x + y);
        case OperatorCode::Subtract:
            return TryIntegerResult(result, x - y);
        case OperatorCode::Multiply: {
            int64_t product = 0;
            if (__builtin_mul_overflow(x, y, &product)) return false;
            return TryIntegerResult(result, product);
        }
        case OperatorCode::Divide:
            if (y == 0 || x % y != 0) return false;
            return TryIntegerResult(result, x / y);
        case OperatorCode::Quotient:
            if (y == 0) return false;
            return TryIntegerResult(result, x / y);
        case OperatorCode::Remainder:
            if (y == 0) return false;
            return TryIntegerResult(result, x % y);
        case OperatorCode::Power:
            return false;
        default:
            break;
    }
    // The non-strict comparisons; FUZZ other than 0 compares rounded values.
    if (NumericFuzz != 0) return false;
    bool truth = false;
    switch (static_cast<OperatorCode>(code)) {
        case OperatorCode::Equal:
            truth = x == y;
            break;
        case OperatorCode::Unequal:
            truth = x != y;
            break;
        case OperatorCode::Greater:
            truth = x > y;
            break;
        case OperatorCode::Less:
            truth = x < y;
            break;
        case OperatorCode::GreaterOrEqual:
            truth = x >= y;
            break;
        default:
            truth = x <= y;
            break;
    }
    result = truth ? kTrueValue : kFalseValue;
    return true;
}

bool TryWholeNumberPrefix(Value& result, int code, const Value& operand) {
    if (code != static_cast<int>(OperatorCode::Add) && code != static_cast<int>(OperatorCode::Subtract)) {
        return false;
    }
    int64_t x = 0;
    if (!ReadWholeNumber(operand.view(), x)) return false;
    return TryIntegerResult(result, code == static_cast<int>(OperatorCode::Subtract) ? -x : x);
}
