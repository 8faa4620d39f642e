// SYSTEM, the environment side of SYSTEMPROPERTYMAP, the order of the sets these classes answer,
// and the line ends of the clipboard's text.
#include "system/system_class.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "platform/folders.h"
#include "system/clipboard_class.h"
#include "system/system_property_map.h"
#include "system_test_support.h"

namespace {

TEST(SystemClassTest, TheMachinesWholeNameAndItsDrivesByMountPoint) {
    NoState none;
    char name[1024] = {};
    // One byte is held back and the buffer starts zeroed, so the name is terminated even if
    // gethostname fills all the space it is given.
    ASSERT_EQ(::gethostname(name, sizeof name - 1), 0);
    EXPECT_EQ(Call(FindSystemClassMethod, none, "TOSTRING").text.str(), name);
    // INITIALIZE takes arguments without complaint and answers an empty text, whereas GETDRIVES
    // below rejects an extra one.
    EXPECT_EQ(Call(FindSystemClassMethod, none, "INITIALIZE", {"ignored", "too"}).text.str(), "");

    const SystemAnswer drives = Call(FindSystemClassMethod, none, "GETDRIVES");
    EXPECT_EQ(drives.kind, SystemAnswer::kDriveSet);
    std::vector<std::string> expected;
    for (const platform::MountedDrive& drive : platform::MountedDrives()) expected.push_back(drive.path);
    // The platform's list is put into listing order first, so the comparison does not depend on
    // the order in which drives were mounted.
    SortForListing(expected);
    EXPECT_EQ(drives.items, expected);
    EXPECT_NE(ArgumentErrorOf(FindSystemClassMethod, none, "GETDRIVES", {"x"})
                  .find("SystemClassInstance^GetDrives"),
              std::string::npos);
    EXPECT_EQ(FindSystemClassMethod("GETUSER"), nullptr);
}

TEST(ListingOrderTest, CaseStandsTogetherButNamesStayDistinct) {
    struct Case {
        const char* a;
        const char* b;
        bool before;
    };
    // Case is ignored first and the bytes decide only between twins, so "PATH" precedes "Path"
    // (0x41 before 0x61). "ab" precedes "AB_" as its prefix, although plain byte order would say
    // the reverse. Equal names give false, which a strict ordering for sorting requires.
    const Case cases[] = {
        {"apple", "Banana", true}, {"Banana", "apple", false}, {"PATH", "Path", true},
        {"Path", "PATH", false},   {"path", "path", false},    {"ab", "AB_", true},
        {"Z", "a", false},         {"a ", "a", false},
    };
    for (const Case& c : cases) EXPECT_EQ(ListsBefore(c.a, c.b), c.before) << c.a << " " << c.b;
}

// A MAP's entries as the property map's side sees them.
class MapEntries : public PropertyEntries {
  public:
    void Put(const Value& name, const Value& value) override { held[name.str()] = value.str(); }
    void Erase(const Value& name) override { held.erase(name.str()); }
    // Indexing with [] adds a missing name, so the tests use count where they need to prove that
    // an entry is absent.
    std::map<std::string, std::string> held;
};

class PropertyMapTest : public ::testing::Test {
  protected:
    // The environment belongs to the whole process, so each variable set here is removed again,
    // even after a failed assertion.
    ~PropertyMapTest() override {
        for (const char* name : {"ZZTEST", "zztest", "ZZ"}) ::unsetenv(name);
    }
    static const char* Variable(const char* name) { return std::getenv(name); }

    MapEntries entries;
};

TEST_F(PropertyMapTest, StoringSetsTheVariableAndReadingFollowsIt) {
    StoreVariable(entries, Value("ZZTEST"), Value("abc"));
    ASSERT_NE(Variable("ZZTEST"), nullptr);
    EXPECT_STREQ(Variable("ZZTEST"), "abc");
    EXPECT_EQ(entries.held["ZZTEST"], "abc");
    EXPECT_EQ(LookupVariable(entries, Value("ZZTEST")).str(), "abc");
    // Names are case-sensitive: another case is another variable.
    EXPECT_EQ(LookupVariable(entries, Value("zztest")).str(), "");
    // Looking up a variable that is not set answers the empty text and must not leave an entry for
    // it.
    EXPECT_EQ(entries.held.count("zztest"), 0u);

    // Changed behind the map's back: a read brings the entry in line.
    ::setenv("ZZTEST", "changed", 1);
    EXPECT_EQ(LookupVariable(entries, Value("ZZTEST")).str(), "changed");
    EXPECT_EQ(entries.held["ZZTEST"], "changed");

    // REMOVEAT stores the empty value: the variable goes, and so does the entry.
    StoreVariable(entries, Value("ZZTEST"), Value());
    EXPECT_EQ(Variable("ZZTEST"), nullptr);
    EXPECT_EQ(entries.held.count("ZZTEST"), 0u);
    EXPECT_EQ(LookupVariable(entries, Value("ZZTEST")).str(), "");
}

TEST_F(PropertyMapTest, ANameThatWouldSetAnotherVariableIsRefused) {
    ::setenv("ZZ", "kept", 1);
    // Passed on as they are, the first two would reach ZZ: "ZZ=x" splits at the equals sign, and a
    // C string ends at the zero byte. The explicit length of 4 keeps that byte in the name.
    for (const Value& name : {Value("ZZ=x"), Value(std::string("ZZ\0x", 4)), Value("")}) {
        // An entry is planted first, so the check below shows that a refused store also erases
        // what the map held under that name.
        entries.held[name.str()] = "stale";
        StoreVariable(entries, name, Value("evil"));
        EXPECT_STREQ(Variable("ZZ"), "kept");
        EXPECT_EQ(entries.held.count(name.str()), 0u);
        EXPECT_EQ(LookupVariable(entries, name).str(), "");
    }
    // Nor can a lookup read part of another variable's value.
    ::setenv("ZZ", "a=b", 1);
    // The environment holds "ZZ=a=b". A search that only compared the text up to an equals sign
    // would take "ZZ=a" for a name and answer "b".
    EXPECT_EQ(LookupVariable(entries, Value("ZZ=a")).str(), "");
}

TEST_F(PropertyMapTest, TheCopyHoldsEveryVariableAndNamesThemInListingOrder) {
    ::setenv("ZZTEST", "upper", 1);
    ::setenv("zztest", "lower", 1);
    const std::vector<std::string> names = CopyEnvironment(entries);
    EXPECT_EQ(entries.held["ZZTEST"], "upper");
    EXPECT_EQ(entries.held["zztest"], "lower");
    EXPECT_EQ(entries.held["PATH"], std::getenv("PATH"));
    // Equal sizes mean that no variable is named without an entry, and the strict order below
    // rules out a name listed twice.
    EXPECT_EQ(names.size(), entries.held.size());
    for (size_t i = 1; i < names.size(); ++i) EXPECT_TRUE(ListsBefore(names[i - 1], names[i])) << names[i];

    PropertyMapState map{entries, Value("SYSTEMPROPERTYMAP")};
    const SystemAnswer indices = Call(FindPropertyMapMethod, map, "GETINDICES");
    EXPECT_EQ(indices.kind, SystemAnswer::kNameSet);
    // The method works from the entries already copied and must give the same names in the same
    // order as CopyEnvironment.
    EXPECT_EQ(indices.items, names);
    EXPECT_NE(
        ArgumentErrorOf(FindPropertyMapMethod, map, "GETINDICES", {"x"}).find("SYSTEMPROPERTYMAP^GetIndices"),
        std::string::npos);
    // These two names answer the map itself rather than a result of their own. GETAT is not among
    // them and has no row in this table either.
    EXPECT_TRUE(AnswersItself("ADDMAP"));
    EXPECT_TRUE(AnswersItself("COPYMAP"));
    EXPECT_FALSE(AnswersItself("GETAT"));
    EXPECT_EQ(FindPropertyMapMethod("GETAT"), nullptr);
}

TEST(ClipboardTextTest, LineEndsBecomeSingleLineFeeds) {
    struct Case {
        std::string clipboard, read;
    };
    // A pair in either order, "\r\n" or "\n\r", is one line end, and so is a lone "\r" or "\n".
    // One line end at the very end is dropped: "\r\r" is two ends, so one remains, while "\n"
    // alone becomes empty.
    const std::vector<Case> cases = {
        {"a\r\nb\r\n", "a\nb"},
        {"a\n\rb\rc", "a\nb\nc"},
        {"a\r\n\r\nb", "a\n\nb"},
        {"", ""},
        {"\n", ""},
        {"\n\n", "\n"},
        {"a\n\nb\n", "a\n\nb"},
        {"\r\r", "\n"},
        {"one line", "one line"},
        {"x\n\n", "x\n"},
    };
    for (const Case& c : cases) EXPECT_EQ(NormaliseLineEnds(c.clipboard), c.read) << c.clipboard;
}

TEST(ClipboardClassTest, ArgumentsAreCheckedAndOtherNamesAreNotTheClipboards) {
    NoState none;
    EXPECT_NE(ArgumentErrorOf(FindClipboardMethod, none, "GETTEXT", {"x"}).find("ClipboardClass^GetText"),
              std::string::npos);
    // TOSTRING shares the argument check of GETTEXT, so its error names GetText.
    EXPECT_NE(ArgumentErrorOf(FindClipboardMethod, none, "TOSTRING", {"x"}).find("ClipboardClass^GetText"),
              std::string::npos);
    // SETTEXT fails the other way round: it needs an argument, and none is given.
    EXPECT_NE(ArgumentErrorOf(FindClipboardMethod, none, "SETTEXT", {}).find("ClipboardClass^SetText"),
              std::string::npos);
    EXPECT_EQ(FindClipboardMethod("CLEAR"), nullptr);
}

}  // namespace
