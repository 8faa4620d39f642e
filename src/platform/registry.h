// The registry store: named keys below a few predefined roots, each key holding typed values.
// It is one database file per user, shared by zav and its companion programs, so its interface
// knows nothing of the interpreter: plain strings in and out.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

struct sqlite3;

namespace platform {

// The predefined root keys.
enum class RegistryRoot : int {
    ClassesRoot,
    CurrentUser,
    LocalMachine,
    Users,
    CurrentConfig,
    DynData,
};

// The root's own name ("HKEY_CURRENT_USER"), as the store records it.
const char* RegistryRootKeyName(RegistryRoot root);

struct RegistryRootRow {
    const char* name;
    RegistryRoot root;
};

// The root names a registry variable name may begin with, searched in row order.
extern const std::array<RegistryRootRow, 12> RegistryRootTable;

// The first row whose name equals `name` without regard to a-z/A-Z case; null for none (the
// empty name never matches).
const RegistryRootRow* FindRegistryRoot(std::string_view name);

// Value types, numbered as the companion programs know them.
inline constexpr uint32_t REG_SZ = 1;
inline constexpr uint32_t REG_BINARY = 3;
inline constexpr uint32_t REG_DWORD = 4;

// The store's error object, thrown and copied by value.
class EzRegistryException {
  public:
    enum Operation : int {
        kOpenKey = 0,    // opening (or creating) the key, or the store itself, failed
        kReadValue = 1,  // the value is missing or could not be read
        kWriteValue = 2,
        kValueType = 3,  // the value's type is none of REG_SZ, REG_BINARY and REG_DWORD
    };
    EzRegistryException(int failedOperation, uint32_t errorCode)
        : operation(failedOperation), systemError(errorCode) {}

    std::string text;  // always empty
    int operation;
    uint32_t systemError;  // the database's extended result code, or errno
};

// $ZAV_REGISTRY when set and not empty, else registry.sqlite in the zav folder of the user's
// configuration folder.
std::string RegistryStorePath();

// An open connection to the store. Opening for writing makes the folder (0700) and the file
// (0600) when they are missing and sets the store up (WAL journal); opening only for reading
// creates nothing, and a missing store fails with kOpenKey. Every connection waits for a
// while when another program holds the store, so that two programs can write at once.
class RegistryStore {
  public:
    RegistryStore(const std::string& path, bool forWriting);
    ~RegistryStore();
    RegistryStore(const RegistryStore&) = delete;
    RegistryStore& operator=(const RegistryStore&) = delete;

    sqlite3* connection() const { return db_; }

  private:
    sqlite3* db_ = nullptr;
};

struct RegistryData {
    uint32_t type = REG_SZ;
    std::string bytes;  // exactly as stored; a REG_DWORD holds its 4 bytes, low byte first
};

// An open key: a root and a key path below it ("Software\Test"; "" is the root itself). Key
// paths and value names match without regard to a-z/A-Z case.
class RegistryKey {
  public:
    // Without `create` a missing key fails with kOpenKey and nothing is made; with it, every
    // missing key on the path is made in one transaction.
    RegistryKey(RegistryStore& store, RegistryRoot root, std::string_view path, bool create);

    // Throws kReadValue for a missing or unreadable value and kValueType for a type other than
    // the three known ones.
    RegistryData Query(std::string_view valueName) const;
    // Stores the value in one transaction (replacing one of that name); throws kWriteValue.
    void SetValue(std::string_view valueName, uint32_t type, std::string_view bytes);
    void SetDword(std::string_view valueName, uint32_t number);

    RegistryRoot root() const { return root_; }
    const std::string& path() const { return path_; }

  private:
    RegistryStore& store_;
    RegistryRoot root_;
    std::string path_;
};

// One registry value by name.
class RegistryVariable {
  public:
    explicit RegistryVariable(std::string name) : valueName(std::move(name)) {}
    virtual ~RegistryVariable() = default;
    virtual void Write(RegistryKey& key) = 0;

    std::string valueName;
};

class RegistryStringVariable : public RegistryVariable {
  public:
    RegistryStringVariable(std::string name, std::string text)
        : RegistryVariable(std::move(name)), data(std::move(text)) {}
    // Stores every byte of `data` as a REG_SZ value, with no terminating NUL; throws kWriteValue.
    void Write(RegistryKey& key) override;

    std::string data;
};

// Reads one value as text: a REG_SZ value as its stored bytes, a REG_BINARY value as all of
// its bytes, a REG_DWORD value as its number in decimal. Throws as RegistryKey::Query.
RegistryStringVariable ReadRegistryVariable(const RegistryKey& key, std::string_view valueName);

}  // namespace platform
