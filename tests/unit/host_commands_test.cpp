/*
 * Follows a host command from the sorting of its text to the return code the caller sees. The
 * first group hands tables of inputs straight to the helpers that recognise shell words,
 * environment names and queue operators, read return codes and split command lines. The second
 * group runs commands through RunHostCommand in a fixture built on the one global Session and the
 * process environment, so both are reset around each test. Lines go from the queue into a command
 * and from its output back into the queue, and PullAll drains them before a test looks at what is
 * left.
 */
#include "engine/host_commands.h"

#include <gtest/gtest.h>

#include <climits>
#include <optional>
#include <string>
#include <vector>

#include "engine/session.h"
#include "platform/environment.h"
#include "platform/files.h"
#include "platform/folders.h"
#include "platform/paths.h"
#include "platform/process_spawn.h"
#include "scratch_folder.h"

namespace {

// --- Routing tables -------------------------------------------------------------------------

TEST(HostCommandRouting, ShellWordsAreTheFirstWordInAnyCaseOrADriveChange) {
    struct Case {
        const char* text;
        bool shellWord;
    };
    // A drive change counts only when the letter and colon are the whole text, so "c:" matches and
    // "c: extra" does not. The first word has to match in full, which rules out "cdx", and a
    // leading blank is not skipped, which rules out " cd x".
    const Case cases[] = {
        {"cd /tmp", true}, {"CD", true},        {"Echo hello", true}, {"set A=1", true},  {"xcopy a b", true},
        {"attrib", true},  {"c:", true},        {"Z:", true},         {"ls -l", false},   {"exists /", false},
        {"cdx", false},    {"c: extra", false}, {"", false},          {"makebuf", false}, {" cd x", false},
    };
    for (const Case& c : cases) EXPECT_EQ(IsShellWord(c.text), c.shellWord) << '"' << c.text << '"';
}

TEST(HostCommandRouting, OnlyTheThreeEnvironmentsRunCommands) {
    for (const char* name : {"system", "SYSTEM", "Command", "cmd", "CMD"})
        EXPECT_TRUE(IsCommandEnvironmentName(name));
    // Case is ignored but length is not: "sys" is a mere prefix and "cmd " has a trailing blank,
    // and both are refused.
    for (const char* name : {"bash", "", "sys", "cmd ", "commands"})
        EXPECT_FALSE(IsCommandEnvironmentName(name));
}

TEST(HostCommandRouting, QueueOperatorsBecomeDescriptorReferences) {
    struct Case {
        const char* command;
        bool reads;
        bool writes;
        const char* shellText;
    };
    // Descriptor 8 stands for reading the queue and 9 for writing to it. In "echo a>!queuex" the
    // operator ends after its last letter and a blank is put before the rest, so the x stays a
    // separate word and does not run into the 9. The "(stack" suffix is taken off and replaced by
    // a write at the end.
    const Case cases[] = {
        {"echo hi >!queue", false, true, "echo hi >&9"},
        {"cat <!QUEUE | sort", true, false, "cat <&8 | sort"},
        {"sort <!queue >!queue", true, true, "sort <&8 >&9"},
        {"x >!Queue y <!queue z", true, true, "x >&9 y <&8 z"},
        {"sort<!queue>!queue", true, true, "sort<&8>&9"},
        {"echo a>!queuex", false, true, "echo a>&9 x"},
        {"printf 'a\\nb\\n' (stack", false, true, "printf 'a\\nb\\n' >&9"},
        {"type f (STACK", false, true, "type f >&9"},
        // Both forms at once: the operators win and the suffix stays text.
        {"cat <!queue (stack", true, false, "cat <&8 (stack"},
    };
    for (const Case& c : cases) {
        std::optional<QueueRedirection> rewritten = RewriteQueueRedirection(c.command);
        // The checks below read through the optional, so an empty one has to end the test here.
        ASSERT_TRUE(rewritten) << c.command;
        EXPECT_EQ(rewritten->readsQueue, c.reads) << c.command;
        EXPECT_EQ(rewritten->writesQueue, c.writes) << c.command;
        EXPECT_EQ(rewritten->shellText, c.shellText) << c.command;
    }
}

TEST(HostCommandRouting, CommandsWithoutQueueRedirectionStayAsTheyAre) {
    // An operator counts only after the first character; the suffix needs a longer command.
    for (const char* command : {"ls -l", "<!queue", ">!queue x", " (stack", "x(stack", "echo !queue"}) {
        // " (stack" has no command before the suffix, "x(stack" lacks the blank in front of it,
        // and "echo !queue" has no angle bracket.
        EXPECT_FALSE(RewriteQueueRedirection(command)) << command;
    }
}

TEST(HostCommandRouting, ProgramResultIsReadAsASignedInteger) {
    struct Case {
        const char* result;
        int code;
    };
    // Leading blanks and a sign are accepted, and reading stops at the first character that cannot
    // continue the integer: "7.5" gives 7, while text without leading digits gives 0. Numbers
    // beyond the range of int stop at its limits instead of wrapping.
    const Case cases[] = {
        {"7", 7},
        {"-3", -3},
        {"+5", 5},
        {"  12", 12},
        {"7.5", 7},
        {"abc", 0},
        {"", 0},
        {"->nil<-", 0},
        {"99999999999", INT_MAX},
        {"-99999999999", INT_MIN},
    };
    for (const Case& c : cases) EXPECT_EQ(ReturnCodeOf(Value(c.result)), c.code) << c.result;
}

TEST(HostCommandRouting, StartedProgramsSplitTheirCommandLineLikeARuntime) {
    using Words = std::vector<std::string>;
    EXPECT_EQ(platform::SplitCommandLine("prog a  b"), (Words{"prog", "a", "b"}));
    EXPECT_EQ(platform::SplitCommandLine("  prog \"a b\" c"), (Words{"prog", "a b", "c"}));
    // Quotes group characters without ending the word, so x, the quoted part and w become one
    // word.
    EXPECT_EQ(platform::SplitCommandLine("p x\"y z\"w"), (Words{"p", "xy zw"}));
    // The argument is a, two backslashes, then a quoted part. Two backslashes before a quote give
    // one backslash, and the quote still opens its group.
    EXPECT_EQ(platform::SplitCommandLine("p a\\\\\"b c\""), (Words{"p", "a\\b c"}));
    // A single backslash before a quote makes the quote an ordinary character.
    EXPECT_EQ(platform::SplitCommandLine("p a\\\"b"), (Words{"p", "a\"b"}));
    // Backslashes that no quote follows stay as they are, even at the end of the line.
    EXPECT_EQ(platform::SplitCommandLine("p a\\b\\"), (Words{"p", "a\\b\\"}));
    // Empty quotes make an empty word, whereas blanks alone make none.
    EXPECT_EQ(platform::SplitCommandLine("p \"\""), (Words{"p", ""}));
    EXPECT_EQ(platform::SplitCommandLine("   "), Words{});
}

TEST(HostCommandRouting, ProgramFilesAreThoseTheShellWouldStart) {
    ScratchFolder folder;
    // This file exists but holds plain data, so existence alone must not make it a program.
    std::string data = folder.Write("data", "/* not a program */\n");
    EXPECT_TRUE(platform::NamesProgramFile("sh"));
    EXPECT_TRUE(platform::NamesProgramFile("/bin/sh"));
    EXPECT_FALSE(platform::NamesProgramFile("no-such-program-of-zav"));
    EXPECT_FALSE(platform::NamesProgramFile(data));
    // Folders usually carry execute permission too, so a look at permissions alone would accept
    // this one.
    EXPECT_FALSE(platform::NamesProgramFile(folder.path()));
    EXPECT_FALSE(platform::NamesProgramFile(""));
}

// --- Running commands -----------------------------------------------------------------------

// Every test starts with an empty queue without buffers, its temporary files in a scratch
// folder of its own, and ZAVCOMMANDWAIT unset.
class HostCommandTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Session->ClearQueue();
        Session->buffersInUse = 0;
        // Kept as an optional because an unset variable and an empty one are different states to
        // return to.
        savedTemporaryFolder_ = platform::GetEnvironmentVariable("TMPDIR");
        platform::SetEnvironmentVariable("TMPDIR", temporary_.path());
        platform::UnsetEnvironmentVariable("ZAVCOMMANDWAIT");
    }
    // An absent saved value means TMPDIR was unset, so it is removed again and not set to empty
    // text. The scratch folder is a member and still exists here, so TMPDIR stops pointing at it
    // before it goes.
    void TearDown() override {
        if (savedTemporaryFolder_) {
            platform::SetEnvironmentVariable("TMPDIR", *savedTemporaryFolder_);
        } else {
            platform::UnsetEnvironmentVariable("TMPDIR");
        }
        platform::UnsetEnvironmentVariable("ZAVCOMMANDWAIT");
        Session->ClearQueue();
        Session->buffersInUse = 0;
    }
    // Without an environment the callee gets a null pointer, not an empty name. The Value for the
    // name lives until the call has returned.
    int Run(const char* command, const char* environment = nullptr) {
        Value name(environment ? environment : "");
        return RunHostCommand(environment ? &name : nullptr, Value(command));
    }
    // QueuedLineCount covers the current buffer only, so the loop ends at a buffer marker and
    // leaves whatever lies below it in the queue.
    std::vector<std::string> PullAll() {
        std::vector<std::string> lines;
        while (Session->QueuedLineCount() > 0) {
            Value line;
            lines.push_back(Session->PullLine(line, true).str());
        }
        return lines;
    }
    // The scratch folder serves as TMPDIR, so an entry found here is a temporary file that a
    // command left behind.
    bool TemporaryFolderIsEmpty() const { return platform::FolderEntries(temporary_.path().c_str()).empty(); }

    ScratchFolder temporary_;
    std::optional<std::string> savedTemporaryFolder_;
};

using Lines = std::vector<std::string>;

TEST_F(HostCommandTest, ShellExitCodeIsTheReturnCode) {
    EXPECT_EQ(Run("exit 0"), 0);
    EXPECT_EQ(Run("exit 3"), 3);
    // "not found" is an ordinary positive code.
    EXPECT_EQ(Run("no-such-command-of-zav 2>/dev/null"), 127);
}

TEST_F(HostCommandTest, ShellKilledByASignalGivesTheNegativeSignalNumber) {
    // $$ is the shell's own process id, so the shell dies by the signal and has no exit code. TERM
    // is 15 and KILL is 9; the minus sign keeps them apart from ordinary codes.
    EXPECT_EQ(Run("kill -TERM $$"), -15);
    EXPECT_EQ(Run("kill -KILL $$"), -9);
}

TEST_F(HostCommandTest, OutputIntoTheQueueKeepsItsOrder) {
    // The empty line in the middle is queued as an empty entry, and "last" is queued although no
    // line end follows it.
    EXPECT_EQ(Run("printf 'a\\nb\\n\\nlast' >!queue"), 0);
    EXPECT_EQ(PullAll(), (Lines{"a", "b", "", "last"}));
    // A carriage return before the line end is dropped, so the first line arrives as "c".
    EXPECT_EQ(Run("printf 'c\\r\\nd\\n' (stack"), 0);
    EXPECT_EQ(PullAll(), (Lines{"c", "d"}));
    EXPECT_TRUE(TemporaryFolderIsEmpty());
}

TEST_F(HostCommandTest, OnlyTheRedirectedPartOfTheCommandFeedsTheQueue) {
    EXPECT_EQ(Run("echo one >!queue; echo two >/dev/null"), 0);
    EXPECT_EQ(PullAll(), (Lines{"one"}));
}

TEST_F(HostCommandTest, InputFromTheQueueEmptiesTheCurrentBufferInOrder) {
    // The queue holds "below", then the buffer's marker, then two lines above it. Only those two
    // belong to the current buffer and become the input of sort.
    Session->QueueLine(Value("below"));
    Session->MakeBuffer();
    Session->QueueLine(Value("zebra"));
    Session->QueueLine(Value("apple"));
    EXPECT_EQ(Run("sort <!queue >!queue"), 0);
    EXPECT_EQ(PullAll(), (Lines{"apple", "zebra"}));
    // The buffer's marker and the line below it were left alone.
    ASSERT_EQ(Session->QueueSize(), 2u);
    EXPECT_EQ(Session->dataQueue.front().str(), "below");
    EXPECT_TRUE(TemporaryFolderIsEmpty());
}

TEST_F(HostCommandTest, RedirectedCommandsRunWhateverTheEnvironment) {
    // "bash" is not an accepted environment, yet the queue operator makes the command run. The
    // plain "exit 0" further down is refused with -1; had it run, the code would be 0.
    EXPECT_EQ(Run("echo x >!queue", "bash"), 0);
    EXPECT_EQ(PullAll(), (Lines{"x"}));
    EXPECT_EQ(Run("exit 0", "bash"), -1);
}

TEST_F(HostCommandTest, TemporaryFilesAreGoneAfterAFailingCommand) {
    Session->QueueLine(Value("line"));
    // The return code is the shell's own, and what cat wrote before the failure is still queued.
    EXPECT_EQ(Run("cat <!queue >!queue; exit 5"), 5);
    EXPECT_EQ(PullAll(), (Lines{"line"}));
    // A shell ended by KILL gets no chance to tidy up, so the removal cannot be left to it.
    EXPECT_EQ(Run("kill -KILL $$ >!queue"), -9);
    EXPECT_TRUE(TemporaryFolderIsEmpty());
}

TEST_F(HostCommandTest, ShellCharactersInTheTemporaryFolderChangeNoCommand) {
    // The name holds a blank, a semicolon, both kinds of quote and a command substitution. If the
    // path became part of the shell text, touch would create one of the two files; the rewritten
    // command names only descriptors 8 and 9.
    std::string odd = temporary_.path() + "/a b;touch pwned;'\"$(touch pwned2)";
    ASSERT_TRUE(platform::MakeFolder(odd.c_str()));
    platform::SetEnvironmentVariable("TMPDIR", odd);
    Session->QueueLine(Value("kept"));
    EXPECT_EQ(Run("cat <!queue >!queue"), 0);
    EXPECT_EQ(PullAll(), (Lines{"kept"}));
    EXPECT_TRUE(platform::FolderEntries(odd.c_str()).empty());
    // These names are relative because a stray touch would act in the current folder.
    EXPECT_FALSE(platform::PathExists("pwned"));
    EXPECT_FALSE(platform::PathExists("pwned2"));
}

TEST_F(HostCommandTest, RedirectedStandardInputIsNotHandedOn) {
    // With a terminal as input cat could wait for typing, so the test runs only when input is
    // redirected.
    if (platform::IsTerminal(platform::kStandardInput)) GTEST_SKIP() << "standard input is a terminal";
    EXPECT_EQ(Run("cat >!queue"), 0);
    EXPECT_EQ(PullAll(), Lines{});
}

TEST_F(HostCommandTest, QueueCommandsAreAnsweredInProcess) {
    // The answer is the number of buffers now in use, so a second call gives 2.
    EXPECT_EQ(Run("makebuf"), 1);
    EXPECT_EQ(Run("MAKEBUF"), 2);
    // An argument that is no number is answered with 1 and drops nothing: both buffers are still
    // there for the next call.
    EXPECT_EQ(Run("dropbuf x"), 1);
    // Blanks around the number are allowed. Dropping buffer 2 leaves the marker of buffer 1, the
    // single entry counted next, and the bare form then removes that one.
    EXPECT_EQ(Run("dropbuf  2 "), 0);
    EXPECT_EQ(Session->QueueSize(), 1u);
    EXPECT_EQ(Run("dropbuf"), 0);
    EXPECT_EQ(Session->QueueSize(), 0u);
    EXPECT_EQ(Run("newstack"), 0);
    Session->PushLine(Value("a"));
    EXPECT_EQ(Run("delstack"), 0);
    EXPECT_EQ(Session->QueueSize(), 0u);
    // Outside the three environments they are commands like any other.
    EXPECT_EQ(Run("makebuf", "bash"), -1);
    EXPECT_EQ(Session->QueueSize(), 0u);
}

TEST_F(HostCommandTest, ChangeOfFolderStaysWithTheInterpreter) {
    // The current folder belongs to the whole process, so it is noted here and restored at the
    // end, before target goes out of scope.
    const std::string before = platform::CurrentFolder();
    ScratchFolder target;
    std::string command = "cd " + target.path();
    // In a child shell the change would end with the child, so the command has to act on this
    // process. The pwd below runs in a child and shows that the folder is inherited.
    EXPECT_EQ(Run(command.c_str()), 0);
    EXPECT_EQ(platform::CurrentFolder(), target.path());
    EXPECT_EQ(Run("pwd >!queue"), 0);
    EXPECT_EQ(PullAll(), (Lines{target.path()}));
    // A failed change answers 1 and leaves the folder alone, and so does a drive change.
    EXPECT_EQ(Run("chdir /no/such/folder/of/zav"), 1);
    EXPECT_EQ(Run("c:"), 1);
    EXPECT_EQ(platform::CurrentFolder(), target.path());
    ASSERT_TRUE(platform::ChangeFolder(before.c_str()));
}

TEST_F(HostCommandTest, SetChangesTheInterpretersOwnEnvironment) {
    // The name ends at the first equals sign; the rest, with its blank and second equals sign, is
    // the value.
    EXPECT_EQ(Run("set ZAV_HOST_TEST=a b=c"), 0);
    EXPECT_EQ(platform::GetEnvironmentVariable("ZAV_HOST_TEST"), std::optional<std::string>("a b=c"));
    EXPECT_EQ(Run("printf '%s\\n' \"$ZAV_HOST_TEST\" >!queue"), 0);
    EXPECT_EQ(PullAll(), (Lines{"a b=c"}));
    // An empty value removes the variable, so reading it gives no value at all. This also cleans
    // up for later tests.
    EXPECT_EQ(Run("set ZAV_HOST_TEST="), 0);
    EXPECT_FALSE(platform::GetEnvironmentVariable("ZAV_HOST_TEST"));
    // A text without an equals sign, or with no name before it, is answered with 1.
    EXPECT_EQ(Run("set nothing"), 1);
    EXPECT_EQ(Run("set =x"), 1);
}

TEST_F(HostCommandTest, WaitSettingStartsProgramsAndAnswersExists) {
    platform::SetEnvironmentVariable("ZAVCOMMANDWAIT", "yes");
    EXPECT_EQ(Run("exists /"), 0);
    EXPECT_EQ(Run("exists /no/such/file/of/zav"), 2);
    EXPECT_EQ(Run("true"), 0);
    // The quotes must keep "exit 4" together as one argument. Were it split, sh would run a bare
    // exit, take 4 as its $0 and return 0.
    EXPECT_EQ(Run("sh -c \"exit 4\""), 4);
    // No program could be started, hence -1 and not the 127 a shell gives for an unknown command.
    EXPECT_EQ(Run("no-such-program-of-zav"), -1);
    // Shell words still go to the shell.
    EXPECT_EQ(Run("type sh >/dev/null"), 0);
    // With this value exists is no longer answered here but goes to the shell, and it fails
    // although / is there.
    platform::SetEnvironmentVariable("ZAVCOMMANDWAIT", "No");
    EXPECT_NE(Run("exists / 2>/dev/null"), 0);
}

}  // namespace
