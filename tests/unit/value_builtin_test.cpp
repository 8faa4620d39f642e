// VALUE on its four stores: variables, the environment, the registry store and selector pools.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "activation_test_support.h"
#include "builtin_case_helper.h"
#include "builtins/selector_pools.h"
#include "platform/environment.h"
#include "platform/files.h"
#include "platform/registry.h"
#include "scratch_folder.h"

namespace {

// Calls VALUE directly and returns its answer as text. kOmitted among the arguments stands for one
// left out, which makes the call a plain read; an empty string counts as a new value.
std::string CallValue(const std::vector<std::string>& args) {
    ValueList list = MakeArguments(args);
    Value result;
    BuiltinValue(result, list);
    return result.str();
}

// The error VALUE throws, as "number: text"; "none" when it answered.
std::string ValueError(const std::vector<std::string>& args) {
    // Only ExecutorException becomes text here. Another exception type passes through and fails
    // the test.
    try {
        CallValue(args);
    } catch (const ExecutorException& e) {
        EXPECT_EQ(e.category, kConditionSyntax);
        return std::to_string(e.errorNumber) + ": " + e.text.str();
    }
    return "none";
}

// Sets environment variables for one test and puts the old values back afterwards.
class EnvironmentGuard {
  public:
    // Undoes the changes last to first. A name set twice has two entries, and the older one, which
    // holds the value from before the test, has to be written last. An entry without a value
    // removes the variable.
    ~EnvironmentGuard() {
        for (auto it = saved_.rbegin(); it != saved_.rend(); ++it) {
            if (it->second) {
                platform::SetEnvironmentVariable(it->first, *it->second);
            } else {
                platform::UnsetEnvironmentVariable(it->first);
            }
        }
    }
    void Set(const std::string& name, const std::optional<std::string>& value) {
        // The old value has to be read before the change below; nullopt records that the variable
        // was not set.
        saved_.emplace_back(name, platform::GetEnvironmentVariable(name));
        if (value) {
            platform::SetEnvironmentVariable(name, *value);
        } else {
            platform::UnsetEnvironmentVariable(name);
        }
    }

  private:
    // One entry for each Set call in call order, repeated names included; the destructor depends
    // on that order.
    std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

// --- Variables -------------------------------------------------------------------------------

using ValueVariablesTest = ActivationFixture;

TEST_F(ValueVariablesTest, AnswersTheOldValueAndAssignsTheNewOne) {
    TestActivation program("PROG", true);
    program.AssignVariable(Value("X"), Value("3"));
    EXPECT_EQ(CallValue({"X", "5"}), "3");
    EXPECT_EQ(Fetch(program, "X"), "5");
    // The lower-case name reaches the same variable, since names are folded to upper case.
    EXPECT_EQ(CallValue({"x"}), "5");
    // An explicitly empty new value is given.
    EXPECT_EQ(CallValue({"x", ""}), "5");
    EXPECT_EQ(Fetch(program, "X"), "");
}

TEST_F(ValueVariablesTest, UnsetNamesAnswerTheirDerivedNameWithoutNovalue) {
    TestActivation program("PROG", true);
    // Arms the NOVALUE trap, so the reads below are made while a raised condition would be
    // trapped.
    program.GetTrap(kConditionNovalue)->TurnOn(Value(""), kTrapSignalOn);
    program.SetTrapState(kConditionNovalue, kTrapOn);
    program.AssignVariable(Value("I"), Value("2"));
    EXPECT_EQ(CallValue({"neverSet"}), "NEVERSET");
    // The tail is replaced by the value of I, which is 2, so a.i names A.2. That variable is unset
    // and answers its own derived name.
    EXPECT_EQ(CallValue({"a.i"}), "A.2");
    // The write goes to the derived name too: A.2 gets "two", while the answer is still the name
    // it had when unset.
    EXPECT_EQ(CallValue({"a.i", "two"}), "A.2");
    EXPECT_EQ(Fetch(program, "A.2"), "two");
}

TEST_F(ValueVariablesTest, ExposedNamesReachTheCaller) {
    TestActivation program("PROG", true);
    program.AssignVariable(Value("SHARED"), Value("outer"));
    program.AssignVariable(Value("OWN"), Value("outer"));
    {
        // While this activation lives, VALUE works on its variables; the block end makes the
        // program current again.
        TestActivation routine("SUB");
        routine.AddExposedName(Value("SHARED"));
        EXPECT_EQ(CallValue({"shared", "inner"}), "outer");
        // OWN is not exposed, so the routine has its own unset OWN: the answer is the name, and
        // the caller's value stays as it was.
        EXPECT_EQ(CallValue({"own", "inner"}), "OWN");
    }
    EXPECT_EQ(Fetch(program, "SHARED"), "inner");
    EXPECT_EQ(Fetch(program, "OWN"), "outer");
}

TEST_F(ValueVariablesTest, NamesThatAreNoSymbolsAreRefused) {
    TestActivation program("PROG", true);
    // The names fail for a leading digit, a leading period, no text at all, a blank and an
    // operator. The message shows the name as given, without upper-casing.
    for (const char* name : {"1abc", ".x", "", "a b", "x+y"})
        EXPECT_EQ(ValueError({name}), std::string("40: Invalid variable name: '") + name + "'") << name;
}

// --- Environment -----------------------------------------------------------------------------

TEST(ValueEnvironmentTest, ReadsSetsAndRemovesVariables) {
    EnvironmentGuard guard;
    // Removes the variable first, so the empty answers below do not depend on the environment the
    // test was started in.
    guard.Set("ZAV_VALUE_TEST_A", std::nullopt);
    EXPECT_EQ(CallValue({"ZAV_VALUE_TEST_A", kOmitted, "system"}), "");
    EXPECT_EQ(CallValue({"ZAV_VALUE_TEST_A", "one", "SYSTEM"}), "");
    EXPECT_EQ(platform::GetEnvironmentVariable("ZAV_VALUE_TEST_A"), "one");
    EXPECT_EQ(CallValue({"ZAV_VALUE_TEST_A", "two", "System"}), "one");
    // An empty new value removes the variable instead of setting it to empty text, which the
    // nullopt below tells apart.
    EXPECT_EQ(CallValue({"ZAV_VALUE_TEST_A", "", "system"}), "two");
    EXPECT_EQ(platform::GetEnvironmentVariable("ZAV_VALUE_TEST_A"), std::nullopt);
}

TEST(ValueEnvironmentTest, NamesMatchExactlyFirstThenInAnyCase) {
    EnvironmentGuard guard;
    // Both spellings exist side by side, so each exact name has to find its own variable, whatever
    // the order of the environment.
    guard.Set("ZAV_VALUE_TEST_B", "upper");
    guard.Set("zav_value_test_b", "lower");
    guard.Set("ZAV_VALUE_TEST_C", "only");
    // Makes sure the lower-case spelling is missing, so the reads below can succeed only by
    // ignoring case.
    guard.Set("zav_value_test_c", std::nullopt);
    EXPECT_EQ(CallValue({"zav_value_test_b", kOmitted, "system"}), "lower");
    EXPECT_EQ(CallValue({"ZAV_VALUE_TEST_B", kOmitted, "system"}), "upper");
    EXPECT_EQ(CallValue({"Zav_Value_Test_C", kOmitted, "system"}), "only");
    // The write replaces the variable the read found.
    EXPECT_EQ(CallValue({"zav_value_test_c", "changed", "system"}), "only");
    EXPECT_EQ(platform::GetEnvironmentVariable("ZAV_VALUE_TEST_C"), "changed");
    EXPECT_EQ(platform::GetEnvironmentVariable("zav_value_test_c"), std::nullopt);
}

// --- Stores kept in files --------------------------------------------------------------------

class ValueStoreTest : public ::testing::Test {
  protected:
    // Points both file stores into the scratch folder, so the tests do not touch the user's own,
    // and starts with registry writing switched off. The flag for a failed save outlives a test
    // and has to be reset.
    void SetUp() override {
        env.Set("ZAV_POOL_DIR", PoolFolder());
        env.Set("ZAV_REGISTRY", RegistryPath());
        env.Set("ZAVREGISTRYWRITE", std::nullopt);
        ResetSelectorPoolSaveFailed();
    }
    // Saves and closes the pools the test left open while the environment still points at the
    // scratch folder, so none of them reaches the next test. What this prints has to equal
    // expectedReport, which is empty unless a test fills it.
    void TearDown() override {
        testing::internal::CaptureStderr();
        CloseAllSelectorPools();
        const std::string report = testing::internal::GetCapturedStderr();
        EXPECT_EQ(report, expectedReport);
        ResetSelectorPoolSaveFailed();
    }
    // What the end of a run does; the next call starts the next run.
    std::string EndRun() {
        // Returns what saving the pools printed to the error stream, which is empty when each save
        // succeeded.
        testing::internal::CaptureStderr();
        CloseAllSelectorPools();
        return testing::internal::GetCapturedStderr();
    }
    std::string PoolFolder() const { return scratch.path() + "/pools"; }
    std::string PoolFile(const std::string& name) const { return PoolFolder() + "/" + name; }
    std::string RegistryPath() const { return scratch.path() + "/config/registry.sqlite"; }
    std::string ReadPool(const std::string& name) const {
        std::string bytes;
        // Tells a missing file from an empty one, which reads as "".
        if (!platform::ReadWholeFile(PoolFile(name).c_str(), bytes)) return "<none>";
        return bytes;
    }

    // Declared before env and so destroyed after it: the variables are put back while the folder
    // they name still exists.
    ScratchFolder scratch;
    EnvironmentGuard env;
    std::string expectedReport;
};

// --- Registry --------------------------------------------------------------------------------

using ValueRegistryTest = ValueStoreTest;

TEST_F(ValueRegistryTest, WritesNeedTheSwitchAndReadBackExactly) {
    // With the switch unset the write is dropped without an error, and not even the store file is
    // made.
    EXPECT_EQ(CallValue({"HKCU\\Software\\Test[Name]", "abc", "registry"}), "");
    EXPECT_FALSE(platform::PathExists(RegistryPath().c_str()));
    // A missing registry value answers "?", unlike the other stores, where a missing environment
    // variable or pool entry answers empty text.
    EXPECT_EQ(CallValue({"HKCU\\Software\\Test[Name]", kOmitted, "registry"}), "?");

    env.Set("ZAVREGISTRYWRITE", "yes");
    EXPECT_EQ(CallValue({"HKCU\\Software\\Test[Name]", "abc", "REGISTRY"}), "");
    // The long and short names of the root mean the same, and root, key path and value name match
    // in any case.
    EXPECT_EQ(CallValue({"hkey_current_user\\software\\test[name]", kOmitted, "Registry"}), "abc");
    // Text behind the closing bracket is ignored.
    EXPECT_EQ(CallValue({"HKCU\\Software\\Test[Name]junk", kOmitted, "registry"}), "abc");
    // A write answers empty text even though "abc" was stored, so the old value is not handed back
    // here. The four bytes include a NUL and a trailing blank, and both have to survive.
    EXPECT_EQ(CallValue({"HKCU\\Software\\Test[Name]", std::string("a\0b ", 4), "registry"}), "");
    EXPECT_EQ(CallValue({"HKCU\\Software\\Test[Name]", kOmitted, "registry"}), std::string("a\0b ", 4));
    // An empty key path puts the value directly under the root.
    EXPECT_EQ(CallValue({"HKCU\\[AtRoot]", "r", "registry"}), "");
    EXPECT_EQ(CallValue({"HKEY_CURRENT_USER\\[atroot]", kOmitted, "registry"}), "r");
    EXPECT_EQ(CallValue({"HKLM\\Software\\Test[Name]", kOmitted, "registry"}), "?");

    // With the switch at "n" the write is dropped again and the value stored before is still
    // there.
    env.Set("ZAVREGISTRYWRITE", "n");
    EXPECT_EQ(CallValue({"HKCU\\Software\\Test[Name]", "lost", "registry"}), "");
    EXPECT_EQ(CallValue({"HKCU\\Software\\Test[Name]", kOmitted, "registry"}), std::string("a\0b ", 4));
}

TEST_F(ValueRegistryTest, AReadCreatesNoKey) {
    env.Set("ZAVREGISTRYWRITE", "Y");
    EXPECT_EQ(CallValue({"HKCU\\Other[v]", "1", "registry"}), "");
    EXPECT_EQ(CallValue({"HKCU\\Missing\\Key[v]", kOmitted, "registry"}), "?");
    // Asks the store itself: opening the key throws, so the read above did not make it.
    platform::RegistryStore store(RegistryPath(), false);
    EXPECT_THROW(platform::RegistryKey(store, platform::RegistryRoot::CurrentUser, "Missing", false),
                 platform::EzRegistryException);
}

TEST_F(ValueRegistryTest, NumbersAndBinaryValuesReadWhole) {
    {
        // The block closes key and store before VALUE opens the same file.
        platform::RegistryStore store(RegistryPath(), true);
        platform::RegistryKey key(store, platform::RegistryRoot::CurrentUser, "Forms", true);
        // 65 is also the code of the letter A, so the answer "65" shows that a number is written
        // out in decimal; 256 no longer fits into one byte.
        key.SetDword("count", 65);
        key.SetDword("big", 256);
        key.SetValue("raw", platform::REG_BINARY, std::string("\0AB", 3));
    }
    EXPECT_EQ(CallValue({"HKCU\\Forms[count]", kOmitted, "registry"}), "65");
    EXPECT_EQ(CallValue({"HKCU\\Forms[big]", kOmitted, "registry"}), "256");
    EXPECT_EQ(CallValue({"HKCU\\Forms[raw]", kOmitted, "registry"}), std::string("\0AB", 3));
}

TEST_F(ValueRegistryTest, MalformedNamesAndUnknownRootsAreSyntaxErrors) {
    const std::string tail =
        ".\n\nThe correct format:\n\nroot\\keypath1\\keypath2\\keypath_etc[variableName]";
    // In turn: no backslash before the bracket, no bracket at all, a bracket never closed, and a
    // closing bracket ahead of the opening one.
    for (const char* name : {"HKCU[Name]", "HKCU\\Software", "HKCU\\Software[Name", "HKCU]x\\[y"})
        EXPECT_EQ(ValueError({name, kOmitted, "registry"}),
                  std::string("40: Invalid registry variable name: '") + name + "'" + tail)
            << name;
    // These names are well formed, but their roots are not accepted, an empty one included. The
    // calls carry a new value while writing is switched off, so the name is checked even when
    // nothing would be written.
    for (const char* name : {"HKXX\\Software[v]", "\\Software[v]", "HKEY_PERFORMANCE_DATA\\[v]"})
        EXPECT_EQ(ValueError({name, "x", "registry"}),
                  std::string("40: Unknown registry root type: '") + name + "'" + tail)
            << name;
}

// --- Selector pools --------------------------------------------------------------------------

using ValuePoolTest = ValueStoreTest;

TEST_F(ValuePoolTest, EntriesLastIntoTheNextRun) {
    EXPECT_EQ(CallValue({"colour", "red", "settings"}), "");
    EXPECT_EQ(CallValue({"colour", kOmitted, "settings"}), "red");
    EXPECT_EQ(CallValue({"a", "1", "settings"}), "");
    // Entry names are matched exactly: "A" does not find "a".
    EXPECT_EQ(CallValue({"A", kOmitted, "settings"}), "");
    EXPECT_EQ(ReadPool("settings"), "<none>");  // written at the end of the run only
    EXPECT_EQ(EndRun(), "");
    // The file is ordered by entry name, not by the order of the calls: colour was set first but
    // stands second.
    EXPECT_EQ(ReadPool("settings"), "a,1\ncolour,red\n");
    EXPECT_FALSE(SelectorPoolSaveFailed());

    // EndRun dropped the pools from memory, so the old value "red" can only come from the file.
    EXPECT_EQ(CallValue({"colour", "blue", "settings"}), "red");
    EXPECT_EQ(CallValue({"colour", kOmitted, "other"}), "");
    // "systems" is an ordinary pool; only the exact word, in any case, means the environment.
    EXPECT_EQ(CallValue({"colour", kOmitted, "systems"}), "");
    EXPECT_EQ(EndRun(), "");
    EXPECT_EQ(ReadPool("settings"), "a,1\ncolour,blue\n");
    // Pools only read get no file, and no file but the pools is left in the folder.
    EXPECT_EQ(platform::FolderEntries(PoolFolder().c_str()), (std::vector<std::string>{"settings"}));
}

TEST_F(ValuePoolTest, TemporaryPoolsHaveNoFile) {
    // The word "temporary", in any case, makes a pool temporary when it stands after the start of
    // the name. A name that begins with it is an ordinary pool, even if the word comes again, as
    // in temporaryTemporary.
    EXPECT_TRUE(IsTemporaryPoolName("scratchTemporary"));
    EXPECT_TRUE(IsTemporaryPoolName("myTEMPORARYData"));
    EXPECT_FALSE(IsTemporaryPoolName("temporary"));
    EXPECT_FALSE(IsTemporaryPoolName("TemporaryStore"));
    EXPECT_FALSE(IsTemporaryPoolName("temporaryTemporary"));
    EXPECT_FALSE(IsTemporaryPoolName("tempo"));

    EXPECT_EQ(CallValue({"k", "v", "scratchTemporary"}), "");
    EXPECT_EQ(CallValue({"k", kOmitted, "scratchTemporary"}), "v");
    // Nothing reaches a file, so anything may be kept.
    EXPECT_EQ(CallValue({"a,b", "c\nd", "scratchTemporary"}), "");
    // This name begins with the word, so the pool is saved like an ordinary one.
    EXPECT_EQ(CallValue({"k", "v", "temporaryStore"}), "");
    EXPECT_EQ(EndRun(), "");
    EXPECT_EQ(ReadPool("scratchTemporary"), "<none>");
    EXPECT_EQ(ReadPool("temporaryStore"), "k,v\n");
    // A temporary pool ends with its run: the entry set above is gone.
    EXPECT_EQ(CallValue({"k", kOmitted, "scratchTemporary"}), "");
}

TEST_F(ValuePoolTest, PoolFilesAreReadLineByLine) {
    scratch.MakeFolder("pools");
    // Covers the line rules: the first comma splits name from value, so "a,b,c" gives "b,c"; a
    // carriage return before the line end is dropped; of two lines for x the later one counts; the
    // name may be empty; a line without a comma is no entry.
    scratch.Write("pools/p", "a,b,c\r\nplain line\n\nx,1\nx,2\r\n,empty name\nnoValue,\nlast,no line end");
    EXPECT_EQ(CallValue({"a", kOmitted, "p"}), "b,c");
    EXPECT_EQ(CallValue({"x", kOmitted, "p"}), "2");
    EXPECT_EQ(CallValue({"", kOmitted, "p"}), "empty name");
    EXPECT_EQ(CallValue({"noValue", kOmitted, "p"}), "");
    EXPECT_EQ(CallValue({"last", kOmitted, "p"}), "no line end");
    EXPECT_EQ(CallValue({"plain line", kOmitted, "p"}), "");
    EXPECT_EQ(EndRun(), "");
    // Only read: the file stays as it was, lines that are no entries included.
    EXPECT_EQ(ReadPool("p"), "a,b,c\r\nplain line\n\nx,1\nx,2\r\n,empty name\nnoValue,\nlast,no line end");
    // Changed: the file holds its entries, one per line in order, and the change.
    EXPECT_EQ(CallValue({"noValue", "now", "p"}), "");
    EXPECT_EQ(EndRun(), "");
    // One changed entry rewrites the whole file: names in byte order with the empty one first,
    // plain line ends, x once, and the lines that were no entries gone.
    EXPECT_EQ(ReadPool("p"), ",empty name\na,b,c\nlast,no line end\nnoValue,now\nx,2\n");
}

TEST_F(ValuePoolTest, AReadNeitherMakesNorChangesAFile) {
    const std::string path = scratch.Write("config.txt", "# not an entry\nk,v\n");
    // Sets the mode outright, so the later check does not depend on the umask.
    ASSERT_EQ(::chmod(path.c_str(), 0644), 0);
    EXPECT_EQ(CallValue({"k", kOmitted, path}), "v");
    EXPECT_EQ(CallValue({"k", kOmitted, scratch.path() + "/missing.pool"}), "");
    EXPECT_EQ(CallValue({"k", kOmitted, "missing"}), "");
    EXPECT_EQ(EndRun(), "");
    EXPECT_EQ(scratch.Read(path), "# not an entry\nk,v\n");
    EXPECT_EQ(platform::StatusOf(path.c_str()).permissions, 0644u);
    EXPECT_FALSE(platform::PathExists((scratch.path() + "/missing.pool").c_str()));
    // Reading from a pool that does not exist does not make the pool folder either.
    EXPECT_FALSE(platform::PathExists(PoolFolder().c_str()));
}

TEST_F(ValuePoolTest, ASaveKeepsWhatOthersSavedMeanwhileAndTheFilesMode) {
    scratch.MakeFolder("pools");
    scratch.Write("pools/shared", "mine,old\ntheirs,old\n");
    ASSERT_EQ(::chmod(PoolFile("shared").c_str(), 0640), 0);
    // Loads the pool and changes mine in memory; theirs is loaded as "old" but not changed.
    EXPECT_EQ(CallValue({"mine", "new", "shared"}), "old");
    // Another run saves the pool after this one has read it.
    scratch.Write("pools/shared", "mine,old\ntheirs,changed\nadded,1\n");
    EXPECT_EQ(EndRun(), "");
    // The save puts this run's own changes over the file as it is now: mine comes from memory,
    // theirs and added from the other run. Writing back the loaded pool would have undone
    // "changed" and lost added.
    EXPECT_EQ(ReadPool("shared"), "added,1\nmine,new\ntheirs,changed\n");
    EXPECT_EQ(platform::StatusOf(PoolFile("shared").c_str()).permissions, 0640u);
    // A new pool file is the user's alone.
    EXPECT_EQ(CallValue({"k", "v", "fresh"}), "");
    EXPECT_EQ(EndRun(), "");
    EXPECT_EQ(platform::StatusOf(PoolFile("fresh").c_str()).permissions, 0600u);
}

TEST_F(ValuePoolTest, APoolNameWithASlashIsAPath) {
    const std::string path = scratch.path() + "/elsewhere.pool";
    EXPECT_EQ(CallValue({"k", "v", path}), "");
    EXPECT_EQ(EndRun(), "");
    EXPECT_EQ(scratch.Read(path), "k,v\n");
}

TEST_F(ValuePoolTest, EntriesAFileCannotHoldAreRefused) {
    struct Case {
        std::string name;
        std::string value;
        std::string error;
    } cases[] = {
        {"a,b", "c", "40: VALUE argument 1 is invalid. A pool entry name cannot hold a comma."},
        {"a\nb", "c", "40: VALUE argument 1 is invalid. A pool entry name cannot hold a line end."},
        {"a\rb", "c", "40: VALUE argument 1 is invalid. A pool entry name cannot hold a line end."},
        {"a", "c\nd", "40: VALUE argument 2 is invalid. A pool entry value cannot hold a line end."},
        {"a", "c\r", "40: VALUE argument 2 is invalid. A pool entry value cannot hold a line end."},
    };
    // Name and value are checked when the entry is set, not when the pool is saved, so the caller
    // gets the error and the number of the argument at fault.
    for (const Case& c : cases) EXPECT_EQ(ValueError({c.name, c.value, "p"}), c.error) << c.name;
    // Reading such a name is no error; it just finds nothing.
    EXPECT_EQ(CallValue({"a,b", kOmitted, "p"}), "");
    EXPECT_EQ(EndRun(), "");
    // The refused entries left the pool unchanged, so no file is written.
    EXPECT_EQ(ReadPool("p"), "<none>");
}

TEST_F(ValuePoolTest, APoolThatCannotBeWrittenIsReported) {
    // A file where the pool folder should be: no folder can be made there, whoever runs this.
    scratch.Write("blocked", "");
    // Replaces the folder SetUp chose; the guard undoes both settings in reverse order.
    env.Set("ZAV_POOL_DIR", scratch.path() + "/blocked/pools");
    // Setting the entry still succeeds; the trouble shows only when the pool is saved.
    EXPECT_EQ(CallValue({"k", "v", "settings"}), "");
    const std::string report = EndRun();
    // Searching at position 0 only makes this a test for the beginning; the rest of the message
    // depends on the system.
    EXPECT_EQ(report.rfind("An error occurred saving selector pool settings: ", 0), 0u) << report;
    EXPECT_TRUE(SelectorPoolSaveFailed());
}

TEST_F(ValuePoolTest, AFileThatCannotBeReadIsNotReplaced) {
    scratch.MakeFolder("pools");
    // A folder stands where the pool file belongs: the path exists but cannot be read as a file.
    scratch.MakeFolder("pools/settings");
    scratch.Write("pools/settings/keep", "x");
    // The failed read does not stop the call; the old value is empty, as for a new entry.
    EXPECT_EQ(CallValue({"k", "v", "settings"}), "");
    const std::string report = EndRun();
    EXPECT_EQ(report, "An error occurred saving selector pool settings: " + PoolFile("settings") +
                          ": Is a directory\n");
    EXPECT_TRUE(SelectorPoolSaveFailed());
    EXPECT_EQ(scratch.Read(PoolFile("settings/keep")), "x");
}

TEST_F(ValuePoolTest, PoolsAreKeptInOrderOfTheirNames) {
    for (const char* name : {"b", "a", "c", "B"}) FindOrCreateSelectorPool(Value(name));
    // Asking twice for one name gives the same pool, not a second one.
    EXPECT_EQ(FindOrCreateSelectorPool(Value("a")), FindOrCreateSelectorPool(Value("a")));
    std::vector<std::string> names;
    for (const auto& pool : GlobalSelectorPools) names.push_back(pool->name.str());
    // The order is by byte value, so the upper-case "B" comes before "a".
    EXPECT_EQ(names, (std::vector<std::string>{"B", "a", "b", "c"}));
}

}  // namespace
