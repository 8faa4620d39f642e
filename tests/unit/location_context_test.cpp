// The folder and drive contexts: entering and leaving locations, what they remember, and the
// folders and files they list.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/folders.h"
#include "system/drive_context.h"
#include "system/folder_context.h"
#include "system_test_support.h"

namespace {

// The context is taken by its base type, so folder and drive contexts share one way of calling and
// differ only in the method table searched.
SystemAnswer CallFolder(LocationContext& context, std::string_view name,
                        const std::vector<std::string>& args = {}) {
    return Call(FindFolderContextMethod, context, name, args);
}

SystemAnswer CallDrive(LocationContext& context, std::string_view name,
                       const std::vector<std::string>& args = {}) {
    return Call(FindDriveContextMethod, context, name, args);
}

// The base names of listed paths, in the order listed.
std::vector<std::string> BaseNames(const SystemAnswer& answer) {
    std::vector<std::string> names;
    for (const std::string& item : answer.items) names.push_back(platform::BaseName(item));
    return names;
}

// The scratch folder is the current one while a test runs, which is why relative names like "Sub"
// are expected below Here().
class FolderContextTest : public InScratchFolder {};

// The class name given to the constructor matters: a FOLDER resolves its argument to a full path
// but neither stays there nor remembers a folder, unlike the FOLDERCONTEXT in a later test.
TEST_F(FolderContextTest, AFolderIsHeldByItsFullPathAndOnlyLooked) {
    scratch.MakeFolder("Sub");
    const std::string here = Here();
    FolderContext folder(Value("FOLDER"));
    EXPECT_EQ(folder.Initialize(Arguments({"Sub"})).str(), "");
    EXPECT_EQ(CallFolder(folder, "TOSTRING").text.str(), here + "/Sub");
    EXPECT_EQ(Here(), here);
    EXPECT_TRUE(folder.remembered.empty());

    // Without an argument the instance stands for the current folder.
    FolderContext dot(Value("DIRECTORY"));
    EXPECT_EQ(dot.Initialize({}).str(), "");
    EXPECT_EQ(CallFolder(dot, "TOSTRING").text.str(), here);
}

// Initialize reports a missing folder through its returned text, which is empty on success. Both
// class names must behave alike here, since a failed enter may neither move the process nor add to
// the remembered folders.
TEST_F(FolderContextTest, AMissingFolderIsNamedAsGivenAndLeavesNoTrace) {
    const std::string here = Here();
    for (const char* className : {"FOLDER", "FOLDERCONTEXT"}) {
        FolderContext folder{Value(className)};
        EXPECT_EQ(folder.Initialize(Arguments({"zz_nope"})).str(),
                  "Invalid argument. The argument 'zz_nope' is not an existing folder")
            << className;
        EXPECT_EQ(CallFolder(folder, "EXISTS").text.str(), "0");
        EXPECT_EQ(Here(), here);
        EXPECT_TRUE(folder.remembered.empty());
    }
}

TEST_F(FolderContextTest, AContextStaysAndPullGoesBackThenToWhereItWasMade) {
    const std::string here = Here();
    const std::string a = scratch.MakeFolder("a");
    scratch.MakeFolder("a/b");
    // Made while the scratch folder is current; that folder is what the last PULL falls back on
    // once nothing is remembered.
    FolderContext context(Value("FOLDERCONTEXT"));
    EXPECT_EQ(context.Initialize(Arguments({"a"})).str(), "");
    EXPECT_EQ(Here(), here + "/a");
    // A relative name is taken from the folder current at the PUSH.
    CallFolder(context, "PUSH", {"b"});
    EXPECT_EQ(Here(), here + "/a/b");
    EXPECT_EQ(CallFolder(context, "TOSTRING").text.str(), here + "/a/b");
    CallFolder(context, "POP");
    EXPECT_EQ(Here(), here + "/a");
    // Initialize remembered the scratch folder when it entered "a", and the POP used up only what
    // PUSH had added, so this PULL still has one folder to return to.
    CallFolder(context, "PULL");
    EXPECT_EQ(Here(), here);
    // Nothing remembered: back to the folder current when the instance was made.
    platform::ChangeFolder(a.c_str());
    CallFolder(context, "PULL");
    EXPECT_EQ(Here(), here);
}

// A failed enter remembers nothing, so going back would take what an earlier PUSH saved.
TEST_F(FolderContextTest, AFailedEnterKeepsWhatAnEarlierPushRemembered) {
    const std::string here = Here();
    scratch.MakeFolder("in");
    // A file is put in both folders, so a listing that ran in the current folder despite the
    // failed enter would find something instead of giving the error.
    scratch.Write("in/listed.txt", "x");
    scratch.Write("top.txt", "x");
    FolderContext gone(Value("FOLDER"));
    gone.Initialize(Arguments({"gone"}));
    // An instance whose first folder was missing can still be moved to one that exists, and this
    // PUSH remembers the scratch folder.
    CallFolder(gone, "PUSH", {"in"});
    ASSERT_EQ(Here(), here + "/in");
    CallFolder(gone, "PUSH", {here + "/gone"});
    EXPECT_EQ(Here(), here + "/in");
    EXPECT_EQ(CallFolder(gone, "EXISTS").text.str(), "0");
    const SystemAnswer files = CallFolder(gone, "GETFILES");
    // The kind tells the outcomes apart: a listing that worked is a kFileSet, and a failed one is
    // a kText holding the message.
    EXPECT_EQ(files.kind, SystemAnswer::kText);
    EXPECT_EQ(files.text.str(),
              "Invalid argument. The argument '" + here + "/gone' is not an existing folder");
    EXPECT_EQ(CallFolder(gone, "GETSUBFOLDERS").kind, SystemAnswer::kText);
    EXPECT_EQ(Here(), here + "/in");
    // Only the successful PUSH left an entry. Had the failed one added "in", the POP below would
    // stay in "in" rather than return to the scratch folder.
    ASSERT_EQ(gone.remembered.size(), 1u);
    CallFolder(gone, "POP");
    EXPECT_EQ(Here(), here);
}

TEST_F(FolderContextTest, ListsAreFilesOrFoldersWithoutDotNamesInCaseInsensitiveOrder) {
    for (const char* name : {"b.txt", "A.TXT", "a.txt", "c.log", ".hidden", "Readme"})
        scratch.Write(name, "x");
    for (const char* name : {"Zeta", "alpha", ".git"}) scratch.MakeFolder(name);
    const std::string here = Here();
    FolderContext folder(Value("FOLDER"));
    folder.Initialize({});
    const SystemAnswer files = CallFolder(folder, "GETFILES");
    EXPECT_EQ(files.kind, SystemAnswer::kFileSet);
    // In plain byte order "Readme" would come before "a.txt"; comparing without case puts it last.
    // A.TXT and a.txt are equal in that comparison, and the capital spelling is expected first.
    EXPECT_EQ(BaseNames(files), (std::vector<std::string>{"A.TXT", "a.txt", "b.txt", "c.log", "Readme"}));
    EXPECT_EQ(files.items.front(), here + "/A.TXT");
    const SystemAnswer folders = CallFolder(folder, "GETSUBFOLDERS");
    EXPECT_EQ(folders.kind, SystemAnswer::kFolderSet);
    EXPECT_EQ(BaseNames(folders), (std::vector<std::string>{"alpha", "Zeta"}));
    // Listing may enter the folder on the way, but the current folder must be the same afterwards.
    EXPECT_EQ(Here(), here);
}

// Patterns match without regard to the case of a-z and A-Z; "*.*" and "" match every name.
TEST_F(FolderContextTest, PatternsMatchInEitherCaseAndMayNameAFolder) {
    for (const char* name : {"a.txt", "B.TXT", "c.text", "d"}) scratch.Write(name, "x");
    scratch.MakeFolder("sub");
    scratch.Write("sub/e.Txt", "x");
    const std::string here = Here();
    struct Case {
        std::string pattern;
        std::vector<std::string> expected;
    };
    // "?.t*t" needs one character, a dot, and an extension that starts and ends with t, so it
    // takes c.text but not "d". "*.*" does take "d" although that has no dot. The folder "sub"
    // appears in no result, because GETFILES lists files only.
    const std::vector<Case> cases = {
        {"*.TXT", {"a.txt", "B.TXT"}},
        {"*.txt", {"a.txt", "B.TXT"}},
        {"?.t*t", {"a.txt", "B.TXT", "c.text"}},
        {"*.*", {"a.txt", "B.TXT", "c.text", "d"}},
        {"", {"a.txt", "B.TXT", "c.text", "d"}},
        {"sub/*.txt", {"e.Txt"}},
        {"*.none", {}},
    };
    FolderContext folder(Value("FOLDER"));
    folder.Initialize({});
    for (const Case& c : cases)
        EXPECT_EQ(BaseNames(CallFolder(folder, "GETFILES", {c.pattern})), c.expected) << c.pattern;
    // The table compares base names only; this checks that the folder part of a pattern also ends
    // up in the full paths.
    EXPECT_EQ(CallFolder(folder, "GETFILES", {"sub/*"}).items,
              (std::vector<std::string>{here + "/sub/e.Txt"}));
}

TEST_F(FolderContextTest, ArgumentsAreCheckedUnderTheirLabels) {
    FolderContext folder(Value("FOLDER"));
    folder.Initialize({});
    struct Case {
        const char* method;
        std::vector<std::string> args;
        const char* label;
    };
    // PUSH and PULL report under FOLDER^, the other methods under FolderContextClassInstance^. A
    // blank argument is refused as well as a surplus one.
    const Case cases[] = {
        {"TOSTRING", {"x"}, "FolderContextClassInstance^ToString"},
        {"GETSUBFOLDERS", {"x"}, "FolderContextClassInstance^GetSubFolders"},
        {"GETFILES", {"*", "x"}, "FolderContextClassInstance^GetFiles"},
        {"INITIALIZE", {" "}, "FolderContextClassInstance^Initialize"},
        {"PUSH", {"  "}, "FOLDER^Push"},
        {"PULL", {"x"}, "FOLDER^Pull"},
    };
    for (const Case& c : cases) {
        // Only the label is searched for, so the rest of the message may change without breaking
        // this test.
        EXPECT_NE(
            ArgumentErrorOf(FindFolderContextMethod, static_cast<LocationContext&>(folder), c.method, c.args)
                .find(c.label),
            std::string::npos)
            << c.method;
    }
    // EXISTS does not look at its arguments.
    EXPECT_EQ(CallFolder(folder, "EXISTS", {"x", "y"}).text.str(), "1");
    // The two tables are separate: GETFOLDERS belongs to drives and GETFILES to folders, and a
    // name that is not in a table yields nullptr.
    EXPECT_EQ(FindFolderContextMethod("GETFOLDERS"), nullptr);
    EXPECT_EQ(FindDriveContextMethod("GETFILES"), nullptr);
}

class DriveContextTest : public InScratchFolder {
  protected:
    // The mount point of the file system that holds the scratch folder.
    std::string DriveOfHere() {
        platform::MountedDrive drive;
        // ASSERT_TRUE cannot be used in a function that returns a value, so a failed lookup is
        // recorded and the test goes on with whatever path the drive holds.
        EXPECT_TRUE(platform::DriveHolding(Here(), drive));
        return drive.path;
    }
};

TEST_F(DriveContextTest, ADriveIsNamedByTheMountPointThatHoldsThePath) {
    const std::string here = Here();
    const std::string drive = DriveOfHere();
    struct Case {
        std::string given, expected;
    };
    // An existing path is replaced by its mount point, even when it runs through "..". A drive
    // letter is kept in the case given and loses its colon and anything after it, so "e:\data" is
    // held as "e".
    const std::vector<Case> cases = {
        {here, drive},     {here + "/../" + platform::BaseName(here), drive}, {"d", "d"}, {"D:", "D"},
        {"e:\\data", "e"},
    };
    for (const Case& c : cases) {
        DriveContext context(Value("DRIVE"));
        EXPECT_EQ(context.Initialize(Arguments({c.given})).str(), "") << c.given;
        EXPECT_EQ(CallDrive(context, "TOSTRING").text.str(), c.expected) << c.given;
        EXPECT_EQ(Here(), here);
    }
    // With no argument a drive stands for the root, not for the drive of the current folder.
    DriveContext root(Value("DISK"));
    root.Initialize({});
    EXPECT_EQ(CallDrive(root, "TOSTRING").text.str(), "/");
}

// A letter can be held by an instance without naming a real drive, and EXISTS is what tells the
// difference. The check leaves neither a changed folder nor a remembered one.
TEST_F(DriveContextTest, ExistsEntersAndReturnsLeavingTheFolderAsItWas) {
    const std::string here = Here();
    DriveContext letter(Value("DRIVE"));
    letter.Initialize(Arguments({"d"}));
    EXPECT_EQ(CallDrive(letter, "EXISTS").text.str(), "0");
    DriveContext mine(Value("DRIVE"));
    mine.Initialize(Arguments({here}));
    EXPECT_EQ(CallDrive(mine, "EXISTS").text.str(), "1");
    EXPECT_EQ(Here(), here);
    EXPECT_TRUE(mine.remembered.empty());
}

TEST_F(DriveContextTest, ADriveContextEntersItsDriveAndPullComesBack) {
    const std::string here = Here();
    DriveContext context(Value("DRIVECONTEXT"));
    context.Initialize(Arguments({here}));
    // The current folder lies on the drive, so entering it stays there.
    EXPECT_EQ(Here(), here);
    EXPECT_TRUE(context.locationEntered);
    // The enter counts, and the folder is remembered, even though the current folder did not
    // change.
    ASSERT_EQ(context.remembered.size(), 1u);
    // A letter names no drive: the enter fails and nothing is remembered.
    CallDrive(context, "PUSH", {"D:"});
    EXPECT_FALSE(context.locationEntered);
    EXPECT_EQ(context.remembered.size(), 1u);
    // The failed PUSH added nothing, so this takes back the one entry from Initialize and empties
    // the list.
    CallDrive(context, "PULL");
    EXPECT_TRUE(context.remembered.empty());
    EXPECT_EQ(Here(), here);
}

// "D:" has the form of a drive and merely fails to be entered, as the test above shows, but "sub"
// has no such form and is refused as an argument before any enter.
TEST_F(DriveContextTest, APushOfWhatCanBeNoDriveIsAnArgumentError) {
    DriveContext context(Value("DISKCONTEXT"));
    context.Initialize(Arguments({"d"}));
    EXPECT_EQ(
        ArgumentErrorOf(FindDriveContextMethod, static_cast<LocationContext&>(context), "PUSH", {"sub"}),
        "Value(sub) should be a disk name ( 'A' through 'Z' )");
    EXPECT_NE(
        ArgumentErrorOf(FindDriveContextMethod, static_cast<LocationContext&>(context), "TOSTRING", {"x"})
            .find("DriveContextClassInstance^ToString"),
        std::string::npos);
}

TEST_F(DriveContextTest, TheFoldersOfADriveAreThoseOfTheFolderItLeadsTo) {
    scratch.MakeFolder("one");
    scratch.MakeFolder("Two");
    scratch.Write("file", "x");
    const std::string here = Here();
    DriveContext mine(Value("DRIVE"));
    mine.Initialize(Arguments({here}));
    const SystemAnswer folders = CallDrive(mine, "GETFOLDERS");
    EXPECT_EQ(folders.kind, SystemAnswer::kFolderSet);
    // The current folder lies on the drive, so entering the drive stays there and the list shows
    // its folders, not those of the mount point.
    EXPECT_EQ(folders.items, (std::vector<std::string>{here + "/one", here + "/Two"}));
    DriveContext letter(Value("DRIVE"));
    letter.Initialize(Arguments({"q"}));
    EXPECT_EQ(CallDrive(letter, "GETFOLDERS").text.str(),
              "Invalid argument. The argument 'q' is not an existing folder");
    EXPECT_EQ(Here(), here);
    // Only the start is compared, because the details after the drive's path are not fixed by this
    // test.
    EXPECT_EQ(CallDrive(mine, "TODETAILEDSTRING").text.str().substr(0, DriveOfHere().size()), DriveOfHere());
}

}  // namespace
