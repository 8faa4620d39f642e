// A yes/no question put to the user on the controlling terminal (/dev/tty), whatever standard
// input and output are redirected to. The answer is a line: "y" or "yes" in any case, blanks
// around it allowed, is Yes; anything else, the empty line included, is No, the default. The
// keys are read in raw mode and echoed by the question itself, so they show even where the
// terminal's echo was off, and the mode in force before comes back on every way out, signals
// included. Without a terminal the answer is No at once, never a wait; Ctrl-C, Ctrl-D, the end of
// input and a halt request (*halt becoming non-zero) answer No too.
#pragma once

#include <csignal>
#include <string_view>

namespace platform {

// Shows "caption: question [y/N] " (standard output is flushed first) and answers true for Yes.
bool AskYesNo(std::string_view caption, std::string_view question,
              const volatile std::sig_atomic_t* halt = nullptr);

}  // namespace platform
