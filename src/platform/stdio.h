// Standard input and output as the default stream uses them. Output is buffered by the C
// runtime's stdout (fully buffered with a large block when it is not a terminal, line-buffered
// when it is), so every other writer of stdout and every fflush(stdout) in the process shares the
// one buffer and the order of output is kept.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace platform {

// The default stream's view of the process's standard streams. The process has one
// (ProcessStandardStreams); tests put their own in its place.
class StandardStreams {
  public:
    virtual ~StandardStreams() = default;

    virtual bool InputIsTerminal() = 0;
    virtual bool OutputIsTerminal() = 0;

    // Terminal input, one byte at a time: the byte (0-255), or -1 at the end of input or on an
    // error, which then stays until ClearInputState.
    virtual int ReadInputByte() = 0;
    // Puts one byte back so that the next ReadInputByte answers it.
    virtual void UnreadInputByte(int byte) = 0;
    virtual bool InputFailed() = 0;  // an end or an error was met
    virtual void ClearInputState() = 0;

    // The bytes accepted (all of them, or fewer when the output failed). Once the output has
    // failed, writes are refused until ClearOutputState.
    virtual size_t WriteOutput(std::string_view bytes) = 0;
    // False when buffered bytes could not be written; the failure stays.
    virtual bool FlushOutput() = 0;
    // Flushes, then moves the output position to the offset from the beginning. False when the
    // output cannot be positioned (a pipe, a terminal).
    virtual bool SeekOutput(int64_t offset) = 0;
    virtual bool OutputFailed() = 0;
    virtual void ClearOutputState() = 0;
    // Why the output last failed ("No space left on device"); empty when it never did.
    virtual std::string OutputFailureText() { return std::string(); }

    // Writes to the error stream (standard output flushed first).
    virtual void WriteError(std::string_view text) = 0;
};

// The process's own standard streams. The first call fixes the buffering of stdout, so it must
// come before anything is written there.
StandardStreams& ProcessStandardStreams();

// Flushes the process's standard output; false when that failed. Safe at any time, also before
// ProcessStandardStreams was first called and from the error stream.
bool FlushStandardOutput();

}  // namespace platform
