/*
 * Turns the command words into options and a file name, and completes names that lack the
 * extension.
 */
#include "formassist/form_assistant_start.h"

#include "common/command_line.h"
#include "platform/paths.h"
#include "values/case_folding.h"

namespace companions {

FormAssistantStart ParseFormAssistantLine(const std::vector<std::string>& words) {
    FormAssistantStart start;
    size_t first = 0;
    for (; first < words.size() && IsOptionWord(words[first]); ++first) {
        const std::string& word = words[first];
        if (IsHelpOption(word)) {
            start.help = true;
            return start;
        }
        // Only the second character is looked at, so "-s" and "-Scroll" both switch scroll mode
        // on.
        if (word.size() >= 2 && UpperByte(word[1]) == 'S') start.scrollMode = true;
    }
    // The words after the options are joined again, as a name with blanks arrives in pieces.
    start.name = JoinWords(words, first);
    return start;
}

std::optional<std::string> ExistingDefinitionFile(const std::string& name) {
    if (name.empty()) return std::nullopt;
    if (platform::IsExistingFile(name)) return name;
    const std::string withExtension = name + kDefinitionExtension;
    if (platform::IsExistingFile(withExtension)) return withExtension;
    return std::nullopt;
}

std::string WithDefinitionExtension(const std::string& name) {
    // The dot is looked for in the last path part only: "my.dir/form" gets the extension,
    // "form.txt" stays.
    const std::string base = platform::BaseName(name);
    return base.find('.') == std::string::npos ? name + kDefinitionExtension : name;
}

}  // namespace companions
