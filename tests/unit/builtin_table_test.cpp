/*
 * Tests look builtin functions up by name in a fixed table and call them through their row.
 * FindBuiltinFunction turns a name held in a Value into a row index or -1, and that index reaches
 * both the table's name and body and CallBuiltinFunction, which fills a result from a ValueList.
 * BuiltinRowNamed serves where the tests already know the name. Wrong arguments come back as an
 * ExecutorException.
 */
#include "builtins/builtin_table.h"

#include <gtest/gtest.h>

#include <string>

#include "values/exception.h"

namespace {

// The order of the rows is a compile-time check of the table; a name finds its own row in any
// case, and nothing else finds one.
TEST(BuiltinTable, FindsNamesInAnyCase) {
    struct FindCase {
        const char* name;
        const char* row;  // null: no row
    };
    // The misses sit close to real names: one letter too many, one too few, a first letter alone.
    // The \x81 literal is split because B is a hexadecimal digit and would otherwise run on into
    // the escape.
    const FindCase cases[] = {
        {"abbrev", "ABBREV"},
        {"Abbrev", "ABBREV"},
        {"CENTER", "CENTER"},
        {"centre", "CENTRE"},
        {"lower", "LOWER"},
        {"Value", "VALUE"},
        {"x2d", "X2D"},
        {"XRANGE", "XRANGE"},
        {"XYZ", nullptr},
        {"", nullptr},
        {"ABBREVX", nullptr},
        {"ABBRE", nullptr},
        {"A", nullptr},
        {"\x81"
         "BS",
         nullptr},
        {"zzzz", nullptr},
    };
    for (const FindCase& c : cases) {
        const int row = FindBuiltinFunction(Value(c.name));
        if (!c.row) {
            EXPECT_EQ(row, -1) << c.name;
        } else {
            // The assertion is fatal because -1 would index outside the table on the next line.
            ASSERT_GE(row, 0) << c.name;
            EXPECT_EQ(BuiltinFunctionTable[row].name, c.row) << c.name;
        }
    }
    // Looking up each row's own name must give back its own index, so a duplicate name or a row
    // the search cannot reach shows up here.
    for (int i = 0; i < kBuiltinFunctionCount; ++i) {
        EXPECT_EQ(FindBuiltinFunction(Value(std::string(BuiltinFunctionTable[i].name))), i);
    }
}

TEST(BuiltinTable, CenterAndCentreShareOneBody) {
    const int center = BuiltinRowNamed("CENTER");
    const int centre = BuiltinRowNamed("CENTRE");
    EXPECT_EQ(BuiltinFunctionTable[center].body, BuiltinFunctionTable[centre].body);
    for (int i = 0; i < kBuiltinFunctionCount; ++i) {
        // These two rows share a body by design; the remaining rows are compared pairwise, each
        // pair once.
        if (i == center || i == centre) continue;
        for (int j = i + 1; j < kBuiltinFunctionCount; ++j) {
            if (j == center || j == centre) continue;
            EXPECT_NE(BuiltinFunctionTable[i].body, BuiltinFunctionTable[j].body)
                << BuiltinFunctionTable[i].name << " " << BuiltinFunctionTable[j].name;
        }
    }
}

TEST(BuiltinTable, CallHandsBackTheBodysResult) {
    ValueList args{Value("40")};
    // The old text makes a call that leaves the result untouched fail the test.
    Value result("old");
    CallBuiltinFunction(result, FindBuiltinFunction(Value("ERRORTEXT")), args);
    EXPECT_EQ(result.str(), "Incorrect call to routine");
}

// The row's arguments are checked before its body runs, under the name the function is known
// by in its messages.
TEST(BuiltinTable, ACallIsCheckedAgainstItsRowsArguments) {
    struct CheckCase {
        const char* function;
        std::vector<std::string> args;
        std::string text;
    };
    const CheckCase cases[] = {
        {"LENGTH", {}, "Required argument #1 is missing for function LENGTH. "},
        {"CENTRE", {"a", "-1"}, "CENTER argument 2 is invalid. A non-negative whole number is required."},
        {"DIGITS", {"1"}, "Too many arguments for function DIGITS. 0 arguments are expected."},
        {"ERRORTEXT", {"x"}, "ERRORTEXT argument 1 is invalid. A non-negative whole number is required."},
    };
    for (const CheckCase& c : cases) {
        ValueList args;
        for (const std::string& a : c.args) args.push_back(Value(a));
        Value result;
        try {
            CallBuiltinFunction(result, BuiltinRowNamed(c.function), args);
            // This failure is not fatal, so the remaining cases still run.
            ADD_FAILURE() << c.function << ": no error";
        } catch (const ExecutorException& e) {
            EXPECT_EQ(e.errorNumber, kErrorIncorrectCall) << c.function;
            // Only the opening of the message is compared, as long as the expected text, because a
            // message may go on with a line showing the argument value.
            EXPECT_EQ(e.text.str().substr(0, c.text.size()), c.text) << c.function;
        }
    }
}

}  // namespace
