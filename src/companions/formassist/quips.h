// The quotation file QUIPS.DAT: one quotation a line, a random one shown in the top box when
// the form assistant starts and after every script run.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace companions {

inline constexpr const char* kQuipFileName = "QUIPS.DAT";
inline constexpr size_t kMostQuips = 1000;

// The lines of the file, at most the first 1,000 (an empty line counts, the empty remainder
// after the last line end does not); nothing when the file cannot be read.
std::optional<std::vector<std::string>> ReadQuips(const std::string& path);

// The quotation chosen by a random number; nothing when there are no lines.
std::optional<std::string> ChooseQuip(const std::vector<std::string>& quips, unsigned randomNumber);

}  // namespace companions
