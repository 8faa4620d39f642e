// The companions' command lines, help documents, script runs and other small decisions.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "chooser/pick_list.h"
#include "common/command_line.h"
#include "common/help_document.h"
#include "formassist/form_assistant_start.h"
#include "formassist/quips.h"
#include "formassist/run_command.h"
#include "formassist/scrolling.h"
#include "platform/environment.h"
#include "platform/files.h"
#include "platform/folders.h"
#include "platform/paths.h"
#include "platform/process_spawn.h"
#include "scratch_folder.h"

namespace {

using Words = std::vector<std::string>;

// The owner's execute permission is needed before a script written to the scratch folder can be
// started as a program.
void MakeExecutable(const std::string& path) {
    EXPECT_EQ(::chmod(path.c_str(), 0700), 0) << path;
}

// After "-" the first character decides, so "-hx" asks for help. After "/" the whole word must
// match, in either case, because a path starts the same way: "/home/ada/form.Dorvane" has to stay
// a file name.
TEST(CommandLines, HelpOptionsAndPathsThatLookLikeThem) {
    for (const char* word : {"-?", "-!", "-h", "-H", "-help", "-hx", "/?", "/!", "/h", "/H", "/help", "/HELP"})
        EXPECT_TRUE(companions::IsHelpOption(word)) << word;
    for (const char* word : {"-", "/", "-s", "/home/ada/form.Dorvane", "/hx", "h", "?", ""})
        EXPECT_FALSE(companions::IsHelpOption(word)) << word;
}

TEST(FormAssistantLine, OptionsThenTheNameWithItsBlanks) {
    struct Case {
        Words words;
        bool help;
        bool scroll;
        std::string name;
    };
    // Options are read up to the first word that is none, and the remaining words are joined with
    // single blanks: "-s -S my form" gives scroll mode and the name "my form". A later "-s"
    // belongs to the name. Unknown options, "-" and "/" are passed over. Help ends the reading
    // with an empty name but keeps a scroll option seen before it.
    const std::vector<Case> cases = {
        {{}, false, false, ""},
        {{"loan.Dorvane"}, false, false, "loan.Dorvane"},
        {{"-s", "-S", "my", "form"}, false, true, "my form"},
        {{"/s", "x"}, false, true, "x"},
        {{"-x", "-", "/", "form"}, false, false, "form"},
        {{"-?", "form"}, true, false, ""},
        {{"-s", "/help"}, true, true, ""},
        {{"/tmp/form.Dorvane", "-s"}, false, false, "/tmp/form.Dorvane -s"},
    };
    for (const Case& c : cases) {
        const companions::FormAssistantStart start = companions::ParseFormAssistantLine(c.words);
        EXPECT_EQ(start.help, c.help) << companions::JoinWords(c.words, 0);
        EXPECT_EQ(start.scrollMode, c.scroll) << companions::JoinWords(c.words, 0);
        EXPECT_EQ(start.name, c.name) << companions::JoinWords(c.words, 0);
    }
}

TEST(FormAssistantLine, TheNameAsGivenComesBeforeTheNameWithTheExtension) {
    ScratchFolder folder;
    const std::string both = folder.Write("both", "");
    folder.Write("both.Dorvane", "");
    const std::string extended = folder.Write("only.Dorvane", "");
    // Both files exist here, so the answer shows the order: the name as given wins, and the
    // extension is tried only when that file is absent.
    EXPECT_EQ(companions::ExistingDefinitionFile(both), both);
    EXPECT_EQ(companions::ExistingDefinitionFile(folder.path() + "/only"), extended);
    EXPECT_EQ(companions::ExistingDefinitionFile(folder.path() + "/none"), std::nullopt);
    // A folder exists under this name but is no definition file, so it is not accepted.
    EXPECT_EQ(companions::ExistingDefinitionFile(folder.path()), std::nullopt);
    EXPECT_EQ(companions::ExistingDefinitionFile(""), std::nullopt);
    // Only a dot in the last part of the path counts as an extension. The one in "/a.b" does not
    // keep "form" from getting its own, while "form.txt" stays as it is.
    EXPECT_EQ(companions::WithDefinitionExtension("/a.b/form"), "/a.b/form.Dorvane");
    EXPECT_EQ(companions::WithDefinitionExtension("/a/form.txt"), "/a/form.txt");
}

TEST(PickListLine, CaptionChoicesHelpAndUsage) {
    struct Case {
        Words words;
        companions::PickListStart::Action action;
        Words items;
    };
    using companions::PickListStart;
    // The words are joined with blanks before the commas are split, so quotes may span words. In
    // the second case the blank after "Pick," stays at the front of " one", the quoted comma does
    // not split, and doubled quotes become single ones. Empty choices count, so "Pick,," is a list
    // of two.
    const std::vector<Case> cases = {
        {{"Pick,one,two,three"}, PickListStart::kShow, {"Pick", "one", "two", "three"}},
        {{"Pick,", "one,\"a,b\",\"say", "\"\"hi\"\"\""}, PickListStart::kShow, {"Pick", " one", "a,b", "say \"hi\""}},
        {{"Pick,,"}, PickListStart::kShow, {"Pick", "", ""}},
        {{"Only a caption"}, PickListStart::kUsage, {"Only a caption"}},
        {{}, PickListStart::kUsage, {}},
        {{"-h", "Pick,one,two"}, PickListStart::kHelp, {}},
        {{"/?"}, PickListStart::kHelp, {}},
        {{"/home,one"}, PickListStart::kShow, {"/home", "one"}},
    };
    for (const Case& c : cases) {
        const PickListStart start = companions::ParsePickListLine(c.words);
        EXPECT_EQ(start.action, c.action) << companions::JoinWords(c.words, 0);
        // The cast compares the items as a plain list of strings, caption first.
        EXPECT_EQ(static_cast<const Words&>(start.items), c.items) << companions::JoinWords(c.words, 0);
    }
}

TEST(PickList, ClipboardChoicesAndTheLongestList) {
    // The first two characters decide, in either case, so "-Clipboard" works as well as "-C". A
    // leading "x" or a missing sign makes it an ordinary choice.
    for (const char* choice : {"-C", "-c", "/C", "/c", "-Clipboard"}) EXPECT_TRUE(companions::NamesClipboard(choice));
    for (const char* choice : {"C", "-", "-x", "", "x-C"}) EXPECT_FALSE(companions::NamesClipboard(choice));
    EXPECT_EQ(companions::TooManyChoicesMessage(254), "");
    EXPECT_EQ(companions::TooManyChoicesMessage(255),
              "Too many choices: 255 were given, but an exit code can tell at most 254 of them apart.");
    // The row -1 of a list without a selection becomes 0, and other rows are raised by one. The
    // last permitted row, 253, thus gives 254 and stays clear of the 255 used for refused lists.
    EXPECT_EQ(companions::PickListExitCode(-1), 0);
    EXPECT_EQ(companions::PickListExitCode(0), 1);
    EXPECT_EQ(companions::PickListExitCode(253), 254);
}

TEST(HelpDocuments, OnlyWebAddressesAndHtmlFilesAreOpened) {
    ScratchFolder folder;
    const std::string programFolder = folder.MakeFolder("bin");
    const std::string shared = folder.MakeFolder("share");
    const std::string beside = folder.Write("bin/Dorvane.htm", "");
    const std::string sharedOnly = folder.Write("share/quorlet.HTML", "");
    const std::string script = folder.Write("bin/run.sh", "");
    // The order matters: plain names are looked for in the program's folder first and in the
    // shared one next. A name found in neither is reported with its path in the first folder.
    const std::vector<std::string> folders = {programFolder, shared};
    using companions::HelpDocument;
    struct Case {
        std::string name;
        HelpDocument::Kind kind;
        std::string target;
    };
    // The ending is compared without regard to case, and it decides even for a file that exists:
    // "run.sh" is found but refused. Web addresses are passed on exactly as written, while paths
    // come back in full, with "//" folded to "/" in the ftp case.
    const std::vector<Case> cases = {
        {"http://example.org/help", HelpDocument::kWebAddress, "http://example.org/help"},
        {"HTTPS://example.org/help", HelpDocument::kWebAddress, "HTTPS://example.org/help"},
        {"Dorvane.htm", HelpDocument::kFile, beside},
        {"quorlet.HTML", HelpDocument::kFile, sharedOnly},
        {"absent.htm", HelpDocument::kMissing, programFolder + "/absent.htm"},
        {"run.sh", HelpDocument::kNotHtml, script},
        {folder.path() + "/bin/run.sh", HelpDocument::kNotHtml, script},
        // Only the two web schemes pass unexamined; anything else with a "/" is a local path.
        {"http:/one-slash.htm", HelpDocument::kMissing, platform::FullPath("http:/one-slash.htm")},
        {"ftp://example.org/x.htm", HelpDocument::kMissing, platform::FullPath("ftp:/example.org/x.htm")},
    };
    for (const Case& c : cases) {
        const HelpDocument document = companions::ResolveHelpDocument(c.name, folders);
        EXPECT_EQ(document.kind, c.kind) << c.name;
        EXPECT_EQ(document.target, c.target) << c.name;
    }
    EXPECT_EQ(companions::HelpRefusalMessage({HelpDocument::kMissing, "/x/absent.htm"}),
              "File '/x/absent.htm' does not exist.");
    // An empty message means that there is nothing to refuse.
    EXPECT_EQ(companions::HelpRefusalMessage({HelpDocument::kFile, "/x/a.htm"}), "");
}

TEST(HelpDocuments, ANameWithASlashIsAPathFromTheCurrentFolder) {
    const std::string current = platform::CurrentFolder();
    // The slash keeps the search folders out of it: the target lies under the current folder, and
    // "/nowhere" does not appear in it.
    const companions::HelpDocument document = companions::ResolveHelpDocument("docs/help.htm", {"/nowhere"});
    EXPECT_EQ(document.kind, companions::HelpDocument::kMissing);
    EXPECT_EQ(document.target, platform::JoinPath(current, "docs/help.htm"));
}

class ScriptRun : public ::testing::Test {
  protected:
    // The environment belongs to the whole process, so a program set by one test would otherwise
    // be used by the tests after it.
    void TearDown() override { platform::UnsetEnvironmentVariable(companions::kProgramVariable); }
    ScratchFolder folder_;
};

TEST_F(ScriptRun, TheProgramComesFromTheEnvironmentThenTheFileThenQ9) {
    platform::UnsetEnvironmentVariable(companions::kProgramVariable);
    EXPECT_EQ(companions::ProgramToRun(""), "q9");
    EXPECT_EQ(companions::ProgramToRun("zav"), "zav");
    // A variable that is set but empty counts as not set, so the program named by the file is
    // still taken.
    platform::SetEnvironmentVariable(companions::kProgramVariable, "");
    EXPECT_EQ(companions::ProgramToRun("zav"), "zav");
    platform::SetEnvironmentVariable(companions::kProgramVariable, "/opt/zav/bin/zav");
    EXPECT_EQ(companions::ProgramToRun("zav"), "/opt/zav/bin/zav");
}

TEST_F(ScriptRun, TheFormsNameReachesTheScriptAsOneArgumentUnread) {
    const std::string record = folder_.path() + "/arguments";
    // The script writes the number of its arguments and then each of them, with "|" after every
    // one, and ends with 7. A name split at its blanks would raise the count, and the 7 shows that
    // the exit code comes back unchanged.
    const std::string program = folder_.Write("record-arguments", "#!/bin/sh\nprintf '%s|' \"$#\" \"$@\" > \"$RECORD\"\nexit 7\n");
    // The started script inherits this variable, so it has to be set before RunCommand.
    ASSERT_TRUE(platform::SetEnvironmentVariable("RECORD", record));
    MakeExecutable(program);
    // The name is full of characters that a shell acts on. If one read it, "touch" would create
    // the file "owned", whose absence is checked below.
    const std::string name = "loan; touch " + folder_.path() + "/owned $(id) `id` *";
    EXPECT_EQ(companions::RunCommand({program, name}, false), 7);
    EXPECT_EQ(folder_.Read(record), "1|" + name + "|");
    EXPECT_FALSE(platform::PathExists((folder_.path() + "/owned").c_str()));
    platform::UnsetEnvironmentVariable("RECORD");
}

TEST_F(ScriptRun, EchoStartsNothingAndAMissingProgramAnswersMinusOne) {
    testing::internal::CaptureStdout();
    // The word is matched in either case and handled without a program: the arguments go to
    // standard output with a line end. With no arguments just the line end is written, which
    // explains the second one in the captured text.
    EXPECT_EQ(companions::RunCommand({"ECHO", "loan form"}, false), 0);
    EXPECT_EQ(companions::RunCommand({"echo"}, false), 0);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "loan form\n\n");
    EXPECT_EQ(companions::RunCommand({"no-such-interpreter-of-zav", "loan"}, false), -1);
    // A program in the current folder is not found by its plain name: only PATH is searched.
    const std::string local = folder_.Write("local-interpreter", "#!/bin/sh\nexit 0\n");
    MakeExecutable(local);
    const std::string before = platform::CurrentFolder();
    // The search path and the current folder are changed for the whole process, so both are kept
    // and put back at the end of the test.
    const std::optional<std::string> path = platform::GetEnvironmentVariable("PATH");
    platform::SetEnvironmentVariable("PATH", "/usr/bin:/bin");
    ASSERT_TRUE(platform::ChangeFolder(folder_.path().c_str()));
    // The file lies in the current folder, yet its plain name gives -1, the answer for a program
    // that could not be started. With "./" the name is a path, needs no search and runs.
    EXPECT_EQ(companions::RunCommand({"local-interpreter", "loan"}, false), -1);
    EXPECT_EQ(companions::RunCommand({"./local-interpreter", "loan"}, false), 0);
    EXPECT_TRUE(platform::ChangeFolder(before.c_str()));
    if (path) platform::SetEnvironmentVariable("PATH", *path);
}

TEST_F(ScriptRun, AHelpViewerRunsDetachedWithItsOneArgument) {
    const std::string viewer =
        folder_.Write("viewer", "#!/bin/sh\nprintf '%s|' \"$#\" \"$@\" > \"$0.part\" && mv \"$0.part\" \"$0.record\"\n");
    MakeExecutable(viewer);
    const std::string document = "/a folder/it's a \"page\".htm";
    // The call returns once the viewer has started and does not wait for it, so success here says
    // nothing yet about the record.
    EXPECT_TRUE(platform::StartDetachedProgram({viewer, document}));
    std::string recorded;
    // Looks for the record up to 100 times with 50 ms between, so a slow start has about five
    // seconds before the comparison fails.
    for (int wait = 0; wait < 100 && !platform::ReadWholeFile((viewer + ".record").c_str(), recorded); ++wait)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_EQ(recorded, "1|" + document + "|");
    // A failed start is reported although the program runs detached. A missing file and a folder
    // both answer false.
    EXPECT_FALSE(platform::StartDetachedProgram({folder_.path() + "/no-such-viewer", document}));
    EXPECT_FALSE(platform::StartDetachedProgram({folder_.path(), document}));
}

TEST(Scrolling, PositionsStayWithinZeroToAHundred) {
    using companions::ScrollEvent;
    struct Case {
        int position;
        ScrollEvent event;
        int thumb;
        int next;
    };
    // A line moves by 1 and a page by 10, and the result is held within 0 to 100: 95 plus a page
    // stops at 100, and 5 minus a page at 0. The thumb value counts only when the thumb is
    // released, so the last case ignores 73 and stays at 10.
    const Case cases[] = {
        {0, ScrollEvent::kLineForward, 0, 1},   {0, ScrollEvent::kLineBack, 0, 0},
        {99, ScrollEvent::kLineForward, 0, 100}, {100, ScrollEvent::kLineForward, 0, 100},
        {95, ScrollEvent::kPageForward, 0, 100}, {5, ScrollEvent::kPageBack, 0, 0},
        {50, ScrollEvent::kPageBack, 0, 40},    {10, ScrollEvent::kThumbReleased, 73, 73},
        {10, ScrollEvent::kOther, 73, 10},
    };
    for (const Case& c : cases)
        EXPECT_EQ(companions::NextScrollPosition(c.position, c.event, c.thumb), c.next) << c.position;
    // The distance is multiplied by the size before the division by 100, and the fraction is
    // dropped: 1 * 580 / 100 gives 5, and -10 * 380 / 100 gives -38. Dividing first would give -30
    // for the second.
    EXPECT_EQ(companions::ScrollPixels(0, 1, 580), 5);
    EXPECT_EQ(companions::ScrollPixels(40, 30, 380), -38);
    EXPECT_EQ(companions::ScrollPixels(100, 100, 580), 0);
}

TEST(Quips, LinesUpToTheThousandth) {
    ScratchFolder folder;
    // A missing file gives no list at all, which a caller can tell from an empty list.
    EXPECT_EQ(companions::ReadQuips(folder.path() + "/QUIPS.DAT"), std::nullopt);
    const auto quips = companions::ReadQuips(folder.Write("QUIPS.DAT", "one\r\n\nthree\n"));
    ASSERT_TRUE(quips);
    // Both kinds of line end are removed and the blank line stays an entry, so it takes part in
    // the choice.
    EXPECT_EQ(*quips, (std::vector<std::string>{"one", "", "three"}));
    // The number may lie past the last entry and still gives a quip. With an empty list there is
    // none to give.
    EXPECT_EQ(companions::ChooseQuip(*quips, 5), "three");
    EXPECT_EQ(companions::ChooseQuip({}, 5), std::nullopt);
    std::string many;
    for (int i = 0; i < 1200; ++i) many += std::to_string(i) + "\n";
    // Of the 1200 lines the first 1000 are kept and the rest are left out without an error.
    EXPECT_EQ(companions::ReadQuips(folder.Write("MANY", many))->size(), 1000u);
}

}  // namespace
