/*
 * Checks how an activation stores, finds, exposes, drops and traces variables by their names. Each
 * test starts with an activation built as a program, and some nest routine or interpret
 * activations in inner blocks, where names reach outward without the test handing one activation
 * to another. The blocks matter: the inner activation is destroyed before the outer one is read.
 * The later tests capture the error stream and compare whole trace lines, so there the order of
 * the steps is part of what is expected.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "activation_test_support.h"
#include "engine/instruction_table.h"
#include "source/clause.h"

namespace {

using VariablePoolTest = ActivationFixture;

// Passes the name on exactly as written, so folding to upper case and substituting tails are left
// to AssignVariable and come under test with it.
void Assign(ActivationContext& a, const char* name, const char* value) {
    a.AssignVariable(Value(name), Value(value));
}

TEST_F(VariablePoolTest, CompoundTailsAreSubstitutedExceptDigitLeadingSegments) {
    TestActivation program("PROG", true);
    Assign(program, "i", "7");
    Assign(program, "K", "x y");
    Assign(program, "E", "9");
    EXPECT_EQ(program.DeriveCompoundName(Value("a.i.j")), "A.7.J");
    EXPECT_EQ(program.DeriveCompoundName(Value("a.3")), "A.3");
    EXPECT_EQ(program.DeriveCompoundName(Value("a.1e")), "A.1E");  // a constant, not E substituted
    EXPECT_EQ(program.DeriveCompoundName(Value("a.k")), "A.x y");  // the value keeps its case
    EXPECT_EQ(program.DeriveCompoundName(Value("a..i")), "A..7");  // an empty segment stays empty
    // Both results are held before either is compared, so a buffer shared between calls would show
    // up as the first one reading "C.x y".
    Value first = program.DeriveCompoundName(Value("b.i"));
    Value second = program.DeriveCompoundName(Value("c.k"));
    EXPECT_EQ(first, "B.7");  // each derived name is a value of its own
    EXPECT_EQ(second, "C.x y");
}

TEST_F(VariablePoolTest, StemDefaultStandsForUnsetCompoundsUntilDropped) {
    TestActivation program("PROG", true);
    Assign(program, "A.", "0");
    Assign(program, "A.1", "5");
    EXPECT_EQ(Fetch(program, "A.2"), "0");
    EXPECT_EQ(Fetch(program, "a.1"), "5");
    EXPECT_TRUE(program.HasVariableValue(Value("A.2")));
    Value stemDefault;
    EXPECT_TRUE(program.StemDefaultOf(Value("A.99"), stemDefault));
    EXPECT_EQ(stemDefault, "0");

    // The trap is armed so that the next fetch, which asks for raising, also proves that a dropped
    // compound under a stem with a default yields its name without an exception.
    program.SetTrapState(kConditionNovalue, kTrapOn);
    program.GetTrap(kConditionNovalue)->TurnOn(Value(""), kTrapSignalOn);
    program.DropVariable(Value("A.1"));
    EXPECT_EQ(Fetch(program, "A.1", true), "A.1");  // the dropped marker hides the default
    EXPECT_FALSE(program.HasVariableValue(Value("A.1")));
    // Dropping one compound leaves the default of its stem in place.
    EXPECT_EQ(Fetch(program, "A."), "0");
}

TEST_F(VariablePoolTest, AssigningTheStemDropsEveryCompoundOfItOnly) {
    TestActivation program("PROG", true);
    Assign(program, "A.1", "5");
    // AB.1 begins with the same letter as the stem A., so it would be lost if compounds were
    // matched without regard to the dot.
    Assign(program, "AB.1", "6");
    // The 5 held by A.1 goes away here, so the later read of A.1 finds the new default 1.
    Assign(program, "A.", "1");
    EXPECT_EQ(Fetch(program, "A.1"), "1");
    EXPECT_EQ(Fetch(program, "AB.1"), "6");
    EXPECT_EQ(*program.stemDefaultPool.Find("A"), "1");  // the key has no dot
    // Dropping the stem removes its default too, so A.1 falls back to its own name instead of 1.
    program.DropVariable(Value("A."));
    EXPECT_EQ(Fetch(program, "A.1"), "A.1");
    EXPECT_EQ(Fetch(program, "a."), "A.");
    EXPECT_FALSE(program.HasVariableValue(Value("A.")));
}

TEST_F(VariablePoolTest, UnsetVariablesYieldTheirNameAndRaiseNovalueOnlyWhenTrapped) {
    TestActivation program("PROG", true);
    EXPECT_EQ(Fetch(program, "x", true), "X");
    EXPECT_EQ(Fetch(program, "x.y", true), "X.Y");
    program.GetTrap(kConditionNovalue)->TurnOn(Value(""), kTrapSignalOn);
    program.SetTrapState(kConditionNovalue, kTrapOn);
    EXPECT_EQ(Fetch(program, "x", false), "X");  // a fetch without the flag never raises
    // One name each for a simple variable, a stem and a compound. The message quotes the name as
    // the caller wrote it, in lower case, while the untrapped fetches above yield it in upper
    // case.
    for (const char* name : {"x", "x.", "x.1"}) {
        try {
            Fetch(program, name, true);
            ADD_FAILURE() << name;
        } catch (const ExecutorException& e) {
            EXPECT_EQ(e.category, kConditionNovalue);
            EXPECT_EQ(e.errorNumber, 46);
            EXPECT_EQ(e.text, std::string("Variable ") + name + " does not have an assigned value");
        }
    }
}

TEST_F(VariablePoolTest, DroppedSimpleVariableIsUnsetAgain) {
    TestActivation program("PROG", true);
    Assign(program, "X", "1");
    EXPECT_TRUE(program.HasVariableValue(Value("x")));
    program.DropVariable(Value("x"));
    EXPECT_FALSE(program.HasVariableValue(Value("X")));
    EXPECT_EQ(Fetch(program, "X"), "X");
    program.DropVariable(Value("never"));  // nothing to do
}

TEST_F(VariablePoolTest, PlaceholderNameStoresNothing) {
    TestActivation program("PROG", true);
    // The nil name is accepted without an error and the value is discarded.
    program.AssignVariable(NilValue, Value("lost"));
    EXPECT_TRUE(program.simplePool.empty());
}

TEST_F(VariablePoolTest, ExposedStemTakesTailsFromTheRoutine) {
    TestActivation program("PROG", true);
    Assign(program, "K", "1");
    {
        TestActivation routine("SUB");
        routine.AddExposedName(Value("a."));
        // K is not exposed, so this sets the routine's own K and A.K derives to A.2. Using the
        // program's K of 1 would have stored into A.1, which the last check rules out.
        Assign(routine, "K", "2");
        Assign(routine, "A.K", "routine");
        EXPECT_EQ(Fetch(routine, "a.2"), "routine");
    }
    EXPECT_EQ(Fetch(program, "A.2"), "routine");
    EXPECT_EQ(Fetch(program, "A.1"), "A.1");
}

TEST_F(VariablePoolTest, ExposedCompoundIsDerivedWhenExposed) {
    TestActivation program("PROG", true);
    Assign(program, "K", "2");
    {
        TestActivation routine("SUB");
        routine.AddExposedName(Value("K"));
        // The tail is resolved at this moment, while K is 2, so the name kept in the list is A.2
        // and not A.K.
        routine.AddExposedName(Value("A.K"));
        ASSERT_EQ(routine.exposedNames.size(), 2u);
        EXPECT_EQ(routine.exposedNames[1], "A.2");
        Assign(routine, "A.K", "two");
        Assign(routine, "A.3", "three");
        // K is exposed, so the program sees the 3 as well. A.K now derives to A.3, which was never
        // exposed, and therefore reads the routine's local "three"; the exposure stays with A.2.
        Assign(routine, "k", "3");
        EXPECT_EQ(Fetch(routine, "A.K"), "three");
    }
    EXPECT_EQ(Fetch(program, "A.2"), "two");
    EXPECT_EQ(Fetch(program, "A.3"), "A.3");
    EXPECT_EQ(Fetch(program, "K"), "3");
}

// The innermost K turns A.K into A.3, and that finished name has to travel outward. Deriving it
// again at each level would give A.2 in the middle activation and A.1 in the program.
TEST_F(VariablePoolTest, ExposureChainPassesTheDerivedNameUp) {
    TestActivation program("PROG", true);
    Assign(program, "K", "1");
    {
        TestActivation outer("OUTER");
        outer.AddExposedName(Value("A."));
        Assign(outer, "K", "2");
        {
            TestActivation inner("INNER");
            inner.AddExposedName(Value("a."));
            Assign(inner, "K", "3");
            Assign(inner, "A.K", "inner");
            Value derived;
            EXPECT_TRUE(inner.IsExposed(Value("A.K"), derived, true));
            EXPECT_EQ(derived, "A.3");
        }
    }
    EXPECT_EQ(Fetch(program, "A.3"), "inner");
    EXPECT_EQ(Fetch(program, "A.1"), "A.1");
}

TEST_F(VariablePoolTest, ExposedSimpleNamesMatchWithoutRegardToCase) {
    TestActivation program("PROG", true);
    {
        TestActivation routine("SUB");
        routine.AddExposedName(Value("count"));
        Assign(routine, "Count", "4");
        Assign(routine, "other", "5");
        Value unused;
        EXPECT_TRUE(routine.IsExposed(Value("cOUNT"), unused, true));
        EXPECT_FALSE(routine.IsExposed(Value("other"), unused, true));
    }
    EXPECT_EQ(Fetch(program, "COUNT"), "4");
    EXPECT_EQ(Fetch(program, "OTHER"), "OTHER");
}

TEST_F(VariablePoolTest, InsideInterpretEveryVariableIsTheInterpretingRoutines) {
    TestActivation program("PROG", true);
    Assign(program, "I", "1");
    {
        TestActivation routine("SUB");
        Assign(routine, "I", "5");
        {
            TestActivation interpret{InterpretTag{}};
            // The 5 comes from the routine, the nearest enclosing activation, and not the 1 held
            // by the program.
            EXPECT_EQ(Fetch(interpret, "I"), "5");
            Assign(interpret, "x.i", "set");
            interpret.DropVariable(Value("I"));
            EXPECT_TRUE(interpret.simplePool.empty());
            EXPECT_TRUE(interpret.compoundPool.empty());
        }
        EXPECT_EQ(Fetch(routine, "X.5"), "set");
        EXPECT_FALSE(routine.HasVariableValue(Value("I")));
    }
    EXPECT_EQ(Fetch(program, "I"), "1");
}

TEST_F(VariablePoolTest, NameBeginningWithADotIsError31Everywhere) {
    TestActivation program("PROG", true);
    struct Operation {
        const char* what;
        std::function<void()> run;
        const char* text;
    };
    const Value bad(".x");
    Value out;
    std::vector<Value> tails;
    // The expected text differs by operation: assigning, exposing and collecting tails name the
    // symbol, while fetching, dropping and asking for a value leave the text empty. The category
    // and number are the same for all six.
    const Operation operations[] = {
        {"assign", [&] { program.AssignVariable(bad, Value("1")); }, "Symbol: .x"},
        {"fetch", [&] { program.FetchVariable(out, bad); }, ""},
        {"drop", [&] { program.DropVariable(bad); }, ""},
        {"has", [&] { program.HasVariableValue(bad); }, ""},
        {"expose", [&] { program.AddExposedName(bad); }, "Symbol: .x"},
        {"tails", [&] { program.CollectStemTails(bad, tails); }, "Symbol: .x"},
    };
    for (const Operation& op : operations) {
        try {
            op.run();
            ADD_FAILURE() << op.what;
        } catch (const ExecutorException& e) {
            EXPECT_EQ(e.category, 7) << op.what;
            EXPECT_EQ(e.errorNumber, 31) << op.what;
            EXPECT_EQ(e.text, op.text) << op.what;
        }
    }
}

TEST_F(VariablePoolTest, StemTailsListOnlyThatStemDroppedOnesIncluded) {
    TestActivation program("PROG", true);
    Assign(program, "A.x", "1");
    Assign(program, "A.y.z", "2");
    Assign(program, "BB.q", "3");
    // A.w was never assigned, yet dropping it leaves an entry, which is why W is expected among
    // the tails.
    program.DropVariable(Value("A.w"));
    std::vector<Value> tails;
    // The stem may be given without its dot and in lower case.
    program.CollectStemTails(Value("a"), tails);
    std::vector<std::string> texts;
    for (const Value& t : tails) texts.push_back(t.str());
    // Sorting keeps the check independent of the order in which the tails are collected.
    std::sort(texts.begin(), texts.end());
    EXPECT_EQ(texts, (std::vector<std::string>{"W", "X", "Y.Z"}));
    try {
        // A name with a tail is refused with error 20, since only a simple name or a stem can be
        // listed.
        program.CollectStemTails(Value("A.x"), tails);
        ADD_FAILURE();
    } catch (const ExecutorException& e) {
        EXPECT_EQ(e.errorNumber, 20);
        EXPECT_EQ(e.text,
                  "A simple variable or a stem variable name was expected. The variable name is: A.x");
    }
}

// Trace lines on the error stream.
class VariableTraceTest : public ActivationFixture {
  protected:
    void SetUp() override {
        ActivationFixture::SetUp();
        clause.line = 7;
        clause.kind = kKindAssignment;
    }
    // Returns only what run writes to the error stream. run has to return normally, because the
    // capture ends only afterwards, and calls must not be nested since gtest allows one such
    // capture at a time.
    std::string Traced(const std::function<void()>& run) {
        ::testing::internal::CaptureStderr();
        run();
        return ::testing::internal::GetCapturedStderr();
    }
    // Activations point at this clause through currentClause, so it belongs to the fixture and
    // outlives those local to a test body.
    Clause clause;
};

// The steps build on each other: X set to 5 at the start is still needed when A.X is derived, and
// the default of A. must be set before A.2 can show it. Assigned values are traced bare, fetched
// ones in quotes.
TEST_F(VariableTraceTest, TraceIntermediatesShowsAssignmentsFetchesAndDrops) {
    TestActivation program("PROG", true);
    program.currentClause = &clause;
    program.SetTraceOption(Value("I"));
    EXPECT_EQ(Traced([&] { Assign(program, "x", "5"); }), "   7 >A> 5 [X]\n");
    EXPECT_EQ(Traced([&] { Fetch(program, "X"); }), "   7 >V> \"5\" [X]\n");
    EXPECT_EQ(Traced([&] { Fetch(program, "Y"); }), "   7 >L> Y\n");
    EXPECT_EQ(Traced([&] { Fetch(program, "A.1"); }), "   7 >C> A.1\n");
    EXPECT_EQ(Traced([&] { Assign(program, "A.", "0"); }), "   7 >A> 0 [A.]\n");
    EXPECT_EQ(Traced([&] { Fetch(program, "A.2"); }), "   7 >V> \"0\" [stem of: A.2]\n");
    // A single fetch gives three lines in order: the value of X used as the tail, the derived name
    // A.5, then the stem default that answers for it.
    EXPECT_EQ(Traced([&] { Fetch(program, "A.X"); }),
              "   7 >V> \"5\" [X]\n   7 >C> A.5\n   7 >V> \"0\" [stem of: A.5]\n");
    EXPECT_EQ(Traced([&] { Assign(program, "A.1", "z"); }), "   7 >A> z [A.1]\n");
    EXPECT_EQ(Traced([&] { program.DropVariable(Value("A.1")); }), "   7 +++ Dropped: A.1\n");
    EXPECT_EQ(Traced([&] { program.DropVariable(Value("x")); }), "   7 +++ Dropped: X\n");
    // A dropped stem is traced without its dot, unlike its assignment, which shows [A.].
    EXPECT_EQ(Traced([&] { program.DropVariable(Value("A.")); }), "   7 +++ Dropped: A\n");
    // The nil name stores nothing but is still traced, shown as a lone dot.
    EXPECT_EQ(Traced([&] { program.AssignVariable(NilValue, Value("p")); }), "   7 >A> p [.]\n");
    program.SetTraceSuppressCount(1);
    EXPECT_EQ(Traced([&] { Assign(program, "x", "5"); }), "");
}

// Under R an ordinary assignment or fetch is silent, and the same assignment made by a parse
// clause is shown. SIGL is shown even outside a parse clause under the four letters, but not under
// N.
TEST_F(VariableTraceTest, TraceResultsShowsOnlyParsedAssignmentsAndSiglUnderAIRL) {
    TestActivation program("PROG", true);
    program.currentClause = &clause;
    program.SetTraceOption(Value("R"));
    EXPECT_EQ(Traced([&] { Assign(program, "x", "5"); }), "");
    EXPECT_EQ(Traced([&] { Fetch(program, "X"); }), "");
    clause.kind = kKindParse;
    EXPECT_EQ(Traced([&] { Assign(program, "x", "6"); }), "   7 >A> 6 [X]\n");
    // Back to a plain assignment, so that under R the SIGL line is due to the variable's name and
    // not to the parse clause.
    clause.kind = kKindAssignment;
    for (const char* letter : {"A", "I", "R", "L"}) {
        program.SetTraceOption(Value(letter));
        EXPECT_EQ(Traced([&] { Assign(program, "SIGL", "12"); }), "   7 >A> 12 [SIGL]\n") << letter;
    }
    program.SetTraceOption(Value("N"));
    EXPECT_EQ(Traced([&] { Assign(program, "SIGL", "12"); }), "");
}

}  // namespace
