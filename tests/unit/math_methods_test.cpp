// The MATH method table as a dispatcher uses it: names, argument checks, bodies shared by the
// long and short names, and the names that answer "".
#include "textmath/math_methods.h"

#include <gtest/gtest.h>

#include <string>

#include "arithmetic_settings_fixture.h"
#include "values/exception.h"

namespace {

class MathMethodsTest : public ArithmeticSettingsFixture {};

// An unknown name is recorded as a non-fatal failure and yields an empty Value, so the calling
// test still reaches its own comparison instead of passing a null row to InvokeMathMethod.
Value Invoke(const char* name, const ValueList& args) {
    const MathMethod* method = FindMathMethod(name);
    EXPECT_NE(method, nullptr) << name;
    Value result;
    if (method) InvokeMathMethod(*method, result, args);
    return result;
}

// Comparing the found address with &rows[i] also rules out duplicate names: a second row with the
// same name could not be the one that the lookup returns for both.
TEST_F(MathMethodsTest, EveryListedNameHasARowAndOthersHaveNone) {
    size_t count = 0;
    const MathMethod* rows = MathMethodTable(count);
    size_t withBody = 0;
    for (size_t i = 0; i < count; ++i) {
        if (rows[i].body) ++withBody;
        EXPECT_EQ(FindMathMethod(rows[i].name), &rows[i]);
    }
    // The two counts add up to 56 rows. Adding a row, or giving a body to a row that has none,
    // changes these figures.
    EXPECT_EQ(withBody, 24u);
    EXPECT_EQ(count - withBody, 32u);
    EXPECT_EQ(FindMathMethod("sin"), nullptr);  // the dispatcher's names are upper case
    EXPECT_EQ(FindMathMethod("LOG"), nullptr);
}

TEST_F(MathMethodsTest, MethodsAnswerAtTheCallersDigits) {
    EXPECT_EQ(Invoke("PI", {}), "3.14159265");
    EXPECT_EQ(Invoke("E", {}), "2.71828183");
    EXPECT_EQ(Invoke("PHI", {}), "1.61803399");
    EXPECT_EQ(Invoke("GAMMA", {}), "0.577215665");
    EXPECT_EQ(Invoke("INITIALIZE", {}), "");
    // The two names are compared with each other, not with a literal, so this checks their
    // agreement and not the digits.
    EXPECT_EQ(Invoke("SIN", {"1"}), Invoke("SINE", {"1"}));
    EXPECT_EQ(Invoke("ARCSIN", {"2"}), "undefined");
    EXPECT_EQ(Invoke("POWER", {"-2", "3"}), "-8");
    EXPECT_EQ(Invoke("BERNOULLINUMBER", {"60"}), "-21399949257225333665810744765191097.3926738");
    // HYPERBOLICSINE and LN answer an empty text here, and LN does so even for two arguments that
    // are not numbers.
    EXPECT_EQ(Invoke("HYPERBOLICSINE", {"1"}), "");
    EXPECT_EQ(Invoke("LN", {"x", "y"}), "");
    // 20! has 19 digits and comes back whole although the setting is 5. 21! is
    // 51090942171709440000, which at 9 digits rounds up to 5.10909422E+19.
    SetNumericDigits(5);
    EXPECT_EQ(Invoke("FACTORIAL", {"20"}), "2432902008176640000");
    SetNumericDigits(9);
    EXPECT_EQ(Invoke("FACTORIAL", {"21"}), "5.10909422E+19");
}

// The error text carries the long name whichever alias was called: SIN with "abc" is reported as
// Sine. POWER with two zeros has a message of its own, so its row looks for that instead.
TEST_F(MathMethodsTest, ArgumentFaultsAreSyntax40UnderTheCheckerName) {
    struct Case {
        const char* method;
        ValueList args;
        const char* named;  // in the error text
    };
    const Case cases[] = {
        {"PI", {"1"}, "MathClassInstance^Pi"},
        {"INITIALIZE", {"x"}, "MathClassInstance^Initialize"},
        {"SINE", {}, "MathClassInstance^Sine"},
        {"SIN", {"abc"}, "MathClassInstance^Sine"},
        {"NATURALLOGARITHM", {"0"}, "MathClassInstance^NaturalLogarithm"},
        {"FACTORIAL", {"-1"}, "MathClassInstance^Factorial"},
        {"FACTORIAL", {"2.5"}, "MathClassInstance^Factorial"},
        {"BERNOULLINUMBER", {"61"}, "MathClassInstance^BernoulliNumber"},
        {"BERNOULLINUMBER", {"3"}, "MathClassInstance^BernoulliNumber"},
        {"POWER", {"2"}, "MathClassInstance^Power"},
        {"POWER", {"0", "0"}, "Both arguments are 0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.method);
        try {
            Invoke(c.method, c.args);
            // Reached when no exception came. The failure is non-fatal, so the remaining rows
            // still run.
            ADD_FAILURE() << "no error";
        } catch (const ExecutorException& e) {
            EXPECT_EQ(e.category, kConditionSyntax);
            EXPECT_EQ(e.errorNumber, 40);
            EXPECT_NE(e.text.view().find(c.named), std::string_view::npos) << e.text.view();
        }
    }
}

}  // namespace
