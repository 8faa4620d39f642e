// The operator codes and the operations behind the operators.
#pragma once

#include <string_view>

#include "values/value.h"

// Shared by the scanner, the parser, the evaluator and the operations here. Codes 0 to 23 are
// the binary operators of BinaryOperatorTable; 24 to 26 are carried out by the evaluator; 27
// and 28 are given to no token; 29 is the index operator.
enum class OperatorCode : int {
    SpaceConcatenation = 0,
    Concatenate = 1,  // "||" or abuttal
    Add = 2,          // also the prefix plus
    Subtract = 3,     // also the prefix minus
    Multiply = 4,
    Divide = 5,
    Quotient = 6,   // "%"
    Remainder = 7,  // "//"
    Power = 8,      // "**"
    Equal = 9,
    Unequal = 10,
    Greater = 11,
    Less = 12,
    GreaterOrEqual = 13,
    LessOrEqual = 14,
    StrictlyEqual = 15,
    StrictlyUnequal = 16,
    StrictlyGreater = 17,
    StrictlyLess = 18,
    StrictlyGreaterOrEqual = 19,
    StrictlyLessOrEqual = 20,
    And = 21,
    Or = 22,
    ExclusiveOr = 23,             // "&&"
    InfixMethodInvocation = 24,   // "~"
    PrefixMethodInvocation = 25,  // prefix "^"
    InstanceCreation = 26,        // prefix "^^"
    LeftBrace = 27,
    RightBrace = 28,
    LeftBracket = 29,
    RightBracket = 30,
    Not = 31,  // "\" and the not sign
    NotAnOperator = 999,
};

inline constexpr int kBinaryOperatorCount = 24;
inline constexpr int kOperatorCodeCount = 32;

// The name of an operator code, as the code's enumerator is spelt ("PrefixMethodInvocation");
// "NotAnOperator" for 999 and for any other code.
const char* OperatorCodeName(int code);

using BinaryOperation = Value& (*)(Value& result, const Value& left, const Value& right);
extern const BinaryOperation BinaryOperatorTable[kBinaryOperatorCount];

// Raises a condition through the current activation, so that its traps see it. The engine
// installs the activation's raise operation; until then (and in unit tests) the condition is
// thrown as an ExecutorException.
using ConditionRaiser = void (*)(int condition, int errorNumber, const Value& text);
extern ConditionRaiser RaiseConditionInCurrentActivation;

// Results are plain texts: no byte-string mark and no instance.
Value& ApplyBinaryOperator(Value& result, int code, const Value& left, const Value& right);
Value& ApplyPrefixOperator(Value& result, int code, const Value& operand);

void RequireNumericOperand(const Value& value);  // SYNTAX 41 "Value: [%s]"
void RequireLogicalOperand(const Value& value);  // SYNTAX 34 "Value: [%s]"
Value ConcatenateStrings(const Value& left, const Value& right);

// -1, 0 or 1. Non-strict: numerically (under FUZZ) when both are numbers, else as texts.
int CompareValues(const Value& x, const Value& y, bool strict);
bool IsLessValue(const Value& x, const Value& y);
int CompareValuesNonStrict(const Value& x, const Value& y);
// x > y with letters compared regardless of case (the MIXED ordering of the collections).
bool IsGreaterIgnoringCase(const Value& x, const Value& y);
// The comparison of two texts of different lengths: leading and trailing blanks removed, the
// shorter padded with blanks; letters A-Z folded when foldCase. Unlike the comparison of texts of
// equal length, which takes them as they stand, it is a consistent order over all texts.
int ComparePaddedTexts(std::string_view x, std::string_view y, bool foldCase);
