// The pick list's command line and answers: a caption and its choices as one comma list, the
// choice's number as the exit code.
#pragma once

#include <string>
#include <vector>

#include "common/split_string_array.h"

namespace companions {

// The exit code keeps only 8 bits, so 254 choices is the most that can be answered; a longer
// list is refused with an exit code no choice can have.
inline constexpr size_t kMostChoices = 254;
inline constexpr int kTooManyChoicesExitCode = 255;

extern const char* const kNoChoicesMessage;
extern const char* const kPickListUsage;
inline constexpr const char* kClipboardUnavailable = "Clipboard text is unavailable.";

struct PickListStart {
    enum Action { kHelp, kUsage, kShow };
    Action action = kShow;
    CSplitStringArray items;  // the caption first, then the choices
};

PickListStart ParsePickListLine(const std::vector<std::string>& words);

// A first choice beginning with "-C" or "/C" (any case) takes the choices from the clipboard.
bool NamesClipboard(const std::string& firstChoice);

// "" when the list can be answered; otherwise the message of the refusal.
std::string TooManyChoicesMessage(size_t choices);

// The selection's number from 1; 0 when nothing was selected.
int PickListExitCode(int selection);

}  // namespace companions
