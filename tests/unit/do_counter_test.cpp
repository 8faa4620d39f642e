// The DO counter against the general arithmetic: for every start, BY, TO, FOR and DIGITS of the
// sweep, a loop stepped the way the run loop steps it (the counter where it holds, the general
// sum where it declines, the counter taken again after that) gives the control variable the
// same text on every pass, and ends on the same pass, as a loop stepped by NumberAdd and
// NumberCompare alone; also when the body gives the variable a number of its own now and then.
#include "values/do_counter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "arithmetic_settings_fixture.h"
#include "values/decimal.h"
#include "values/numeric.h"

namespace {

constexpr int kMostPasses = 40;

struct Sweep {
    std::string start;
    std::string by;
    std::string to;  // "" for none
    int forCount;    // -1 for none
    int digits;
    // Pass number -> the text the body assigns to the control variable in that pass.
    std::vector<std::pair<int, std::string>> assigned;
};

Value Sum(const Value& x, const Value& y) {
    Value sum;
    NumberAdd(sum, x.view(), y.view());
    return sum;
}

bool GoesDown(const Value& by) {
    return NumberCompare(by.view(), "0") < 0;
}

bool WithinTo(const Value& control, const Value& by, const Value& to) {
    if (to.empty()) return true;
    const int order = NumberCompare(control.view(), to.view());
    return GoesDown(by) ? order >= 0 : order <= 0;
}

// The control variable's text at each pass that runs the body, by the general arithmetic.
std::vector<std::string> GeneralPasses(const Sweep& sweep, const Value& by, const Value& to) {
    std::vector<std::string> passes;
    Value variable = Sum(Value(sweep.start), Value("0"));
    int forLeft = sweep.forCount;
    for (int pass = 0; pass < kMostPasses; ++pass) {
        if (pass > 0) variable = Sum(variable, by);
        if (sweep.forCount >= 0 && forLeft-- < 1) break;
        if (!WithinTo(variable, by, to)) break;
        passes.push_back(variable.str());
        for (const auto& [at, text] : sweep.assigned)
            if (at == pass) variable = Value(text);
    }
    return passes;
}

// The run loop's quick step: within the hundred, and the variable given a text of its own where
// another holder shares it.
bool QuickStep(DoCounter& counter, Value& variable, const Value& by, const Value& to) {
    const DoCounter::QuickStep step = counter.StepWithinHundred(variable, by, to);
    if (step == DoCounter::kOwnTextNeeded) counter.StepIntoOwnText(variable);
    return step == DoCounter::kStepped || step == DoCounter::kOwnTextNeeded;
}

// The same loop as the run loop steps it: the counter where it takes the step, and otherwise the
// general sum, from which the counter is taken again.
std::vector<std::string> CountedPasses(const Sweep& sweep, const Value& by, const Value& to) {
    std::vector<std::string> passes;
    Value variable = Sum(Value(sweep.start), Value("0"));
    DoCounter counter;
    counter.Take(variable, by, to);
    Value holder;
    int forLeft = sweep.forCount;
    for (int pass = 0; pass < kMostPasses; ++pass) {
        bool within;
        if (pass == 0) {
            within = counter.active() ? counter.WithinLimit() : WithinTo(variable, by, to);
        } else if (counter.active() && QuickStep(counter, variable, by, to)) {
            within = counter.WithinLimit();
        } else if (counter.active() && counter.Step(variable, by, to)) {
            within = counter.WithinLimit();
        } else {
            variable = Sum(variable, by);
            within = WithinTo(variable, by, to);
            counter.Take(variable, by, to);
        }
        if (sweep.forCount >= 0 && forLeft-- < 1) break;
        if (!within) break;
        passes.push_back(variable.str());
        // Now and then another holder shares the variable's text until the next step (m.r = r).
        holder = pass % 3 == 1 ? variable : Value();
        for (const auto& [at, text] : sweep.assigned) {
            // A variable's own text, as an assignment leaves it (not a share of the literal).
            if (at == pass) variable = Value(std::string(text));
        }
    }
    return passes;
}

class DoCounterSweep : public ArithmeticSettingsFixture {};

TEST_F(DoCounterSweep, StepsAsTheGeneralArithmeticDoes) {
    const std::vector<std::string> starts = {
        "0",     "1",    "-1",   "5",   "98",    "99",        "100",   "-100",
        "0.25",  "-1.5", "9.75", "995", "99999", "999999997", "-0.01", "123456789012345678",
        "-1.00", "-2.50"};
    const std::vector<std::string> bys = {"1", "2", "-1", "0.25", "-0.5", "0.5", "3", "0.01", "7.5", "100"};
    const std::vector<std::string> tos = {"", "0", "7", "105", "-3", "1000000002", "2.5"};
    const std::vector<int> fors = {-1, 0, 3};
    const std::vector<int> digitses = {1, 3, 5, 9, 18};
    const std::vector<std::vector<std::pair<int, std::string>>> bodies = {
        {}, {{1, "7"}}, {{2, "0.5"}, {4, "99"}}, {{0, "05"}}, {{3, "-2"}}};
    int loops = 0;
    for (const int digits : digitses) {
        SetNumericDigits(digits);
        for (const std::string& start : starts) {
            for (const std::string& byText : bys) {
                // The loop's BY and TO in normal form, as its start leaves them.
                const Value by = Sum(Value(byText), Value("0"));
                for (const std::string& toText : tos) {
                    const Value to = toText.empty() ? Value() : Sum(Value(toText), Value("0"));
                    for (const int forCount : fors) {
                        for (const auto& assigned : bodies) {
                            const Sweep sweep{start, byText, toText, forCount, digits, assigned};
                            ASSERT_EQ(CountedPasses(sweep, by, to), GeneralPasses(sweep, by, to))
                                << "do i = " << start << " by " << byText << (toText.empty() ? "" : " to ")
                                << toText << " for " << forCount << " at digits " << digits;
                            ++loops;
                        }
                    }
                }
            }
        }
    }
    EXPECT_GT(loops, 10000);
}

// The counter declines, changing nothing, where the loop's numbers are not the ones it took.
TEST_F(DoCounterSweep, DeclinesWithNothingChangedWhereItsNumbersDoNotHold) {
    const Value by("1");
    const Value to("10");
    Value variable("5");
    DoCounter counter;
    ASSERT_TRUE(counter.Take(variable, by, to));
    Value otherNumber("6");
    EXPECT_FALSE(counter.Step(otherNumber, by, to));
    EXPECT_EQ(otherNumber.str(), "6");
    const Value otherBy("1");  // the same number in another text
    EXPECT_FALSE(counter.Step(variable, otherBy, to));
    EXPECT_EQ(variable.str(), "5");
    SetNumericDigits(12);
    EXPECT_FALSE(counter.Step(variable, by, to));
    EXPECT_EQ(variable.str(), "5");
    SetNumericDigits(9);
    SetNumericFuzz(1);
    EXPECT_FALSE(counter.Step(variable, by, to));
    SetNumericFuzz(0);
    Value word("five");
    EXPECT_FALSE(counter.Step(word, by, to));
    EXPECT_EQ(word.str(), "five");
    EXPECT_TRUE(counter.Step(variable, by, to));
    EXPECT_EQ(variable.str(), "6");
    EXPECT_EQ(counter.counter(), 6);
}

}  // namespace
