// DATATYPE: the one-argument form and every option letter.
#include <gtest/gtest.h>

#include "builtin_case_helper.h"
#include "classes/instance.h"
#include "values/numeric.h"

namespace {

// The one-argument form answers NUM or CHAR. Blanks around a number are allowed, but a sign needs
// digits after it, and empty text is CHAR.
TEST(DataTypeBuiltin, TellsNumbersFromOtherText) {
    ExpectResults({
        {"number with blanks", BuiltinDataType, {" 12 "}, "NUM"},
        {"exponent", BuiltinDataType, {"1.5E+3"}, "NUM"},
        {"letters after digits", BuiltinDataType, {"12a"}, "CHAR"},
        {"empty", BuiltinDataType, {""}, "CHAR"},
        {"a lone sign", BuiltinDataType, {"-"}, "CHAR"},
    });
}

// With an option the answer is 1 or 0. Empty text passes X but fails A and I.
TEST(DataTypeBuiltin, AnswersOneClassPerOption) {
    // An empty or omitted option answers ? for the text x, yet empty text with the option omitted
    // answers 0. W looks at the value as well as the spelling: 3.0 is whole, 3.5 is not, and ten
    // digits are refused where nine are accepted.
    ExpectResults({
        {"A letters and digits", BuiltinDataType, {"Ab9", "A"}, "1"},
        {"A with a blank", BuiltinDataType, {"Ab 9", "A"}, "0"},
        {"B binary", BuiltinDataType, {"0101", "B"}, "1"},
        {"B refuses blanks", BuiltinDataType, {"0101 1", "B"}, "0"},
        {"L lower case", BuiltinDataType, {"ab", "L"}, "1"},
        {"L refuses capitals", BuiltinDataType, {"Ab", "L"}, "0"},
        {"M mixed case", BuiltinDataType, {"Ab", "M"}, "1"},
        {"M refuses digits", BuiltinDataType, {"Ab1", "M"}, "0"},
        {"N number", BuiltinDataType, {" -3.5 ", "N"}, "1"},
        {"N not a number", BuiltinDataType, {"3.5.1", "N"}, "0"},
        {"S symbol with a leading digit", BuiltinDataType, {"12abc", "S"}, "1"},
        {"S refuses a minus", BuiltinDataType, {"a-b", "S"}, "0"},
        {"S exponent number", BuiltinDataType, {"1E5", "S"}, "1"},
        {"S compound symbol", BuiltinDataType, {"a.b.c", "S"}, "1"},
        {"U upper case", BuiltinDataType, {"AB", "U"}, "1"},
        {"U refuses lower case", BuiltinDataType, {"Ab", "U"}, "0"},
        {"W fraction", BuiltinDataType, {"3.5", "W"}, "0"},
        {"W zero fraction", BuiltinDataType, {"3.0", "W"}, "1"},
        {"W beyond DIGITS", BuiltinDataType, {"1234567890", "W"}, "0"},
        {"W within DIGITS", BuiltinDataType, {"123456789", "W"}, "1"},
        {"option in lower case, whole word", BuiltinDataType, {"abc", "lower"}, "1"},
        {"empty option", BuiltinDataType, {"x", ""}, "?"},
        {"omitted option", BuiltinDataType, {"x", kOmitted}, "?"},
        {"empty text for X", BuiltinDataType, {"", "X"}, "1"},
        {"empty text for A", BuiltinDataType, {"", "A"}, "0"},
        {"empty text for I", BuiltinDataType, {"", "I"}, "0"},
        {"empty text without option", BuiltinDataType, {"", kOmitted}, "0"},
        {"plain text is no instance", BuiltinDataType, {"Vector #1", "I"}, "0"},
    });
}

// Blanks may separate groups of hexadecimal digits, and only the first group may have an odd
// count: 1 23 passes, 12 3 does not. A leading blank takes that allowance away, so abc passes
// while the same digits after a blank fail.
TEST(DataTypeBuiltin, GroupsHexadecimalDigitsFromTheRight) {
    ExpectResults({
        {"odd first group", BuiltinDataType, {"1 23", "X"}, "1"},
        {"odd later group", BuiltinDataType, {"12 3", "X"}, "0"},
        {"blanks around groups", BuiltinDataType, {" AB cd ", "X"}, "1"},
        {"one digit", BuiltinDataType, {"a", "X"}, "1"},
        {"three digits", BuiltinDataType, {"abc", "X"}, "1"},
        {"odd group after a leading blank", BuiltinDataType, {" abc", "X"}, "0"},
        {"two odd groups", BuiltinDataType, {"1 2", "X"}, "0"},
        {"not hexadecimal", BuiltinDataType, {"ag", "X"}, "0"},
        {"only blanks", BuiltinDataType, {"   ", "X"}, "1"},
        {"tab is no blank", BuiltinDataType, {"ab\tcd", "X"}, "0"},
    });
}

// The ten-digit text that W refuses in the option test above is accepted once twelve digits are
// allowed, so the answer comes from the current setting and not from a fixed limit.
TEST(DataTypeBuiltin, WholeNumbersFollowDigits) {
    // The setting outlives the test, so it is saved here and must be put back after the last call
    // that depends on the raised value.
    const int saved = GetNumericDigits();
    SetNumericDigits(12);
    ExpectResults({{"W at 12 digits", BuiltinDataType, {"1234567890", "W"}, "1"}});
    SetNumericDigits(saved);
}

TEST(DataTypeBuiltin, KnowsAnInstanceByItsNumber) {
    Value instance(CreateInstance(nullptr));
    ValueList args{instance, Value("I")};
    Value result;
    BuiltinDataType(result, args);
    EXPECT_EQ(result.str(), "1");
    ValueList mixed{instance, Value("A")};
    // The result still holds 1 from the first call, so the expected 0 also shows that the body
    // overwrites it.
    BuiltinDataType(result, mixed);  // the text of an instance value is empty
    EXPECT_EQ(result.str(), "0");
}

TEST(DataTypeBuiltin, KnowsAVanishedInstanceToo) {
    ValueList args{Value(), Value("I")};
    // The number is written straight into the field, so no reference was taken for it. It has to
    // be cleared before args is destroyed, or the value would give back a reference it never had.
    args[0].instanceId = 4000000000u;  // a number no instance has
    Value result;
    BuiltinDataType(result, args);
    EXPECT_EQ(result.str(), "1");
    args[0].instanceId = 0;  // it holds no reference to give back
}

// A refused option is shown in the message as it was passed. A wrong count of arguments is also
// error 40, but its text names the function and the count instead of a value.
TEST(DataTypeBuiltin, RejectsUnknownOptions) {
    ExpectErrors({
        {"Q",
         BuiltinDataType,
         {"x", "Q"},
         40,
         "DATATYPE argument 2 is invalid. Invalid option setting.\nArgument value: Q\n"},
        {"no string", BuiltinDataType, {}, 40, "Required argument #1 is missing for function DATATYPE. "},
        {"three arguments",
         BuiltinDataType,
         {"x", "A", "B"},
         40,
         "Too many arguments for function DATATYPE. 2 arguments are expected."},
    });
}

}  // namespace
