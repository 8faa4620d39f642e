/*
 * Keeps keys and typed values as rows of a SQLite database and turns SQLite and file errors into
 * EzRegistryException. A RegistryStore owns the connection; opened for writing, it also makes the
 * file, switches it to WAL and creates the tables. A RegistryKey borrows that connection by
 * reference, so the store must outlive its keys. Statements with parameters go through Statement
 * and writes through WriteTransaction, whose destructors finalize and roll back when an exception
 * passes. ReadRegistryVariable and RegistryStringVariable sit on top and exchange values as text.
 */
#include "platform/registry.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

#include "platform/user_files.h"
#include "values/case_folding.h"

namespace platform {

namespace {

// A writer that finds the store busy waits this long before the write fails.
constexpr int kBusyTimeoutMilliseconds = 30000;
// Switching a fresh store to WAL can meet another program doing the same; it is retried.
constexpr int kSetupAttempts = 100;
// Must equal the user_version that kSchema sets at its end: a lower number there would make
// SetUpForWriting run the schema again at every opening for writing.
constexpr int kSchemaVersion = 1;

// NOCASE makes the primary keys and the lookups ignore a-z/A-Z case, so "Software" and "SOFTWARE"
// are one path. The root column compares exactly, which is why callers bind the name from
// RegistryRootKeyName. IF NOT EXISTS lets two programs that both read version 0 run this one after
// the other without an error.
constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS registry_key("
    " root TEXT NOT NULL,"
    " path TEXT NOT NULL COLLATE NOCASE,"
    " PRIMARY KEY(root, path));"
    "CREATE TABLE IF NOT EXISTS registry_value("
    " root TEXT NOT NULL,"
    " path TEXT NOT NULL COLLATE NOCASE,"
    " name TEXT NOT NULL COLLATE NOCASE,"
    " type INTEGER NOT NULL,"
    " data BLOB NOT NULL,"
    " PRIMARY KEY(root, path, name));"
    "PRAGMA user_version = 1;";

// SQLite leaves no handle when it cannot allocate one, so a null handle gets a fixed code in place
// of a query on it.
uint32_t ErrorCodeOf(sqlite3* db) {
    return db == nullptr ? static_cast<uint32_t>(SQLITE_CANTOPEN)
                         : static_cast<uint32_t>(sqlite3_extended_errcode(db));
}

// Reads the error from the connection, so it has to run before another call on the same connection
// replaces that error.
[[noreturn]] void Fail(int operation, sqlite3* db) {
    throw EzRegistryException(operation, ErrorCodeOf(db));
}

// One prepared statement, finalized on every path.
class Statement {
  public:
    Statement(sqlite3* db, const char* sql, int operation) : db_(db), operation_(operation) {
        // When this throws, the destructor does not run, but nothing leaks: SQLite sets the
        // statement to null if preparing fails.
        if (sqlite3_prepare_v2(db, sql, -1, &statement_, nullptr) != SQLITE_OK) Fail(operation_, db_);
    }
    ~Statement() { sqlite3_finalize(statement_); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    // Parameter indexes count from 1, while the column numbers of IntColumn and BlobColumn count
    // from 0. SQLITE_TRANSIENT makes SQLite copy the bytes at once, so the caller's text may go
    // away before Step.
    void BindText(int index, std::string_view text) {
        // Empty texts get a valid pointer: a null one would bind SQL NULL.
        if (sqlite3_bind_text(statement_, index, text.empty() ? "" : text.data(),
                              static_cast<int>(text.size()), SQLITE_TRANSIENT) != SQLITE_OK)
            Fail(operation_, db_);
    }
    void BindBlob(int index, std::string_view bytes) {
        if (sqlite3_bind_blob(statement_, index, bytes.empty() ? "" : bytes.data(),
                              static_cast<int>(bytes.size()), SQLITE_TRANSIENT) != SQLITE_OK)
            Fail(operation_, db_);
    }
    void BindInt(int index, int64_t number) {
        if (sqlite3_bind_int64(statement_, index, number) != SQLITE_OK) Fail(operation_, db_);
    }
    // True for a row, false when done.
    bool Step() {
        const int rc = sqlite3_step(statement_);
        if (rc == SQLITE_ROW) return true;
        if (rc == SQLITE_DONE) return false;
        // Fail does not return, which is why this path needs no return value.
        Fail(operation_, db_);
    }
    int64_t IntColumn(int column) const { return sqlite3_column_int64(statement_, column); }
    std::string BlobColumn(int column) const {
        // The pointer is fetched before the size, the order SQLite advises, so that the size
        // belongs to the form just fetched. An empty blob comes back as a null pointer and becomes
        // an empty string.
        const void* bytes = sqlite3_column_blob(statement_, column);
        const int size = sqlite3_column_bytes(statement_, column);
        if (bytes == nullptr || size <= 0) return std::string();
        return std::string(static_cast<const char*>(bytes), static_cast<size_t>(size));
    }

  private:
    sqlite3* db_;
    int operation_;
    sqlite3_stmt* statement_ = nullptr;
};

void Execute(sqlite3* db, const char* sql, int operation) {
    if (sqlite3_exec(db, sql, nullptr, nullptr, nullptr) != SQLITE_OK) Fail(operation, db);
}

// A write transaction that takes the write lock at once (waiting through the busy timeout),
// so that two writers never deadlock on upgrading a read lock. Rolled back unless committed.
class WriteTransaction {
  public:
    WriteTransaction(sqlite3* db, int operation) : db_(db), operation_(operation) {
        Execute(db_, "BEGIN IMMEDIATE", operation_);
    }
    ~WriteTransaction() {
        // Also reached when COMMIT itself failed, since committed_ is set after it succeeds. The
        // result is ignored because a destructor must not throw while another exception may be on
        // its way.
        if (!committed_) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    }
    WriteTransaction(const WriteTransaction&) = delete;
    WriteTransaction& operator=(const WriteTransaction&) = delete;

    void Commit() {
        Execute(db_, "COMMIT", operation_);
        committed_ = true;
    }

  private:
    sqlite3* db_;
    int operation_;
    bool committed_ = false;
};

// The folder part of a path: "/a/b.sqlite" gives "/a", "/b.sqlite" gives "/", and a bare
// "b.sqlite" gives ".", so the result is not empty for these forms.
std::string FolderOf(const std::string& path) {
    const size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

bool IsBusy(int rc) {
    // The low byte of an extended result code is its primary code: SQLITE_BUSY_SNAPSHOT is 517,
    // and 517 & 0xff is 5, SQLITE_BUSY.
    return (rc & 0xff) == SQLITE_BUSY || (rc & 0xff) == SQLITE_LOCKED;
}

// Brings a store to WAL mode and to the current schema. The journal mode is changed first because
// SQLite cannot switch to WAL inside a transaction.
void SetUpForWriting(sqlite3* db) {
    for (int attempt = 0;; ++attempt) {
        const int rc = sqlite3_exec(db, "PRAGMA journal_mode=WAL", nullptr, nullptr, nullptr);
        if (rc == SQLITE_OK) break;
        // Errors other than busy or locked fail at once. The last attempt fails without sleeping,
        // so the pauses add up to at most 99 times 20 ms, about two seconds, besides what the busy
        // timeout waits.
        if (!IsBusy(rc) || attempt + 1 >= kSetupAttempts) Fail(EzRegistryException::kOpenKey, db);
        sqlite3_sleep(20);
    }
    int version = 0;
    {
        // The inner block finalizes this query before the write transaction begins; it stops at
        // its row and would otherwise still be active. A fresh file reports version 0.
        Statement query(db, "PRAGMA user_version", EzRegistryException::kOpenKey);
        if (query.Step()) version = static_cast<int>(query.IntColumn(0));
    }
    if (version >= kSchemaVersion) return;
    // The tables and the version number are committed together, so an interrupted setup leaves
    // version 0 and the next opening for writing runs it again.
    WriteTransaction transaction(db, EzRegistryException::kOpenKey);
    Execute(db, kSchema, EzRegistryException::kOpenKey);
    transaction.Commit();
}

}  // namespace

// Full and short names share an enumeration value, and the value is what selects the stored name.
// "HKCU" yields CurrentUser, index 1, which is recorded as "HKEY_CURRENT_USER", so both spellings
// reach the same rows. New aliases belong after the first six rows.
const std::array<RegistryRootRow, 12> RegistryRootTable = {{
    {"HKEY_CLASSES_ROOT", RegistryRoot::ClassesRoot},
    {"HKEY_CURRENT_USER", RegistryRoot::CurrentUser},
    {"HKEY_LOCAL_MACHINE", RegistryRoot::LocalMachine},
    {"HKEY_USERS", RegistryRoot::Users},
    {"HKEY_CURRENT_CONFIG", RegistryRoot::CurrentConfig},
    {"HKEY_DYN_DATA", RegistryRoot::DynData},
    {"HKCU", RegistryRoot::CurrentUser},
    {"HKLM", RegistryRoot::LocalMachine},
    {"HKCR", RegistryRoot::ClassesRoot},
    {"HKU", RegistryRoot::Users},
    {"HKCC", RegistryRoot::CurrentConfig},
    {"HKDD", RegistryRoot::DynData},
}};

const char* RegistryRootKeyName(RegistryRoot root) {
    // The first six rows are the roots' own names, in the order of the enumeration.
    return RegistryRootTable[static_cast<size_t>(root)].name;
}

const RegistryRootRow* FindRegistryRoot(std::string_view name) {
    if (name.empty()) return nullptr;
    for (const RegistryRootRow& row : RegistryRootTable) {
        if (EqualsIgnoringCase(name, row.name)) return &row;
    }
    return nullptr;
}

std::string RegistryStorePath() {
    const char* path = std::getenv("ZAV_REGISTRY");
    if (path != nullptr && path[0] != '\0') return path;
    return UserConfigFolder() + "/zav/registry.sqlite";
}

// Makes a missing file first, then opens it, then sets it up. SQLite gets no CREATE flag, so the
// file comes from the open call here, with its mode of 0600; an empty file is a valid empty
// database.
RegistryStore::RegistryStore(const std::string& path, bool forWriting) {
    struct stat info;
    const bool exists = ::stat(path.c_str(), &info) == 0;
    if (!exists) {
        if (!forWriting) throw EzRegistryException(EzRegistryException::kOpenKey, ENOENT);
        std::string errorText;
        if (!MakeFolders(FolderOf(path), errorText))
            throw EzRegistryException(EzRegistryException::kOpenKey, static_cast<uint32_t>(errno));
        // Made here so that the store and its journal files (which take the store's mode) are
        // private to the user; a store that exists keeps the mode it has.
        const int descriptor = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        // EEXIST means another program made the file between the stat and this call; that file is
        // used as it is.
        if (descriptor >= 0) {
            ::close(descriptor);
        } else if (errno != EEXIST) {
            throw EzRegistryException(EzRegistryException::kOpenKey, static_cast<uint32_t>(errno));
        }
    }
    if (sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
        // The code is taken before the close because closing frees the handle that holds it. A
        // failed open can still leave a handle, and closing a null one does nothing.
        const uint32_t code = ErrorCodeOf(db_);
        sqlite3_close(db_);
        db_ = nullptr;
        throw EzRegistryException(EzRegistryException::kOpenKey, code);
    }
    sqlite3_extended_result_codes(db_, 1);
    sqlite3_busy_timeout(db_, kBusyTimeoutMilliseconds);
    if (!forWriting) return;
    // A constructor that throws does not get its destructor run, so the connection is closed here
    // before the exception goes on.
    try {
        SetUpForWriting(db_);
    } catch (...) {
        sqlite3_close(db_);
        db_ = nullptr;
        throw;
    }
}

RegistryStore::~RegistryStore() {
    sqlite3_close(db_);
}

// Looks for the key with a plain read first, so opening one that exists takes no write lock even
// with create set. The insertion after it tolerates another program adding the same key in
// between.
RegistryKey::RegistryKey(RegistryStore& store, RegistryRoot root, std::string_view path, bool create)
    : store_(store), root_(root), path_(path) {
    if (path_.empty()) return;  // the root keys always exist
    sqlite3* db = store_.connection();
    const char* rootName = RegistryRootKeyName(root_);
    {
        Statement query(db, "SELECT 1 FROM registry_key WHERE root = ?1 AND path = ?2",
                        EzRegistryException::kOpenKey);
        query.BindText(1, rootName);
        query.BindText(2, path_);
        if (query.Step()) return;
    }
    if (!create) throw EzRegistryException(EzRegistryException::kOpenKey, ENOENT);
    WriteTransaction transaction(db, EzRegistryException::kOpenKey);
    // Every key on the way: "A", "A\B", "A\B\C".
    for (size_t at = path_.find('\\');; at = path_.find('\\', at + 1)) {
        // For "A\B\C" the separator is found at 1, then at 3, then not at all, which inserts "A",
        // "A\B" and finally the whole path, as substr accepts npos as its length. OR IGNORE skips
        // a key already there and keeps its first spelling.
        Statement insert(db, "INSERT OR IGNORE INTO registry_key(root, path) VALUES (?1, ?2)",
                         EzRegistryException::kOpenKey);
        insert.BindText(1, rootName);
        insert.BindText(2, std::string_view(path_).substr(0, at));
        insert.Step();
        if (at == std::string::npos) break;
    }
    transaction.Commit();
}

RegistryData RegistryKey::Query(std::string_view valueName) const {
    Statement query(store_.connection(),
                    "SELECT type, data FROM registry_value WHERE root = ?1 AND path = ?2 AND name = ?3",
                    EzRegistryException::kReadValue);
    query.BindText(1, RegistryRootKeyName(root_));
    query.BindText(2, path_);
    query.BindText(3, valueName);
    if (!query.Step()) throw EzRegistryException(EzRegistryException::kReadValue, ENOENT);
    RegistryData data;
    const int64_t type = query.IntColumn(0);
    // Compared as 64 bits before the narrowing below: a stored 4294967297 would otherwise turn
    // into 1 and pass for REG_SZ.
    if (type != REG_SZ && type != REG_BINARY && type != REG_DWORD)
        throw EzRegistryException(EzRegistryException::kValueType, 0);
    data.type = static_cast<uint32_t>(type);
    data.bytes = query.BlobColumn(1);
    return data;
}

void RegistryKey::SetValue(std::string_view valueName, uint32_t type, std::string_view bytes) {
    sqlite3* db = store_.connection();
    WriteTransaction transaction(db, EzRegistryException::kWriteValue);
    // Declared after the transaction, so it is finalized first when an exception unwinds, and the
    // rollback follows with no statement left open. OR REPLACE overwrites the row with the same
    // root, path and name, its type included.
    Statement insert(db,
                     "INSERT OR REPLACE INTO registry_value(root, path, name, type, data) "
                     "VALUES (?1, ?2, ?3, ?4, ?5)",
                     EzRegistryException::kWriteValue);
    insert.BindText(1, RegistryRootKeyName(root_));
    insert.BindText(2, path_);
    insert.BindText(3, valueName);
    insert.BindInt(4, type);
    insert.BindBlob(5, bytes);
    insert.Step();
    transaction.Commit();
}

void RegistryKey::SetDword(std::string_view valueName, uint32_t number) {
    // Built by shifts so that the stored order does not depend on the machine: 258, which is
    // 0x102, is stored as 02 01 00 00. ReadRegistryVariable reverses this.
    const char bytes[4] = {static_cast<char>(number & 0xff), static_cast<char>((number >> 8) & 0xff),
                           static_cast<char>((number >> 16) & 0xff),
                           static_cast<char>((number >> 24) & 0xff)};
    SetValue(valueName, REG_DWORD, std::string_view(bytes, sizeof bytes));
}

void RegistryStringVariable::Write(RegistryKey& key) {
    key.SetValue(valueName, REG_SZ, data);
}

RegistryStringVariable ReadRegistryVariable(const RegistryKey& key, std::string_view valueName) {
    RegistryData value = key.Query(valueName);
    std::string text;
    if (value.type == REG_DWORD) {
        // A DWORD is four bytes, low byte first; anything else is not a readable DWORD.
        if (value.bytes.size() != 4) throw EzRegistryException(EzRegistryException::kReadValue, 0);
        uint32_t number = 0;
        // Starts at the high byte: 02 01 00 00 is taken as 0, 0, 1, 2 and gives 258. The cast
        // keeps a byte of 0x80 or more from being sign-extended into the higher bits.
        for (int i = 3; i >= 0; --i) number = (number << 8) | static_cast<unsigned char>(value.bytes[i]);
        text = std::to_string(number);
    } else {
        text = std::move(value.bytes);
    }
    return RegistryStringVariable(std::string(valueName), std::move(text));
}

}  // namespace platform
