/*
 * Runs host commands and programs as child processes, and provides the temporary files whose
 * descriptors can be handed to them. The waiting calls share one path: argument pointers are
 * built, a ChildSetup collects the spawn settings, and its Run spawns, waits and turns the wait
 * status into a return code. A detached start goes its own way, with two forks and a pipe that
 * reports a failed exec. Splitting a command line and searching PATH are separate helpers, and the
 * detached start uses the search to find its program before forking.
 */
#include "platform/process_spawn.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "platform/process.h"
#include "platform/stdio.h"

extern char** environ;

namespace platform {

namespace {

// Above the shell's redirectable range, so that placing one descriptor at 8 or 9 in the child
// can never overwrite the other before it has been placed.
constexpr int kFirstPrivateDescriptor = 10;

// Answers a new close-on-exec duplicate numbered 10 or higher, or -1 on failure. The original
// stays open, and the duplicate is the caller's to close.
int MoveAboveShellRange(int descriptor) {
    if (descriptor == kNoDescriptor) return kNoDescriptor;
    return ::fcntl(descriptor, F_DUPFD_CLOEXEC, kFirstPrivateDescriptor);
}

void CloseQuietly(int descriptor) {
    if (descriptor != kNoDescriptor) ::close(descriptor);
}

int WaitForChild(pid_t child) {
    int status = 0;
    for (;;) {
        if (::waitpid(child, &status, 0) == child) break;
        // A signal handled during the wait can interrupt it without the child having ended, so the
        // wait is taken up again.
        if (errno != EINTR) return kCommandNotStarted;
    }
    // An exit with 3 gives 3; a child killed by SIGKILL (9) gives -9.
    if (WIFEXITED(status)) return WEXITSTATUS(status);
    if (WIFSIGNALED(status)) return -WTERMSIG(status);
    return kCommandNotStarted;
}

// The spawn settings every child shares: its own signal mask cleared, SIGPIPE back to its
// default action (an interpreter that ignores it must not hand that on), and standard input
// from /dev/null unless the interpreter's is a terminal (and the caller lets the child have it).
class ChildSetup {
  public:
    explicit ChildSetup(bool terminalInput = true) {
        ok_ = ::posix_spawn_file_actions_init(&actions_) == 0;
        // The call stands before "&& ok_" so that it is made even when the first one failed, since
        // the destructor destroys both objects.
        ok_ = ::posix_spawnattr_init(&attributes_) == 0 && ok_;
        sigset_t empty;
        sigset_t defaults;
        sigemptyset(&empty);
        sigemptyset(&defaults);
        sigaddset(&defaults, SIGPIPE);
        // The mask and the default set take effect only through their flags. An ignored signal
        // stays ignored across an exec, which is why SIGPIPE has to be named.
        ok_ = ok_ && ::posix_spawnattr_setsigmask(&attributes_, &empty) == 0 &&
              ::posix_spawnattr_setsigdefault(&attributes_, &defaults) == 0 &&
              ::posix_spawnattr_setflags(&attributes_, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF) == 0;
        if (ok_ && (!terminalInput || !::isatty(STDIN_FILENO))) {
            ok_ = ::posix_spawn_file_actions_addopen(&actions_, STDIN_FILENO, "/dev/null", O_RDONLY, 0) == 0;
        }
    }
    ~ChildSetup() {
        ::posix_spawn_file_actions_destroy(&actions_);
        ::posix_spawnattr_destroy(&attributes_);
    }
    // A copy would destroy the same spawn objects a second time.
    ChildSetup(const ChildSetup&) = delete;
    ChildSetup& operator=(const ChildSetup&) = delete;

    // Call this before Run. The duplicate made at the target is not close-on-exec, so the program
    // keeps it, while the source closes at the exec.
    void PlaceDescriptor(int source, int target) {
        if (source == kNoDescriptor) return;
        ok_ = ok_ && ::posix_spawn_file_actions_adddup2(&actions_, source, target) == 0;
    }
    bool ok() const { return ok_; }

    int Run(const char* program, char* const* arguments, bool searchPath) {
        // One failed setup step keeps the program from starting at all, rather than with the wrong
        // input or descriptors.
        if (!ok_) return kCommandNotStarted;
        FlushStandardOutput();
        pid_t child = 0;
        int failed = searchPath ? ::posix_spawnp(&child, program, &actions_, &attributes_, arguments, environ)
                                : ::posix_spawn(&child, program, &actions_, &attributes_, arguments, environ);
        if (failed != 0) {
            // The spawn calls return their error number, so it is put into errno for callers that
            // read it there.
            errno = failed;
            return kCommandNotStarted;
        }
        // From here until the 0 below, a request to end is passed on to this child.
        NoteRunningChild(child);
        const int code = WaitForChild(child);
        NoteRunningChild(0);
        return code;
    }

  private:
    posix_spawn_file_actions_t actions_;
    posix_spawnattr_t attributes_;
    // True while every setup step so far has succeeded; once false it stays false.
    bool ok_ = false;
};

// The pointers lead into the strings themselves, so the vector must outlive them and stay
// unchanged while they are used. The closing null pointer marks the end for exec.
std::vector<char*> ArgumentPointers(std::vector<std::string>& arguments) {
    std::vector<char*> pointers;
    pointers.reserve(arguments.size() + 1);
    for (std::string& argument : arguments) pointers.push_back(argument.data());
    pointers.push_back(nullptr);
    return pointers;
}

}  // namespace

// --- TemporaryFile ------------------------------------------------------------------------

TemporaryFile::TemporaryFile() {
    const char* base = std::getenv("TMPDIR");
    std::string pattern = (base != nullptr && *base != '\0') ? base : "/tmp";
    pattern += "/zav.XXXXXX";
    // mkostemp writes the generated name over the X's, so it needs a writable, NUL-terminated
    // copy.
    std::vector<char> text(pattern.begin(), pattern.end());
    text.push_back('\0');
    int made = ::mkostemp(text.data(), O_CLOEXEC);
    if (made < 0) return;
    path_ = text.data();
    // The file is kept at 10 or higher, so it never occupies 8 or 9 itself. The path is already
    // stored, so a failure here can still remove the file.
    descriptor_ = MoveAboveShellRange(made);
    ::close(made);
    if (descriptor_ < 0) {
        int saved = errno;
        ::unlink(path_.c_str());
        path_.clear();
        descriptor_ = kNoDescriptor;
        // The unlink may change errno, so the reason for the failure is put back.
        errno = saved;
    }
}

TemporaryFile::~TemporaryFile() {
    Remove();
}

bool TemporaryFile::Write(std::string_view bytes) {
    if (!IsOpen()) return false;
    return WriteBytes(descriptor_, bytes.data(), static_cast<int64_t>(bytes.size())) ==
           static_cast<int64_t>(bytes.size());
}

// Duplicates of a descriptor share one file position, also across processes. Rewinding here
// therefore sets where a child given this file starts, and a child's reads and writes move the
// position seen here.
bool TemporaryFile::Rewind() {
    return IsOpen() && SeekTo(descriptor_, 0);
}

bool TemporaryFile::ReadAll(std::string& bytes) {
    bytes.clear();
    if (!Rewind()) return false;
    char buffer[65536];
    for (;;) {
        int64_t got = ReadBytes(descriptor_, buffer, sizeof buffer);
        if (got < 0) return false;
        bytes.append(buffer, static_cast<size_t>(got));
        // A block shorter than the buffer is taken as the end. A file of exactly 65536 bytes needs
        // a second read, which gets 0. When a read fails, bytes keeps what came before it.
        if (got < static_cast<int64_t>(sizeof buffer)) return true;
    }
}

void TemporaryFile::Remove() {
    if (descriptor_ != kNoDescriptor) {
        ::close(descriptor_);
        // Forgetting the number matters because the system may give it to another file, which a
        // second Remove, such as the destructor's, would then close.
        descriptor_ = kNoDescriptor;
    }
    if (!path_.empty()) {
        ::unlink(path_.c_str());
        path_.clear();
    }
}

// --- Children -----------------------------------------------------------------------------

int RunShellCommand(const std::string& commandText, const CommandDescriptors& descriptors) {
    // Only these duplicates are closed at the end; the caller's own descriptors stay open.
    int input = MoveAboveShellRange(descriptors.queueInput);
    int output = MoveAboveShellRange(descriptors.queueOutput);
    int code = kCommandNotStarted;
    {
        ChildSetup setup;
        // A descriptor that was asked for but could not be duplicated stops the command, which
        // would otherwise run without its queue file.
        if ((descriptors.queueInput == kNoDescriptor || input >= 0) &&
            (descriptors.queueOutput == kNoDescriptor || output >= 0)) {
            setup.PlaceDescriptor(input, kQueueInputDescriptor);
            setup.PlaceDescriptor(output, kQueueOutputDescriptor);
            // The whole text is a single argument, so only the shell takes it apart.
            std::vector<std::string> arguments = {"sh", "-c", commandText};
            std::vector<char*> pointers = ArgumentPointers(arguments);
            code = setup.Run("/bin/sh", pointers.data(), false);
        }
    }
    CloseQuietly(input);
    CloseQuietly(output);
    return code;
}

int RunProgram(const std::vector<std::string>& arguments, bool terminalInput) {
    if (arguments.empty() || arguments.front().empty()) return kCommandNotStarted;
    // The exec interface wants writable char pointers, which the caller's const strings cannot
    // give.
    std::vector<std::string> copy = arguments;
    std::vector<char*> pointers = ArgumentPointers(copy);
    ChildSetup setup(terminalInput);
    return setup.Run(pointers.front(), pointers.data(), true);
}

// The first child only opens a new session, forks again and exits, so waiting for it is short and
// the program itself is left without us as its parent. The start counts as done when that child
// exits with 0 and nothing arrives through the pipe.
bool StartDetachedProgram(const std::vector<std::string>& arguments) {
    if (arguments.empty()) return false;
    // execve does not search PATH, so the file is found beforehand. The program still sees the
    // name as it was given as its first argument.
    const std::optional<std::string> program = FindProgramFile(arguments.front());
    if (!program) return false;
    std::vector<std::string> copy = arguments;
    std::vector<char*> pointers = ArgumentPointers(copy);
    // Everything the children need is made before the fork: between fork and exec only calls
    // that are safe in a copy of a threaded process may run. The grandchild reports a failed
    // exec through the pipe, which closes unwritten when the exec succeeds.
    const int input = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
    int report[2];
    if (input < 0) return false;
    if (::pipe2(report, O_CLOEXEC) != 0) {
        ::close(input);
        return false;
    }
    sigset_t empty;
    sigemptyset(&empty);
    FlushStandardOutput();
    const pid_t child = ::fork();
    if (child == 0) {
        ::setsid();
        const pid_t grandchild = ::fork();
        if (grandchild == 0) {
            // As every child of ours starts: no signal blocked, SIGPIPE at its default.
            ::sigprocmask(SIG_SETMASK, &empty, nullptr);
            ::signal(SIGPIPE, SIG_DFL);
            ::dup2(input, STDIN_FILENO);
            ::execve(program->c_str(), pointers.data(), environ);
            // Taken at once, because the write may change errno.
            const int failure = errno;
            ssize_t ignored = ::write(report[1], &failure, sizeof failure);
            (void)ignored;
            ::_exit(127);
        }
        ::_exit(grandchild < 0 ? 1 : 0);
    }
    ::close(input);
    ::close(report[1]);
    bool started = false;
    if (child > 0) {
        started = WaitForChild(child) == 0;
        int failure = 0;
        ssize_t got;
        // Our own write end must be closed by now, or this read would never see the end of the
        // pipe. It then waits until the exec has happened or failed: 0 bytes mean that no failure
        // was reported, while an error number means the program did not start.
        do {
            got = ::read(report[0], &failure, sizeof failure);
        } while (got < 0 && errno == EINTR);
        if (got > 0) started = false;
    }
    ::close(report[0]);
    return started;
}

std::vector<std::string> SplitCommandLine(std::string_view line) {
    std::vector<std::string> arguments;
    size_t i = 0;
    const size_t n = line.size();
    for (;;) {
        while (i < n && (line[i] == ' ' || line[i] == '\t')) ++i;
        if (i >= n) break;
        std::string argument;
        bool quoted = false;
        // Inside quotes blanks belong to the argument, and quotes may open and close in its
        // middle: a" b"c is the single argument "a bc". A quote left open runs to the end of the
        // line.
        while (i < n && (quoted || (line[i] != ' ' && line[i] != '\t'))) {
            if (line[i] == '\\') {
                size_t slashes = 0;
                while (i < n && line[i] == '\\') {
                    ++slashes;
                    ++i;
                }
                // Three backslashes and a quote give one backslash and a literal quote, which is
                // consumed here. Two give one backslash and leave the quote in place, so the next
                // round toggles the grouping.
                if (i < n && line[i] == '"') {
                    argument.append(slashes / 2, '\\');
                    if (slashes % 2 == 1) {
                        argument += '"';
                        ++i;
                    }
                } else {
                    argument.append(slashes, '\\');
                }
                continue;
            }
            if (line[i] == '"') {
                quoted = !quoted;
                ++i;
                continue;
            }
            argument += line[i++];
        }
        // Added even when empty, so a pair of quotes with nothing between them counts as an
        // argument.
        arguments.push_back(std::move(argument));
    }
    return arguments;
}

// --- Program files --------------------------------------------------------------------------

bool IsExecutableFile(const std::string& path) {
    struct stat info;
    // stat follows links, so a link to a program counts. Folders must be ruled out, since their
    // execute permission means something else.
    if (path.empty() || ::stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return false;
    return ::faccessat(AT_FDCWD, path.c_str(), X_OK, AT_EACCESS) == 0;
}

bool NamesProgramFile(const std::string& name) {
    return FindProgramFile(name).has_value();
}

std::optional<std::string> FindProgramFile(const std::string& name) {
    if (name.empty()) return std::nullopt;
    // A name holding "/" is taken as a path and never looked up on PATH.
    if (name.find('/') != std::string::npos) {
        if (IsExecutableFile(name)) return name;
        return std::nullopt;
    }
    const char* path = std::getenv("PATH");
    std::string_view folders = path != nullptr ? path : "/usr/local/bin:/usr/bin:/bin";
    // The first executable match wins. With "/a::/b" and the name x, the candidates are "/a/x",
    // "x" and "/b/x". A PATH that is set but empty is one empty entry, not the default list.
    for (;;) {
        size_t colon = folders.find(':');
        std::string_view folder = folders.substr(0, colon);
        // An empty entry is the current folder, as the shell reads it.
        std::string candidate = folder.empty() ? name : std::string(folder) + "/" + name;
        if (IsExecutableFile(candidate)) return candidate;
        if (colon == std::string_view::npos) return std::nullopt;
        folders.remove_prefix(colon + 1);
    }
}

}  // namespace platform
