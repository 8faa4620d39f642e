/*
 * Collects and rejoins the command line's words, recognises help and option words, and checks that
 * a display is named before the toolkit starts.
 */
#include "common/command_line.h"

#include <cstdio>

#include "platform/environment.h"
#include "values/case_folding.h"

namespace companions {

namespace {

bool IsHelpLetter(char c) {
    return c == '!' || c == '?' || c == 'h' || c == 'H';
}

}  // namespace

std::vector<std::string> ArgumentWords(int argc, char** argv) {
    std::vector<std::string> words;
    for (int i = 1; i < argc; ++i) words.emplace_back(argv[i]);
    return words;
}

std::string JoinWords(const std::vector<std::string>& words, size_t first) {
    std::string line;
    for (size_t i = first; i < words.size(); ++i) {
        if (i > first) line += ' ';
        line += words[i];
    }
    return line;
}

bool IsHelpOption(std::string_view word) {
    if (word.size() < 2) return false;
    // Anything may follow the letter, so "-help" counts, and so does a caption that begins with
    // "-h".
    if (word[0] == '-') return IsHelpLetter(word[1]);
    if (word[0] != '/') return false;
    // The length check keeps a path such as "/home" from being read as "/h".
    return (word.size() == 2 && IsHelpLetter(word[1])) || EqualsIgnoringCase(word, "/help");
}

bool IsOptionWord(std::string_view word) {
    if (word.empty()) return false;
    if (word[0] == '-') return true;
    // A lone "/" counts as an option too.
    return word[0] == '/' && (word.size() <= 2 || EqualsIgnoringCase(word, "/help"));
}

bool DisplayNamed(const char* programName) {
    // One variable that is set and not empty is enough. QT_QPA_PLATFORM is included because it can
    // select a Qt platform that needs no display.
    for (const char* variable : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) {
        const std::optional<std::string> value = platform::GetEnvironmentVariable(variable);
        if (value && !value->empty()) return true;
    }
    std::fprintf(stderr, "%s: there is no display to show the dialog on (DISPLAY is not set)\n", programName);
    return false;
}

}  // namespace companions
