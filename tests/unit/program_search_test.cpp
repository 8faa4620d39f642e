/*
 * Checks how the name of a program or class is turned into the full path of a source file, using
 * real folders and files. The tests run in a temporary root whose folder "here" is the current
 * one, with the search variables cleared. A test writes its files and sets its variables before it
 * makes a ProgramSearch, since that object holds on to settings and found paths. Locate then runs
 * the lookup and shortens the result to a path below the root, which lets the tables name their
 * expected files without knowing where the root lies.
 */
#include "engine/program_search.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/environment.h"
#include "platform/files.h"

namespace {

// The variables the search reads, cleared for each test and put back afterwards.
const char* const kSearchVariables[] = {"ZAVPATH", "ZAV_DEFAULT_PROGRAM_EXT", "ZAV_DEFAULT_CLASS_EXT",
                                        "ZAV_ALLOW_UNQUALIFIED_SOURCE"};

// Environment and current folder belong to the whole process, so whatever SetUp changes has to be
// put back by TearDown or it would leak into later tests.
class ProgramSearchTest : public testing::Test {
  protected:
    void SetUp() override {
        for (const char* name : kSearchVariables) {
            // The saved value is optional to tell an unset variable from one set to an empty
            // string; TearDown unsets the former and sets the latter.
            saved_[name] = platform::GetEnvironmentVariable(name);
            platform::UnsetEnvironmentVariable(name);
        }
        root_ = platform::MakeTemporaryFolder();
        // Without a root, the path built below would be "/here" at the top of the file system, so
        // the set-up stops at this point.
        ASSERT_FALSE(root_.empty());
        previousFolder_ = std::filesystem::current_path();
        std::filesystem::create_directory(root_ + "/here");
        std::filesystem::current_path(root_ + "/here");
    }
    void TearDown() override {
        // The process leaves the temporary tree before it is deleted; otherwise its current folder
        // would be one that no longer exists.
        std::filesystem::current_path(previousFolder_);
        platform::RemoveTree(root_.c_str());
        for (const auto& [name, value] : saved_) {
            if (value) {
                platform::SetEnvironmentVariable(name, *value);
            } else {
                platform::UnsetEnvironmentVariable(name);
            }
        }
    }

    // Writes root/relative, making its folders.
    void Write(const std::string& relative, const std::string& content = "/* a program */\n") {
        // The default content starts with a comment, so a file written without explicit content is
        // accepted even where unqualified source is refused.
        std::filesystem::path path = root_ + "/" + relative;
        std::filesystem::create_directories(path.parent_path());
        ASSERT_TRUE(platform::WriteWholeFile(path.c_str(), content));
    }
    void Set(const char* name, const std::string& value) { platform::SetEnvironmentVariable(name, value); }

    // The found path relative to the root, or "-" when nothing was found.
    std::string Locate(ProgramSearch& search, const std::string& name, bool isClass = false) {
        Value fullPath;
        if (!search.LocateSourceFile(Value(name), fullPath, isClass)) return "-";
        std::string found = fullPath.str();
        // The slash is part of the comparison, so a folder whose name merely begins like the
        // root's doesn't count as the root. With a root of "/tmp/r", "/tmp/r/lib/p.rex" becomes
        // "lib/p.rex"; a path elsewhere is returned whole and shows up in the failure message.
        if (found.compare(0, root_.size() + 1, root_ + "/") == 0) return found.substr(root_.size() + 1);
        return found;
    }

    std::string root_;
    std::filesystem::path previousFolder_;
    std::map<std::string, std::optional<std::string>> saved_;
};

// One row of the lookup table: the files to create, the settings to make and the path Locate
// should then give. A null setting stays unset, which is how the built-in defaults are reached.
struct SearchCase {
    const char* what;
    std::vector<const char*> files;  // relative to the root; the current folder is "here"
    const char* zavpath;             // folders below the root, ":"-separated; null: unset
    const char* programExtensions;   // ZAV_DEFAULT_PROGRAM_EXT; null: unset
    const char* name;
    bool isClass;
    const char* expected;  // relative to the root, "-" for not found
};

TEST_F(ProgramSearchTest, FindsTheFileTheNameAndSettingsSelect) {
    // Some rows hold several candidates to fix their order. For "PROG.rex" and "Prog.rex" the
    // second letter decides, because upper-case "R" sorts before lower-case "r" in bytes. In the
    // row with the folder "here/p", the bare name exists but is a folder, so the search has to go
    // on to "p.rex".
    const SearchCase cases[] = {
        {"name as given in the current folder",
         {"here/p.rex"},
         nullptr,
         nullptr,
         "p.rex",
         false,
         "here/p.rex"},
        {"name as given along ZAVPATH", {"lib/p.rex"}, "lib", nullptr, "p.rex", false, "lib/p.rex"},
        {"current folder before ZAVPATH",
         {"here/p.rex", "lib/p.rex"},
         "lib",
         nullptr,
         "p",
         false,
         "here/p.rex"},
        {"ZAVPATH folders in order", {"a/p.rex", "b/p.rex"}, "b:a", nullptr, "p.rex", false, "b/p.rex"},
        {"';' also separates ZAVPATH", {"b/p.rex"}, "a;b", nullptr, "p.rex", false, "b/p.rex"},
        {"default extensions in order", {"lib/p.cmd", "lib/p.rex"}, "lib", nullptr, "p", false, "lib/p.rex"},
        {".zavProgram comes first",
         {"here/p.rex", "here/p.zavProgram"},
         nullptr,
         nullptr,
         "p",
         false,
         "here/p.zavProgram"},
        {"an extension given is not replaced", {"here/p.rex"}, nullptr, nullptr, "p.cmd", false, "-"},
        {"extensions without dots get them", {"here/p.cmd"}, nullptr, "rex;cmd", "p", false, "here/p.cmd"},
        {"the setting replaces the defaults", {"here/p.rex"}, nullptr, ".txt", "p", false, "-"},
        {"a dot in a folder is no extension",
         {"here/v1.d/p.rex"},
         nullptr,
         nullptr,
         "v1.d/p",
         false,
         "here/v1.d/p.rex"},
        {"a relative folder is searched along ZAVPATH",
         {"lib/sub/p.rex"},
         "lib",
         nullptr,
         "sub/p",
         false,
         "lib/sub/p.rex"},
        {"case-insensitive fallback",
         {"lib/myroutine.rex"},
         "lib",
         nullptr,
         "MYROUTINE",
         false,
         "lib/myroutine.rex"},
        {"the exact name wins over another case",
         {"here/P.rex", "here/p.rex"},
         nullptr,
         nullptr,
         "p",
         false,
         "here/p.rex"},
        {"first case match in byte order",
         {"here/Prog.rex", "here/PROG.rex"},
         nullptr,
         nullptr,
         "prog",
         false,
         "here/PROG.rex"},
        {"a folder of the name is no file",
         {"here/p/x.rex", "here/p.rex"},
         nullptr,
         nullptr,
         "p",
         false,
         "here/p.rex"},
        {"classes use the class extension",
         {"lib/list.zav", "lib/list.rex"},
         "lib",
         nullptr,
         "LIST",
         true,
         "lib/list.zav"},
        {"programs do not use it", {"lib/list.zav"}, "lib", nullptr, "list", false, "-"},
        {"nothing there", {"lib/q.rex"}, "lib", nullptr, "p", false, "-"},
        {"an empty name finds nothing", {"here/.rex"}, nullptr, nullptr, "", false, "-"},
    };
    for (const SearchCase& c : cases) {
        SCOPED_TRACE(c.what);
        // The framework runs the fixture once per test, not per row, so each row replaces root and
        // environment itself. Files left from one row would otherwise be found by the next; the
        // framework's own TearDown clears the last row.
        TearDown();
        SetUp();
        for (const char* file : c.files) Write(file);
        if (c.zavpath != nullptr) {
            std::string folders;
            std::string list = c.zavpath;
            // Puts the root in front of each folder in the list. For "a;b" the first pass takes 0
            // to 1 and adds root/a, then start is 2; the second adds the ';' found at index 1 and
            // root/b, then start is 4, past the size of 3, and the loop ends.
            for (size_t start = 0; start <= list.size();) {
                size_t end = list.find_first_of(":;", start);
                if (end == std::string::npos) end = list.size();
                // The separator is copied from the list rather than fixed, so that the row about
                // ';' really passes one to the search.
                if (!folders.empty()) folders += list[start - 1];
                folders += root_ + "/" + list.substr(start, end - start);
                start = end + 1;
            }
            Set("ZAVPATH", folders);
        }
        if (c.programExtensions != nullptr) Set("ZAV_DEFAULT_PROGRAM_EXT", c.programExtensions);
        // Made only after the variables are set, and anew for each row, so that neither settings
        // nor found paths carry over.
        ProgramSearch search;
        EXPECT_EQ(Locate(search, c.name, c.isClass), c.expected);
    }
}

// ZAVPATH stays unset and "lib" isn't the current folder, so only the path itself can lead to the
// file. Default extensions still apply to it, and "." and ".." steps are gone from the path that
// comes back.
TEST_F(ProgramSearchTest, AnAbsolutePathIsTakenAsItIs) {
    Write("lib/p.rex");
    ProgramSearch search;
    EXPECT_EQ(Locate(search, root_ + "/lib/p.rex"), "lib/p.rex");
    EXPECT_EQ(Locate(search, root_ + "/lib/p"), "lib/p.rex");
    EXPECT_EQ(Locate(search, root_ + "/lib/./../lib/p.rex"), "lib/p.rex");
}

// The content is a std::string because one row builds its interpreter line of 3000 characters at
// run time.
struct AcceptCase {
    const char* what;
    const char* fileName;
    std::string content;
    bool accepted;
};

TEST_F(ProgramSearchTest, RequiresALeadingCommentWhenUnqualifiedSourceIsRefused) {
    // The comment has to open the first line, with only blanks or tabs before it. If the first
    // line begins with "#!", that line is skipped and the second is judged by the same rule. A
    // name with "_ice" before the extension, in either case, is accepted without regard to
    // content, provided something precedes the "_ice".
    const AcceptCase cases[] = {
        {"block comment", "p.rex", "/* hello */\nsay 1\n", true},
        {"line comment after blanks and tabs", "p.rex", " \t-- hello\n", true},
        {"no comment", "p.rex", "say 1\n", false},
        {"comment on the second line", "p.rex", "\n/* late */\n", false},
        {"empty file", "p.rex", "", false},
        {"#! with a blank, then a comment", "p.rex", "#! /usr/bin/zav\n  /* remark */\n", true},
        {"#! without a blank, then a comment", "p.rex", "#!/usr/bin/env zav\r\n-- remark\r\n", true},
        {"#! and nothing more", "p.rex", "#!/usr/bin/env zav\n", false},
        {"#! then code", "p.rex", "#!/usr/bin/env zav\nsay 1\n", false},
        {"a long interpreter line is skipped whole", "p.rex", "#!" + std::string(3000, 'x') + "\n/* c */\n",
         true},
        {"chilled, whatever its content", "p_ICE.rex", "\x01\x02garbage", true},
        {"_ice at the very start is no chilled name", "_ice.rex", "garbage", false},
    };
    Set("ZAV_ALLOW_UNQUALIFIED_SOURCE", "N");
    for (const AcceptCase& c : cases) {
        SCOPED_TRACE(c.what);
        Write(std::string("here/") + c.fileName, c.content);
        // Several rows reuse the name p.rex with other content. A search kept across rows could
        // answer from the path it found earlier and never look at the new content.
        ProgramSearch search;
        EXPECT_EQ(search.IsAcceptableSourceFile(Value(root_ + "/here/" + c.fileName)), c.accepted);
        // The same verdict must come through a whole lookup, where a refused file counts as not
        // found.
        EXPECT_EQ(Locate(search, c.fileName) != "-", c.accepted);
    }
}

TEST_F(ProgramSearchTest, AcceptsEveryFileWhenUnqualifiedSourceIsAllowed) {
    // This content has no leading comment, so finding the file proves that the check is off.
    Write("here/p.rex", "say 1\n");
    for (const char* setting : {"Y", "yes"}) {
        Set("ZAV_ALLOW_UNQUALIFIED_SOURCE", setting);
        ProgramSearch search;
        EXPECT_EQ(Locate(search, "p"), "here/p.rex") << setting;
    }
    // With the variable unset the file is accepted too, so refusing is something a user must ask
    // for.
    platform::UnsetEnvironmentVariable("ZAV_ALLOW_UNQUALIFIED_SOURCE");
    ProgramSearch search;
    EXPECT_EQ(Locate(search, "p"), "here/p.rex");
}

// The first existing file settles the lookup. The copy in b would be acceptable, but the refused
// one in a comes first and ends the search instead of letting it move on.
TEST_F(ProgramSearchTest, AnUnacceptableFileHidesLaterCopiesAlongThePath) {
    Write("a/p.rex", "say 1\n");
    Write("b/p.rex");
    Set("ZAVPATH", root_ + "/a:" + root_ + "/b");
    Set("ZAV_ALLOW_UNQUALIFIED_SOURCE", "N");
    ProgramSearch search;
    EXPECT_EQ(Locate(search, "p.rex"), "-");
    // Without the extension the candidate p.rex goes the same way.
    EXPECT_EQ(Locate(search, "p"), "-");
}

TEST_F(ProgramSearchTest, CachesFoundPathsOnlyAndKeepsProgramsAndClassesApart) {
    Write("here/p.rex");
    ProgramSearch search;
    EXPECT_EQ(Locate(search, "p"), "here/p.rex");
    // With the file gone from disk, the next lookup can succeed only from what the search
    // remembers.
    std::filesystem::remove(root_ + "/here/p.rex");
    EXPECT_EQ(Locate(search, "p"), "here/p.rex");  // answered from the cache
    EXPECT_EQ(Locate(search, "p", true), "-");     // a class of the same name is its own lookup
    Write("here/p.zav");
    EXPECT_EQ(Locate(search, "p", true), "here/p.zav");  // a failed lookup is repeated in full
    EXPECT_EQ(Locate(search, "q"), "-");
}

// A failed lookup in folders that have not changed for a while is answered without listing them
// again, but anything that could make it succeed makes it search again.
TEST_F(ProgramSearchTest, AFailedLookupInSettledFoldersStandsOnlyWhileTheyAreUnchanged) {
    // Each change is a plain function pointer, so the lambdas can't capture anything and are given
    // the root as an argument.
    struct MissCase {
        const char* what;
        void (*change)(const std::string& root);
        const char* expected;  // the second lookup of the class "p"
    };
    const MissCase cases[] = {
        {"nothing changed", [](const std::string&) {}, "-"},
        {"the class file appears in the current folder",
         [](const std::string& root) { platform::WriteWholeFile((root + "/here/P.zav").c_str(), "/* c */\n"); },
         "here/P.zav"},
        {"the class file appears along ZAVPATH",
         [](const std::string& root) { platform::WriteWholeFile((root + "/lib/p.zav").c_str(), "/* c */\n"); },
         "lib/p.zav"},
        {"ZAVPATH names another folder",
         [](const std::string& root) { platform::SetEnvironmentVariable("ZAVPATH", root + "/other"); },
         "other/p.zav"},
        {"the current folder is another one",
         [](const std::string& root) { std::filesystem::current_path(root + "/other"); }, "other/p.zav"},
    };
    for (const MissCase& c : cases) {
        SCOPED_TRACE(c.what);
        TearDown();
        SetUp();
        Write("lib/q.zav");
        // This file exists from the beginning but lies outside the folders searched at first. It
        // comes into reach only when ZAVPATH or the current folder is switched to "other".
        Write("other/p.zav");
        Set("ZAVPATH", root_ + "/lib");
        // Folders written just now might change again within one timestamp tick: set them back.
        const auto past = std::filesystem::file_time_type::clock::now() - std::chrono::hours(1);
        for (const char* folder : {"here", "lib", "other"}) std::filesystem::last_write_time(root_ + "/" + folder, past);
        ProgramSearch search;
        // This failure is what the search may remember; the second lookup has to use the same
        // object, or nothing would be remembered to test.
        EXPECT_EQ(Locate(search, "p", true), "-");
        c.change(root_);
        EXPECT_EQ(Locate(search, "p", true), c.expected);
    }
}

// Both settings change after the first lookup, and both changes would make the second one fail:
// ".cmd" would no longer be tried, and q.cmd has no leading comment. The second lookup asks for q
// because p would be answered from the cache and prove nothing. ZAVPATH behaves differently: the
// test above changes it between two lookups and the change is noticed.
TEST_F(ProgramSearchTest, ReadsItsSettingsOncePerRun) {
    Write("here/p.cmd", "say 1\n");
    Write("here/q.cmd", "say 1\n");
    Set("ZAV_DEFAULT_PROGRAM_EXT", ".cmd");
    ProgramSearch search;
    EXPECT_EQ(Locate(search, "p"), "here/p.cmd");
    Set("ZAV_DEFAULT_PROGRAM_EXT", ".rex");
    Set("ZAV_ALLOW_UNQUALIFIED_SOURCE", "N");
    EXPECT_EQ(Locate(search, "q"), "here/q.cmd");
}

TEST_F(ProgramSearchTest, AFailedSearchLeavesTheFullPathAsPassed) {
    ProgramSearch search;
    // A recognizable start value shows that a failed search doesn't even clear the argument.
    Value fullPath("untouched");
    EXPECT_FALSE(search.LocateSourceFile(Value("nosuch"), fullPath, false));
    EXPECT_EQ(fullPath, "untouched");
}

}  // namespace
