/*
 * Checks how values are combined, ordered and converted between number bases. Operators are chosen
 * by a numeric code, and a code that does not fit the call raises an ExecutorException whose
 * number and text are compared. The ordering tests cover strict, non-strict and case-ignoring
 * comparison, which differ in how they treat numbers and letters. Base conversion depends on the
 * numeric digits setting, which outlives a single call and so has to be put back.
 */
#include "values/operators.h"

#include <gtest/gtest.h>

#include <string>

#include "values/exception.h"
#include "values/numeric.h"

namespace {

ExecutorException Thrown(void (*action)()) {
    try {
        action();
    } catch (const ExecutorException& e) {
        return e;
    }
    return ExecutorException(0, 0, "nothing thrown");
}

TEST(Operators, CodeOutsideTheBinaryTableIsRaisedAsSyntax49WithItsName) {
    ExecutorException e = Thrown([] {
        Value result;
        ApplyBinaryOperator(result, static_cast<int>(OperatorCode::PrefixMethodInvocation), Value("a"),
                            Value("b"));
    });
    EXPECT_EQ(e.category, kConditionSyntax);
    EXPECT_EQ(e.errorNumber, 49);
    EXPECT_EQ(e.text, "PrefixMethodInvocation");
}

TEST(Operators, ObjectOperatorsAsPrefixesAreError35) {
    const struct {
        OperatorCode code;
        const char* text;
    } cases[] = {
        {OperatorCode::InstanceCreation, "A '^^' operator was used in an invalid context"},
        {OperatorCode::PrefixMethodInvocation, "A '^' operator was used in an invalid context"},
        {OperatorCode::InfixMethodInvocation, "A '~' operator was used in an invalid context"},
    };
    // As prefixes these codes give 35 and a message with the operator's symbol, whereas the binary
    // call above gives 49 and the code's name.
    for (const auto& c : cases) {
        Value result;
        try {
            ApplyPrefixOperator(result, static_cast<int>(c.code), Value("1"));
            ADD_FAILURE() << "no error for " << c.text;
        } catch (const ExecutorException& e) {
            EXPECT_EQ(e.errorNumber, 35);
            EXPECT_EQ(e.text, c.text);
        }
    }
}

TEST(Operators, ResultsArePlainTextsWhateverTheOperandsCarried) {
    Value bytes("AB");
    bytes.byteStringMark = 1;
    for (OperatorCode code : {OperatorCode::Concatenate, OperatorCode::SpaceConcatenation}) {
        Value result;
        ApplyBinaryOperator(result, static_cast<int>(code), bytes, Value("c"));
        EXPECT_EQ(result.byteStringMark, 0);
        // With an empty left operand the result has the same text as the marked right one, yet the
        // mark must not come along. The same result object is used twice, so old contents must not
        // show either.
        ApplyBinaryOperator(result, static_cast<int>(code), Value(""), bytes);
        EXPECT_EQ(result.byteStringMark, 0);
        EXPECT_EQ(result.instanceId, 0u);
    }
}

TEST(Operators, CaseIgnoringOrderFoldsOnlyLetters) {
    EXPECT_TRUE(IsGreaterIgnoringCase(Value("b"), Value("A")));
    EXPECT_FALSE(IsGreaterIgnoringCase(Value("ABC"), Value("abc")));
    EXPECT_FALSE(IsGreaterIgnoringCase(Value("abc"), Value("ABC")));
    // As text "10" would come before "9", so this order is numeric.
    EXPECT_TRUE(IsGreaterIgnoringCase(Value("10"), Value("9")));
    EXPECT_TRUE(IsGreaterIgnoringCase(Value("abd"), Value(" ABC ")));
    // 0xE9 is no letter here: it stays above every ASCII byte.
    EXPECT_TRUE(IsGreaterIgnoringCase(Value("\xE9"), Value("Z")));
}

TEST(Operators, SortedCollectionsOrderNumbersNumerically) {
    EXPECT_TRUE(IsLessValue(Value("9"), Value("10")));
    EXPECT_FALSE(IsLessValue(Value("abc"), Value("ab")));
    // Without strictness 1.0 and 1 are equal as numbers. Strictly they are texts, and the longer
    // one is greater. Byte 0x80 ranks above "a", so bytes compare as unsigned.
    EXPECT_EQ(CompareValuesNonStrict(Value("1.0"), Value("1")), 0);
    EXPECT_EQ(CompareValues(Value("1.0"), Value("1"), true), 1);
    EXPECT_EQ(CompareValues(Value("\x80"), Value("a"), true), 1);
}

TEST(ConvertBase, ConvertsBetweenSixteenAndTen) {
    // 18446744073709551615 has 20 digits, too many for the 9 set again at the end. The value after
    // it no longer fits 64 bits and becomes 1 followed by sixteen zeros. Zero converts to an empty
    // text here, not to "0".
    SetNumericDigits(30);
    EXPECT_EQ(Value("FF").ConvertBase(Value("16"), Value("10")), "255");
    EXPECT_EQ(Value("255").ConvertBase(Value("10"), Value("16")), "FF");
    EXPECT_EQ(Value("0").ConvertBase(Value("10"), Value("16")), "");
    EXPECT_EQ(Value("FFFFFFFFFFFFFFFF").ConvertBase(Value("16"), Value("10")), "18446744073709551615");
    EXPECT_EQ(Value("18446744073709551616").ConvertBase(Value("10"), Value("16")), "10000000000000000");
    SetNumericDigits(9);
}

}  // namespace
