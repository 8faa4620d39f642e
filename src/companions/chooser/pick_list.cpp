/*
 * Turns the command line's words into a request for help, a usage error or a list to show, and
 * turns the row picked from that list into an exit code. Nothing is displayed here: the dialog
 * code calls these functions and acts on what they return.
 */
#include "chooser/pick_list.h"

#include "common/command_line.h"
#include "values/case_folding.h"

namespace companions {

const char* const kNoChoicesMessage = "No choices were specified\n\n";

const char* const kPickListUsage =
    "Usage:\n\n"
    "In a shell script, perform selection as follows:\n\n"
    "\tQuorlet caption,choice1,choice2,choice3,etc.\n\n"
    "Then process the selection with tests of the exit code ($?).\n\n"
    "Lengthy lists can be presented as follows:\n"
    "\t1. Add list lines to the clipboard (using xclip or other accessories)\n"
    "\t2. Specify '-C' or '/C' as the value of 'choice1'\n"
    "Be careful that the clipboard is not modified by other programs before the list is displayed\n\n"
    "Quorlet\n"
    "Version 1.0";

PickListStart ParsePickListLine(const std::vector<std::string>& words) {
    PickListStart start;
    if (!words.empty() && IsHelpOption(words.front())) {
        start.action = PickListStart::kHelp;
        return start;
    }
    // Joining before splitting lets a choice contain blanks without shell quotes: the words
    // "Pick,dark" and "blue,red" become the three items "Pick", "dark blue" and "red".
    start.items.SplitCommaList(JoinWords(words, 0), -1);
    if (start.items.size() < 2) start.action = PickListStart::kUsage;
    return start;
}

bool NamesClipboard(const std::string& firstChoice) {
    return firstChoice.size() >= 2 && (firstChoice[0] == '-' || firstChoice[0] == '/') &&
           UpperByte(firstChoice[1]) == 'C';
}

std::string TooManyChoicesMessage(size_t choices) {
    if (choices <= kMostChoices) return {};
    return "Too many choices: " + std::to_string(choices) + " were given, but an exit code can tell at most " +
           std::to_string(kMostChoices) + " of them apart.";
}

int PickListExitCode(int selection) {
    // Row 0 is answered as 1, which keeps 0 free for a run without a selection.
    return selection < 0 ? 0 : selection + 1;
}

}  // namespace companions
