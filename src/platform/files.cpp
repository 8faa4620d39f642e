#include "platform/files.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace platform {

std::string LastErrorText() {
    return std::strerror(errno);
}

FileStatus StatusOf(const char* path) {
    FileStatus status;
    struct stat info;
    if (path == nullptr || ::stat(path, &info) != 0) return status;
    status.exists = true;
    status.isFolder = S_ISDIR(info.st_mode);
    status.isRegular = S_ISREG(info.st_mode);
    status.size = static_cast<int64_t>(info.st_size);
    return status;
}

bool PathExists(const char* path) {
    return StatusOf(path).exists;
}

bool CanRead(const char* path) {
    return path != nullptr && ::faccessat(AT_FDCWD, path, R_OK, AT_EACCESS) == 0;
}

bool CanWrite(const char* path) {
    if (path == nullptr || ::faccessat(AT_FDCWD, path, W_OK, AT_EACCESS) != 0) return false;
    // The call above lets root write anything; the bits of the user's class decide here, so a
    // file marked read-only is read-only for everyone.
    struct stat info;
    if (::stat(path, &info) != 0) return false;
    uid_t user = ::geteuid();
    if (info.st_uid == user) return (info.st_mode & S_IWUSR) != 0;
    bool inGroup = info.st_gid == ::getegid();
    if (!inGroup) {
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
    FileStatus status;
    struct stat info;
    if (::fstat(descriptor, &info) != 0) return status;
    status.exists = true;
    status.isFolder = S_ISDIR(info.st_mode);
    status.isRegular = S_ISREG(info.st_mode);
    status.size = static_cast<int64_t>(info.st_size);
    return status;
}

bool SeekTo(int descriptor, int64_t offset) {
    return ::lseek(descriptor, static_cast<off_t>(offset), SEEK_SET) == static_cast<off_t>(offset);
}

int64_t ReadBytes(int descriptor, void* buffer, int64_t count) {
    char* at = static_cast<char*>(buffer);
    int64_t done = 0;
    while (done < count) {
        size_t piece = static_cast<size_t>(std::min<int64_t>(count - done, 1 << 30));
        ssize_t got = ::read(descriptor, at + done, piece);
        if (got < 0 && errno == EINTR) continue;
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
    std::memset(&lock, 0, sizeof lock);
    lock.l_type = F_WRLCK;
    lock.l_whence = SEEK_SET;
    lock.l_start = static_cast<off_t>(offset);
    lock.l_len = static_cast<off_t>(length);
    return ::fcntl(descriptor, F_OFD_SETLK, &lock) == 0;
}

bool CommitToDisk(int descriptor) {
    return ::fsync(descriptor) == 0;
}

bool SetFileLength(int descriptor, int64_t length) {
    int result;
    do {
        result = ::ftruncate(descriptor, static_cast<off_t>(length));
    } while (result != 0 && errno == EINTR);
    return result == 0;
}

bool ReadWholeFile(const char* path, std::string& bytes) {
    bytes.clear();
    int descriptor = OpenFile(path, false, false);
    if (descriptor < 0) return false;
    char buffer[65536];
    bool ok = true;
    for (;;) {
        ssize_t got = ::read(descriptor, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) ok = false;
        if (got <= 0) break;
        bytes.append(buffer, static_cast<size_t>(got));
    }
    CloseFile(descriptor);
    return ok;
}

bool WriteWholeFile(const char* path, const std::string& bytes) {
    if (path == nullptr) return false;
    int descriptor;
    do {
        descriptor = ::open(path, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    } while (descriptor < 0 && errno == EINTR);
    if (descriptor < 0) return false;
    int64_t size = static_cast<int64_t>(bytes.size());
    bool ok = WriteBytes(descriptor, bytes.data(), size) == size;
    if (::close(descriptor) != 0) ok = false;
    return ok;
}

bool RemoveFile(const char* path) {
    return path != nullptr && ::unlink(path) == 0;
}

bool MakeReadOnly(const char* path) {
    struct stat info;
    if (path == nullptr || ::stat(path, &info) != 0) return false;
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
    std::vector<char> text(pattern.begin(), pattern.end());
    text.push_back('\0');
    if (::mkdtemp(text.data()) == nullptr) return "";
    return text.data();
}

bool RemoveTree(const char* path) {
    if (path == nullptr) return false;
    struct stat info;
    if (::lstat(path, &info) != 0) return false;
    if (!S_ISDIR(info.st_mode)) return ::unlink(path) == 0;
    bool ok = true;
    for (const std::string& name : FolderEntries(path)) {
        std::string child = std::string(path) + "/" + name;
        if (!RemoveTree(child.c_str())) ok = false;
    }
    return ::rmdir(path) == 0 && ok;
}

}  // namespace platform
