// The default stream: standard input and standard output. Input is either a terminal, read as
// the user types, or redirected, in which case all of it was read into memory when the stream
// was built and is read from there like a file. Output is either a terminal or redirected.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "builtins/streams.h"
#include "source/mfile.h"

namespace platform {
class StandardStreams;
}

class DefaultStream : public StreamBase, public MFile {
  public:
    // Over the process's standard streams; reads all of redirected standard input now.
    DefaultStream();
    // Over other standard streams; the redirected input is read from the named file in place of
    // standard input (an empty name: standard input itself).
    DefaultStream(platform::StandardStreams& streams, const char* inputName);
    ~DefaultStream() override;

    Value CharIn(int start, int count) override;
    Value CharOut(const Value& text, int start) override;
    Value Chars() override;
    void Flush(bool final) override;
    bool IsWritable() override;
    Value LineIn(int startLine, int count) override;
    Value LineOut(const Value& text, int startLine) override;
    Value Lines() override;
    Value StateText() override;
    void ClearError() override;
    void SetWriteOnClose(bool writeOnClose) override;
    void Purge() override;

    // One line of input: the line, or NilValue at the end of terminal input. Redirected input
    // throws FileStreamException at its end.
    Value ReadLine(bool skip);
    // LineIn on terminal input with its end kept apart from the data: false at the end (the
    // line is then empty), so that a typed line that reads like NilValue stays a line.
    bool TerminalLineIn(Value& line, int startLine, int count);
    // One line of output with its LF.
    void WriteLine(const Value& text);

    bool InputIsConsole() const { return inputIsConsole_; }
    bool OutputIsConsole() const { return outputIsConsole_; }
    // Standard output refused bytes or a flush since its state was last cleared.
    bool OutputFailed();
    // Why it failed, as the system says; may be empty.
    std::string OutputFailureText();

    int64_t readPosition = 0;

  private:
    // One line typed at the terminal; false at the end of the input.
    bool ReadTerminalLine(Value& line, bool skip);
    // Writes to standard output; on redirected output a shortfall makes the NOTREADY report
    // and answers the bytes not written.
    size_t WriteRedirectable(std::string_view bytes);

    platform::StandardStreams& streams_;
    bool inputIsConsole_;
    bool outputIsConsole_;
};

// Set until the console input prompt was shown, or until something was written to the console.
extern bool ConsoleInputPromptPending;

// Writes the console input prompt to the error stream once, before the first terminal read.
void ShowConsoleInputPrompt(platform::StandardStreams& streams);

// The writer of text holding ESC "[" colour sequences when standard output is a terminal: the
// colour writer of console_colours.h unless a test put another in its place.
using ConsoleColourWriter = void (*)(platform::StandardStreams& streams, std::string_view text);
// Null restores the colour writer.
void SetConsoleColourWriter(ConsoleColourWriter writer);
void WriteWithConsoleColours(platform::StandardStreams& streams, std::string_view text);
// Whether the text holds an ESC "[" sequence, which the console writers turn into colours.
bool HoldsColourSequence(std::string_view text);
