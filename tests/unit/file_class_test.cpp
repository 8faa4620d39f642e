// The FILE class: its name checks, the parts of its path, and what it tells of the file.
#include "system/file_class.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "system/folder_context.h"
#include "system_test_support.h"

namespace {

// Runs the FILE class's object on a scratch folder: a name goes through Initialize, which answers
// an empty text on success or the failure as a text, and methods are then found by name through
// FindFileMethod and called on that object. Path pieces are also tested as plain functions, with
// no object or disk involved. An object must be initialized before its methods are asked, so most
// tests build theirs with the Named helper. Answers joins several replies into one string, letting
// a table row state the outcome of five methods at once.
class FileClassTest : public InScratchFolder {
  protected:
    // The texts of the named methods, one after another, joined by blanks.
    std::string Answers(FileObject& file, const std::vector<const char*>& names) {
        // The blank goes in only once something has been collected, so an empty first answer would
        // leave no leading blank. The present callers ask for methods that answer 0 or 1.
        std::string joined;
        for (const char* name : names) {
            if (!joined.empty()) joined += ' ';
            joined += Call(FindFileMethod, file, name).text.str();
        }
        return joined;
    }
    FileObject Named(const std::string& name) {
        FileObject file;
        // EXPECT rather than ASSERT, because gtest's fatal assertions return without a value and
        // this function returns an object. After a failure the test goes on with an object that
        // has no accepted name.
        EXPECT_EQ(file.Initialize(Arguments({name})).str(), "") << name;
        return file;
    }
};

TEST_F(FileClassTest, InitializeAnswersItsFailuresAsTexts) {
    struct Case {
        ValueList args;
        std::string expected;
    };
    // No argument, two arguments and the nil value share one message, while an empty text counts
    // as blank, as does one holding a tab. The last row gives the length 3 explicitly, since a
    // plain literal would end at the NUL; the message then quotes only the "a" before it.
    const std::vector<Case> cases = {
        {{}, "One argument is expected -- the file name"},
        {{Value("a"), Value("b")}, "One argument is expected -- the file name"},
        {{NilValue}, "One argument is expected -- the file name"},
        {{Value("   ")}, "Invalid argument. The file name value only contains spaces"},
        {{Value(" \t ")}, "Invalid argument. The file name value only contains spaces"},
        {{Value("")}, "Invalid argument. The file name value only contains spaces"},
        {{Value(std::string("a\0b", 3))}, "Invalid argument. The argument 'a' is not a valid file name"},
    };
    for (const Case& c : cases) {
        FileObject file;
        EXPECT_EQ(file.Initialize(c.args).str(), c.expected) << c.args.size();
    }
}

// A relative name needs the current folder; one that was removed has no path.
TEST_F(FileClassTest, ARelativeNameInAFolderThatIsGoneIsNoName) {
    const std::string gone = scratch.MakeFolder("gone");
    // The process must be inside the folder before it is removed: rmdir succeeds on an empty
    // current folder, and afterwards the system can no longer give its path.
    ASSERT_TRUE(platform::ChangeFolder(gone.c_str()));
    ASSERT_EQ(::rmdir(gone.c_str()), 0);
    FileObject file;
    EXPECT_EQ(file.Initialize(Arguments({"x.txt"})).str(),
              "Invalid argument. The argument 'x.txt' is not a valid file name");
    // An absolute name needs no current folder, so it is accepted even here, and by the very
    // object that has just refused a relative one.
    EXPECT_EQ(file.Initialize(Arguments({"/abs/x.txt"})).str(), "");
    FolderContext folder(Value("FOLDER"));
    EXPECT_EQ(folder.Initialize(Arguments({"sub"})).str(),
              "Invalid argument. The argument 'sub' is not a valid folder name");
}

TEST_F(FileClassTest, ARelativeNameIsTakenFromTheCurrentFolderInItsCaseWithItsSlashes) {
    const std::string here = Here();
    struct Case {
        std::string name, expected;
    };
    // The "x" in "./x/../Y.TXT" is not created by this test, yet the ".." still cancels it. A
    // doubled slash shrinks to one, and a backslash is kept as an ordinary character of the name.
    const std::vector<Case> cases = {
        {"a/B.txt", here + "/a/B.txt"},
        {"./x/../Y.TXT", here + "/Y.TXT"},
        {"/Data//Archive.tar.gz", "/Data/Archive.tar.gz"},
        {"back\\slash", here + "/back\\slash"},
    };
    for (const Case& c : cases) {
        FileObject file = Named(c.name);
        EXPECT_EQ(Call(FindFileMethod, file, "TOSTRING").text.str(), c.expected) << c.name;
        EXPECT_EQ(Call(FindFileMethod, file, "GETFULLPATHNAME").text.str(), c.expected) << c.name;
    }
}

TEST(FilePathPartsTest, TheNameEndsAtItsFirstDot) {
    struct Case {
        const char* path;
        const char* directory;
        const char* nameAndExtension;
        const char* name;
        const char* extension;
    };
    // "archive.tar.gz" splits into "archive" and "tar.gz", so a leading dot as in ".profile"
    // leaves the name empty. Dots in a folder such as "/data.d" do not count. Without a slash the
    // directory part is the whole path, and directly under the root it is "/".
    const Case cases[] = {
        {"/data/archive.tar.gz", "/data", "archive.tar.gz", "archive", "tar.gz"},
        {"/data/README", "/data", "README", "README", ""},
        {"/top.txt", "/", "top.txt", "top", "txt"},
        {"/data/.profile", "/data", ".profile", "", "profile"},
        {"/data.d/plain", "/data.d", "plain", "plain", ""},
        {"no-slash.c", "no-slash.c", "no-slash.c", "no-slash", "c"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DirectoryPartOf(c.path), c.directory) << c.path;
        EXPECT_EQ(NameAndExtensionOf(c.path), c.nameAndExtension) << c.path;
        EXPECT_EQ(NameOf(c.path), c.name) << c.path;
        EXPECT_EQ(ExtensionOf(c.path), c.extension) << c.path;
    }
}

// EXISTS, ISDIRECTORY, ISFILE, ISWRITEABLE and ISREADONLY, by the permission bits also for root.
TEST_F(FileClassTest, TheKindAndPermissionsOfWhatThePathNames) {
    scratch.Write("plain.txt", "x");
    const std::string locked = scratch.Write("locked.txt", "x");
    ASSERT_EQ(::chmod(locked.c_str(), 0444), 0);
    scratch.MakeFolder("sub");
    const std::vector<const char*> names = {"EXISTS", "ISDIRECTORY", "ISFILE", "ISWRITEABLE", "ISREADONLY"};
    struct Case {
        const char* name;
        const char* expected;
    };
    // Digits follow the order of the names above. ISFILE is 1 even for the path that does not
    // exist, so it means no more than "not a directory" here; ISREADONLY is the opposite of
    // ISWRITEABLE in each row, which makes the missing path read-only.
    const Case cases[] = {
        {"nosuch/archive.tar.gz", "0 0 1 0 1"},
        {"plain.txt", "1 0 1 1 0"},
        {"locked.txt", "1 0 1 0 1"},
        {"sub", "1 1 0 1 0"},
    };
    for (const Case& c : cases) {
        FileObject file = Named(c.name);
        EXPECT_EQ(Answers(file, names), c.expected) << c.name;
    }
}

TEST_F(FileClassTest, TheDetailedStringIsStreamsFileDescription) {
    scratch.Write("four.txt", "abcd");
    FileObject file = Named("four.txt");
    const std::string detail = Call(FindFileMethod, file, "TODETAILEDSTRING").text.str();
    // "yyyy/mm/dd-hh:mm:ss 4 RW"
    ASSERT_EQ(detail.size(), 24u) << detail;
    // The date and time take 19 characters, so the size and the permissions start at index 19; the
    // five characters of " 4 RW" bring the total to 24.
    EXPECT_EQ(detail.substr(19), " 4 RW");
    // A name is accepted whether or not its file exists; the absence shows only here, as an empty
    // description.
    FileObject missing = Named("gone.txt");
    EXPECT_EQ(Call(FindFileMethod, missing, "TODETAILEDSTRING").text.str(), "");
}

TEST_F(FileClassTest, MethodsTakeNoArgumentsAndUnknownNamesAreNotTheirs) {
    FileObject file = Named("x");
    // GETFULLPATHNAME reports its argument error under the label of ToString, so the text does not
    // show which of the two was called.
    EXPECT_NE(
        ArgumentErrorOf(FindFileMethod, file, "GETFULLPATHNAME", {"1"}).find("FileClassInstance^ToString"),
        std::string::npos);
    EXPECT_NE(ArgumentErrorOf(FindFileMethod, file, "ISREADONLY", {"1"}).find("FileClassInstance^IsReadonly"),
              std::string::npos);
    EXPECT_EQ(FindFileMethod("OPEN"), nullptr);
    // The lookup is by exact upper-case name, so callers have to fold the case first.
    EXPECT_EQ(FindFileMethod("tostring"), nullptr);
}

}  // namespace
