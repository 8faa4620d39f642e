/*
 * Answers questions about the machine and its user by asking the operating system anew on each
 * call; nothing is cached. Where a system call needs a buffer of unknown size, the buffer is
 * doubled up to a fixed limit. A failed query becomes a default, an empty or a zero result, not an
 * exception.
 */
#include "platform/system_info.h"

#include <pwd.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cerrno>
#include <vector>

#include "platform/paths.h"

namespace platform {

TerminalSize ErrorStreamTerminalSize() {
    TerminalSize size;
    struct winsize window {};
    if (::ioctl(STDERR_FILENO, TIOCGWINSZ, &window) == 0 && window.ws_col > 0 && window.ws_row > 0) {
        size.rows = window.ws_row;
        size.columns = window.ws_col;
    }
    return size;
}

std::string ComputerName() {
    std::vector<char> buffer(256);
    for (;;) {
        if (::gethostname(buffer.data(), buffer.size()) == 0) {
            // A name that filled the buffer may have lost its terminator.
            if (std::char_traits<char>::find(buffer.data(), buffer.size(), '\0') != nullptr)
                return std::string(buffer.data());
        } else if (errno != ENAMETOOLONG && errno != EINVAL) {
            return std::string();
        }
        // Tested after the attempt, so 65536 bytes (256 doubled eight times) is still tried before
        // giving up.
        if (buffer.size() >= 65536) return std::string();
        buffer.resize(buffer.size() * 2);
    }
}

std::optional<std::string> UserName() {
    long suggested = ::sysconf(_SC_GETPW_R_SIZE_MAX);
    std::vector<char> buffer(suggested > 0 ? static_cast<size_t>(suggested) : 1024);
    for (;;) {
        struct passwd entry {};
        struct passwd* found = nullptr;
        const int rc = ::getpwuid_r(::geteuid(), &entry, buffer.data(), buffer.size(), &found);
        // From 1024 bytes, ten doublings reach the 1 MiB cap; ERANGE at that size falls through to
        // the "no name" result.
        if (rc == ERANGE && buffer.size() < (1u << 20)) {
            buffer.resize(buffer.size() * 2);
            continue;
        }
        if (rc != 0 || found == nullptr || found->pw_name == nullptr) return std::nullopt;
        return std::string(found->pw_name);
    }
}

std::optional<std::string> QualifiedName(const std::string& name) {
    // The current folder is asked for only when the name is relative.
    if (!IsAbsolutePath(name) && CurrentFolder().empty()) return std::nullopt;
    return FullPath(name);
}

size_t StackLimitBytes() {
    struct rlimit limit {};
    if (::getrlimit(RLIMIT_STACK, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY) return 0;
    return static_cast<size_t>(limit.rlim_cur);
}

}  // namespace platform
