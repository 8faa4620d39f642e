/*
 * Loads quotations into memory and picks one by remainder, leaving the random number to the
 * caller.
 */
#include "formassist/quips.h"

#include "common/text_lines.h"
#include "platform/files.h"

namespace companions {

std::optional<std::vector<std::string>> ReadQuips(const std::string& path) {
    std::string bytes;
    if (!platform::ReadWholeFile(path.c_str(), bytes)) return std::nullopt;
    std::vector<std::string> quips;
    for (std::string_view line : TextFileLines(bytes)) {
        // Lines beyond the limit are dropped, though the whole file has been read by then.
        if (quips.size() == kMostQuips) break;
        quips.emplace_back(line);
    }
    return quips;
}

std::optional<std::string> ChooseQuip(const std::vector<std::string>& quips, unsigned randomNumber) {
    // Also prevents a remainder by zero.
    if (quips.empty()) return std::nullopt;
    return quips[randomNumber % quips.size()];
}

}  // namespace companions
