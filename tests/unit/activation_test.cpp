/*
 * Checks how activations, the records of a running program, routine or INTERPRET, pass settings to
 * one another. A TestActivation becomes CurrentActivation when it is built and gives way to its
 * caller when it ends, so the nested braces in the tests are the call chain, and the checks after
 * a brace show what an ended level left behind. Routines start from their caller's state and keep
 * their changes; INTERPRET hands them back. Further tests cover the trace option, the walk that
 * marks activations as ended, the elapsed-time clock and the pools that hold a method's variables.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "activation_test_support.h"
#include "engine/startup.h"
#include "values/numeric.h"

namespace {

using ActivationTest = ActivationFixture;

TEST_F(ActivationTest, FirstActivationStartsWithDefaultSettingsAndIsCurrentUntilItEnds) {
    // Set while no activation exists, to show that the first one starts from the default of 9 and
    // not from this value.
    SetNumericDigits(30);
    {
        TestActivation program("PROG", true);
        EXPECT_EQ(CurrentActivation, &program);
        EXPECT_EQ(program.caller, nullptr);
        EXPECT_EQ(program.numericDigits, 9);
        EXPECT_EQ(program.numericFuzz, 0);
        EXPECT_EQ(program.numericForm, 0);
        EXPECT_EQ(GetNumericDigits(), 9);
        EXPECT_EQ(program.TraceLetter(), 'F');
        EXPECT_EQ(CurrentTraceLetter, 'F');
        EXPECT_EQ(program.Depth(), 1);
        {
            TestActivation routine("SUB");
            EXPECT_EQ(routine.caller, &program);
            EXPECT_EQ(routine.Depth(), 2);
            TestActivation interpret{InterpretTag{}};
            // INTERPRET counts as a level of its own, so the depth is 3 and not 2.
            EXPECT_EQ(interpret.Depth(), 3);
        }
        EXPECT_EQ(CurrentActivation, &program);
    }
}

TEST_F(ActivationTest, RoutineNumericSettingsEndWithItButInterpretedOnesStay) {
    TestActivation program("PROG", true);
    {
        TestActivation routine("SUB");
        // Acts on the current activation, here the routine, so the program keeps its 9 digits.
        SetNumericDigits(20);
        SetNumericForm(1);
        EXPECT_EQ(routine.numericDigits, 20);
        EXPECT_EQ(program.numericDigits, 9);
    }
    EXPECT_EQ(GetNumericDigits(), 9);
    EXPECT_EQ(GetNumericForm(), 0);
    {
        TestActivation interpret{InterpretTag{}};
        SetNumericDigits(20);
    }
    // The value set under INTERPRET reaches the program when the inner activation ends.
    EXPECT_EQ(program.numericDigits, 20);
    EXPECT_EQ(GetNumericDigits(), 20);
}

TEST_F(ActivationTest, CalledRoutineInheritsTraceUnlessTraceIsLocal) {
    TestActivation program("PROG", true);
    program.SetTraceOption(Value("?I"));
    {
        TestActivation routine("SUB");
        EXPECT_EQ(routine.TraceLetter(), 'I');
        EXPECT_EQ(routine.InteractiveTrace(), 1);
    }
    // Switches is global and outlives the test, so the old value is put back at the end.
    const bool saved = Switches.traceLocal;
    Switches.traceLocal = true;
    {
        TestActivation routine("SUB");
        EXPECT_EQ(routine.TraceLetter(), 'F');
        EXPECT_EQ(routine.InteractiveTrace(), 0);
        EXPECT_EQ(CurrentTraceLetter, 'F');
    }
    Switches.traceLocal = saved;
}

TEST_F(ActivationTest, InterpretWritesTraceAndTrapSettingsBackButNotItsQueue) {
    TestActivation program("PROG", true);
    bool byCallOn = false;
    program.GetTrap(0)->TurnOn(Value("handler"), kTrapCallOn);
    program.SetTrapState(0, kTrapOn);
    // The first call leaves the trap delayed, so the second one has to queue its condition. That
    // gives the program a queue to lose if INTERPRET wrote its own back.
    program.TakeTrap(0, byCallOn, false);  // now DELAYED
    program.TakeTrap(0, byCallOn, false);  // queued
    ASSERT_TRUE(program.HasPendingConditions(0));
    {
        TestActivation interpret{InterpretTag{}};
        EXPECT_EQ(interpret.traps[0].label, "HANDLER");
        // The label is taken over from the caller, but the queue starts empty.
        EXPECT_TRUE(interpret.traps[0].pending.empty());
        interpret.SetTraceOption(Value("R"));
        interpret.GetTrap(7)->TurnOn(Value("oops"), kTrapSignalOn);
        interpret.SetTrapState(7, kTrapOn);
    }
    EXPECT_EQ(program.TraceLetter(), 'R');
    EXPECT_EQ(program.TrapLabel(7), "OOPS");
    EXPECT_TRUE(program.IsTrapOn(7));
    // The queue is still there, so the empty one of the ended INTERPRET did not replace it.
    EXPECT_TRUE(program.HasPendingConditions(0));
}

// The first two fields are the input, a setting and the interactive state it meets; the others are
// what must hold afterwards.
struct TraceCase {
    const char* setting;
    int interactiveBefore;
    char letter;
    int interactive;
    int skip;
    int suppress;
    char currentLetter;
};

// GoogleTest finds this by argument-dependent lookup and shows the setting in a failure message
// instead of raw bytes.
void PrintTo(const TraceCase& c, std::ostream* os) {
    *os << '"' << c.setting << '"';
}

class TraceOptionTest : public ActivationFixture, public ::testing::WithParamInterface<TraceCase> {};

TEST_P(TraceOptionTest, AppliesTheSetting) {
    const TraceCase& c = GetParam();
    TestActivation program("PROG", true);
    // Set first because a question mark toggles the interactive state, so its effect depends on
    // what was there.
    program.SetInteractiveTrace(c.interactiveBefore);
    program.SetTraceOption(Value(c.setting));
    EXPECT_EQ(program.TraceLetter(), c.letter);
    EXPECT_EQ(program.InteractiveTrace(), c.interactive);
    EXPECT_EQ(program.traceSkipCount, c.skip);
    EXPECT_EQ(program.TraceSuppressCount(), c.suppress);
    EXPECT_EQ(CurrentTraceLetter, c.currentLetter);
}

// Counts are stored one higher than given: "3" gives a skip count of 4, "0" gives 1, and "-2"
// gives a suppress count of 3. A number too large for an int ends at 2147483647. "O" also turns
// interactive trace off, and it is the one case where the current letter, '\0', differs from the
// activation's own.
INSTANTIATE_TEST_SUITE_P(Settings, TraceOptionTest,
                         ::testing::Values(TraceCase{"?R", 0, 'R', 1, 0, 0, 'R'},  //
                                           TraceCase{"??", 0, 'F', 0, 0, 0, 'F'},  // toggled twice
                                           TraceCase{"?", 1, 'F', 0, 0, 0, 'F'},   // letter kept
                                           TraceCase{"", 0, 'F', 0, 0, 0, 'F'},    // N, stored as F
                                           TraceCase{"n", 0, 'F', 0, 0, 0, 'F'},   //
                                           TraceCase{" \tresults ", 0, 'R', 0, 0, 0, 'R'},
                                           TraceCase{"3", 0, 'F', 0, 4, 0, 'F'},   //
                                           TraceCase{"0", 0, 'F', 0, 1, 0, 'F'},   //
                                           TraceCase{"-2", 0, 'F', 0, 0, 3, 'F'},  //
                                           TraceCase{"O", 1, 'O', 0, 0, 0, '\0'},  //
                                           TraceCase{"?i", 1, 'I', 0, 0, 0, 'I'},
                                           TraceCase{"99999999999", 0, 'F', 0, 2147483647, 0, 'F'}));

TEST_F(ActivationTest, UnknownTraceLetterIsError24AndChangesNothing) {
    TestActivation program("PROG", true);
    // One activation serves all three settings, so a change left by one would show in the checks
    // that follow. "?X" matters most: the toggle is read before the bad letter, yet it must not
    // take effect.
    for (const char* setting : {"X", "?X", "?1"}) {
        try {
            program.SetTraceOption(Value(setting));
            ADD_FAILURE() << setting;
        } catch (const ExecutorException& e) {
            EXPECT_EQ(e.category, 7);
            EXPECT_EQ(e.errorNumber, 24);
            EXPECT_EQ(e.text, "");
        }
        EXPECT_EQ(program.TraceLetter(), 'F');
        EXPECT_EQ(program.InteractiveTrace(), 0) << setting;
    }
}

// The activations of a chain, outermost first; kinds: 'P' program file, 'R' routine,
// 'I' INTERPRET.
struct MarkCase {
    const char* chain;
    bool isExit;
    bool all;
    const char* marked;  // '1' for each activation marked, outermost first
    int answer;          // index of the answer in the chain, -1 for none
};

void PrintTo(const MarkCase& c, std::ostream* os) {
    *os << c.chain << (c.isExit ? " exit" : " return") << (c.all ? " all" : "");
}

class MarkEndedTest : public ActivationFixture, public ::testing::WithParamInterface<MarkCase> {};

TEST_P(MarkEndedTest, MarksTheWalk) {
    const MarkCase& c = GetParam();
    // Held by pointer, so that an activation keeps its address while the vector grows; callers and
    // CurrentActivation refer to it.
    std::vector<std::unique_ptr<TestActivation>> chain;
    for (const char* kind = c.chain; *kind; ++kind) {
        if (*kind == 'I') {
            chain.push_back(std::make_unique<TestActivation>(InterpretTag{}));
        } else {
            chain.push_back(std::make_unique<TestActivation>("A", *kind == 'P'));
        }
    }
    // The walk starts at the innermost activation and goes outward.
    ActivationContext* answer = chain.back()->MarkEnded(c.isExit, c.all);
    std::string marked;
    for (auto& a : chain) marked.push_back(a->IsEnded() ? '1' : '0');
    EXPECT_EQ(marked, c.marked);
    EXPECT_EQ(answer, c.answer < 0 ? nullptr : chain[c.answer].get());
    while (!chain.empty()) chain.pop_back();  // innermost first
}

// RETURN marks up to the nearest routine and passes through INTERPRET: "PRI" gives "011" and
// answers index 1. EXIT goes on to the nearest program file, so "PRPR" stops at index 2. With all
// set, the walk marks the whole chain and answers null.
INSTANTIATE_TEST_SUITE_P(Walks, MarkEndedTest,
                         ::testing::Values(MarkCase{"PRI", false, false, "011", 1},   // RETURN in INTERPRET
                                           MarkCase{"PR", false, false, "01", 1},     // RETURN
                                           MarkCase{"PRR", true, false, "111", 0},    // EXIT in a routine
                                           MarkCase{"PRPR", true, false, "0011", 2},  // external routine
                                           MarkCase{"PRP", true, false, "001", 2},    // its own EXIT
                                           MarkCase{"PRPR", true, true, "1111", -1},  // error report
                                           MarkCase{"PII", true, false, "111", 0}));

// Stands in for the system's millisecond counter, so the tests move time on by adding to it.
uint32_t fakeTicks = 0;
uint32_t FakeTicks() {
    return fakeTicks;
}

class ElapsedClockTest : public ActivationFixture {
  protected:
    void SetUp() override {
        ActivationFixture::SetUp();
        fakeTicks = 1000000;
        SetTickCountSource(&FakeTicks);
    }
    void TearDown() override {
        // Taken off before the base class cleans up, so later tests do not read the fake counter.
        SetTickCountSource(nullptr);
        ActivationFixture::TearDown();
    }
};

TEST_F(ElapsedClockTest, StartsAtFirstUseAndShowsMillisecondsWithSixDecimals) {
    TestActivation program("PROG", true);
    Value text;
    // The first reading starts the clock and answers a plain "0"; a running clock shows six
    // decimals even at zero.
    EXPECT_EQ(program.ElapsedTimeText(text), "0");
    fakeTicks += 1500;
    EXPECT_EQ(program.ElapsedTimeText(text), "1.500000");
    fakeTicks += 7;
    // Answers the time up to now, 1500 + 7 milliseconds, and starts again from here.
    EXPECT_EQ(program.ResetElapsedTime(text), "1.507000");
    EXPECT_EQ(program.ElapsedTimeText(text), "0.000000");
}

TEST_F(ElapsedClockTest, ResetOnAStoppedClockAnswersZeroAndStartsIt) {
    TestActivation program("PROG", true);
    Value text;
    EXPECT_EQ(program.ResetElapsedTime(text), "0");
    fakeTicks += 20;
    EXPECT_EQ(program.ElapsedTimeText(text), "0.020000");
}

TEST_F(ElapsedClockTest, ResetInARoutineStaysThereButInterpretedResetReachesTheCaller) {
    TestActivation program("PROG", true);
    Value text;
    program.ElapsedTimeText(text);
    fakeTicks += 2000;
    {
        TestActivation routine("SUB");
        // The routine sees the time that has run since the program's first reading. Its own reset
        // below does not reach the program, which still reads 2.000000.
        EXPECT_EQ(routine.ElapsedTimeText(text), "2.000000");
        routine.ResetElapsedTime(text);
    }
    EXPECT_EQ(program.ElapsedTimeText(text), "2.000000");
    {
        TestActivation interpret{InterpretTag{}};
        interpret.ResetElapsedTime(text);
    }
    fakeTicks += 3;
    // Only the 3 milliseconds since the reset under INTERPRET are left.
    EXPECT_EQ(program.ElapsedTimeText(text), "0.003000");
}

TEST_F(ElapsedClockTest, ElapsedTimeSurvivesTheTickCounterWrapping) {
    fakeTicks = 0xFFFFFF00u;
    TestActivation program("PROG", true);
    Value text;
    program.ElapsedTimeText(text);
    // The 32-bit sum wraps to 0x100, but the unsigned difference from the start is still 0x200,
    // which is 512 milliseconds.
    fakeTicks += 0x200;
    EXPECT_EQ(program.ElapsedTimeText(text), "0.512000");
}

TEST_F(ActivationTest, DeclaredMethodVariablesGoToTheInstanceAndClassPools) {
    // Each list sends its names to pools of its own: the first to the level pools, the second to
    // the instance pools, the third to the class pools. A name in none of them, such as PLAIN,
    // stays with the activation.
    std::vector<Value> local{Value("S.")}, shared{Value("W")}, statics{Value("C")};
    VariablePool classSimple, classStem, instSimple, instStem, levelSimple, levelStem;
    CompoundPool classCompound, instCompound, levelCompound;
    // The contexts hold the addresses of these local pools, so they must be popped before the test
    // returns.
    MethodContextStacks::PushInstanceContext(&instSimple, &instCompound, &instStem, &levelSimple,
                                             &levelCompound, &levelStem);
    MethodContextStacks::PushClassContext(&local, &shared, &statics, &classSimple, &classCompound,
                                          &classStem);
    {
        TestActivation method("METHOD");
        method.AssignVariable(Value("S."), Value("5"));
        method.AssignVariable(Value("s.1"), Value("6"));
        method.AssignVariable(Value("w"), Value("7"));
        method.AssignVariable(Value("C"), Value("8"));
        method.AssignVariable(Value("plain"), Value("9"));
        EXPECT_EQ(Fetch(method, "S."), "5");
        // S.2 was never assigned, so it reads the default that the assignment to S. stored.
        EXPECT_EQ(Fetch(method, "S.2"), "5");
        ASSERT_NE(levelStem.Find("S"), nullptr);
        EXPECT_EQ(*levelStem.Find("S"), "5");
        // A stem's default is filed under "S" without the period, a compound variable under its
        // stem "S." and its full name in capitals.
        ASSERT_NE(levelCompound.Find("S.", "S.1"), nullptr);
        ASSERT_NE(instSimple.Find("W"), nullptr);
        ASSERT_NE(classSimple.Find("C"), nullptr);
        EXPECT_NE(method.simplePool.Find("PLAIN"), nullptr);
        EXPECT_TRUE(method.stemDefaultPool.empty());
    }
    MethodContextStacks::Pop(false);
    // One Pop(false) has taken off both the class and the instance context.
    EXPECT_EQ(MethodContextStacks::TopClassContext(), nullptr);
    EXPECT_EQ(MethodContextStacks::TopInstanceContext(), nullptr);
}

TEST_F(ActivationTest, ClassMethodOutsideAnInstanceKeepsLocalNamesInItsOwnPool) {
    std::vector<Value> local{Value("S.")};
    // No instance context is pushed, so there are no level pools to take S. and its default stays
    // in the method's own pool.
    MethodContextStacks::PushClassContext(&local, nullptr, nullptr, nullptr, nullptr, nullptr);
    {
        TestActivation method("METHOD");
        method.AssignVariable(Value("S."), Value("5"));
        EXPECT_NE(method.stemDefaultPool.Find("S"), nullptr);
    }
    MethodContextStacks::Pop(true);
}

}  // namespace
