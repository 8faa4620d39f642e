// The built-ins that report on the running program and act on it: ADDRESS, ARG, CONDITION,
// LINESIZE, SCRSIZE, NAP, QUALIFY, QUEUED, SOURCELINE, SYMBOL, USERID, TRACE, RAISEOBJECTION.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "activation_test_support.h"
#include "builtin_case_helper.h"
#include "builtins/program_info.h"
#include "classes/instance.h"
#include "engine/session.h"
#include "engine/startup.h"
#include "platform/clock.h"
#include "platform/paths.h"
#include "platform/system_info.h"
#include "scratch_folder.h"
#include "source/source_file.h"

namespace {

// Activations receive the address of this vector, so it is a function-local static: it is built on
// the first call and lives until the program ends, longer than the activations created inside the
// tests. They share the one object, and it must stay empty, since a clause added for one test
// would show up in the next.
ClauseVector& NoClauses() {
    static ClauseVector none;
    return none;
}

// A program activation whose raise operation records the condition and returns, as a CALL ON
// trap would; with `rethrow` it throws instead, as an untrapped condition does.
class RecordingProgram : public ProcedureActivation {
  public:
    // The argument list is handed on as a pointer, and null stands for a program called without
    // arguments. Tests that pass a list declare it before the activation, so the list is destroyed
    // after it.
    explicit RecordingProgram(ValueList* argumentList = nullptr)
        : ProcedureActivation(ExternalProgramTag{}, Value("TEST"), &NoClauses(), argumentList, false) {}
    // The record is made before the throw, so a test with `rethrow` set still finds its entry in
    // `raised`. The message is stored as a std::string of its own, which keeps it readable after
    // the built-in that passed it has returned.
    void RaiseCondition(int condition, int errorNumber, const Value& text, const Token*) override {
        raised.push_back({condition, errorNumber, text.str()});
        if (rethrow) throw ExecutorException(condition, errorNumber, text);
    }

    struct Raised {
        int condition;
        int errorNumber;
        std::string text;
    };
    std::vector<Raised> raised;
    bool rethrow = false;
};

// Converts the texts into a ValueList, runs the body on it and flattens the answer to text. An
// exception from the body passes straight through, which the tests with their own try blocks
// depend on. Flattening keeps just the text, so a test that needs more of the result, such as its
// instance id, has to call the body directly.
std::string Call(BuiltinBody body, const std::vector<std::string>& args) {
    ValueList list = MakeArguments(args);
    Value result;
    body(result, list);
    return result.str();
}

// Base of the other fixtures here; those that override SetUp or TearDown must call this class's
// version too, or the activation set-up underneath is skipped.
class InfoTest : public ActivationFixture {};

TEST_F(InfoTest, AddressNamesTheSessionEnvironment) {
    EXPECT_EQ(Call(BuiltinAddress, {}), "system");
    // The environment name belongs to the session, not to an activation, so the change would
    // outlive the test if it were not undone. The checks in between are EXPECTs, which let the
    // test run on after a mismatch and reach the line that puts the value back.
    const Value saved = Session->addressEnvironment;
    Session->addressEnvironment = "CMD";
    EXPECT_EQ(Call(BuiltinAddress, {}), "CMD");
    Session->addressEnvironment = saved;
    ExpectErrors({{"ADDRESS takes nothing",
                   BuiltinAddress,
                   {"x"},
                   40,
                   "Too many arguments for function ADDRESS. 0 arguments are expected."}});
}

TEST_F(InfoTest, ArgReadsTheRoutineArgumentsWithGaps) {
    // NilValue in the middle marks an argument the caller left out. It still takes up a position:
    // the count is 3, argument 2 reads as an empty string, and the third keeps its number.
    ValueList arguments{Value("a"), NilValue, Value("c")};
    RecordingProgram routine(&arguments);
    // An option counts by its first letter in either case, so "e" and "Omitted" both work. An
    // empty option behaves as O: argument 1 was given, hence "0". A position past the end, such as
    // 4 of 3, is treated as omitted and is not an error.
    ExpectResults({
        {"count", BuiltinArg, {}, "3"},
        {"first", BuiltinArg, {"1"}, "a"},
        {"omitted", BuiltinArg, {"2"}, ""},
        {"omitted exists", BuiltinArg, {"2", "E"}, "0"},
        {"omitted is omitted", BuiltinArg, {"2", "O"}, "1"},
        {"given exists, lower case", BuiltinArg, {"3", "e"}, "1"},
        {"given is not omitted", BuiltinArg, {"3", "Omitted"}, "0"},
        {"beyond the list is omitted", BuiltinArg, {"4", "O"}, "1"},
        {"beyond the list", BuiltinArg, {"4"}, ""},
        {"empty option asks omitted", BuiltinArg, {"1", ""}, "0"},
    });
    // kOmitted leaves a gap in the first position, which differs from passing an empty string
    // there: an option with no argument number gets the "missing" message, while a number that is
    // present but not positive gets "invalid".
    ExpectErrors({
        {"unknown option",
         BuiltinArg,
         {"1", "X"},
         40,
         "ARG argument 2 is invalid. Invalid option setting.\nArgument value: X\n"},
        {"option without n", BuiltinArg, {kOmitted, "E"}, 40, "Argument #1 is missing for function ARG. "},
        {"zero",
         BuiltinArg,
         {"0"},
         40,
         "ARG argument 1 is invalid. A positive whole number is required.\nArgument value: 0\n"},
    });
}

// An argument may be an object and not just text, so ARG has to hand back the value with its
// instance id intact. The body is called directly because the result must be examined as a Value.
TEST_F(InfoTest, ArgKeepsAnInstanceArgument) {
    ValueList arguments{Value(CreateInstance(nullptr))};
    RecordingProgram routine(&arguments);
    ValueList args{Value("1")};
    Value result;
    BuiltinArg(result, args);
    EXPECT_EQ(result.instanceId, arguments[0].instanceId);
    // Without this check the comparison above would also pass if both ids were 0, that is, if no
    // instance had been carried at all.
    EXPECT_NE(result.instanceId, 0u);
}

// With the default null argument list ARG must answer as for an empty one: a count of 0, and "0"
// when asked whether argument 1 exists.
TEST_F(InfoTest, ArgOfAProgramWithoutArguments) {
    RecordingProgram program;
    EXPECT_EQ(Call(BuiltinArg, {}), "0");
    EXPECT_EQ(Call(BuiltinArg, {"1", "E"}), "0");
}

class ConditionTest : public InfoTest {
  protected:
    // The current condition is kept in the session and outlives the program activation a test
    // created, so it is cleared here, before the base fixture does its own tear-down.
    void TearDown() override {
        Session->ClearCurrentCondition();
        InfoTest::TearDown();
    }
};

TEST_F(ConditionTest, AnswersNothingBeforeAnyTrappedCondition) {
    RecordingProgram program;
    // Cleared explicitly as well, so the test starts from a known state whatever ran before it.
    Session->ClearCurrentCondition();
    for (const char* option : {"C", "D", "I", "S"}) EXPECT_EQ(Call(BuiltinCondition, {option}), "") << option;
    EXPECT_EQ(Call(BuiltinCondition, {}), "");
}

TEST_F(ConditionTest, DescribesTheTrappedCondition) {
    RecordingProgram program;
    program.GetTrap(kConditionNovalue)->TurnOn(Value("NOVALUE"), kTrapCallOn);
    program.SetTrapState(kConditionNovalue, kTrapDelayed);  // as while its CALL ON handler runs
    Session->SetCurrentCondition(kConditionNovalue, Value("X"), Value(), Value("CALL"), Value("X"));
    ExpectResults({
        {"C", BuiltinCondition, {"C"}, "NOVALUE"},
        {"condition word", BuiltinCondition, {"condition"}, "NOVALUE"},
        {"D without extra text", BuiltinCondition, {"D"}, "X"},
        {"I", BuiltinCondition, {"I"}, "CALL"},
        {"no option", BuiltinCondition, {}, "CALL"},
        {"empty option", BuiltinCondition, {""}, "CALL"},
        {"S", BuiltinCondition, {"S"}, "DELAYED"},
    });
    Session->SetCurrentCondition(kConditionSyntax, Value("Bad arithmetic conversion"), Value("Value: [x]"),
                                 Value("SIGNAL"), Value());
    ExpectResults({
        {"C", BuiltinCondition, {"c"}, "SYNTAX"},
        {"D with extra text", BuiltinCondition, {"D"}, "Bad arithmetic conversion\n  Value: [x]"},
        {"I", BuiltinCondition, {"I"}, "SIGNAL"},
        {"S of a trap never set", BuiltinCondition, {"S"}, "OFF"},
    });
    // The word C reports for this condition is OBJECTION, shorter than the constant's name
    // suggests.
    Session->SetCurrentCondition(kConditionProgramObjection, Value("Bad"), Value(), Value("CALL"), Value());
    EXPECT_EQ(Call(BuiltinCondition, {"C"}), "OBJECTION");
}

// The same session condition is asked about from two activations. Only the trap state differs
// between them, so a changed answer shows that S follows the activation now running.
TEST_F(ConditionTest, StateIsReadFromTheCurrentActivation) {
    RecordingProgram program;
    program.GetTrap(kConditionError)->TurnOn(Value("ERROR"), kTrapSignalOn);
    program.SetTrapState(kConditionError, kTrapOn);
    Session->SetCurrentCondition(kConditionError, Value("1"), Value(), Value("SIGNAL"), Value());
    EXPECT_EQ(Call(BuiltinCondition, {"S"}), "ON");
    {
        // While this object exists it is the current activation, with trap states of its own. The
        // end of the block destroys it and makes `program` current again, which is why the last S
        // answers ON once more.
        TestActivation routine;
        routine.SetTrapState(kConditionError, kTrapIgnored);
        EXPECT_EQ(Call(BuiltinCondition, {"S"}), "IGNORED");
    }
    EXPECT_EQ(Call(BuiltinCondition, {"S"}), "ON");
    ExpectErrors({{"unknown option",
                   BuiltinCondition,
                   {"X"},
                   40,
                   "CONDITION argument 1 is invalid. Invalid option setting.\nArgument value: X\n"}});
}

TEST_F(InfoTest, TerminalSizeComesFromTheErrorStream) {
    // The size depends on where the tests run, so it is measured here and the answers are compared
    // with it, not with fixed numbers. SCRSIZE gives rows first and then columns, with one blank
    // between; LINESIZE gives the columns alone.
    const platform::TerminalSize size = platform::ErrorStreamTerminalSize();
    EXPECT_GT(size.rows, 0);
    EXPECT_GT(size.columns, 0);
    EXPECT_EQ(Call(BuiltinLineSize, {}), std::to_string(size.columns));
    EXPECT_EQ(Call(BuiltinScrSize, {}), std::to_string(size.rows) + " " + std::to_string(size.columns));
    ExpectErrors({
        {"LINESIZE",
         BuiltinLineSize,
         {"1"},
         40,
         "Too many arguments for function LINESIZE. 0 arguments are expected."},
        {"SCRSIZE",
         BuiltinScrSize,
         {"1"},
         40,
         "Too many arguments for function SCRSIZE. 0 arguments are expected."},
    });
}

// A clock that records the pauses asked of it and may set the halt flag during one.
class PauseClock : public platform::Clock {
  public:
    platform::ClockInstant Now() override { return {}; }
    platform::LocalTime ToLocalTime(int64_t s) override { return platform::UtcBreakdown(s); }
    uint32_t Ticks() override { return ticks; }
    // The order matters. The pause is recorded first, so the size of `pauses` is the number of the
    // current one. The halt flag is set next, so that if `interrupt` points at it this same pause
    // is cut short. A pause cut short returns false and leaves `ticks` as it was; a full one
    // advances `ticks` by its length.
    bool Sleep(uint32_t ms, const volatile std::sig_atomic_t* interrupt) override {
        pauses.push_back(ms);
        if (static_cast<int>(pauses.size()) == haltDuringPause) HaltRequested = 1;
        if (interrupt && *interrupt) return false;  // cut short at once
        ticks += ms;
        return true;
    }

    std::vector<uint32_t> pauses;
    // Starts well above zero so that the NAP answer can be told apart from the plain sum of the
    // pauses.
    uint32_t ticks = 1000000;
    // Counts from 1. The comparison takes place after the pause is recorded, when the size is at
    // least 1, so the default 0 never matches and no halt is requested.
    int haltDuringPause = 0;
};

class NapTest : public InfoTest {
  protected:
    // The halt flag is global, so it is cleared before each test; a flag left set would cut the
    // first pause short.
    void SetUp() override {
        InfoTest::SetUp();
        platform::SetClock(&clock);
        HaltRequested = 0;
    }
    // The platform holds a pointer to `clock`, a member of the fixture, so it must be taken back
    // before the fixture is destroyed. The flag is cleared too, for tests outside this fixture.
    void TearDown() override {
        platform::SetClock(nullptr);
        HaltRequested = 0;
        InfoTest::TearDown();
    }
    PauseClock clock;
};

// The answer is the tick count after the nap: 1000000 + 2500 = 1002500. Pausing in slices of at
// most 1000 ms gives NAP a chance to notice a halt between them; the last slice is the remaining
// 500.
TEST_F(NapTest, SleepsInOneSecondSlices) {
    RecordingProgram program;
    EXPECT_EQ(Call(BuiltinNap, {"2500"}), "1002500");
    EXPECT_EQ(clock.pauses, (std::vector<uint32_t>{1000, 1000, 500}));
    EXPECT_TRUE(program.raised.empty());
}

TEST_F(NapTest, ReadsOnlyTheLeadingInteger) {
    RecordingProgram program;
    // Conversion stops at the first character that cannot belong to an integer: "1E3" is 1 and not
    // 1000, "2.9" is 2, and "0.5" is 0. A length of zero asks the clock for no pause at all.
    // Leading blanks are skipped.
    const struct {
        const char* argument;
        std::vector<uint32_t> pauses;
    } cases[] = {{"0", {}}, {"2.9", {2}}, {"1E3", {1}}, {" 3", {3}}, {"0.5", {}}};
    for (const auto& c : cases) {
        // One clock serves all the cases, so the list has to be emptied before each of them.
        clock.pauses.clear();
        Call(BuiltinNap, {c.argument});
        EXPECT_EQ(clock.pauses, c.pauses) << c.argument;
    }
}

TEST_F(NapTest, HaltDuringAPauseRaisesHaltAfterThatSlice) {
    RecordingProgram program;
    // 10000 ms makes ten slices, and the halt arrives in the second. It matches a single pause, so
    // exactly one HALT is raised. The slice that was cut short is not repeated: two pauses before
    // the raise and eight after it make the ten counted at the end.
    clock.haltDuringPause = 2;
    Call(BuiltinNap, {"10000"});
    // An ASSERT, because the lines below index the first entry and would read past an empty
    // vector.
    ASSERT_EQ(program.raised.size(), 1u);
    EXPECT_EQ(program.raised[0].condition, kConditionHalt);
    EXPECT_EQ(program.raised[0].errorNumber, 4);
    EXPECT_EQ(program.raised[0].text, "Program halted.");
    EXPECT_EQ(HaltRequested, 0);  // the flag was taken
    // The handler returned in place, so the nap went on with its remaining slices.
    EXPECT_EQ(clock.pauses.size(), 10u);
}

// Here the raise throws, so the exception leaves NAP after its first slice and the other nine are
// never asked for. Reaching the line after the call means that no exception came, which is itself
// a failure.
TEST_F(NapTest, UntrappedHaltEndsTheNap) {
    RecordingProgram program;
    program.rethrow = true;
    clock.haltDuringPause = 1;
    try {
        Call(BuiltinNap, {"10000"});
        ADD_FAILURE() << "no HALT";
    } catch (const ExecutorException& e) {
        EXPECT_EQ(e.category, kConditionHalt);
    }
    EXPECT_EQ(clock.pauses.size(), 1u);
}

TEST_F(NapTest, RejectsANegativeOrMissingArgument) {
    RecordingProgram program;
    ExpectErrors({
        {"negative",
         BuiltinNap,
         {"-1"},
         40,
         "NAP argument 1 is invalid. Non-negative numeric argument required.\nArgument value: -1\n"},
        {"missing", BuiltinNap, {}, 40, "Required argument #1 is missing for function NAP. "},
    });
}

// Runs on the clock in force outside the NAP fixture, which has no part in this test. With the
// flag already set, a sleep of a minute must return false early; with no flag to watch, the short
// one runs its full length and returns true.
TEST(SystemClock, SleepEndsEarlyWhenTheFlagIsSet) {
    volatile std::sig_atomic_t flag = 1;
    EXPECT_FALSE(platform::CurrentClock().Sleep(60000, &flag));
    EXPECT_TRUE(platform::CurrentClock().Sleep(1, nullptr));
}

TEST_F(InfoTest, QualifyGivesTheFullPathInItsOwnCase) {
    RecordingProgram program;
    ScratchFolder scratch;
    const std::string file = scratch.Write("MixedCase.TXT", "x");
    // The folder has to exist, since the paths below pass through it before "..", or end in it.
    scratch.MakeFolder("Sub");
    // The dot parts and the doubled slash are resolved away and the letter case is kept. An empty,
    // omitted or missing argument gives an empty answer and raises nothing, whereas "." means the
    // current folder.
    EXPECT_EQ(Call(BuiltinQualify, {scratch.path() + "/Sub/../MixedCase.TXT"}), file);
    EXPECT_EQ(Call(BuiltinQualify, {scratch.path() + "//Sub/."}), scratch.path() + "/Sub");
    EXPECT_EQ(Call(BuiltinQualify, {"."}), platform::CurrentFolder());
    EXPECT_EQ(Call(BuiltinQualify, {""}), "");
    EXPECT_EQ(Call(BuiltinQualify, {kOmitted}), "");
    EXPECT_EQ(Call(BuiltinQualify, {}), "");
    EXPECT_TRUE(program.raised.empty());
}

TEST_F(InfoTest, QualifyHasNoPathLengthLimit) {
    RecordingProgram program;
    ScratchFolder scratch;
    std::string relative;
    // Builds six nested folders with names of 60 letters each, creating every level before the
    // next one needs it. With five slashes the relative part alone is 6 * 60 + 5 = 365 characters,
    // so the limit checked below is passed however short the scratch path is.
    for (int i = 0; i < 6; ++i) {
        relative += (i ? "/" : "") + std::string(60, static_cast<char>('a' + i));
        scratch.MakeFolder(relative);
    }
    const std::string deep = scratch.path() + "/" + relative;
    ASSERT_GT(deep.size(), 360u);
    EXPECT_EQ(Call(BuiltinQualify, {deep + "/./"}), deep);
    EXPECT_TRUE(program.raised.empty());
}

TEST_F(InfoTest, QualifyOfAMissingNameRaisesError47) {
    RecordingProgram program;
    ScratchFolder scratch;
    const std::string missing = scratch.path() + "/nosuch.file";
    // QUALIFY raises the condition first and answers afterwards, so with a raise that returns the
    // caller still gets the full path of the missing file.
    EXPECT_EQ(Call(BuiltinQualify, {missing}), missing);  // the trap returned: go on
    ASSERT_EQ(program.raised.size(), 1u);
    EXPECT_EQ(program.raised[0].condition, kConditionSyntax);
    EXPECT_EQ(program.raised[0].errorNumber, 47);
    EXPECT_EQ(program.raised[0].text, "Stream name '" + missing + "' does not exist");
}

TEST_F(InfoTest, QueuedCountsTheQueueLines) {
    // The queue belongs to the session, so lines left by others would be counted; it is emptied
    // before the count starts and again afterwards. QueueLine and PushLine each add one line, and
    // QUEUED makes no difference between them.
    Session->ClearQueue();
    EXPECT_EQ(Call(BuiltinQueued, {}), "0");
    Session->QueueLine(Value("one"));
    Session->PushLine(Value("two"));
    EXPECT_EQ(Call(BuiltinQueued, {}), "2");
    Session->ClearQueue();
    ExpectErrors({{"QUEUED takes nothing",
                   BuiltinQueued,
                   {"1"},
                   40,
                   "Too many arguments for function QUEUED. 0 arguments are expected."}});
}

TEST_F(InfoTest, SourceLineReadsTheRunningSource) {
    SourceFile source;
    source.name = "prog.rex";
    for (int i = 1; i <= 10; ++i) source.lines.push_back(Value("line " + std::to_string(i)));
    RecordingProgram program;
    EXPECT_EQ(Call(BuiltinSourceLine, {}), "0");  // no source yet
    // The activation refers to the source by pointer, so `source` is declared before `program` and
    // is destroyed after it. Line numbers count from 1: 10 is the last valid one, 11 fails with
    // error 26, and 0 fails earlier as a bad argument with error 40.
    program.source = &source;
    EXPECT_EQ(Call(BuiltinSourceLine, {}), "10");
    EXPECT_EQ(Call(BuiltinSourceLine, {"3"}), "line 3");
    EXPECT_EQ(Call(BuiltinSourceLine, {"10"}), "line 10");
    ExpectErrors({
        {"past the end",
         BuiltinSourceLine,
         {"11"},
         26,
         "The SOURCELINE value exceeds the number of lines which is 10. The line number is: 11"},
        {"zero",
         BuiltinSourceLine,
         {"0"},
         40,
         "SOURCELINE argument 1 is invalid. A positive whole number is required.\nArgument value: 0\n"},
    });
    // Once the source is marked chilled, the line text is withheld although `lines` still holds
    // it. The answer is a notice made of the source name and the requested number, not an error.
    source.chilled = true;
    EXPECT_EQ(Call(BuiltinSourceLine, {"3"}), "prog.rex #3 .. source is unavailable");
}

TEST_F(InfoTest, SymbolTellsVariablesLiteralsAndBadNames) {
    RecordingProgram program;
    ExpectResults({{"unset", BuiltinSymbol, {"a"}, "LIT"}});
    // Variables are stored under upper-case names, and SYMBOL folds its argument and strips outer
    // blanks before the lookup, so "a" and " a " both find A.
    program.AssignVariable(Value("A"), Value("1"));
    program.AssignVariable(Value("B.1"), Value("x"));
    // BAD means the text cannot be a symbol; LIT means it can, but has no value assigned. Numbers
    // are valid symbols and so are LIT, while "3abc" starts like a number without being one.
    // Assigning B.1 gives the stem B. no value, so "b." and "b.2" remain LIT.
    ExpectResults({
        {"set", BuiltinSymbol, {"a"}, "VAR"},
        {"set, with blanks", BuiltinSymbol, {" a "}, "VAR"},
        {"compound set", BuiltinSymbol, {"b.1"}, "VAR"},
        {"compound unset", BuiltinSymbol, {"b.2"}, "LIT"},
        {"stem without default", BuiltinSymbol, {"b."}, "LIT"},
        {"number", BuiltinSymbol, {"12"}, "LIT"},
        {"exponent number", BuiltinSymbol, {"1E3"}, "LIT"},
        {"leading digit", BuiltinSymbol, {"3abc"}, "BAD"},
        {"leading period", BuiltinSymbol, {".x"}, "BAD"},
        {"inner blank", BuiltinSymbol, {"a b"}, "BAD"},
        {"empty", BuiltinSymbol, {""}, "BAD"},
        {"blanks", BuiltinSymbol, {"   "}, "BAD"},
        {"operator", BuiltinSymbol, {"*"}, "BAD"},
        {"tab", BuiltinSymbol, {"\t"}, "BAD"},
    });
    // A value assigned to the stem is the default for its tails: both "b." and "b.7", which was
    // never assigned itself, now count as VAR.
    program.AssignVariable(Value("B."), Value("default"));
    ExpectResults({{"stem with default", BuiltinSymbol, {"b."}, "VAR"},
                   {"unset tail under a default", BuiltinSymbol, {"b.7"}, "VAR"}});
}

TEST_F(InfoTest, UserIdJoinsComputerAndUser) {
    // The expected text is put together from the same platform calls, since the names differ
    // between machines. The slash appears only when both parts are present; without a user name
    // the computer name stands alone.
    std::string expected = platform::ComputerName();
    if (const auto user = platform::UserName()) expected += (expected.empty() ? "" : "/") + *user;
    EXPECT_EQ(Call(BuiltinUserId, {}), expected);
}

class TraceTest : public InfoTest {
  protected:
    // The trace letter is global, and the tests leave it at values such as 'A' or 0, so it goes
    // back to 'F' here.
    void TearDown() override {
        CurrentTraceLetter = 'F';
        InfoTest::TearDown();
    }
};

TEST_F(TraceTest, ReportsAndReplacesTheSetting) {
    RecordingProgram program;
    // The steps form a chain: each call answers the setting the step before it left behind, so
    // they cannot be reordered or run alone. A leading "?" is a toggle: from F, "?R" gives "?R",
    // and the same argument again gives "R". A lone "?" flips the prefix and keeps the letter. "n"
    // and an empty string both lead to F, and of a word like "Results" the first letter counts.
    const struct {
        std::vector<std::string> args;
        const char* answer;
        const char* after;
    } steps[] = {
        {{}, "F", "F"},      {{"I"}, "F", "I"},   {{"n"}, "I", "F"},  {{"?R"}, "F", "?R"},
        {{"?R"}, "?R", "R"}, {{"?i"}, "R", "?I"}, {{"O"}, "?I", "O"}, {{"Results"}, "O", "R"},
        {{""}, "R", "F"},    {{"?"}, "F", "?F"},  {{"?"}, "?F", "F"}, {{kOmitted}, "F", "F"},
        {{"all"}, "F", "A"},
    };
    for (const auto& s : steps) {
        EXPECT_EQ(Call(BuiltinTrace, s.args), s.answer) << (s.args.empty() ? "()" : s.args[0]);
        EXPECT_EQ(TraceSettingTextOf(program).str(), s.after) << (s.args.empty() ? "()" : s.args[0]);
    }
    EXPECT_EQ(CurrentTraceLetter, 'A');
    Call(BuiltinTrace, {"Off"});
    // Off is held in the global letter as 0 and not as 'O', so a plain test for zero tells whether
    // tracing is off.
    EXPECT_EQ(CurrentTraceLetter, 0);
}

TEST_F(TraceTest, RejectsABadLetterWithoutStoringIt) {
    RecordingProgram program;
    Call(BuiltinTrace, {"R"});
    ExpectErrors({
        {"X",
         BuiltinTrace,
         {"X"},
         40,
         "TRACE argument 1 is invalid. Invalid option setting.\nArgument value: X\n"},
        {"?X",
         BuiltinTrace,
         {"?Xyz"},
         40,
         "TRACE argument 1 is invalid. Invalid option setting.\nArgument value: Xyz\n"},
        {"??R",
         BuiltinTrace,
         {"??R"},
         40,
         "TRACE argument 1 is invalid. Invalid option setting.\nArgument value: ?R\n"},
        {"two arguments",
         BuiltinTrace,
         {"R", "R"},
         40,
         "Too many arguments for function TRACE. 1 argument is expected."},
    });
    // Still "R" and not "?R", so a rejected argument does not flip the prefix either.
    EXPECT_EQ(TraceSettingTextOf(program).str(), "R");
}

TEST_F(TraceTest, SettingFromTheEnvironmentIsCheckedFirst) {
    RecordingProgram program;
    ::testing::internal::CaptureStderr();
    // A bad value from the environment is no error: the function returns false, writes one warning
    // that names the variable and quotes the whole value, and keeps the old setting. The captured
    // text must be fetched before the next capture begins, since googletest allows one at a time.
    EXPECT_FALSE(ApplyTraceSettingFromEnvironment(program, "ZAV_EXECTRAC", Value("?Z")));
    const std::string warning = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(TraceSettingTextOf(program).str(), "F");
    EXPECT_EQ(warning, "Warning: ZAV_EXECTRAC ignored, '?Z' is not a valid TRACE setting\n");

    ::testing::internal::CaptureStderr();
    // An accepted value returns true and writes nothing. The letter is folded to upper case, so
    // "?r" becomes "?R".
    EXPECT_TRUE(ApplyTraceSettingFromEnvironment(program, "ZAV_EXECTRAC", Value("?r")));
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(TraceSettingTextOf(program).str(), "?R");

    // The operation itself never stores a bad letter either.
    EXPECT_EQ(ApplyTraceSetting(program, Value("*")).str(), "?R");
    EXPECT_EQ(TraceSettingTextOf(program).str(), "?R");
}

// When the raise returns, the built-in answers "1" and the program goes on. A second argument is
// added on a new line after two blanks; an omitted one adds no line at all, so the text is just
// "Bad".
TEST_F(InfoTest, RaiseObjectionRaisesCondition6WithError60) {
    RecordingProgram program;
    EXPECT_EQ(Call(BuiltinRaiseObjection, {"Bad input"}), "1");
    EXPECT_EQ(Call(BuiltinRaiseObjection, {"Bad", "x < 0"}), "1");
    EXPECT_EQ(Call(BuiltinRaiseObjection, {"Bad", kOmitted}), "1");
    ASSERT_EQ(program.raised.size(), 3u);
    EXPECT_EQ(program.raised[0].condition, kConditionProgramObjection);
    EXPECT_EQ(program.raised[0].errorNumber, 60);
    EXPECT_EQ(program.raised[0].text, "Bad input");
    EXPECT_EQ(program.raised[1].text, "Bad\n  x < 0");
    EXPECT_EQ(program.raised[2].text, "Bad");

    // From here on the raise throws, so no answer comes back and the exception carries the
    // condition and error number to the caller.
    program.rethrow = true;
    try {
        Call(BuiltinRaiseObjection, {"Untrapped"});
        ADD_FAILURE() << "no objection";
    } catch (const ExecutorException& e) {
        EXPECT_EQ(e.category, kConditionProgramObjection);
        EXPECT_EQ(e.errorNumber, 60);
    }
    // A description made of blanks and tabs counts as empty. These are errors about the argument,
    // number 40, and not objections with number 60.
    ExpectErrors({
        {"empty",
         BuiltinRaiseObjection,
         {""},
         40,
         "RAISEOBJECTION argument 1 is invalid. Non-empty string argument required.\nArgument value: \n"},
        {"blank and tab",
         BuiltinRaiseObjection,
         {" \t"},
         40,
         "RAISEOBJECTION argument 1 is invalid. Non-empty string argument required.\nArgument value:  \t\n"},
        {"missing",
         BuiltinRaiseObjection,
         {},
         40,
         "Required argument #1 is missing for function RAISEOBJECTION. "},
    });
}

}  // namespace
