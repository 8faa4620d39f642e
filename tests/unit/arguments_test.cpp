/*
 * Checks how arguments of functions and methods are validated, at two levels.
 * ArgumentSpec::Validate judges one value by the type, letters and limit of its spec;
 * ArgumentChecker::Check takes an array of specs and also judges how many arguments came and which
 * are missing. A refusal arrives as an ExecutorException, so the tests catch it and compare its
 * exact text, blanks and line ends included. The last tests cover the conversion between whole
 * numbers and values and the building of the error message.
 */
#include "values/arguments.h"

#include <gtest/gtest.h>

#include <string>

#include "classes/instance.h"
#include "values/exception.h"
#include "values/numeric.h"

namespace {

ValueList Args(std::initializer_list<const char*> texts) {
    ValueList list;
    // A null pointer becomes NilValue and keeps its place, so {nullptr, "E"} is a list of two
    // whose first argument is omitted.
    for (const char* t : texts) list.push_back(t ? Value(t) : NilValue);
    return list;
}

// "" when the check passes, else the error as "category/number: text".
std::string CheckText(const char* name, const ArgumentSpec* specs, int count, const ValueList& args,
                      bool allowExtra = false) {
    ArgumentChecker checker(Value(name), specs, count);
    try {
        checker.Check(args, allowExtra);
    } catch (const ExecutorException& e) {
        return std::to_string(e.category) + "/" + std::to_string(e.errorNumber) + ": " + e.text.str();
    }
    return "";
}

// The fields are the argument's number, its type, whether it must be given (1) or may be omitted
// (0), its option letters and its limit. The 2 in kArg is stricter than 0 about what stands before
// it: giving argument 2 without argument 1 is an error there.
const ArgumentSpec kAbbrev[] = {{1, 0, 1, nullptr, 0}, {2, 0, 1, nullptr, 0}, {3, 5, 0, nullptr, 0}};
const ArgumentSpec kErrortext[] = {{1, 5, 1, nullptr, 0}};
const ArgumentSpec kArg[] = {{1, 4, 0, nullptr, 0}, {2, 0, 2, "EO", 0}};
const ArgumentSpec kOptionalThenRequired[] = {{1, 0, 0, nullptr, 0}, {2, 0, 1, nullptr, 0}};

TEST(ArgumentChecker, CountAndPresenceMessages) {
    EXPECT_EQ(CheckText("ABBREV", kAbbrev, 3, Args({"a", "b", "1", "x"})),
              "7/40: Too many arguments for function ABBREV. 3 arguments are expected.");
    EXPECT_EQ(CheckText("ERRORTEXT", kErrortext, 1, Args({"1", "2"})),
              "7/40: Too many arguments for function ERRORTEXT. 1 argument is expected.");
    // The texts about missing arguments end in a blank, which is part of the comparison.
    EXPECT_EQ(CheckText("ABBREV", kAbbrev, 3, Args({})),
              "7/40: Required argument #1 is missing for function ABBREV. ");
    EXPECT_EQ(CheckText("ARG", kArg, 2, Args({nullptr, "E"})),
              "7/40: Argument #1 is missing for function ARG. ");
    EXPECT_EQ(CheckText("F", kOptionalThenRequired, 2, Args({nullptr, "x"})), "");
    // A list that ends too early counts as an omitted argument, and so does the text "->nil<-" in
    // the next check.
    EXPECT_EQ(CheckText("F", kOptionalThenRequired, 2, Args({"x"})),
              "7/40: Required argument #2 is missing for function F. ");
    EXPECT_EQ(CheckText("F", kOptionalThenRequired, 2, Args({"x", "->nil<-"})),
              "7/40: Required argument #2 is missing for function F. ");
}

TEST(ArgumentChecker, RecordsWhichArgumentsWereGiven) {
    ArgumentChecker checker(Value("ARG"), kArg, 2);
    EXPECT_EQ(checker.Check(Args({"3", "o"})), 2);
    EXPECT_TRUE(checker.IsPresent(1));
    EXPECT_TRUE(checker.IsPresent(2));
    EXPECT_FALSE(checker.IsPresent(0));
    EXPECT_FALSE(checker.IsPresent(3));

    ArgumentChecker extra(Value("M"), kOptionalThenRequired, 2);
    // With extra arguments allowed, the four passed are accepted, but the result counts only those
    // that have a spec and were given: the first is omitted, "b" counts, "c" and "d" do not.
    // IsPresent(3) is false for the same reason.
    EXPECT_EQ(extra.Check(Args({nullptr, "b", "c", "d"}), true), 1);
    EXPECT_FALSE(extra.IsPresent(1));
    EXPECT_TRUE(extra.IsPresent(2));
    EXPECT_FALSE(extra.IsPresent(3));
}

struct TypeCase {
    int type;
    const char* letters;
    uint32_t limit;
    const char* value;
    const char* reason;  // null: accepted
};

TEST(ArgumentSpec, TypesLettersAndLimits) {
    // Rows that differ little mark where a rule turns. Type 0 compares the first character in
    // either case, so "exists" fits "EO", and lets the empty text through. A limit is inclusive:
    // 10 passes a limit of 10, 11 does not. Type 3 takes 5.000 as whole but refuses the ten digits
    // of 1234567890. In types 6 and 7 only the first group may be short: "1 0000" and "a bc" pass,
    // "1 00" and "ab c" do not. A lone blank is empty to type 11 but a character to type 12.
    const TypeCase cases[] = {
        {0, "EO", 0, "exists", nullptr},
        {0, "EO", 0, "x", "Invalid option setting"},
        {0, "EO", 0, "", nullptr},
        {0, "S", 0, "Sxyz", nullptr},
        {1, nullptr, 0, " 1.5e3 ", nullptr},
        {1, nullptr, 0, "abc", "Numeric argument required"},
        {2, nullptr, 0, "abc", "Non-negative numeric argument required"},
        {2, nullptr, 0, "-1", "Non-negative numeric argument required"},
        {2, nullptr, 10, "11", "Argument value exceeds limit: 10"},
        {2, nullptr, 10, "10", nullptr},
        {3, nullptr, 0, "5.000", nullptr},
        {3, nullptr, 0, "5.5", "Whole number is required"},
        {3, nullptr, 0, "1234567890", "Whole number is required"},
        {4, nullptr, 0, "0", "A positive whole number is required"},
        {4, nullptr, 0, "007", nullptr},
        {4, nullptr, 0, "99999999999999999999", "A positive whole number is required"},
        {5, nullptr, 0, "-1", "A non-negative whole number is required"},
        {5, nullptr, 4294967295u, "999999999", nullptr},
        {6, nullptr, 0, "1 0000", nullptr},
        {6, nullptr, 0, "1 00", "A binary string is required"},
        {6, nullptr, 0, "12", "A binary string is required"},
        {7, nullptr, 0, "a bc", nullptr},
        {7, nullptr, 0, "ab c", "A hexadecimal string is required"},
        {7, nullptr, 0, "ab,cd", "A hexadecimal string is required"},
        {8, nullptr, 0, "", "Argument should be a single pad character"},
        {8, nullptr, 0, "ab", "Argument should be a single pad character"},
        {9, nullptr, 0, "a", nullptr},
        {10, "01", 0, "2", "Invalid option setting"},
        {11, nullptr, 0, " \t", "Non-empty string argument required"},
        {11, nullptr, 0, " a", nullptr},
        {12, nullptr, 0, " ", nullptr},
        {12, nullptr, 0, "", "At least one character is required in the string argument"},
        {14, nullptr, 0, "ABC.", nullptr},
        {14, nullptr, 0, "ABC", nullptr},
        {14, nullptr, 0, "A.B.C", "A stem symbol argument is required"},
        {14, nullptr, 0, "1ABC", "A stem symbol argument is required"},
        {14, nullptr, 0, ".ABC", "A stem symbol argument is required"},
        {14, nullptr, 0, "A-B", "A stem symbol argument is required"},
        {15, nullptr, 0, "A.B.C", nullptr},
        {15, nullptr, 0, "a b", "A stem or sub-stem symbol argument is required"},
        {16, nullptr, 0, "ab", nullptr},
        {16, nullptr, 0, "abc", "A one or two byte value is required"},
        {17, nullptr, 0, "0", "Positive numeric argument required"},
        {17, nullptr, 0, "-1", "Positive numeric argument required"},
        {17, nullptr, 0, "0.5", nullptr},
        {17, nullptr, 0, "abc", "Positive numeric argument required"},
    };
    for (const TypeCase& c : cases) {
        const ArgumentSpec spec{2, c.type, 0, c.letters, c.limit};
        std::string got;
        try {
            // Validate returns true for a value that was given and accepted and throws for a
            // refused one, so got stays empty exactly when nothing was thrown.
            EXPECT_TRUE(spec.Validate(Value("FN"), Value(c.value)));
        } catch (const ExecutorException& e) {
            got = e.text.str();
        }
        const std::string expected = c.reason ? std::string("FN argument 2 is invalid. ") + c.reason +
                                                    ".\nArgument value: " + c.value + "\n"
                                              : "";
        EXPECT_EQ(got, expected) << "type " << c.type << " value '" << c.value << "'";
    }
}

TEST(ArgumentSpec, OmittedArgumentIsNotValidated) {
    // Type 1 wants a number, which "->nil<-" is not; the false result without an exception shows
    // that omission is decided before the type is looked at.
    const ArgumentSpec spec{1, 1, 0, "X", 0};
    EXPECT_FALSE(spec.Validate(Value("FN"), NilValue));
    EXPECT_FALSE(spec.Validate(Value("FN"), Value("->nil<-")));
}

// Kept outside the test because a lambda without captures, the kind that converts to a plain
// function pointer, can still read it here.
bool trapOn = false;

// Type 13 wants a class instance and has three outcomes: plain text is a syntax error, a live
// instance passes, and a value whose instance no longer exists passes unless the OBJECTION
// condition is trapped.
TEST(ArgumentSpec, VanishedInstancePassesUnlessObjectionIsTrapped) {
    const ArgumentSpec spec{1, 13, 0, nullptr, 0};
    try {
        spec.Validate(Value("FN"), Value("text"));
        ADD_FAILURE() << "a plain text passed as an instance";
    } catch (const ExecutorException& e) {
        EXPECT_EQ(e.category, kConditionSyntax);
        EXPECT_EQ(e.text,
                  "FN argument 1 is invalid. Argument is not a class instance.\nArgument value: text\n");
    }
    Instance* instance = CreateInstance(nullptr);
    Value live(instance);
    EXPECT_TRUE(spec.Validate(Value("FN"), live));
    Value gone;
    // In decimal this is 2147483632, the number expected in the message below.
    gone.instanceId = 0x7FFFFFF0u;  // a number no instance has
    EXPECT_TRUE(spec.Validate(Value("FN"), gone));
    // The hook is a global function pointer, so it is saved here and put back after the check;
    // otherwise later tests would run with the trap reported as on.
    bool (*saved)() = IsObjectionTrapOn;
    trapOn = true;
    IsObjectionTrapOn = [] { return trapOn; };
    try {
        spec.Validate(Value("FN"), gone);
        ADD_FAILURE() << "a vanished instance passed with OBJECTION trapped";
    } catch (const ExecutorException& e) {
        // The error number is 40 as for other bad arguments; the category is what sets this case
        // apart.
        EXPECT_EQ(e.category, kConditionObjection);
        EXPECT_EQ(e.errorNumber, 40);
        EXPECT_EQ(e.text,
                  "FN argument 1 is invalid. Argument is not an active class instance.\nArgument value: "
                  "inactiveObject#2147483632\n");
    }
    IsObjectionTrapOn = saved;
    // Clears the made-up number before the value is destroyed, so that its destructor does not
    // meet an id without an instance.
    gone.instanceId = 0;
}

// Blanks around the number and a zero fraction are accepted. The refused texts lie one past each
// end of the 32-bit range, and the long one must be refused too, not wrapped into range.
TEST(Arguments, WholeNumbersBeyondThirtyTwoBitsAreError26) {
    EXPECT_EQ(WholeNumberArgument(Value(" -12 ")), -12);
    EXPECT_EQ(WholeNumberArgument(Value("2147483647")), 2147483647);
    EXPECT_EQ(WholeNumberArgument(Value("5.0")), 5);
    for (const char* text : {"2147483648", "-2147483649", "99999999999999999999999"}) {
        try {
            WholeNumberArgument(Value(text));
            ADD_FAILURE() << text << " was read";
        } catch (const ExecutorException& e) {
            EXPECT_EQ(e.errorNumber, 26);
            // The message has to quote the offending text.
            EXPECT_NE(e.text.view().find(text), std::string_view::npos);
        }
    }
}

TEST(Arguments, ErrorMessageWithoutValue) {
    Value out("x: ");
    // The message is appended to what out already holds, hence the leading "x: ", and with a null
    // value the "Argument value" line is left out.
    EXPECT_STREQ(FormatArgumentError("DATE", 1, nullptr, "Invalid option setting", out),
                 "x: DATE argument 1 is invalid. Invalid option setting.");
    // Written as a subtraction because 2147483648 does not fit a 32-bit int, so the lowest value
    // cannot be spelled as one int literal with a minus sign.
    EXPECT_EQ(IntegerToValue(-2147483647 - 1), "-2147483648");
}

}  // namespace
