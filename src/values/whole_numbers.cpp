#include "values/whole_numbers.h"

#include <cstdint>
#include <string_view>

#include "values/numeric.h"
#include "values/operators.h"

namespace {

constexpr size_t kMostWholeDigits = 18;

const Value kTrueValue("1");
const Value kFalseValue("0");

}  // namespace

bool FitsNumericDigits(int64_t value) {
    const int digits = NumericDigits;
    if (digits > 18) return true;  // sums of eighteen-digit operands have at most nineteen
    const int64_t magnitude = value < 0 ? -value : value;
    return digits > 0 && magnitude < kPowersOfTen[digits];
}

void KeepWholeNumberReading(const Value& text, int64_t value) {
    const size_t sign = value < 0 ? 1 : 0;
    const size_t digits = text.size() - sign;
    if (digits > kMostWholeDigits) return;
    const uint64_t magnitude = value < 0 ? 0 - static_cast<uint64_t>(value) : static_cast<uint64_t>(value);
    const uint8_t signs = sign ? kReadingNegative | kReadingSignWritten : 0;
    const uint8_t shortness = digits < 9 ? kReadingShortMagnitude : 0;
    text.KeepReading(Value::NumberReading{magnitude, 0, Value::kNumber,
                                          static_cast<uint8_t>(magnitude == 0 ? 0 : digits),
                                          static_cast<uint8_t>(signs | shortness | kReadingWholeForm)});
}

void AssignWholeNumber(Value& result, int64_t value) {
    const uint64_t magnitude = value < 0 ? 0 - static_cast<uint64_t>(value) : static_cast<uint64_t>(value);
    // The digit count from the bit length: log10(2) is about 1233/4096. A magnitude of at most
    // 2**63 has at most nineteen digits.
    const int bits = 64 - __builtin_clzll(magnitude | 1);
    size_t digits = static_cast<size_t>((bits * 1233) >> 12) + 1;
    if (digits == 20 || (digits > 1 && magnitude < static_cast<uint64_t>(kPowersOfTen[digits - 1]))) --digits;
    const size_t sign = value < 0 ? 1 : 0;
    char* text = result.AssignLength(sign + digits);
    if (sign) text[0] = '-';
    // 32-bit division is the cheaper where it suffices.
    if (magnitude <= UINT32_MAX) {
        WriteDigitsBefore(text + sign + digits, static_cast<uint32_t>(magnitude));
    } else {
        WriteDigitsBefore(text + sign + digits, magnitude);
    }
    KeepWholeNumberReading(result, value);
}

namespace {

bool TryIntegerResult(Value& result, int64_t value) {
    if (!FitsNumericDigits(value)) return false;
    AssignWholeNumber(result, value);
    return true;
}

}  // namespace

bool TryWholeNumberBinary(Value& result, int code, const Value& left, const Value& right) {
    if (code < static_cast<int>(OperatorCode::Add) || code > static_cast<int>(OperatorCode::LessOrEqual)) {
        return false;
    }
    int64_t x = 0;
    int64_t y = 0;
    if (!ReadWholeNumber(left, x) || !ReadWholeNumber(right, y)) return false;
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
    if (!ReadWholeNumber(operand, x)) return false;
    return TryIntegerResult(result, code == static_cast<int>(OperatorCode::Subtract) ? -x : x);
}
