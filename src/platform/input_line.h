// One line of the process's standard input, for readers that work before (or without) the
// default stream. It reads through the C runtime's stdin, so it shares that buffer with every
// other reader of standard input in the process.
#pragma once

#include <string>

namespace platform {

// Reads up to the next line end (not kept) into `line`; false, with `line` empty, when the input
// ended (or failed) before any character. A last line without a line end still counts.
bool ReadStandardInputLine(std::string& line);

}  // namespace platform
