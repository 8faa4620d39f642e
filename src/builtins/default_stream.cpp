/*
 * Serves the default stream's reads and writes, choosing a path by whether that side is a
 * terminal. Terminal input is taken byte by byte from `streams_`; redirected input goes to the
 * shared content readers, which get this object and `readPosition`. Output goes through
 * `streams_`, or through the colour writer when a terminal is to show a colour sequence. The end
 * and error states are kept in `streams_`, where `StateText` and `ClearError` reach them.
 */
#include "builtins/default_stream.h"

#include <algorithm>
#include <string>

#include "builtins/console_colours.h"
#include "platform/stdio.h"
#include "values/exception.h"

namespace {

constexpr char kConsolePrompt[] = "Reading console input (Press Ctrl-D to quit):\n";
constexpr char kConsoleInputEndText[] = "Default input stream end of input reached";
constexpr char kRedirectedOutputErrorText[] = "Default output stream error .. output is redirected";
constexpr char kStartOnConsoleInputText[] =
    "The 'start' argument is not supported for a default input stream that is not redirected";
constexpr char kStartOnConsoleOutputText[] =
    "The 'start' argument is not supported for a default output stream that is not redirected";
constexpr char kLineArgumentText[] = "The 'line' argument is not supported for a default output stream";

// Never null, since the setter swaps null for the standard writer; `WriteWithConsoleColours`
// therefore calls it untested.
ConsoleColourWriter colourWriter = &WriteColouredStandardOutput;

}  // namespace

bool ConsoleInputPromptPending = true;

// The flag is global, so streams share one prompt. Plain terminal output clears it too, and a
// program that has already written its own question gets no prompt.
void ShowConsoleInputPrompt(platform::StandardStreams& streams) {
    if (!ConsoleInputPromptPending) return;
    streams.WriteError(kConsolePrompt);
    ConsoleInputPromptPending = false;
}

void SetConsoleColourWriter(ConsoleColourWriter writer) {
    colourWriter = writer != nullptr ? writer : &WriteColouredStandardOutput;
}

// Both bytes must be in the same text: an ESC ending one write and a "[" starting the next are not
// recognised.
bool HoldsColourSequence(std::string_view text) {
    return text.find("\x1b[") != std::string_view::npos;
}

void WriteWithConsoleColours(platform::StandardStreams& streams, std::string_view text) {
    colourWriter(streams, text);
}

DefaultStream::DefaultStream() : DefaultStream(platform::ProcessStandardStreams(), "") {}

// The terminal tests are made once, here; later calls choose their path by the stored answers.
DefaultStream::DefaultStream(platform::StandardStreams& streams, const char* inputName)
    : StreamBase(""),
      MFile(inputName, false, false),
      streams_(streams),
      inputIsConsole_(streams.InputIsTerminal()),
      outputIsConsole_(streams.OutputIsTerminal()) {}

DefaultStream::~DefaultStream() = default;

bool DefaultStream::OutputFailed() {
    return streams_.OutputFailed();
}

std::string DefaultStream::OutputFailureText() {
    return streams_.OutputFailureText();
}

// Answers the shortfall, not the amount written: 10 bytes of which 7 are accepted give 3, and 0
// means success.
size_t DefaultStream::WriteRedirectable(std::string_view bytes) {
    size_t written = streams_.WriteOutput(bytes);
    if (written >= bytes.size()) return 0;
    if (!outputIsConsole_) NotreadyReport(Value(kRedirectedOutputErrorText));
    return bytes.size() - written;
}

// A negative `start` means none was given. On a terminal, line ends count as characters, unlike in
// `ReadLine`. If input ends after 3 of 5 bytes, NOTREADY is reported and, once that returns, the 3
// bytes are the result.
Value DefaultStream::CharIn(int start, int count) {
    if (!inputIsConsole_) return ReadContentChars(*this, readPosition, start, count);
    ShowConsoleInputPrompt(streams_);
    if (start >= 0) throw ExecutorException(kConditionSyntax, kErrorInterpretation, kStartOnConsoleInputText);
    Value result;
    for (int i = 0; i < count; ++i) {
        int byte = streams_.ReadInputByte();
        if (byte < 0) {
            NotreadyReport(Value(kConsoleInputEndText));
            break;
        }
        result.Append(static_cast<char>(byte));
    }
    return result;
}

Value DefaultStream::CharOut(const Value& text, int start) {
    // Comes before the test for empty text, so on redirected output an empty write with a start
    // still moves the position.
    if (start >= 0) {
        if (outputIsConsole_) {
            throw ExecutorException(kConditionSyntax, kErrorInterpretation, kStartOnConsoleOutputText);
        }
        // A pipe cannot be positioned; the write goes on where the output stands.
        streams_.SeekOutput(start);
    }
    // Standard output is binary: the bytes go out as they are, line ends included.
    if (text.empty()) return Value("0");
    if (outputIsConsole_ && HoldsColourSequence(text.view())) {
        WriteWithConsoleColours(streams_, text.view());
        streams_.FlushOutput();
        return Value("0");
    }
    if (outputIsConsole_) {
        ConsoleInputPromptPending = false;
        streams_.WriteOutput(text.view());
        // A terminal shows a partial line (a prompt) at once.
        streams_.FlushOutput();
        return Value("0");
    }
    return DecimalText(static_cast<int64_t>(WriteRedirectable(text.view())));
}

// On a terminal this can wait for typing, and the answer is 1 or 0, not a count. The byte read is
// put back for the next read.
Value DefaultStream::Chars() {
    if (!inputIsConsole_) return ContentCharsLeft(*this, readPosition);
    ShowConsoleInputPrompt(streams_);
    int byte = streams_.ReadInputByte();
    if (byte < 0) return Value("0");
    streams_.UnreadInputByte(byte);
    return Value("1");
}

void DefaultStream::Flush(bool) {
    // A failure stays in the output's state, where StateText finds it.
    streams_.FlushOutput();
}

bool DefaultStream::IsWritable() {
    return true;
}

// On a terminal, CRs are dropped wherever they stand and do not count as data. Input ending after
// "ab" without an LF gives "ab"; `NilValue` comes only when nothing preceded the end. With `skip`
// the line is consumed but returned empty.
Value DefaultStream::ReadLine(bool skip) {
    if (!inputIsConsole_) return ReadContentLine(*this, readPosition, skip);
    Value line;
    bool gotAny = false;
    for (;;) {
        int byte = streams_.ReadInputByte();
        if (byte < 0) {
            if (!gotAny) {
                streams_.ClearInputState();
                return NilValue;
            }
            // The end state stays; the next LineIn meets it.
            return line;
        }
        if (byte == '\n') return line;
        if (byte == '\r') continue;
        gotAny = true;
        if (!skip) line.Append(static_cast<char>(byte));
    }
}

Value DefaultStream::LineIn(int startLine, int count) {
    if (inputIsConsole_) {
        ShowConsoleInputPrompt(streams_);
        // Meets an end left by an earlier read, such as a last line without LF. Clearing first
        // lets a later call try the terminal again; it resets the output state as well.
        if (streams_.InputFailed()) {
            ClearError();
            NotreadyReport(Value(kInputEofText));
            return NilValue;
        }
        // A terminal cannot go back to its beginning: the lines are read from where it stands.
        for (int i = 0; i < startLine; ++i) {
            // A `startLine` of 2 discards two lines; zero or a negative value discards none.
            if (ReadLine(true).IsNil()) break;
        }
        if (count == 0) return Value();
        return ReadLine(false);
    }
    return ReadContentLineIn(*this, readPosition, startLine, count);
}

Value DefaultStream::LineOut(const Value& text, int startLine) {
    // Tested before `startLine`, so a nil text writes nothing and raises no error even with a line
    // number.
    if (text.IsNil()) return Value("0");
    if (startLine >= 0) throw ExecutorException(kConditionSyntax, kErrorInterpretation, kLineArgumentText);
    if (outputIsConsole_) ConsoleInputPromptPending = false;
    WriteLine(text);
    return Value("0");
}

void DefaultStream::WriteLine(const Value& text) {
    if (outputIsConsole_) {
        if (!text.empty()) ConsoleInputPromptPending = false;
        if (HoldsColourSequence(text.view())) {
            WriteWithConsoleColours(streams_, text.view());
            streams_.WriteOutput("\n");
            return;
        }
        // Line-buffered: the LF pushes the line out.
        streams_.WriteOutput(text.view());
        streams_.WriteOutput("\n");
        return;
    }
    // Redirected output is not flushed per line; a failure surfaces in the write that meets it
    // and in every write after it until the state is cleared.
    size_t written = text.empty() ? 0 : streams_.WriteOutput(text.view());
    // After a short text the LF is not attempted, so a failed line makes one report. Empty text
    // goes straight to the LF.
    if (written < text.size() || streams_.WriteOutput("\n") < 1) {
        NotreadyReport(Value(kRedirectedOutputErrorText));
    }
}

// For a terminal the answer is that of `Chars`: 1 or 0, not a number of lines.
Value DefaultStream::Lines() {
    if (!inputIsConsole_) return ContentLinesLeft(*this, readPosition);
    ShowConsoleInputPrompt(streams_);
    return Chars();
}

// Input is tested first, so when both sides have failed the output error stays hidden behind END
// INPUT.
Value DefaultStream::StateText() {
    if (streams_.InputFailed()) return Value("END INPUT");
    if (streams_.OutputFailed()) return Value("ERROR");
    return Value("READY");
}

void DefaultStream::ClearError() {
    streams_.ClearInputState();
    streams_.ClearOutputState();
}

void DefaultStream::SetWriteOnClose(bool) {}

void DefaultStream::Purge() {}
