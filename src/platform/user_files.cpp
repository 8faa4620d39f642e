/*
 * Finds the per-user folders from the environment, with the password database as a fallback, and
 * creates folders and replaces files below them. The folder lookups only build path text; nothing
 * is created until MakeFolders is called. Functions that change the disk return false and fill in
 * errorText on failure, leaving it untouched on success.
 */
#include "platform/user_files.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace platform {

namespace {

std::string ErrnoText(int error) {
    return std::strerror(error);
}

std::string HomeFolder() {
    const char* home = std::getenv("HOME");
    if (home != nullptr && home[0] != '\0') return home;
    if (const passwd* entry = ::getpwuid(::geteuid()); entry != nullptr && entry->pw_dir != nullptr)
        return entry->pw_dir;
    return "/";
}

std::string XdgFolder(const char* variable, const char* fallbackBelowHome) {
    const char* value = std::getenv(variable);
    // Relative values are invalid for these variables and are ignored.
    if (value != nullptr && value[0] == '/') return value;
    std::string home = HomeFolder();
    // A home of "/" gives "/.config", and "/home/u" gives "/home/u/.config": one separator either
    // way.
    if (home.empty() || home.back() != '/') home += '/';
    return home + fallbackBelowHome;
}

std::string FolderOf(const std::string& path) {
    const size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

bool IsFolder(const std::string& path) {
    struct stat info;
    return ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

}  // namespace

std::string UserConfigFolder() {
    return XdgFolder("XDG_CONFIG_HOME", ".config");
}

std::string UserDataFolder() {
    return XdgFolder("XDG_DATA_HOME", ".local/share");
}

bool MakeFolders(const std::string& path, std::string& errorText) {
    if (path.empty()) {
        errorText = "empty folder name";
        return false;
    }
    if (IsFolder(path)) return true;
    // Every prefix that ends before a "/" is made in turn, so missing parents come first.
    for (size_t at = path.find('/', 1);; at = path.find('/', at + 1)) {
        const std::string prefix = at == std::string::npos ? path : path.substr(0, at);
        // For "/a//b" the prefixes are "/a", "/a/" and "/a//b"; the one ending in a slash is
        // skipped. EEXIST is accepted because parents usually exist already, or another process
        // may have just made one.
        if (!prefix.empty() && prefix.back() != '/' && ::mkdir(prefix.c_str(), 0700) != 0 &&
            errno != EEXIST) {
            errorText = prefix + ": " + ErrnoText(errno);
            return false;
        }
        if (at == std::string::npos) break;
    }
    // EEXIST is also what mkdir answers for a plain file of that name, so only this test proves
    // that the path is a folder.
    if (!IsFolder(path)) {
        errorText = path + ": not a folder";
        return false;
    }
    return true;
}

bool ReplaceFileAtomically(const std::string& path, std::string_view bytes, std::string& errorText,
                           unsigned permissions) {
    // The temporary file lies beside the target because rename cannot cross file systems.
    std::string pattern = path + ".XXXXXX";
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    const int descriptor = ::mkostemp(name.data(), O_CLOEXEC);
    if (descriptor < 0) {
        errorText = FolderOf(path) + ": " + ErrnoText(errno);
        return false;
    }
    int error = 0;
    // mkostemp makes the file 0600; a file that replaces another keeps that one's mode.
    if ((permissions & 07777) != 0600 && ::fchmod(descriptor, static_cast<mode_t>(permissions & 07777)) != 0)
        error = errno;
    size_t done = 0;
    while (done < bytes.size() && error == 0) {
        const ssize_t n = ::write(descriptor, bytes.data() + done, bytes.size() - done);
        // A short write advances `done` and the loop sends the rest; EINTR matches no branch, so
        // the same bytes are tried again.
        if (n > 0) {
            done += static_cast<size_t>(n);
        } else if (n < 0 && errno != EINTR) {
            error = errno;
        } else if (n == 0) {
            error = EIO;
        }
    }
    // The data must reach the disk before the rename, or a crash could leave the new name on an
    // incomplete file.
    if (error == 0 && ::fsync(descriptor) != 0) error = errno;
    // The descriptor is closed on the error path too, but an earlier error is the one kept for the
    // message.
    if (::close(descriptor) != 0 && error == 0) error = errno;
    if (error == 0 && ::rename(name.data(), path.c_str()) != 0) error = errno;
    if (error != 0) {
        ::unlink(name.data());
        errorText = path + ": " + ErrnoText(error);
        return false;
    }
    // The rename itself reaches the disk only with its folder.
    const int folder = ::open(FolderOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // The new file is already in place here, so a folder that cannot be opened or synced does not
    // turn the result into a failure.
    if (folder >= 0) {
        ::fsync(folder);
        ::close(folder);
    }
    return true;
}

}  // namespace platform
