// The companions' command lines. The shell has split the words already; the programs read
// their line as the words joined by one blank, as it was typed.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace companions {

// The words after the program's own name.
std::vector<std::string> ArgumentWords(int argc, char** argv);
// The words from `first` on, joined by one blank.
std::string JoinWords(const std::vector<std::string>& words, size_t first);

// "-" followed by "!", "?" or "h" (any case, anything after it), or, since a word beginning
// with "/" is a path on Linux, exactly "/!", "/?", "/h" or "/help" (any case).
bool IsHelpOption(std::string_view word);

// An option word of the form assistant: one beginning with "-", or a "/" followed by one
// character. Any longer word beginning with "/" is a path.
bool IsOptionWord(std::string_view word);

// False, after saying so on the error stream, when no display is named: the toolkit would
// otherwise end the program with an abort.
bool DisplayNamed(const char* programName);

}  // namespace companions
