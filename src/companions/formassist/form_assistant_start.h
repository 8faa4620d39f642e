// The form assistant's command line: options first ("-s" for scroll mode, "-?" and its kin for
// help), then the definition file's name, which may hold blanks.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace companions {

inline constexpr const char* kDefinitionExtension = ".Dorvane";
inline constexpr const char* kDefinitionFilter =
    "Dorvane Files (*.Dorvane);;Text Files (*.txt);;All Files (*)";

struct FormAssistantStart {
    bool help = false;
    bool scrollMode = false;
    std::string name;  // "" when none was given
};

// From the words after the program's name. An option word that is neither help nor "s" is
// passed over.
FormAssistantStart ParseFormAssistantLine(const std::vector<std::string>& words);

// The name when it names an existing file, else the name with ".Dorvane" when that does;
// nothing otherwise (the user is then asked to choose a file).
std::optional<std::string> ExistingDefinitionFile(const std::string& name);

// A chosen name without an extension gets ".Dorvane".
std::string WithDefinitionExtension(const std::string& name);

}  // namespace companions
