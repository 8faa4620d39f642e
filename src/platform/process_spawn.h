// Child processes for host commands and the temporary files that carry the data queue to and
// from them.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/files.h"

namespace platform {

// The return code of a child that could not be started.
inline constexpr int kCommandNotStarted = -1;

// The descriptor numbers at which a shell command finds the queue's input and output file. The
// command text names them ("<&8", ">&9") in place of a file name, so no generated name is ever
// part of a shell text. Both lie in the 0-9 range that every POSIX shell can redirect.
inline constexpr int kQueueInputDescriptor = 8;
inline constexpr int kQueueOutputDescriptor = 9;

// A file of our own for one command: made by mkstemp (mode 0600) under $TMPDIR (else /tmp),
// open for reading and writing, close-on-exec. It is closed and removed when the object goes,
// whichever way the command ended.
class TemporaryFile {
  public:
    TemporaryFile();
    ~TemporaryFile();
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;

    // False when the file could not be made; LastErrorText tells why.
    bool IsOpen() const { return descriptor_ != kNoDescriptor; }
    int descriptor() const { return descriptor_; }
    const std::string& path() const { return path_; }
    bool Write(std::string_view bytes);
    // Back to the first byte, so that a child reads or the owner reads back from the start.
    bool Rewind();
    // Everything in the file, read from its start.
    bool ReadAll(std::string& bytes);
    // Closes and removes the file now; later calls do nothing.
    void Remove();

  private:
    int descriptor_ = kNoDescriptor;
    std::string path_;
};

// What a shell command gets beside the text: descriptors of the caller's to be placed at
// kQueueInputDescriptor and kQueueOutputDescriptor (kNoDescriptor: none).
struct CommandDescriptors {
    int queueInput = kNoDescriptor;
    int queueOutput = kNoDescriptor;
};

// Runs the text unchanged through "/bin/sh -c" and waits for it. Standard output is flushed
// first, so that earlier output comes before the command's. The child reads the interpreter's
// standard input only when that is a terminal, otherwise /dev/null: redirected input belongs to
// the interpreter, which has read it already. The answer is the exit code, the negative signal
// number for a shell killed by a signal, or kCommandNotStarted.
int RunShellCommand(const std::string& commandText, const CommandDescriptors& descriptors = {});

// Starts the program named by the first argument (searched on PATH when it holds no "/") with
// the arguments, the standard input as for RunShellCommand (or always /dev/null when
// `terminalInput` is false), and waits. Answers as RunShellCommand does.
int RunProgram(const std::vector<std::string>& arguments, bool terminalInput = true);

// Starts the program as RunProgram finds it, with its standard input from /dev/null, and does
// not wait: it runs in a session of its own and is not our child, so it outlives us and leaves
// nothing to reap. False when the program was not found or could not be started.
bool StartDetachedProgram(const std::vector<std::string>& arguments);

// The argument vector of a command line split the way a started program's runtime splits it:
// blanks and tabs separate arguments; double quotes group and are removed; 2n backslashes before
// a quote give n backslashes and the quote groups, 2n+1 give n backslashes and a literal quote;
// other backslashes are ordinary.
std::vector<std::string> SplitCommandLine(std::string_view commandLine);

// A regular file that the effective user may execute.
bool IsExecutableFile(const std::string& path);
// Whether the shell would start a program file for this first word of a command: a name holding
// "/" that is an executable file, or a plain name found as one in a folder of PATH.
bool NamesProgramFile(const std::string& name);
// The program file that NamesProgramFile finds; nothing when there is none.
std::optional<std::string> FindProgramFile(const std::string& name);

}  // namespace platform
