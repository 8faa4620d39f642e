/*
 * Wraps the POSIX file calls so that callers deal in descriptors, status records and plain
 * results. StatusFrom fills the status records, and the identity and change checks compare their
 * fields. OpenLockedFile ties the parts together: it opens a path, waits for the lock, then
 * compares the path's status with the descriptor's to see that the locked file is still the one
 * named. A failed system call leaves its reason in errno, so LastErrorText must be asked before
 * another call overwrites it.
 */
#include "platform/files.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <thread>

namespace platform {

std::string LastErrorText() {
    return std::strerror(errno);
}

namespace {

int64_t Nanoseconds(const struct timespec& time) {
    // One integer lets two times be compared with a single ==; 2 seconds and 5 nanoseconds give
    // 2000000005.
    return static_cast<int64_t>(time.tv_sec) * 1000000000 + static_cast<int64_t>(time.tv_nsec);
}

FileStatus StatusFrom(const struct stat& info) {
    FileStatus status;
    status.exists = true;
    status.isFolder = S_ISDIR(info.st_mode);
    status.isRegular = S_ISREG(info.st_mode);
    status.size = static_cast<int64_t>(info.st_size);
    status.device = static_cast<uint64_t>(info.st_dev);
    status.inode = static_cast<uint64_t>(info.st_ino);
    status.modifiedNanoseconds = Nanoseconds(info.st_mtim);
    status.changedNanoseconds = Nanoseconds(info.st_ctim);
    // Drops the file type and keeps the permission bits with set-user-ID, set-group-ID and sticky:
    // 0100644 becomes 0644.
    status.permissions = static_cast<uint32_t>(info.st_mode & 07777);
    return status;
}

}  // namespace

FileStatus StatusOf(const char* path) {
    struct stat info;
    if (path == nullptr || ::stat(path, &info) != 0) return FileStatus();
    return StatusFrom(info);
}

bool IsSameFile(const FileStatus& a, const FileStatus& b) {
    return a.exists && b.exists && a.device == b.device && a.inode == b.inode;
}

bool IsUnchangedFile(const FileStatus& before, const FileStatus& after) {
    // The change time also catches a rewrite of equal length whose modification time was set back
    // afterwards; a mere chmod counts as a change too.
    return IsSameFile(before, after) && before.size == after.size &&
           before.modifiedNanoseconds == after.modifiedNanoseconds &&
           before.changedNanoseconds == after.changedNanoseconds;
}

bool PathExists(const char* path) {
    return StatusOf(path).exists;
}

bool CanRead(const char* path) {
    // AT_EACCESS asks for the effective user and group; without it the real ones would be checked.
    return path != nullptr && ::faccessat(AT_FDCWD, path, R_OK, AT_EACCESS) == 0;
}

bool CanWrite(const char* path) {
    if (path == nullptr || ::faccessat(AT_FDCWD, path, W_OK, AT_EACCESS) != 0) return false;
    // The call above lets root write anything; the bits of the user's class decide here, so a
    // file marked read-only is read-only for everyone.
    struct stat info;
    if (::stat(path, &info) != 0) return false;
    uid_t user = ::geteuid();
    // The first class that fits decides alone: the owner of a file with mode 0466 is refused,
    // although group and others may write.
    if (info.st_uid == user) return (info.st_mode & S_IWUSR) != 0;
    bool inGroup = info.st_gid == ::getegid();
    if (!inGroup) {
        // The first call only returns the number of groups, to size the array. If either call
        // fails, count is negative and the loop does not run.
        int count = ::getgroups(0, nullptr);
        std::vector<gid_t> groups(count > 0 ? static_cast<size_t>(count) : 0);
        if (count > 0) count = ::getgroups(count, groups.data());
        for (int i = 0; i < count && !inGroup; ++i) inGroup = groups[static_cast<size_t>(i)] == info.st_gid;
    }
    if (inGroup) return (info.st_mode & S_IWGRP) != 0;
    return (info.st_mode & S_IWOTH) != 0;
}

int OpenFile(const char* path, bool forWriting, bool create) {
    if (path == nullptr) return kNoDescriptor;
    int flags = (forWriting ? O_RDWR : O_RDONLY) | O_CLOEXEC;
    if (create) flags |= O_CREAT;
    // Used only when O_CREAT makes the file; with a umask of 022, 0666 becomes 0644.
    mode_t mode = forWriting ? 0666 : 0444;
    int descriptor;
    do {
        descriptor = ::open(path, flags, mode);
    } while (descriptor < 0 && errno == EINTR);
    return descriptor < 0 ? kNoDescriptor : descriptor;
}

void CloseFile(int descriptor) {
    if (descriptor >= 0) ::close(descriptor);
}

bool IsTerminal(int descriptor) {
    return ::isatty(descriptor) == 1;
}

FileStatus StatusOfOpenFile(int descriptor) {
    struct stat info;
    if (::fstat(descriptor, &info) != 0) return FileStatus();
    return StatusFrom(info);
}

bool SeekTo(int descriptor, int64_t offset) {
    return ::lseek(descriptor, static_cast<off_t>(offset), SEEK_SET) == static_cast<off_t>(offset);
}

int64_t ReadBytes(int descriptor, void* buffer, int64_t count) {
    char* at = static_cast<char*>(buffer);
    int64_t done = 0;
    while (done < count) {
        // Asks for at most 1 GiB (1073741824 bytes) at a time, below the limit Linux sets on one
        // transfer; the loop fetches the rest.
        size_t piece = static_cast<size_t>(std::min<int64_t>(count - done, 1 << 30));
        ssize_t got = ::read(descriptor, at + done, piece);
        if (got < 0 && errno == EINTR) continue;
        // Zero is the end of the file and a negative result an error. Reaching the end does not
        // clear errno, so an old value may still stand there.
        if (got <= 0) break;
        done += got;
    }
    return done;
}

int64_t WriteBytes(int descriptor, const void* buffer, int64_t count) {
    const char* at = static_cast<const char*>(buffer);
    int64_t done = 0;
    while (done < count) {
        size_t piece = static_cast<size_t>(std::min<int64_t>(count - done, 1 << 30));
        ssize_t put = ::write(descriptor, at + done, piece);
        if (put < 0 && errno == EINTR) continue;
        if (put <= 0) break;
        done += put;
    }
    return done;
}

bool LockRangeNoWait(int descriptor, int64_t offset, int64_t length) {
    struct flock lock;
    // F_OFD_SETLK demands that l_pid be zero, and clearing the whole struct sees to that.
    std::memset(&lock, 0, sizeof lock);
    lock.l_type = F_WRLCK;
    lock.l_whence = SEEK_SET;
    lock.l_start = static_cast<off_t>(offset);
    lock.l_len = static_cast<off_t>(length);
    return ::fcntl(descriptor, F_OFD_SETLK, &lock) == 0;
}

LockOutcome LockRangeWaiting(int descriptor, int64_t offset, int64_t length, int milliseconds,
                             const volatile std::sig_atomic_t* halt) {
    // Polled rather than blocked in F_OFD_SETLKW, so that the wait has a bound and a signal
    // cannot leave it waiting: first briefly, as a holder usually lets go within milliseconds.
    using Clock = std::chrono::steady_clock;
    // A negative wait counts as zero, which still allows one try. The steady clock keeps the bound
    // right when the system time is changed.
    const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(std::max(milliseconds, 0));
    std::chrono::microseconds pause(200);
    for (;;) {
        if (LockRangeNoWait(descriptor, offset, length)) return LockOutcome::kLocked;
        // EAGAIN and EACCES both mean that someone else holds a conflicting lock; other errors,
        // apart from an interruption, would not go away by waiting.
        if (errno != EAGAIN && errno != EACCES && errno != EINTR) return LockOutcome::kFailed;
        const Clock::time_point now = Clock::now();
        if (now >= deadline || (halt != nullptr && *halt)) return LockOutcome::kTimedOut;
        // Pauses double from 200 microseconds through 400 and 800 up to 12800, then stay at 20000.
        // The last one is cut to the time left, so one more try follows at the deadline.
        std::this_thread::sleep_for(std::min<Clock::duration>(pause, deadline - now));
        pause = std::min(pause * 2, std::chrono::microseconds(20000));
    }
}

LockedFile OpenLockedFile(const char* path, int64_t lockFrom, unsigned createMode, int milliseconds,
                          bool (*refuse)(const FileStatus& opened), const volatile std::sig_atomic_t* halt) {
    // A name renamed over again and again is given up after this many tries.
    constexpr int kAttempts = 10;
    LockedFile result;
    if (path == nullptr) return result;
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        int descriptor;
        bool created = false;
        do {
            descriptor = ::open(path, O_RDWR | O_CLOEXEC);
            if (descriptor < 0 && errno == ENOENT) {
                // O_EXCL lets `created` be true only when this very call made the file. If another
                // process makes it first, EEXIST leads back to the plain open.
                descriptor =
                    ::open(path, O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, static_cast<mode_t>(createMode));
                created = descriptor >= 0;
            }
        } while (descriptor < 0 && (errno == EINTR || errno == EEXIST));
        if (descriptor < 0) {
            result.outcome = LockedFile::kNotOpened;
            return result;
        }
        const FileStatus opened = StatusOfOpenFile(descriptor);
        LockOutcome outcome = LockOutcome::kFailed;
        // For a refused file `outcome` stays kFailed, which leads past the check below to the
        // close and the return.
        if (refuse != nullptr && refuse(opened)) {
            result.outcome = LockedFile::kRefused;
        } else {
            outcome = LockRangeWaiting(descriptor, lockFrom, 0, milliseconds, halt);
            result.outcome = outcome == LockOutcome::kTimedOut ? LockedFile::kTimedOut : LockedFile::kFailed;
        }
        // The lock sits on the opened file, not on its name. Without this comparison, a file
        // replaced or deleted during the wait would be written to although the path no longer
        // leads to it.
        if (outcome == LockOutcome::kLocked && IsSameFile(StatusOf(path), StatusOfOpenFile(descriptor))) {
            result.outcome = LockedFile::kLocked;
            result.descriptor = descriptor;
            result.created = created;
            return result;
        }
        // close may change errno, and LastErrorText has to report the earlier failure. Closing
        // also gives up a lock taken on the replaced file.
        const int saved = errno;
        ::close(descriptor);
        errno = saved;
        if (outcome != LockOutcome::kLocked) return result;
        result.outcome = LockedFile::kFailed;
        // Another file was renamed into the path while this one was locked: lock that one.
    }
    return result;
}

bool CommitToDisk(int descriptor) {
    return ::fsync(descriptor) == 0;
}

bool SetFileLength(int descriptor, int64_t length) {
    int result;
    do {
        // A length beyond the present end extends the file with zero bytes.
        result = ::ftruncate(descriptor, static_cast<off_t>(length));
    } while (result != 0 && errno == EINTR);
    return result == 0;
}

bool ReadWholeFile(const char* path, std::string& bytes) {
    bytes.clear();
    int descriptor = OpenFile(path, false, false);
    if (descriptor < 0) return false;
    const bool ok = ReadWholeOpenFile(descriptor, bytes);
    CloseFile(descriptor);
    return ok;
}

bool ReadWholeOpenFile(int descriptor, std::string& bytes) {
    bytes.clear();
    char buffer[65536];
    for (;;) {
        ssize_t got = ::read(descriptor, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) continue;
        // What was read before the error stays in `bytes`, so callers must go by the result and
        // not by the content.
        if (got < 0) return false;
        if (got == 0) return true;
        bytes.append(buffer, static_cast<size_t>(got));
    }
}

bool WriteWholeFile(const char* path, const std::string& bytes) {
    if (path == nullptr) return false;
    int descriptor;
    do {
        // O_TRUNC discards the old content at once, so a write that fails later leaves a shortened
        // file, not the former one.
        descriptor = ::open(path, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    } while (descriptor < 0 && errno == EINTR);
    if (descriptor < 0) return false;
    int64_t size = static_cast<int64_t>(bytes.size());
    bool ok = WriteBytes(descriptor, bytes.data(), size) == size;
    // Some file systems report a failed write only on close, so its result counts as well.
    if (::close(descriptor) != 0) ok = false;
    return ok;
}

bool RemoveFile(const char* path) {
    return path != nullptr && ::unlink(path) == 0;
}

bool MakeReadOnly(const char* path) {
    struct stat info;
    if (path == nullptr || ::stat(path, &info) != 0) return false;
    // Clears the three write bits and leaves the others: 0664 becomes 0444.
    return ::chmod(path, info.st_mode & ~static_cast<mode_t>(S_IWUSR | S_IWGRP | S_IWOTH)) == 0;
}

std::vector<std::string> FolderEntries(const char* path) {
    std::vector<std::string> names;
    DIR* folder = path != nullptr ? ::opendir(path) : nullptr;
    if (folder == nullptr) return names;
    while (struct dirent* entry = ::readdir(folder)) {
        if (std::strcmp(entry->d_name, ".") == 0 || std::strcmp(entry->d_name, "..") == 0) continue;
        names.emplace_back(entry->d_name);
    }
    ::closedir(folder);
    // readdir gives names in an order of the file system's own; sorting makes results repeatable.
    std::sort(names.begin(), names.end());
    return names;
}

bool MakeFolder(const char* path) {
    return path != nullptr && ::mkdir(path, 0700) == 0;
}

std::string MakeTemporaryFolder() {
    const char* base = std::getenv("TMPDIR");
    std::string pattern = (base != nullptr && *base != '\0') ? base : "/tmp";
    pattern += "/zav.XXXXXX";
    // mkdtemp replaces the X characters in place, so it needs a writable buffer that ends in NUL.
    std::vector<char> text(pattern.begin(), pattern.end());
    text.push_back('\0');
    if (::mkdtemp(text.data()) == nullptr) return "";
    return text.data();
}

bool RemoveTree(const char* path) {
    if (path == nullptr) return false;
    struct stat info;
    // lstat describes a link itself, so a link to a folder is unlinked below instead of being
    // entered.
    if (::lstat(path, &info) != 0) return false;
    if (!S_ISDIR(info.st_mode)) return ::unlink(path) == 0;
    bool ok = true;
    // The names are collected and the folder closed before anything is removed, so deletions
    // cannot disturb the listing and no folder stays open during the recursion.
    for (const std::string& name : FolderEntries(path)) {
        std::string child = std::string(path) + "/" + name;
        if (!RemoveTree(child.c_str())) ok = false;
    }
    // rmdir comes first so that it is tried even after a child failed. If another process removed
    // that child, the folder still goes, but the result is false.
    return ::rmdir(path) == 0 && ok;
}

}  // namespace platform
