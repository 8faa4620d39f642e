// Files as the rest of the interpreter sees them: descriptors, byte ranges, status and folders.
// Every call into the operating system's file interface lives behind these functions.
#pragma once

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
};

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
bool CommitToDisk(int descriptor);
bool SetFileLength(int descriptor, int64_t length);

// Whole-file helpers for callers that need no descriptor of their own.
bool ReadWholeFile(const char* path, std::string& bytes);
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
