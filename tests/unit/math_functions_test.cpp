// MATH's computations against reference values computed once to 300 digits elsewhere (two
// independent ways each: a binary calculator's library and a decimal module's own series), and
// the exact answers and errors of the held tables.
#include "textmath/math_functions.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>

#include "arithmetic_settings_fixture.h"
#include "values/exception.h"
#include "values/numeric.h"
#include "values/operators.h"

namespace {

using MathFunction = std::function<Value(const char*)>;

const std::map<std::string, MathFunction>& Functions() {
    // Built on the first call and shared afterwards. Entries such as "POWER(2," fix the base, so
    // that each function takes one text argument and fits the same table of cases.
    static const std::map<std::string, MathFunction> functions = {
        {"SIN", [](const char* x) { return MathSine(x); }},
        {"COS", [](const char* x) { return MathCosine(x); }},
        {"TAN", [](const char* x) { return MathTangent(x); }},
        {"ARCSIN", [](const char* x) { return MathArcSine(x); }},
        {"ARCCOS", [](const char* x) { return MathArcCosine(x); }},
        {"ARCTAN", [](const char* x) { return MathArcTangent(x); }},
        {"LN", [](const char* x) { return MathNaturalLogarithm(x); }},
        {"EXP", [](const char* x) { return MathNaturalPower(x); }},
        {"POWER(2,", [](const char* y) { return MathPower("2", y); }},
        {"POWER(10,", [](const char* y) { return MathPower("10", y); }},
        {"POWER(1.0001,", [](const char* y) { return MathPower("1.0001", y); }},
        {"DEGTORAD", [](const char* x) { return MathDegreesToRadians(x); }},
        {"RADTODEG", [](const char* x) { return MathRadiansToDegrees(x); }},
        {"FACTORIAL", [](const char* n) { return MathFactorial(TextToInt64(n)); }},
    };
    return functions;
}

struct ReferenceCase {
    const char* function;
    const char* argument;
    const char* reference;  // 60 significant digits
};

// The references rounded to DIGITS may differ from a result by one in the last digit, no more.
void ExpectWithinOneUnit(const Value& result, const char* reference, int digits) {
    // A failed ASSERT leaves only this helper; the calling test goes on with its next case.
    ASSERT_TRUE(IsNumber(result.view())) << result.view();
    // The subtraction needs more digits than the result has, or it would be rounded at the
    // caller's DIGITS and hide the very difference being measured.
    const ScopedNumericDigits wide(120);
    Value difference;
    NumberSubtract(difference, result.view(), reference);
    int32_t exponent = 0;
    // Called for the exponent alone; the returned mantissa is not used.
    MantissaToDouble(reference, exponent);
    // One unit in the last digit at this precision. For 0.84147... the exponent is -1, so at 9
    // digits the unit is 1E-9, the last place of 0.841470985.
    const Value unit("1E" + std::to_string(exponent - digits + 1));
    EXPECT_LE(NumberCompare(NumberAbs(difference.view()).view(), unit.view()), 0)
        << "result " << result.view() << " reference " << reference;
}

// Counts the digits that matter for DIGITS: sign, point, leading zeros and exponent are left out,
// but later zeros count. "0.0000141421356" has 9 and "360.000000" has 9 too.
size_t SignificantDigits(std::string_view text) {
    size_t count = 0;
    bool leading = true;
    for (char c : text) {
        if (c == 'E') break;
        if (c < '0' || c > '9') continue;
        if (leading && c == '0') continue;
        leading = false;
        ++count;
    }
    return count;
}

// The functions read global settings. Tests that set none of them rely on 9 digits and a fuzz of 0
// at the start.
class MathFunctionsTest : public ArithmeticSettingsFixture {};

TEST_F(MathFunctionsTest, ResultsLieWithinOneUnitOfTheReferenceAtEveryPrecision) {
    // Some answers show a reduction to one turn: 1E20 degrees leaves 280, which is 4.8869...
    // radians, and -1 radian gives 360 - 57.29... = 302.70... degrees. SIN of 355 is hard because
    // 355 is very close to 113 times pi, so nearly all leading digits cancel.
    const ReferenceCase cases[] = {
        {"SIN", "1", "0.841470984807896506652502321630298999622563060798371065672752"},
        {"COS", "1", "0.540302305868139717400936607442976603732310420617922227670097"},
        {"TAN", "1", "1.55740772465490223050697480745836017308725077238152003838395"},
        {"SIN", "10", "-0.544021110889369813404747661851377281683643012916223891574184"},
        {"COS", "10", "-0.839071529076452452258863947824064834519930165133168546835954"},
        {"TAN", "10", "0.648360827459086671259124933009808676816874342983724975633628"},
        {"SIN", "1E6", "-0.349993502171292952117652486780771469061406605328716273857059"},
        {"COS", "1E6", "0.936752127533144786938532535074918775708097804212365879720578"},
        {"TAN", "1E6", "-0.373624453987599029173497088575381419785303798010593026419781"},
        {"LN", "2", "0.693147180559945309417232121458176568075500134360255254120680"},
        {"LN", "1E-5", "-11.5129254649702284200899572734218210380055074431438648801666"},
        {"LN", "1E6", "13.8155105579642741041079487281061852456066089317726378562000"},
        {"POWER(2,", "0.5", "1.41421356237309504880168872420969807856967187537694807317668"},
        {"POWER(10,", "-3.5", "0.000316227766016837933199889354443271853371955513932521682685750"},
        {"EXP", "-20", "2.06115362243855782796594038015582097637580727559910369297224E-9"},
        // Large arguments, and arguments where a series converges slowly or cancels.
        {"SIN", "1E20", "-0.645251285265780844205811711312523007406904196686897118303117"},
        {"SIN", "355", "-0.0000301443533594884492143302800086500995902558070663246491057898"},
        {"COS", "-7.5", "0.346635317835025810971619336171895578371753140805060323511176"},
        {"ARCTAN", "0.999999", "0.785397663397198309532327512486567387736792358772347883811692"},
        {"ARCTAN", "-123.5", "-1.56269933775715851049136063346797064466200350979921685836811"},
        {"ARCSIN", "0.9999999999", "1.57078218465927277042970347434293818211526726811163269432947"},
        {"ARCCOS", "0.9999999999", "0.0000141421356238488016182172968132599833174315759202161580048879"},
        {"ARCCOS", "-0.5", "2.09439510239319549230842892218633525613144626625007054731663"},
        {"LN", "0.99999", "-0.0000100000500003333358333533335000014285839286825406825487735321"},
        {"LN", "1E-300", "-690.775527898213705205397436405309262280330446588631892809998"},
        {"EXP", "1000", "1.97007111401704699388887935224332312531693798532384578995280E+434"},
        {"POWER(1.0001,", "12345.678", "3.43668064143323799532811634602327646056966726596487590381293"},
        {"DEGTORAD", "1E20", "4.88692190558412281538633415176811559764004128791683127707214"},
        {"RADTODEG", "-1", "302.704220486917679123201845185894829667594527533435678450840"},
        {"FACTORIAL", "100", "9.33262154439441526816992388562667004907159682643816214685930E+157"},
        {"FACTORIAL", "100001", "2.82425765025442747777216451224031576383267970104048576282742E+456578"},
        {"FACTORIAL", "1000000", "8.26393168833124006237664610317266629113534797896387304516778E+5565708"},
    };
    // The highest precision stays ten digits below the 60 of the references, so their own rounding
    // does not disturb the comparison.
    for (const int digits : {9, 20, 50}) {
        for (const ReferenceCase& c : cases) {
            SCOPED_TRACE(std::string(c.function) + " " + c.argument + " at DIGITS " + std::to_string(digits));
            SetNumericDigits(digits);
            const Value result = Functions().at(c.function)(c.argument);
            // A function may work with other settings inside, but the caller's must be back when
            // it returns.
            EXPECT_EQ(NumericDigits, digits);
            EXPECT_EQ(NumericFuzz, 0);
            EXPECT_LE(SignificantDigits(result.view()), static_cast<size_t>(digits)) << result.view();
            ExpectWithinOneUnit(result, c.reference, digits);
        }
    }
}

TEST_F(MathFunctionsTest, ConstantsAndExactAnswers) {
    EXPECT_EQ(MathPi(), "3.14159265");
    EXPECT_EQ(MathE(), "2.71828183");
    EXPECT_EQ(MathPhi(), "1.61803399");
    EXPECT_EQ(MathGamma(), "0.577215665");
    // Exact answers come without padding: "1", not "1.00000000".
    EXPECT_EQ(MathCosine("0"), "1");
    EXPECT_EQ(MathSine("0"), "0");
    EXPECT_EQ(MathArcCosine("1"), "0");
    EXPECT_EQ(MathArcCosine("-1"), "3.14159265");
    EXPECT_EQ(MathArcSine("-1"), "-1.57079633");
    EXPECT_EQ(MathArcTangent("1"), "0.785398163");
    // Arguments outside -1 to 1 answer a text instead of raising a condition.
    EXPECT_EQ(MathArcSine("2"), kMathUndefined);
    EXPECT_EQ(MathArcCosine("-1.5"), kMathUndefined);
    EXPECT_EQ(NumericDigits, 9);
    // Degrees are brought into one turn first, so -90 becomes 270, which is three quarters of 2
    // pi.
    EXPECT_EQ(MathDegreesToRadians("-90"), MathDegreesToRadians("270"));
    EXPECT_EQ(MathDegreesToRadians("270"), "4.71238898");
    EXPECT_EQ(MathDegreesToRadians("720"), "6.28318531");  // 360 itself stays
    // Here the zeros stay, since this is a computed result rounded to 9 digits rather than an
    // exact one.
    EXPECT_EQ(MathRadiansToDegrees("6.28318531"), "360.000000");
    EXPECT_EQ(MathPower("2", "10"), "1024");
    EXPECT_EQ(MathPower("-2", "3"), "-8");
    // With a negative base the exponent's parity decides the sign, and 100 is even.
    EXPECT_EQ(MathPower("-2", "100"), MathPower("2", "100"));
    EXPECT_EQ(MathPower("0", "2.5"), "0");
    // A zero base gives 0 for a positive exponent but has no value for a negative one. An exponent
    // of 0 is an error, covered further down.
    EXPECT_EQ(MathPower("0", "-1"), kMathUndefined);
    // This is half of pi to 20 digits, which cannot be told from the pole at the 9 digits in
    // force.
    EXPECT_EQ(MathTangent("1.5707963267948966192"), kMathUndefined);
    EXPECT_EQ(MathNaturalLogarithm("1"), "0");
    EXPECT_EQ(MathNaturalPower("0"), "1");
    SetNumericDigits(5);
    // All 19 digits appear although DIGITS is 5, so this factorial is answered exactly. The next
    // one, 21, is rounded to the 9 digits then in force.
    EXPECT_EQ(MathFactorial(20), "2432902008176640000");
    EXPECT_EQ(MathFactorial(0), "1");
    SetNumericDigits(9);
    EXPECT_EQ(MathFactorial(21), "5.10909422E+19");
    SetNumericDigits(60);
    // The exponent has 21 digits, and its last one decides the sign, so it must not be rounded
    // away. In the next line trailing decimal zeros still make a whole, even exponent.
    EXPECT_EQ(MathPower("-1", "100000000000000000001"), "-1");
    EXPECT_EQ(MathPower("-1", "100000000000000000000.00"), "1");
    EXPECT_EQ(MathPi(), "3.14159265358979323846264338327950288419716939937510582097494");
    EXPECT_EQ(MathGamma(), "0.577215664901532860606512090082402431042159335939923598805767");
    EXPECT_EQ(MathPhi(), "1.61803398874989484820458683436563811772030917980576286213545");
    EXPECT_EQ(MathE(), "2.71828182845904523536028747135266249775724709369995957496697");
    SetNumericDigits(150);
    EXPECT_EQ(MathPi(),
              "3.14159265358979323846264338327950288419716939937510582097494459230781640628620899862803482534211706798214808651"
              "328230664709384460955058223172535940813");
    EXPECT_EQ(MathE().view().substr(0, 30), "2.7182818284590452353602874713");
}

TEST_F(MathFunctionsTest, ResultsFollowTheCallersForm) {
    SetNumericForm(1);
    // With form 1 the exponent is a multiple of three, so 1.06864746E+13 is written with two
    // digits before the point and E+12.
    EXPECT_EQ(MathNaturalPower("30"), "10.6864746E+12");
    EXPECT_EQ(NumericForm, 1);
}

TEST_F(MathFunctionsTest, BernoulliNumbersAreTheHeldTexts) {
    EXPECT_EQ(MathBernoulliNumber(0), "1");
    // The text keeps its 41 digits although DIGITS is 9: these answers are not rounded to the
    // setting.
    EXPECT_EQ(MathBernoulliNumber(14), "1.16666666666666666666666666666666666666667");
    EXPECT_EQ(MathBernoulliNumber(60), "-21399949257225333665810744765191097.3926738");
    try {
        MathBernoulliNumber(3);
        ADD_FAILURE() << "no error";
    } catch (const ExecutorException& e) {
        EXPECT_EQ(e.category, kConditionSyntax);
        EXPECT_EQ(e.errorNumber, 40);
        EXPECT_EQ(e.text, "MathClassInstance^BernoulliNumber note, the numeric argument (3) must be an EVEN number");
    }
    // Where the raise returns, the number before the odd one answers.
    const ConditionRaiser saved = RaiseConditionInCurrentActivation;
    // A handler that returns lets the function run on past the error. For 3 it then answers as for
    // 2, which is one sixth.
    RaiseConditionInCurrentActivation = [](int, int, const Value&) {};
    EXPECT_EQ(MathBernoulliNumber(3), "0.16666666666666666666666666666666666666666");
    // The handler is global, so it has to be put back or later tests would see no conditions
    // raised.
    RaiseConditionInCurrentActivation = saved;
}

struct ErrorCase {
    // Wrapped in a function so that the call happens inside the try block, not while the table is
    // built.
    std::function<Value()> call;
    int errorNumber;
    const char* text;
};

TEST_F(MathFunctionsTest, ErrorsLeaveEverySettingAsItWas) {
    const ErrorCase cases[] = {
        {[] { return MathPower("0", "0"); }, 40, "Both arguments are 0"},
        {[] { return MathPower("-2", "0.5"); }, 40,
         "The exponent must be a whole number, when the associated value is negative. The value is: -2, the exponent is 0.5"},
        {[] { return MathSine("1E1000"); }, 40,
         "MathClassInstance^Sine note, the argument (1E1000) is too large: its magnitude must be below 1E1000"},
        {[] { return MathNaturalPower("-1E18"); }, 42, "An exponent overflow occurred. The power of e is -1E18."},
    };
    for (const ErrorCase& c : cases) {
        SCOPED_TRACE(c.text);
        // None of the three values is the one a test starts with, so a function that reset the
        // settings to their defaults, rather than to what it found, would fail the checks below.
        SetNumericDigits(12);
        SetNumericFuzz(2);
        SetNumericForm(1);
        try {
            c.call();
            ADD_FAILURE() << "no error";
        } catch (const ExecutorException& e) {
            EXPECT_EQ(e.errorNumber, c.errorNumber);
            EXPECT_EQ(e.text, c.text);
        }
        // Checked after the throw, since an error path can skip a restore that an ordinary return
        // performs.
        EXPECT_EQ(NumericDigits, 12);
        EXPECT_EQ(NumericFuzz, 2);
        EXPECT_EQ(NumericForm, 1);
    }
}

}  // namespace
