// The controlling terminal (/dev/tty), which the console stream and the debugger read and write
// whatever standard input and output are redirected to. Keys are read in raw mode (no echo, no
// line editing, Ctrl-C as a byte); lines in the terminal's own canonical mode. The raw mode is
// held only while keys are being read and is put back on every way out, signals included.
// Without a terminal every read answers the end of input at once and never blocks.
#pragma once

#include <csignal>
#include <string>
#include <string_view>

namespace platform {

// ReadTerminalKey answers a byte 0-255, or one of these.
constexpr int kTerminalEnd = -1;          // no terminal, end of input or a read error
constexpr int kTerminalInterrupted = -2;  // a halt was requested while waiting for a key

// Opens /dev/tty on first use; false when the process has no controlling terminal.
bool TerminalAvailable();

// One key, without echo. A key pushed back by UnreadTerminalKey comes first. While it waits it
// gives up when *halt becomes non-zero (null: it waits for a key).
int ReadTerminalKey(const volatile std::sig_atomic_t* halt = nullptr);
// The one push-back shared by every reader of the keyboard.
void UnreadTerminalKey(int key);
// True when a key was pushed back or can be read now; never waits.
bool TerminalKeyWaiting();

// Keeps the terminal in raw mode over several key reads (so keys typed between two reads are not
// echoed); the mode in force before comes back when the last scope ends.
class RawKeyboardScope {
  public:
    RawKeyboardScope();
    ~RawKeyboardScope();
    RawKeyboardScope(const RawKeyboardScope&) = delete;
    RawKeyboardScope& operator=(const RawKeyboardScope&) = delete;
};

// One line with the terminal's echo and line editing, of any length, without its line end.
// False at the end of input (Ctrl-D on an empty line) or when there is no terminal.
bool ReadTerminalLine(std::string& line);

// Writes the bytes to the terminal; false when there is none or the write failed.
bool WriteTerminal(std::string_view bytes);

// Puts back the mode the terminal had before raw mode. Safe inside a signal handler.
void RestoreTerminalMode();

// The terminal attached to a descriptor (for the colour writer: is standard output a terminal).
bool DescriptorIsTerminal(int descriptor);

}  // namespace platform
