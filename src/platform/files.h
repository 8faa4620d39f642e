// Files as the rest of the interpreter sees them: descriptors, byte ranges, status and folders.
// Every call into the operating system's file interface lives behind these functions.
#pragma once

#include <csignal>
#include <cstdint>
#include <string>
#include <vector>

namespace platform {

constexpr int kNoDescriptor = -1;

struct FileStatus {
    bool exists = false;
    bool isFolder = false;
    bool isRegular = false;
    int64_t size = 0;
    // Which file it is, and when its content and its status last changed.
    uint64_t device = 0;
    uint64_t inode = 0;
    int64_t modifiedNanoseconds = 0;
    int64_t changedNanoseconds = 0;
    uint32_t permissions = 0;  // the mode's permission bits
};

// Both name the same file (device and inode).
bool IsSameFile(const FileStatus& a, const FileStatus& b);
// The same file, and neither its content nor its status changed in between as far as the file
// system tells (size, modification and change times).
bool IsUnchangedFile(const FileStatus& before, const FileStatus& after);

// What a failed call left behind, as a short English text ("No such file or directory").
std::string LastErrorText();

FileStatus StatusOf(const char* path);
bool PathExists(const char* path);
bool CanRead(const char* path);
// The permission bits of the class (owner, group, other) the effective user falls in, also for
// root: a file marked read-only is not writable, whoever asks.
bool CanWrite(const char* path);

// Binary, close-on-exec. With `create` a missing file is made with read-write permissions when
// `forWriting`, else read-only (the umask applies). Returns kNoDescriptor on failure.
int OpenFile(const char* path, bool forWriting, bool create);
void CloseFile(int descriptor);
bool IsTerminal(int descriptor);
constexpr int kStandardInput = 0;

// exists is false when the descriptor cannot be asked.
FileStatus StatusOfOpenFile(int descriptor);
bool SeekTo(int descriptor, int64_t offset);
// Both retry after interruptions and partial transfers; they return the bytes moved, which is
// fewer than asked only at end of file or on an error (then at least LastErrorText is set).
int64_t ReadBytes(int descriptor, void* buffer, int64_t count);
int64_t WriteBytes(int descriptor, const void* buffer, int64_t count);
// An exclusive lock on a byte range that never waits. The lock belongs to the open file, so a
// second open of the same file in this process is refused too. A length of 0 locks from
// `offset` to the end of the file, however far it grows.
bool LockRangeNoWait(int descriptor, int64_t offset, int64_t length);
// How long a writer waits for another process's lock on a file before it gives up: the same
// bound the registry store waits when another program writes it.
constexpr int kLockWaitMilliseconds = 30000;
enum class LockOutcome { kLocked, kTimedOut, kFailed };
// The same lock, waiting while another open file holds a conflicting one, at most the given
// milliseconds; a wait also ends (timed out) once *halt is non-zero (halt may be null).
LockOutcome LockRangeWaiting(int descriptor, int64_t offset, int64_t length, int milliseconds,
                             const volatile std::sig_atomic_t* halt = nullptr);

// A file opened for reading and writing that holds the lock from `lockFrom` to its end.
struct LockedFile {
    enum Outcome { kLocked, kNotOpened, kRefused, kTimedOut, kFailed };
    Outcome outcome = kFailed;
    int descriptor = kNoDescriptor;  // open only when kLocked
    bool created = false;            // the open made the file
};
// Opens (with `createMode`, under the umask, making it when missing) and locks the file the
// path names, waiting at most `milliseconds` for another holder (and not past a halt, as
// LockRangeWaiting). A file renamed into the path
// while this one waited is opened and locked in its place, so the lock always belongs to the file
// that the path names. `refuse` (may be null) is asked about the opened file before the wait;
// true gives kRefused at once. An error text is left for LastErrorText.
LockedFile OpenLockedFile(const char* path, int64_t lockFrom, unsigned createMode, int milliseconds,
                          bool (*refuse)(const FileStatus& opened),
                          const volatile std::sig_atomic_t* halt = nullptr);
bool CommitToDisk(int descriptor);
bool SetFileLength(int descriptor, int64_t length);

// Whole-file helpers for callers that need no descriptor of their own.
bool ReadWholeFile(const char* path, std::string& bytes);
// Everything left in an open file from where it stands (all of it when just opened).
bool ReadWholeOpenFile(int descriptor, std::string& bytes);
bool WriteWholeFile(const char* path, const std::string& bytes);
bool RemoveFile(const char* path);
bool MakeReadOnly(const char* path);

// The names in a folder (without "." and ".."), in byte order; empty when it cannot be read.
std::vector<std::string> FolderEntries(const char* path);
// Mode 0700; false when it exists already or cannot be made.
bool MakeFolder(const char* path);
// A new folder, mode 0700, under $TMPDIR (else /tmp); "" on failure.
std::string MakeTemporaryFolder();
// Removes a folder and everything in it; symbolic links are removed, never followed.
bool RemoveTree(const char* path);

}  // namespace platform
