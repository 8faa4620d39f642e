/*
 * Checks what the interpreter settles around a run: the command line, the switches read from the
 * environment, the exit code drawn from a result, the usage text and the signals that request a
 * halt. The first tests compare plain inputs with outputs. The switches and signals are state of
 * the whole process, so those tests put back what they change: the fixture restores the variables,
 * and the last test resets the signal actions.
 */
#include "engine/startup.h"

#include <gtest/gtest.h>

#include <climits>
#include <csignal>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/environment.h"
#include "platform/process.h"

namespace {

struct CommandLineCase {
    std::vector<std::string> words;  // as the shell split them, after the interpreter's name
    bool validateOnly;
    const char* procedure;
    const char* arguments;
};

TEST(StartupCommandLine, TakesTheProcedureNameAsOneWholeWord) {
    // A switch counts only before the procedure name. After a dash the letter V is enough, so
    // "-Vfoo" validates, but after a slash the word must be V or validate, because "/var/x.rex" is
    // a path. Arguments are joined with one blank and trimmed at both ends: "a", "", "b" gives "a
    // b" with two blanks.
    const CommandLineCase cases[] = {
        {{"prog"}, false, "prog", ""},
        {{"prog", "a  b   "}, false, "prog", "a  b"},
        {{"prog", "a", "", "b"}, false, "prog", "a  b"},
        {{"prog", "  a"}, false, "prog", "a"},
        {{"prog", "/V"}, false, "prog", "/V"},
        {{"-Vfoo", "prog", "x"}, true, "prog", "x"},
        {{"-validate", "prog"}, true, "prog", ""},
        {{"/V", "prog"}, true, "prog", ""},
        {{"/validate", "prog"}, true, "prog", ""},
        {{"/var/x.rex", "a"}, false, "/var/x.rex", "a"},
        {{"/Vfoo", "prog"}, false, "/Vfoo", "prog"},
        {{"prog\ta", "b"}, false, "prog\ta", "b"},
        {{"my prog.rex", "x", "y"}, false, "my prog.rex", "x y"},
        {{"-V", "my prog"}, true, "my prog", ""},
        {{"\"my", "prog\""}, false, "\"my", "prog\""},
        {{"-V"}, true, "", ""},
    };
    for (const CommandLineCase& c : cases) {
        std::string label;
        // Brackets keep the word boundaries visible in a failure, where "[a b]" and "[a][b]" would
        // otherwise look alike.
        for (const std::string& word : c.words) label += "[" + word + "]";
        SCOPED_TRACE(label);
        CommandLine parsed = ParseCommandLine(c.words);
        EXPECT_EQ(parsed.validateOnly, c.validateOnly);
        EXPECT_EQ(parsed.procedureName, c.procedure);
        EXPECT_EQ(parsed.argumentString, c.arguments);
    }
}

TEST(StartupExitCode, ReadsTheLeadingIntegerOfTheResult) {
    // Leading blanks and one sign are taken, then digits up to the first other character, so "
    // -12x" gives -12 and "3.9" gives 3. With no digit right after the sign, as in "- 4", the
    // answer is 0. Values too large for an int stop at its limits instead of wrapping.
    const std::pair<const char*, int> cases[] = {
        {"7", 7},
        {"abc", 0},
        {"3.9", 3},
        {"  -12x", -12},
        {"+5", 5},
        {"", 0},
        {"->nil<-", 0},
        {"99999999999999999999", INT_MAX},
        {"-99999999999999999999", INT_MIN},
        {"- 4", 0},
    };
    for (const auto& [text, expected] : cases) EXPECT_EQ(ExitCodeFromResult(Value(text)), expected) << text;
}

class StartupSwitchesTest : public testing::Test {
  protected:
    // A switch added to the tests must be listed here, or its setting would leak in from the
    // caller's environment and out into later tests.
    static constexpr const char* kNames[] = {"ZAV_ALT_DEBUG", "ZAV_PLUS", "ZAV_STRICT", "ZAV_TRACE_LOCAL",
                                             "ZAV_ANSI_FUNCTIONS"};
    void SetUp() override {
        for (const char* name : kNames) {
            // Saved before it is cleared; an empty optional records that the variable was not set.
            saved_[name] = platform::GetEnvironmentVariable(name);
            platform::UnsetEnvironmentVariable(name);
        }
    }
    // Runs after a failed check as well. Variables that were unset are unset again, not set to an
    // empty text.
    void TearDown() override {
        for (const auto& [name, value] : saved_) {
            if (value) {
                platform::SetEnvironmentVariable(name, *value);
            } else {
                platform::UnsetEnvironmentVariable(name);
            }
        }
    }
    std::map<std::string, std::optional<std::string>> saved_;
};

TEST_F(StartupSwitchesTest, OnlyTheFirstLetterOfEachVariableCounts) {
    // With no variable set, strict is the one switch that is on, so it is also the one tested by
    // turning it off with "no".
    StartupSwitches absent;
    ReadStartupSwitches(absent);
    EXPECT_FALSE(absent.altDebug);
    EXPECT_FALSE(absent.plusSyntax);
    EXPECT_TRUE(absent.strict);
    EXPECT_FALSE(absent.traceLocal);
    EXPECT_FALSE(absent.ansiFunctions);

    platform::SetEnvironmentVariable("ZAV_ALT_DEBUG", "yes");
    platform::SetEnvironmentVariable("ZAV_PLUS", "Y");
    platform::SetEnvironmentVariable("ZAV_STRICT", "no");
    platform::SetEnvironmentVariable("ZAV_TRACE_LOCAL", "y");
    platform::SetEnvironmentVariable("ZAV_ANSI_FUNCTIONS", "n");
    StartupSwitches set;
    ReadStartupSwitches(set);
    EXPECT_TRUE(set.altDebug);
    EXPECT_TRUE(set.plusSyntax);
    EXPECT_FALSE(set.strict);
    EXPECT_TRUE(set.traceLocal);
    EXPECT_FALSE(set.ansiFunctions);

    platform::SetEnvironmentVariable("ZAV_STRICT", "yes");
    platform::SetEnvironmentVariable("ZAV_ANSI_FUNCTIONS", "Yes");
    // A variable that is set but empty has no first letter and leaves plusSyntax off, after it was
    // on above.
    platform::SetEnvironmentVariable("ZAV_PLUS", "");
    StartupSwitches again;
    ReadStartupSwitches(again);
    EXPECT_TRUE(again.strict);
    EXPECT_TRUE(again.ansiFunctions);
    EXPECT_FALSE(again.plusSyntax);
}

TEST(StartupUsage, PutsTheNoteBeforeTheUsageLines) {
    std::string plain = UsageText(nullptr);
    // rfind with position 0 can match only at the start, so this tests the beginning without
    // fixing the rest of the usage text.
    EXPECT_EQ(plain.rfind("\nUsage:\n\n  zav [/Validate] procedureFileName", 0), 0u);
    EXPECT_EQ(UsageText("Procedure x does not exist"), "Note:\n\tProcedure x does not exist\n\n" + plain);
}

TEST(StartupInterrupts, InterruptBreakAndEndSignalsSetTheHaltFlagOnly) {
    EXPECT_FALSE(ConsoleCtrlHandler(3));  // other events keep their default action
    platform::InstallInterruptHandler(ConsoleCtrlHandler);
    // One SIGTERM or SIGHUP only: a second one would end the process.
    for (int signalNumber : {SIGINT, SIGQUIT, SIGINT, SIGTERM}) {
        // Cleared before each signal, so that a flag left by the one before cannot make the check
        // pass. SIGINT comes twice to show that its handler outlasts the first use.
        HaltRequested = 0;
        std::raise(signalNumber);
        EXPECT_EQ(HaltRequested, 1) << signalNumber;
    }
    HaltRequested = 0;
    // The handlers belong to the whole process; with the default actions back, an interrupt can
    // end the test program again.
    for (int signalNumber : {SIGINT, SIGQUIT, SIGTERM, SIGHUP}) std::signal(signalNumber, SIG_DFL);
}

}  // namespace
