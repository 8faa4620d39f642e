/*
 * Reads keys and lines from the terminal and writes text to it, as the stream behind the character
 * and line built-ins. The stream has no positions, so a given one is refused, except in a LineOut
 * without text. Reads show the prompt first, while output flushes standard output before touching
 * the terminal, which keeps the two in order. Without a terminal, output goes to standard output
 * instead.
 */
#include "builtins/console_stream.h"

#include <string>

#include "builtins/console_colours.h"
#include "builtins/default_stream.h"
#include "engine/startup.h"
#include "platform/stdio.h"
#include "platform/terminal.h"
#include "values/exception.h"

namespace {

constexpr char kStartText[] = "The 'start' argument is not supported for a console stream";
constexpr char kLengthText[] = "The 'length' argument for a console stream can not exceed 255";
constexpr char kLineText[] = "The 'line' argument is not supported for a console stream";
constexpr char kConsoleEndText[] = "Console input stream end of input reached";

// Ctrl-D, the terminal's end of input (where a Windows console has Ctrl-Z).
constexpr int kEndOfInputKey = 4;
constexpr int kInterruptKey = 3;
constexpr int kMaximumKeys = 255;

// Waits for a key and answers whether one is there: the end-of-input key is used up, any other
// key is pushed back for the next reader.
bool WaitForKey() {
    int key = ReadConsoleKey();
    if (key < 0 || key == kEndOfInputKey) return false;
    UnreadConsoleKey(key);
    return true;
}

void ShowPrompt() {
    ShowConsoleInputPrompt(platform::ProcessStandardStreams());
}

}  // namespace

// The last key CharIn delivered, kept between calls so that a CR LF pair split over two calls is
// still seen as one line end.
int LastConsoleKey = 0;

// Puts a CR before each LF that lacks one, judging by the source text: "a\nb\r\n" becomes
// "a\r\nb\r\n". A lone CR stays as it is.
Value NormalizeConsoleLineEnds(std::string_view text) {
    Value copy;
    copy.Reserve(text.size() + 8);
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\n' && (i == 0 || text[i - 1] != '\r')) copy.Append('\r');
        copy.Append(text[i]);
    }
    return copy;
}

// Folds every negative result into -1. CharIn calls the platform directly because it must tell an
// interrupted read from the end of input.
int ReadConsoleKey() {
    int key = platform::ReadTerminalKey(&HaltRequested);
    return key < 0 ? -1 : key;
}

void UnreadConsoleKey(int key) {
    platform::UnreadTerminalKey(key);
}

bool ConsoleKeyWaiting() {
    return platform::TerminalKeyWaiting();
}

// The line is replaced even when the result is false.
bool ReadConsoleLine(Value& line) {
    std::string text;
    bool got = platform::ReadTerminalLine(text);
    line = Value(text);
    return got;
}

void WriteConsoleText(std::string_view text) {
    if (text.empty()) return;
    platform::StandardStreams& streams = platform::ProcessStandardStreams();
    if (!platform::TerminalAvailable()) {
        // No terminal to talk to (a job without one): the text is not lost, it goes with the
        // program's output.
        streams.WriteOutput(text);
        return;
    }
    // Whatever waits in standard output's buffer was produced first.
    streams.FlushOutput();
    if (HoldsColourSequence(text)) {
        WriteColouredTerminal(text);
    } else {
        // The terminal's own output processing turns each LF into CR LF.
        platform::WriteTerminal(text);
    }
}

Value ReadConsoleKeyCodes() {
    platform::RawKeyboardScope raw;
    int first = ReadConsoleKey();
    if (first < 0) return Value();
    Value keys;
    keys.Append(static_cast<char>(first));
    // After 0 or 224 a second code is read, so such a key gives two bytes. If that read fails, the
    // first byte is returned alone.
    if (first == 0 || first == 224) {
        int second = ReadConsoleKey();
        if (second >= 0) keys.Append(static_cast<char>(second));
    }
    return keys;
}

ConsoleStream::ConsoleStream() : StreamBase("") {}

ConsoleStream::~ConsoleStream() = default;

// Positions arrive 0-based with -1 for none, so even the language's position 1 (here 0) is
// refused. A count of 255 passes and 256 throws; zero or less shows the prompt and reads nothing.
Value ConsoleStream::CharIn(int start, int count) {
    if (start >= 0) throw ExecutorException(kConditionSyntax, kErrorInterpretation, kStartText);
    if (count > kMaximumKeys) throw ExecutorException(kConditionSyntax, kErrorInterpretation, kLengthText);
    ShowPrompt();
    Value keys;
    platform::RawKeyboardScope raw;
    for (int i = 0; i < count; ++i) {
        int key = platform::ReadTerminalKey(&HaltRequested);
        if (key == platform::kTerminalInterrupted) break;  // the halt is taken after the clause
        // The end key is not part of the result, but keys read before it are still returned.
        if (key < 0 || key == kEndOfInputKey) {
            NotreadyReport(Value(kConsoleEndText));
            break;
        }
        // This does not leave the loop: the key is still appended, and the next read is handed
        // HaltRequested.
        if (key == kInterruptKey) RequestHalt();
        // A CR is completed with LF and an LF with CR, unless the previous key was a line end: CR
        // then LF writes a single LF.
        bool lastEndedLine = LastConsoleKey == '\r' || LastConsoleKey == '\n';
        if (key == '\r' && !lastEndedLine) platform::WriteTerminal("\n");
        if (key == '\n' && !lastEndedLine) platform::WriteTerminal("\r");
        keys.Append(static_cast<char>(key));
        LastConsoleKey = key;
    }
    return keys;
}

Value ConsoleStream::CharOut(const Value& text, int start) {
    if (start >= 0) throw ExecutorException(kConditionSyntax, kErrorInterpretation, kStartText);
    if (text.empty()) return Value("0");
    ConsoleInputPromptPending = false;
    WriteConsoleText(text.view());
    return Value("0");
}

// Answers whether a key is there, not how many. With none waiting it prompts and blocks until one
// arrives.
Value ConsoleStream::Chars() {
    if (ConsoleKeyWaiting()) return Value("1");
    ShowPrompt();
    return Value(WaitForKey() ? "1" : "0");
}

void ConsoleStream::Flush(bool) {
    platform::ProcessStandardStreams().FlushOutput();
}

bool ConsoleStream::IsWritable() {
    return true;
}

Value ConsoleStream::LineIn(int startLine, int count) {
    if (startLine >= 0) throw ExecutorException(kConditionSyntax, kErrorInterpretation, kLineText);
    ShowPrompt();
    Value line;
    ReadConsoleLine(line);
    // The line has been consumed by now; a count of 0 only discards it.
    if (count == 0) return Value();
    return line;
}

Value ConsoleStream::LineOut(const Value& text, int startLine) {
    // Tested before the position, so a call without text is accepted even with a line number.
    if (text.IsNil()) return Value("0");
    if (startLine >= 0) throw ExecutorException(kConditionSyntax, kErrorInterpretation, kLineText);
    ConsoleInputPromptPending = false;
    if (!platform::TerminalAvailable()) {
        platform::StandardStreams& streams = platform::ProcessStandardStreams();
        streams.WriteOutput(text.view());
        streams.WriteOutput("\n");
        return Value("0");
    }
    // Text and line end are joined so that they go out in one write.
    Value line(text);
    line.Append('\n');
    WriteConsoleText(line.view());
    return Value("0");
}

Value ConsoleStream::Lines() {
    ShowPrompt();
    return Value(WaitForKey() ? "1" : "0");
}

Value ConsoleStream::StateText() {
    return Value("READY");
}

void ConsoleStream::ClearError() {}

void ConsoleStream::SetWriteOnClose(bool) {}

void ConsoleStream::Purge() {}
