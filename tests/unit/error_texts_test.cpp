/*
 * Pins the interpreter's error messages and the ERRORTEXT function that hands them to programs.
 * The first test reads the table and ErrorTextFor side by side; the others call the function
 * through its row in the builtin table, with one helper for answers and one for refusals.
 */
#include "builtins/error_texts.h"

#include <gtest/gtest.h>

#include <string>

#include "builtins/builtin_bodies.h"
#include "builtins/builtin_table.h"
#include "values/exception.h"

namespace {

TEST(ErrorTexts, HoldTheMessagesExactly) {
    struct TextCase {
        int number;
        const char* text;
    };
    // Numbers without a message hold an empty text, not a null pointer, and the wording is
    // compared exactly, down to the missing blank in message 36.
    const TextCase cases[] = {
        {0, ""},
        {4, "Program interrupted"},
        {6, "Unmatched \"/*\" or quote"},
        {13, "Invalid character in program"},
        {31, "Name starts with number or \".\""},
        {32, ""},
        {36, "Unmatched \"(\" (or \"[\")in expression"},
        {37, "Unexpected \",\" or \")\" or \"]\""},
        {40, "Incorrect call to routine"},
        {43, "Routine (or method) not found (or source program does not begin with a comment)"},
        {47, ""},
        {49, "Interpretation error"},
        {50, ""},
        {55, "Local, shared, or static variable usage conflict"},
        {62, "Unexpected catch or finally"},
    };
    for (const TextCase& c : cases) {
        EXPECT_STREQ(ErrorTextTable[c.number], c.text) << c.number;
        EXPECT_STREQ(ErrorTextFor(c.number), c.text) << c.number;
    }
    // Numbers outside the messages are asked through the function alone, which answers an empty
    // text for them.
    EXPECT_STREQ(ErrorTextFor(63), "");
    EXPECT_STREQ(ErrorTextFor(-1), "");
}

std::string ErrorText(const ValueList& given) {
    // The copy gives the call an argument list of its own, since the given one is const.
    ValueList args = given;
    Value result;
    CallBuiltinFunction(result, BuiltinRowNamed("ERRORTEXT"), args);
    EXPECT_EQ(result.byteStringMark, 0);
    EXPECT_EQ(result.instanceId, 0u);
    return result.str();
}

// Returns the error number of a refused call, or 0 when the call is accepted. In that case text
// keeps whatever it held before.
int ErrorTextFailure(const ValueList& given, std::string* text = nullptr) {
    ValueList args = given;
    Value result;
    try {
        CallBuiltinFunction(result, BuiltinRowNamed("ERRORTEXT"), args);
    } catch (const ExecutorException& e) {
        EXPECT_EQ(e.category, kConditionSyntax);
        if (text) *text = e.text.str();
        return e.errorNumber;
    }
    return 0;
}

TEST(ErrorTexts, ErrorTextFunctionAnswersTheText) {
    EXPECT_EQ(ErrorText({"40"}), "Incorrect call to routine");
    EXPECT_EQ(ErrorText({"62"}), "Unexpected catch or finally");
    EXPECT_EQ(ErrorText({"7.0"}), "WHEN or OTHERWISE expected");
    EXPECT_EQ(ErrorText({" 13"}), "Invalid character in program");
    // 63 and 99 have no message but lie within the accepted range, so they answer an empty text
    // instead of an error.
    for (const char* empty : {"0", "32", "47", "50", "63", "99"}) {
        EXPECT_EQ(ErrorText({empty}), "") << empty;
    }
}

TEST(ErrorTexts, ErrorTextFunctionRefusesBadNumbers) {
    std::string text;
    // A whole number above 99 is error 26. Negative, fractional, non-numeric, missing and omitted
    // arguments are error 40, as is a second argument.
    EXPECT_EQ(ErrorTextFailure({"100"}, &text), 26);
    EXPECT_EQ(text, "The ERRORTEXT index must be between 0 and 99 inclusive. The argument value is: 100");
    EXPECT_EQ(ErrorTextFailure({"-1"}), 40);
    EXPECT_EQ(ErrorTextFailure({"1.5"}), 40);
    EXPECT_EQ(ErrorTextFailure({"abc"}), 40);
    EXPECT_EQ(ErrorTextFailure({}), 40);
    EXPECT_EQ(ErrorTextFailure({NilValue}), 40);
    EXPECT_EQ(ErrorTextFailure({"1", "2"}, &text), 40);
    EXPECT_EQ(text, "Too many arguments for function ERRORTEXT. 1 argument is expected.");
}

}  // namespace
