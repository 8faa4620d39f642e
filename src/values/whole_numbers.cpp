/*
 * Answers operators on numbers by quick routes and returns false where none applies, leaving
 * `result` untouched so that another way can be taken. TryFastBinary tries the whole-number route
 * first and the decimal one after it. Both rest on the order of OperatorCode, arithmetic from Add
 * to Power and then the comparisons up to LessOrEqual, and on the NUMERIC settings in force at the
 * call.
 */
#include "values/whole_numbers.h"

#include <cstdint>
#include <string_view>

#include "values/numeric.h"
#include "values/operators.h"

namespace {

// Assigning one of these to a plain result shares its text and allocates nothing. A later write in
// place passes over a text with more than one holder, so the constants keep their bytes.
const Value kTrueValue("1");
const Value kFalseValue("0");

}  // namespace

void AssignWholeNumber(Value& result, int64_t value) {
    WriteWholeNumber(result, value);
}

namespace {

bool TryIntegerResult(Value& result, int64_t value) {
    // Tested before the write, so a false answer leaves the result as it was. With DIGITS 3, 999
    // passes and 1000 does not.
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
    if (code <= static_cast<int>(OperatorCode::Power)) {
        int64_t out = 0;
        // 7 // 2 gives 1 here, but 7 / 2 leaves a remainder and "**" has no case, so both answer
        // false.
        if (!WholeNumberResult(code, x, y, out)) return false;
        AssignWholeNumber(result, out);
        return true;
    }
    // The non-strict comparisons; FUZZ other than 0 compares rounded values.
    if (NumericFuzz != 0) return false;
    result = ComparisonHolds(code, x < y ? -1 : x > y ? 1 : 0) ? kTrueValue : kFalseValue;
    return true;
}

bool TryWholeNumberPrefix(Value& result, int code, const Value& operand) {
    if (code != static_cast<int>(OperatorCode::Add) && code != static_cast<int>(OperatorCode::Subtract)) {
        return false;
    }
    int64_t x = 0;
    if (!ReadWholeNumber(operand, x)) return false;
    // Negating cannot overflow, as ReadWholeNumber takes at most eighteen digits.
    return TryIntegerResult(result, code == static_cast<int>(OperatorCode::Subtract) ? -x : x);
}

bool TryFastBinary(Value& result, int code, const Value& left, const Value& right) {
    if (code < static_cast<int>(OperatorCode::Add) || code > static_cast<int>(OperatorCode::LessOrEqual))
        return false;
    return TryWholeNumberBinary(result, code, left, right) || TryFastDecimalBinary(result, code, left, right);
}

bool TryFastDecimalBinary(Value& result, int code, const Value& left, const Value& right) {
    switch (static_cast<OperatorCode>(code)) {
        case OperatorCode::Add:
            return TryFastSum(result, left, right, false);
        case OperatorCode::Subtract:
            return TryFastSum(result, left, right, true);
        case OperatorCode::Multiply:
            return TryFastProduct(result, left, right);
        default:
            break;
    }
    // The divisions, "**" and what is no arithmetic operator.
    if (code <= static_cast<int>(OperatorCode::Power) || code > static_cast<int>(OperatorCode::LessOrEqual))
        return false;
    // The non-strict comparisons: where the comparison itself would order the two numbers fast.
    int order = 0;
    if (!TryFastOrder(left, right, order)) return false;
    result = ComparisonHolds(code, order) ? kTrueValue : kFalseValue;
    return true;
}
