// The numeric built-ins over the decimal arithmetic, and RANDOM's generator.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "builtin_case_helper.h"
#include "values/numeric.h"

namespace {

// NUMERIC DIGITS for one test, put back however it ends.
class DigitsSetting {
  public:
    // `saved_` is initialised before the body runs, so it holds the setting from before the
    // change. Objects of this class may be nested, because each puts back what it found.
    explicit DigitsSetting(int digits) : saved_(GetNumericDigits()) { SetNumericDigits(digits); }
    ~DigitsSetting() { SetNumericDigits(saved_); }

  private:
    int saved_;
};

// Exceptions from the body pass through to the test. RANDOM keeps its generator state between
// calls, so the order of calls to this helper matters in the RANDOM tests.
std::string Call(BuiltinBody body, const std::vector<std::string>& args) {
    ValueList list = MakeArguments(args);
    Value result;
    body(result, list);
    return result.str();
}

// These answers assume the starting setting of 9 digits. ABS works on the text and keeps all 12
// digits of its argument, while MAX and MIN compute their answer: 12345678901 has 11 digits and
// becomes 1.23456789E+10. FORMAT rounds 1.73 to 2 and pads it to 4 places before the point; TRUNC
// cuts, so 12.789 gives 12.78.
TEST(NumericBuiltins, AnswerAsTheArithmeticDoes) {
    ExpectResults({
        {"ABS drops blanks and the sign", BuiltinAbs, {" - 3"}, "3"},
        {"ABS keeps the digits as written", BuiltinAbs, {"12.50"}, "12.50"},
        {"ABS keeps a trailing zero", BuiltinAbs, {"-5.0"}, "5.0"},
        {"ABS does not round to DIGITS", BuiltinAbs, {"-123456789012"}, "123456789012"},
        {"DIGITS at start", BuiltinDigits, {}, "9"},
        {"FUZZ at start", BuiltinFuzz, {}, "0"},
        {"FORM at start", BuiltinForm, {}, "SCIENTIFIC"},
        {"FORMAT with only after", BuiltinFormat, {"3", kOmitted, "2"}, "3.00"},
        {"FORMAT rounds into before", BuiltinFormat, {"1.73", "4", "0"}, "   2"},
        {"FORMAT of the number alone", BuiltinFormat, {" 12.30 "}, "12.30"},
        {"FORMAT exponential", BuiltinFormat, {"12345.73", kOmitted, kOmitted, "2", "2"}, "1.234573E+04"},
        {"MAX of mixed texts", BuiltinMax, {"3", "12", "7.5"}, "12"},
        {"MIN of three", BuiltinMin, {"3", "7", "5"}, "3"},
        {"MAX normalises its answer", BuiltinMax, {"+05", "3"}, "5"},
        {"MAX with blanks", BuiltinMax, {" 3 ", "2"}, "3"},
        {"MIN normalises an exponent", BuiltinMin, {"1E2", "300"}, "100"},
        {"MAX rounds to DIGITS", BuiltinMax, {"12345678901", "1"}, "1.23456789E+10"},
        {"MIN of negatives", BuiltinMin, {"-1", "-1.5", "0"}, "-1.5"},
        {"SIGN negative", BuiltinSign, {"-3"}, "-1"},
        {"SIGN of negative zero", BuiltinSign, {"-0.0"}, "0"},
        {"SIGN positive", BuiltinSign, {" 0.01"}, "1"},
        {"TRUNC to a whole number", BuiltinTrunc, {"12.789"}, "12"},
        {"TRUNC to places", BuiltinTrunc, {"12.789", "2"}, "12.78"},
        {"TRUNC pads places", BuiltinTrunc, {"3", "2"}, "3.00"},
        {"TRUNC toward zero", BuiltinTrunc, {"-1.5"}, "-1"},
        {"SQUAREROOT exact", BuiltinSquareRoot, {"16"}, "4"},
        {"SQUAREROOT to DIGITS", BuiltinSquareRoot, {"2"}, "1.41421356"},
        {"SQUAREROOT of zero", BuiltinSquareRoot, {"0"}, "0"},
    });
}

TEST(NumericBuiltins, FollowTheNumericSettings) {
    // The setting is read when a built-in runs, so the object must live until the table is done.
    // At 20 digits the root has 1 digit before the point and 19 after it, and the 11-digit maximum
    // now fits unrounded.
    DigitsSetting digits(20);
    ExpectResults({
        {"DIGITS", BuiltinDigits, {}, "20"},
        {"SQUAREROOT at 20 digits", BuiltinSquareRoot, {"2"}, "1.4142135623730950488"},
        {"MAX keeps more digits", BuiltinMax, {"12345678901", "1"}, "12345678901"},
    });
}

TEST(NumericBuiltins, RejectBadArguments) {
    // An omitted argument still counts as one, so FUZZ refuses it, and MAX reports a gap as a bad
    // number shown as ->nil<-. For RANDOM, a range that is too wide gives error 26, while a
    // malformed number gives 40 like the rest.
    ExpectErrors({
        {"ABS of a word",
         BuiltinAbs,
         {"abc"},
         40,
         "ABS argument 1 is invalid. Numeric argument required.\nArgument value: abc\n"},
        {"DIGITS takes nothing",
         BuiltinDigits,
         {"1"},
         40,
         "Too many arguments for function DIGITS. 0 arguments are expected."},
        {"FUZZ takes nothing",
         BuiltinFuzz,
         {kOmitted},
         40,
         "Too many arguments for function FUZZ. 0 arguments are expected."},
        {"MAX of nothing", BuiltinMax, {}, 40, "At least one argument is required"},
        {"MIN of nothing", BuiltinMin, {}, 40, "At least one argument is required"},
        {"MAX of a word",
         BuiltinMax,
         {"1", "x"},
         40,
         "MAX argument 2 is invalid. Invalid number.\nArgument value: x\n"},
        {"MAX with a gap",
         BuiltinMax,
         {"1", kOmitted, "2"},
         40,
         "MAX argument 2 is invalid. Invalid number.\nArgument value: ->nil<-\n"},
        {"MIN of a word",
         BuiltinMin,
         {"y"},
         40,
         "MIN argument 1 is invalid. Invalid number.\nArgument value: y\n"},
        {"SIGN of a word",
         BuiltinSign,
         {"x"},
         40,
         "SIGN argument 1 is invalid. Numeric argument required.\nArgument value: x\n"},
        {"TRUNC of a word",
         BuiltinTrunc,
         {"x"},
         40,
         "TRUNC argument 1 is invalid. Numeric argument required.\nArgument value: x\n"},
        {"TRUNC with negative places",
         BuiltinTrunc,
         {"1", "-1"},
         40,
         "TRUNC argument 2 is invalid. A non-negative whole number is required.\nArgument value: -1\n"},
        {"SQUAREROOT of a negative",
         BuiltinSquareRoot,
         {"-4"},
         40,
         "SQUAREROOT argument 1 is invalid. Non-negative numeric argument required.\nArgument value: -4\n"},
        {"RANDOM too wide", BuiltinRandom, {"0", "100001"}, 26, "100001 exceeds 0 by more than 100000"},
        {"RANDOM with a fraction",
         BuiltinRandom,
         {"1.5"},
         40,
         "RANDOM argument 1 is invalid. A non-negative whole number is required.\nArgument value: 1.5\n"},
    });
}

TEST(NumericBuiltins, FormatReportsABadNumberItself) {
    ValueList args = MakeArguments({"abc"});
    Value result;
    try {
        // Checked by hand because just the kind of error matters here: a syntax condition with
        // some number, without fixing which number or what text.
        BuiltinFormat(result, args);
        ADD_FAILURE() << "no error";
    } catch (const ExecutorException& e) {
        EXPECT_EQ(e.category, kConditionSyntax);
        EXPECT_NE(e.errorNumber, 0);
    }
}

// The sequences are those of the generator state * 214013 + 2531011, which yields bits 16 to
// 30 of the state; a generator of any other shape gives other numbers.
TEST(RandomBuiltin, GivesTheExactSequenceOfASeed) {
    // Seed 42 makes the state 42 * 214013 + 2531011 = 11519557, whose bits 16 to 30 are 175; 175
    // mod 6 is 1, and adding the minimum 1 gives 2. The next draws are 400, 17869 and 30056, which
    // give 5, 2 and 3.
    EXPECT_EQ(Call(BuiltinRandom, {"1", "6", "42"}), "2");
    EXPECT_EQ(Call(BuiltinRandom, {"1", "6", "42"}), "2");  // every seed restarts
    EXPECT_EQ(Call(BuiltinRandom, {"1", "6"}), "5");
    EXPECT_EQ(Call(BuiltinRandom, {"1", "6"}), "2");
    EXPECT_EQ(Call(BuiltinRandom, {"1", "6"}), "3");

    // With no limits the range is 0 to 999. Seed 12345 gives the state 2644521496; shifted by 16
    // that is 40352, the mask to 15 bits leaves 7584, and mod 1000 gives 584.
    EXPECT_EQ(Call(BuiltinRandom, {kOmitted, kOmitted, "12345"}), "584");
    EXPECT_EQ(Call(BuiltinRandom, {}), "164");
    EXPECT_EQ(Call(BuiltinRandom, {}), "795");
}

TEST(RandomBuiltin, MultipliesTwoDrawsForAWideRange) {
    // One draw is at most 32767 and could not reach the top of this range, so two are multiplied.
    // Seed 7 draws 61 and 17422; their product 1062742 mod 50001 is 12721. Each such call moves
    // the generator on by two steps.
    EXPECT_EQ(Call(BuiltinRandom, {"0", "50000", "7"}), "12721");
    EXPECT_EQ(Call(BuiltinRandom, {"0", "50000"}), "11458");
    // A difference of exactly 100000 is still allowed. Seed 1 draws 41 and 18467, and 757147 mod
    // 100001 is 57140.
    EXPECT_EQ(Call(BuiltinRandom, {"0", "100000", "1"}), "57140");
}

TEST(RandomBuiltin, TakesSeedsBeyondTheSignedRange) {
    // The seed has ten digits and would be refused under the usual nine. It is also above
    // 2147483647, so it must not be read as a signed 32-bit number.
    DigitsSetting digits(10);  // a whole number has at most DIGITS digits
    EXPECT_EQ(Call(BuiltinRandom, {"0", "999", "3000000000"}), "213");
}

TEST(RandomBuiltin, AnswersWithoutDrawingForAnEmptyRange) {
    EXPECT_EQ(Call(BuiltinRandom, {"1", "6", "42"}), "2");
    // A minimum above the maximum answers 0 and leaves the generator alone. A range of one number
    // does use up a draw, so the last call sees 17869 and gives 2; had the empty range drawn as
    // well, it would see 30056 and give 3.
    EXPECT_EQ(Call(BuiltinRandom, {"7", "3"}), "0");
    EXPECT_EQ(Call(BuiltinRandom, {"5", "5"}), "5");  // draws the second number of seed 42
    EXPECT_EQ(Call(BuiltinRandom, {"1", "6"}), "2");  // the third
}

TEST(RandomBuiltin, StaysInItsRange) {
    // No seed is set, so the draws carry on from whatever state the generator is in. A single
    // argument is the maximum, with 0 as minimum, whereas the same argument followed by a gap is
    // the minimum, with 999 as maximum.
    for (int i = 0; i < 200; ++i) {
        const int64_t any = TextToInt64(Call(BuiltinRandom, {}));
        EXPECT_GE(any, 0);
        EXPECT_LE(any, 999);
        const int64_t upTo10 = TextToInt64(Call(BuiltinRandom, {"10"}));
        EXPECT_GE(upTo10, 0);
        EXPECT_LE(upTo10, 10);
        const int64_t wide = TextToInt64(Call(BuiltinRandom, {"0", "100000"}));
        EXPECT_GE(wide, 0);
        EXPECT_LE(wide, 100000);
        const int64_t shifted = TextToInt64(Call(BuiltinRandom, {"20", kOmitted}));
        EXPECT_GE(shifted, 20);
        EXPECT_LE(shifted, 999);
    }
}

}  // namespace
