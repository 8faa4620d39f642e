/*
 * Carries out binary and prefix operators on Values, chosen by operator code. ApplyBinaryOperator
 * indexes a table of functions that share one signature. The arithmetic ones need two numbers and
 * the logical ones two texts that are 0 or 1, while comparisons come down to CompareValues, whose
 * sign OpCompare turns into 1 or 0. A bad operand ends in an ExecutorException, whereas a code
 * outside the table goes through the replaceable RaiseConditionInCurrentActivation.
 */
#include "values/operators.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "values/decimal.h"
#include "values/decimal_fast.h"
#include "values/exception.h"
#include "values/numeric.h"

namespace {

// Indexed by operator code, so the order must follow the codes. The entries up to ExclusiveOr also
// line up with BinaryOperatorTable, and the two must be kept in step; the later ones have no
// binary operation.
constexpr const char* kOperatorNames[kOperatorCodeCount] = {
    "SpaceConcatenation",
    "Concatenate",
    "Add",
    "Subtract",
    "Multiply",
    "Divide",
    "Quotient",
    "Remainder",
    "Power",
    "Equal",
    "Unequal",
    "Greater",
    "Less",
    "GreaterOrEqual",
    "LessOrEqual",
    "StrictlyEqual",
    "StrictlyUnequal",
    "StrictlyGreater",
    "StrictlyLess",
    "StrictlyGreaterOrEqual",
    "StrictlyLessOrEqual",
    "And",
    "Or",
    "ExclusiveOr",
    "InfixMethodInvocation",
    "PrefixMethodInvocation",
    "InstanceCreation",
    "LeftBrace",
    "RightBrace",
    "LeftBracket",
    "RightBracket",
    "Not",
};

void ThrowCondition(int condition, int errorNumber, const Value& text) {
    throw ExecutorException(condition, errorNumber, text);
}

const Value kOne("1");
const Value kZero("0");

Value& Truth(Value& result, bool value) {
    result = value ? kOne : kZero;
    return result;
}

// Compares two byte strings of the same length, bytes unsigned, optionally folding A-Z.
int CompareBytes(std::string_view a, std::string_view b, bool foldCase) {
    const size_t n = std::min(a.size(), b.size());
    for (size_t i = 0; i < n; ++i) {
        unsigned char x = static_cast<unsigned char>(a[i]), y = static_cast<unsigned char>(b[i]);
        if (foldCase) {
            if (x >= 'A' && x <= 'Z') x = static_cast<unsigned char>(x + 32);
            if (y >= 'A' && y <= 'Z') y = static_cast<unsigned char>(y + 32);
        }
        if (x != y) return x < y ? -1 : 1;
    }
    // Reached when one text is a prefix of the other: the shorter sorts first, "ab" before "abc".
    // Strict comparison relies on this.
    if (a.size() != b.size()) return a.size() < b.size() ? -1 : 1;
    return 0;
}

std::string_view StripBlanks(std::string_view t) {
    while (!t.empty() && t.front() == ' ') t.remove_prefix(1);
    while (!t.empty() && t.back() == ' ') t.remove_suffix(1);
    return t;
}

// Non-numeric, non-strict comparison: equal lengths as they stand; otherwise stripped of
// leading and trailing blanks, the shorter padded with blanks to the longer.
int CompareTexts(std::string_view x, std::string_view y, bool foldCase) {
    // " a" and "a " have equal lengths and differ at the first byte, while " a" and "a" go on to
    // be stripped and compare equal.
    if (x.size() == y.size()) return CompareBytes(x, y, foldCase);
    return ComparePaddedTexts(x, y, foldCase);
}

void RequireBothNumeric(const Value& left, const Value& right) {
    RequireNumericOperand(left);
    RequireNumericOperand(right);
}

void RequireBothLogical(const Value& left, const Value& right) {
    RequireLogicalOperand(left);
    RequireLogicalOperand(right);
}

Value& OpSpaceConcatenation(Value& result, const Value& left, const Value& right) {
    // Laid out in a text of its own first: `result` may be either operand.
    Value out;
    char* const bytes = out.AssignLength(left.size() + 1 + right.size());
    std::memcpy(bytes, left.data(), left.size());
    bytes[left.size()] = ' ';
    std::memcpy(bytes + left.size() + 1, right.data(), right.size());
    result = std::move(out);
    return result;
}

Value& OpConcatenate(Value& result, const Value& left, const Value& right) {
    result = ConcatenateStrings(left, right);
    return result;
}

// The fast forms come first: reading an operand for them also proves it is a number.
Value& OpAdd(Value& result, const Value& left, const Value& right) {
    if (TryFastSum(result, left, right, false)) return result;
    RequireBothNumeric(left, right);
    return NumberAdd(result, left.view(), right.view(), true, false);
}

Value& OpSubtract(Value& result, const Value& left, const Value& right) {
    // The flag true asks for a difference. When TryFastSum answers false, the operands may not be
    // numbers and must be checked before the full arithmetic.
    if (TryFastSum(result, left, right, true)) return result;
    RequireBothNumeric(left, right);
    return NumberSubtract(result, left.view(), right.view(), true, false);
}

Value& OpMultiply(Value& result, const Value& left, const Value& right) {
    if (TryFastProduct(result, left, right)) return result;
    RequireBothNumeric(left, right);
    return NumberMultiply(result, left.view(), right.view());
}

Value& OpDivide(Value& result, const Value& left, const Value& right) {
    RequireBothNumeric(left, right);
    return NumberDivide(result, left.view(), right.view(), true);
}

Value& OpQuotient(Value& result, const Value& left, const Value& right) {
    RequireBothNumeric(left, right);
    return NumberIntegerDivide(result, left.view(), right.view(), true);
}

Value& OpRemainder(Value& result, const Value& left, const Value& right) {
    RequireBothNumeric(left, right);
    return NumberRemainder(result, left.view(), right.view());
}

Value& OpPower(Value& result, const Value& left, const Value& right) {
    RequireBothNumeric(left, right);
    return NumberPower(result, left.view(), right.view());
}

// kTest picks the relation tested on the sign of c: 0 equal, 1 unequal, 2 greater, 3 less, 4
// greater or equal, 5 less or equal. As template arguments, both choices leave a plain function
// with the signature the table needs.
template <bool kStrict, int kTest>
Value& OpCompare(Value& result, const Value& left, const Value& right) {
    const int c = CompareValues(left, right, kStrict);
    bool truth = false;
    switch (kTest) {
        case 0:
            truth = c == 0;
            break;
        case 1:
            truth = c != 0;
            break;
        case 2:
            truth = c > 0;
            break;
        case 3:
            truth = c < 0;
            break;
        case 4:
            truth = c >= 0;
            break;
        case 5:
            truth = c <= 0;
            break;
    }
    return Truth(result, truth);
}

Value& OpAnd(Value& result, const Value& left, const Value& right) {
    // Both operands are checked even when the left one already settles the answer: "0" and "x" is
    // an error, not 0.
    RequireBothLogical(left, right);
    return Truth(result, left.view() == "1" && right.view() == "1");
}

Value& OpOr(Value& result, const Value& left, const Value& right) {
    RequireBothLogical(left, right);
    return Truth(result, left.view() == "1" || right.view() == "1");
}

Value& OpExclusiveOr(Value& result, const Value& left, const Value& right) {
    RequireBothLogical(left, right);
    return Truth(result, (left.view() == "1") != (right.view() == "1"));
}

}  // namespace

// Can be replaced at run time. If a raiser returns instead of throwing, ApplyBinaryOperator hands
// back result unchanged.
ConditionRaiser RaiseConditionInCurrentActivation = ThrowCondition;

const BinaryOperation BinaryOperatorTable[kBinaryOperatorCount] = {
    OpSpaceConcatenation,
    OpConcatenate,
    OpAdd,
    OpSubtract,
    OpMultiply,
    OpDivide,
    OpQuotient,
    OpRemainder,
    OpPower,
    OpCompare<false, 0>,
    OpCompare<false, 1>,
    OpCompare<false, 2>,
    OpCompare<false, 3>,
    OpCompare<false, 4>,
    OpCompare<false, 5>,
    OpCompare<true, 0>,
    OpCompare<true, 1>,
    OpCompare<true, 2>,
    OpCompare<true, 3>,
    OpCompare<true, 4>,
    OpCompare<true, 5>,
    OpAnd,
    OpOr,
    OpExclusiveOr,
};

const char* OperatorCodeName(int code) {
    if (code >= 0 && code < kOperatorCodeCount) return kOperatorNames[code];
    return "NotAnOperator";
}

Value& ApplyBinaryOperator(Value& result, int code, const Value& left, const Value& right) {
    // Not, for example, has a name but lies past the binary operators, so it is turned away here.
    if (code < 0 || code >= kBinaryOperatorCount) {
        RaiseConditionInCurrentActivation(kConditionSyntax, kErrorInterpretation,
                                          Value(OperatorCodeName(code)));
        return result;
    }
    return BinaryOperatorTable[code](result, left, right);
}

Value& ApplyPrefixOperator(Value& result, int code, const Value& operand) {
    // These three are refused before the operand is looked at, so the error speaks of the operator
    // even when the operand is not a number.
    switch (static_cast<OperatorCode>(code)) {
        case OperatorCode::InstanceCreation:
            throw ExecutorException(kConditionSyntax, kErrorInvalidExpression,
                                    "A '^^' operator was used in an invalid context");
        case OperatorCode::PrefixMethodInvocation:
            throw ExecutorException(kConditionSyntax, kErrorInvalidExpression,
                                    "A '^' operator was used in an invalid context");
        case OperatorCode::InfixMethodInvocation:
            throw ExecutorException(kConditionSyntax, kErrorInvalidExpression,
                                    "A '~' operator was used in an invalid context");
        default:
            break;
    }
    // This test covers Not as well: "abc" fails here, while "2" passes and is refused later by
    // RequireLogicalOperand.
    if (!IsNumber(operand.view()))
        throw ExecutorException(kConditionSyntax, kErrorBadArithmeticConversion, "");
    switch (static_cast<OperatorCode>(code)) {
        case OperatorCode::Add:
            // A prefix plus is worked out as 0 + operand, so the result is what addition returns
            // rather than the operand's own text.
            return OpAdd(result, kZero, operand);
        case OperatorCode::Subtract:
            return OpSubtract(result, kZero, operand);
        case OperatorCode::Not:
            RequireLogicalOperand(operand);
            return Truth(result, operand.view() == "0");
        default:
            result = Value("Huh?");
            return result;
    }
}

void RequireNumericOperand(const Value& value) {
    if (IsNumber(value.view())) return;
    Value text;
    FormatString(text, "Value: [%s]", value.c_str());
    throw ExecutorException(kConditionSyntax, kErrorBadArithmeticConversion, text);
}

void RequireLogicalOperand(const Value& value) {
    // The text must match exactly: "1.0" and " 1" are numbers but not logical values.
    if (value.view() == "0" || value.view() == "1") return;
    Value text;
    FormatString(text, "Value: [%s]", value.c_str());
    throw ExecutorException(kConditionSyntax, kErrorLogicalValue, text);
}

Value ConcatenateStrings(const Value& left, const Value& right) {
    // An empty side lets the other be returned whole, but only if that one carries no byte string
    // mark and no instance id, since returning it whole would bring them along. Otherwise just the
    // bytes are copied into a fresh Value.
    if (right.empty() && left.byteStringMark == 0 && left.instanceId == 0) return left;
    if (left.empty() && right.byteStringMark == 0 && right.instanceId == 0) return right;
    Value out;
    // Both can still be empty here, when a mark or an instance id on each kept them from the
    // returns above.
    if (left.empty() && right.empty()) return out;
    char* const bytes = out.AssignLength(left.size() + right.size());
    std::memcpy(bytes, left.data(), left.size());
    std::memcpy(bytes + left.size(), right.data(), right.size());
    return out;
}

int ComparePaddedTexts(std::string_view x, std::string_view y, bool foldCase) {
    const std::string_view a = StripBlanks(x), b = StripBlanks(y);
    const size_t n = std::max(a.size(), b.size());
    for (size_t i = 0; i < n; ++i) {
        // Past its end the shorter text reads as blanks, so a byte below the blank makes the
        // longer text sort first: "a" compares greater than "a" followed by a tab.
        unsigned char p = i < a.size() ? static_cast<unsigned char>(a[i]) : ' ';
        unsigned char q = i < b.size() ? static_cast<unsigned char>(b[i]) : ' ';
        if (foldCase) {
            if (p >= 'A' && p <= 'Z') p = static_cast<unsigned char>(p + 32);
            if (q >= 'A' && q <= 'Z') q = static_cast<unsigned char>(q + 32);
        }
        if (p != q) return p < q ? -1 : 1;
    }
    return 0;
}

int CompareValues(const Value& x, const Value& y, bool strict) {
    // Strict comparison never looks at numeric value, so "1.0" and "1" differ here.
    if (strict) return CompareBytes(x.view(), y.view(), false);
    int order = 0;
    if (TryFastOrder(x, y, order)) return order;
    // Both must be numbers for a numeric order: "10" is above "9", but "10" against "9a" is
    // compared as text and comes out below, since "1" sorts before "9".
    if (IsNumber(x.view()) && IsNumber(y.view())) return NumberCompare(x.view(), y.view());
    return CompareTexts(x.view(), y.view(), false);
}

bool IsLessValue(const Value& x, const Value& y) {
    return CompareValues(x, y, false) < 0;
}

int CompareValuesNonStrict(const Value& x, const Value& y) {
    return CompareValues(x, y, false);
}

// Numbers are compared by value and other texts with case folded, so "a" is not greater than "B"
// although its byte is the higher one.
bool IsGreaterIgnoringCase(const Value& x, const Value& y) {
    if (IsNumber(x.view()) && IsNumber(y.view())) return NumberCompare(x.view(), y.view()) > 0;
    return CompareTexts(x.view(), y.view(), true) > 0;
}
