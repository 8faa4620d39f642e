// The registry store: roots, keys, typed values with their exact bytes, the files it makes, and
// two programs writing it at the same time.
#include "platform/registry.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <functional>
#include <string>

#include "platform/files.h"
#include "scratch_folder.h"

namespace {

using platform::EzRegistryException;
using platform::RegistryKey;
using platform::RegistryRoot;
using platform::RegistryStore;

// Answers the operation the registry exception carries, or -1 when the action threw nothing. Other
// exceptions pass through and fail the test. Each failure caught here must also come with an empty
// text.
int FailedOperation(const std::function<void()>& action) {
    try {
        action();
    } catch (const EzRegistryException& e) {
        EXPECT_TRUE(e.text.empty());
        return e.operation;
    }
    return -1;
}

// A path that cannot be read answers 0, which matches none of the expected modes. The mask drops
// the file type and keeps the nine permission bits.
unsigned ModeOf(const std::string& path) {
    struct stat info;
    if (::stat(path.c_str(), &info) != 0) return 0;
    return info.st_mode & 0777;
}

// Opens the key without creating it, so a wrong path throws instead of quietly making an empty
// key.
std::string ReadText(RegistryStore& store, RegistryRoot root, const std::string& path,
                     const std::string& name) {
    RegistryKey key(store, root, path, false);
    return platform::ReadRegistryVariable(key, name).data;
}

// Each of the six roots has a long and a short name, which makes the twelve rows. Going back from
// root to name gives the long form.
TEST(RegistryRootTableTest, NamesMatchInAnyCaseInRowOrder) {
    ASSERT_EQ(platform::RegistryRootTable.size(), 12u);
    struct Case {
        const char* name;
        RegistryRoot root;
    } cases[] = {
        {"HKEY_CLASSES_ROOT", RegistryRoot::ClassesRoot},
        {"hkey_current_user", RegistryRoot::CurrentUser},
        {"HKEY_LOCAL_MACHINE", RegistryRoot::LocalMachine},
        {"HKEY_USERS", RegistryRoot::Users},
        {"HKEY_CURRENT_CONFIG", RegistryRoot::CurrentConfig},
        {"HKEY_DYN_DATA", RegistryRoot::DynData},
        {"hkcu", RegistryRoot::CurrentUser},
        {"HkLm", RegistryRoot::LocalMachine},
        {"HKCR", RegistryRoot::ClassesRoot},
        {"HKU", RegistryRoot::Users},
        {"HKCC", RegistryRoot::CurrentConfig},
        {"HKDD", RegistryRoot::DynData},
    };
    for (const Case& c : cases) {
        const platform::RegistryRootRow* row = platform::FindRegistryRoot(c.name);
        ASSERT_NE(row, nullptr) << c.name;
        EXPECT_EQ(row->root, c.root) << c.name;
    }
    EXPECT_STREQ(platform::RegistryRootKeyName(RegistryRoot::CurrentUser), "HKEY_CURRENT_USER");
    // The whole name has to match: a trailing blank or a mere beginning such as "HK" finds
    // nothing.
    for (const char* unknown : {"", "HKEY_PERFORMANCE_DATA", "HKXX", "HKCU ", "HK"})
        EXPECT_EQ(platform::FindRegistryRoot(unknown), nullptr) << unknown;
}

TEST(RegistryStorePathTest, SettingNamesTheFileElseTheUserConfigurationFolder) {
    const char* saved = std::getenv("ZAV_REGISTRY");
    // Copied at once, because the setenv calls below may invalidate the pointer getenv returned.
    const std::string savedValue = saved ? saved : "";
    const char* savedConfig = std::getenv("XDG_CONFIG_HOME");
    const std::string savedConfigValue = savedConfig ? savedConfig : "";
    ::setenv("ZAV_REGISTRY", "/somewhere/store.sqlite", 1);
    EXPECT_EQ(platform::RegistryStorePath(), "/somewhere/store.sqlite");
    ::unsetenv("ZAV_REGISTRY");
    ::setenv("XDG_CONFIG_HOME", "/cfg", 1);
    EXPECT_EQ(platform::RegistryStorePath(), "/cfg/zav/registry.sqlite");
    // ZAV_REGISTRY is already unset at this point, so only a former value needs putting back,
    // while XDG_CONFIG_HOME still holds the test's value and must be removed if it had none. The
    // checks above are EXPECTs, which do not return early, so this is reached even when they fail.
    if (saved) ::setenv("ZAV_REGISTRY", savedValue.c_str(), 1);
    if (savedConfig) {
        ::setenv("XDG_CONFIG_HOME", savedConfigValue.c_str(), 1);
    } else {
        ::unsetenv("XDG_CONFIG_HOME");
    }
}

class RegistryStoreTest : public ::testing::Test {
  protected:
    // Neither "private" nor "zav" is made by the fixture, so a test can tell whether opening the
    // store created them.
    std::string StorePath() const { return scratch.path() + "/private/zav/registry.sqlite"; }
    ScratchFolder scratch;
};

TEST_F(RegistryStoreTest, WritingMakesAPrivateFolderAndFileWithAWalJournal) {
    RegistryStore store(StorePath(), true);
    EXPECT_EQ(ModeOf(scratch.path() + "/private"), 0700u);
    EXPECT_EQ(ModeOf(scratch.path() + "/private/zav"), 0700u);
    EXPECT_EQ(ModeOf(StorePath()), 0600u);
    sqlite3_stmt* statement = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(store.connection(), "PRAGMA journal_mode", -1, &statement, nullptr),
              SQLITE_OK);
    ASSERT_EQ(sqlite3_step(statement), SQLITE_ROW);
    EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(statement, 0)), "wal");
    sqlite3_finalize(statement);
}

TEST_F(RegistryStoreTest, ReadingCreatesNeitherTheStoreNorAKey) {
    // A store opened for reading must already exist. The failure counts as an open failure, and
    // not even the outer folder may be left behind.
    EXPECT_EQ(FailedOperation([&] { RegistryStore store(StorePath(), false); }),
              EzRegistryException::kOpenKey);
    EXPECT_FALSE(platform::PathExists((scratch.path() + "/private").c_str()));

    { RegistryStore store(StorePath(), true); }
    RegistryStore store(StorePath(), false);
    // The second round shows that the first failed open did not create the key.
    for (int attempt = 0; attempt < 2; ++attempt) {
        EXPECT_EQ(FailedOperation(
                      [&] { RegistryKey key(store, RegistryRoot::CurrentUser, "Software\\Test", false); }),
                  EzRegistryException::kOpenKey);
    }
    // The root itself always opens; a value it lacks is a read failure.
    RegistryKey root(store, RegistryRoot::CurrentUser, "", false);
    EXPECT_EQ(FailedOperation([&] { root.Query("Name"); }), EzRegistryException::kReadValue);
}

// Opening "A\B\C" for creation also makes "A" and "A\B", and paths match in any case. Keys belong
// to one root, so "A" under CurrentUser remains absent.
TEST_F(RegistryStoreTest, CreatingAKeyMakesEveryKeyOnItsPath) {
    RegistryStore store(StorePath(), true);
    RegistryKey key(store, RegistryRoot::LocalMachine, "A\\B\\C", true);
    for (const char* path : {"A", "a\\b", "A\\B\\C"})
        EXPECT_NO_THROW(RegistryKey(store, RegistryRoot::LocalMachine, path, false)) << path;
    EXPECT_EQ(FailedOperation([&] { RegistryKey other(store, RegistryRoot::CurrentUser, "A", false); }),
              EzRegistryException::kOpenKey);
}

TEST_F(RegistryStoreTest, ValuesReadBackWithTheirExactBytes) {
    RegistryStore store(StorePath(), true);
    RegistryKey key(store, RegistryRoot::CurrentUser, "Software\\Test", true);
    // The length is given because the text has a NUL at its third byte, where a plain C string
    // would end.
    const std::string withNul("ab\0cd", 5);
    key.SetValue("text", platform::REG_SZ, withNul);
    key.SetValue("empty", platform::REG_SZ, "");
    key.SetValue("bytes", platform::REG_BINARY, std::string("\0\1\2A", 4));
    key.SetDword("sixtyFive", 65);
    key.SetDword("big", 256);
    key.SetDword("zero", 0);
    // The largest 32-bit number must read back as 4294967295; treated as signed it would be -1.
    key.SetDword("max", 4294967295u);
    // Type 7 can be stored, but Query refuses it with kValueType, which keeps it apart from a
    // missing value's kReadValue.
    key.SetValue("odd", 7, "x");

    struct Case {
        const char* name;
        std::string expected;
    } cases[] = {
        {"TEXT", withNul},     {"empty", ""},  {"bytes", std::string("\0\1\2A", 4)},
        {"sixtyfive", "65"},   {"big", "256"}, {"zero", "0"},
        {"max", "4294967295"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ReadText(store, RegistryRoot::CurrentUser, "software\\TEST", c.name), c.expected) << c.name;

    const platform::RegistryData raw = key.Query("bytes");
    EXPECT_EQ(raw.type, platform::REG_BINARY);
    EXPECT_EQ(FailedOperation([&] { key.Query("odd"); }), EzRegistryException::kValueType);
    EXPECT_EQ(FailedOperation([&] { key.Query("missing"); }), EzRegistryException::kReadValue);
}

// A name holds one value whatever its case, so writing "request" replaces the number under
// "Request", type included, and leaves no second value beside it.
TEST_F(RegistryStoreTest, AStringVariableReplacesTheValueOfItsName) {
    RegistryStore store(StorePath(), true);
    RegistryKey key(store, RegistryRoot::CurrentUser, "Forms", true);
    key.SetDword("Request", 3);
    platform::RegistryStringVariable variable("request", "open");
    variable.Write(key);
    EXPECT_EQ(key.Query("REQUEST").type, platform::REG_SZ);
    EXPECT_EQ(ReadText(store, RegistryRoot::CurrentUser, "FORMS", "Request"), "open");
}

TEST_F(RegistryStoreTest, AStoreThatIsNoDatabaseFailsToOpen) {
    const std::string path = scratch.Write("broken.sqlite", std::string(4096, 'x'));
    EXPECT_EQ(FailedOperation([&] { RegistryStore store(path, true); }), EzRegistryException::kOpenKey);
    // The key is opened inside the action too, so the test accepts the failure from either step:
    // opening the file for reading or first using it.
    EXPECT_EQ(FailedOperation([&] {
                  RegistryStore store(path, false);
                  RegistryKey key(store, RegistryRoot::CurrentUser, "A", false);
              }),
              EzRegistryException::kOpenKey);
}

// Each writer opens the store per value, as VALUE does, so the two contend for every write.
void WriteValues(const std::string& storePath, const std::string& prefix, int count) {
    for (int i = 0; i < count; ++i) {
        // Both objects end with each pass, the key before the store it refers to, because it is
        // declared later.
        RegistryStore store(storePath, true);
        RegistryKey key(store, RegistryRoot::CurrentUser, "Shared\\Values", true);
        platform::RegistryStringVariable variable(prefix + std::to_string(i), std::to_string(i));
        variable.Write(key);
    }
}

// The store does not exist before the fork, so the two writers also compete to create it. Each
// writes 1000 values under its own prefix into one key, and all 2000 must be there afterwards.
TEST_F(RegistryStoreTest, TwoProcessesWritingAtOnceLoseNoValue) {
    constexpr int kCount = 1000;
    const std::string path = StorePath();
    pid_t writers[2];
    const char* prefixes[2] = {"first", "second"};
    for (int w = 0; w < 2; ++w) {
        writers[w] = ::fork();
        ASSERT_GE(writers[w], 0);
        if (writers[w] == 0) {
            // The child reports through its exit status, since a failed check in its own memory
            // would not reach the parent: 0 for success, otherwise 10 plus the failed operation.
            // It leaves by _exit, so it runs neither the rest of the test nor the fixture's
            // destructors and exit handlers.
            int status = 0;
            try {
                WriteValues(path, prefixes[w], kCount);
            } catch (const EzRegistryException& e) {
                status = 10 + e.operation;
            }
            ::_exit(status);
        }
    }
    for (pid_t writer : writers) {
        int status = 0;
        ASSERT_EQ(::waitpid(writer, &status, 0), writer);
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), 0);
    }
    // Opened only after both writers have been waited for, and without creating anything, so the
    // count shows just what they left.
    RegistryStore store(path, false);
    RegistryKey key(store, RegistryRoot::CurrentUser, "Shared\\Values", false);
    int found = 0;
    for (const char* prefix : prefixes) {
        for (int i = 0; i < kCount; ++i) {
            // A missing value throws and is simply not counted, so the final number tells how many
            // were lost instead of stopping at the first.
            try {
                if (platform::ReadRegistryVariable(key, prefix + std::to_string(i)).data == std::to_string(i))
                    ++found;
            } catch (const EzRegistryException&) {
            }
        }
    }
    EXPECT_EQ(found, 2 * kCount);
}

}  // namespace
