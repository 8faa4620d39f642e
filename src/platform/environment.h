// The process environment. Values set here are seen by every later lookup and by started processes.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// The variable's value; nothing when the variable is absent (an empty value is present) or the
// name could name no variable.
std::optional<std::string> GetEnvironmentVariable(const std::string& name);
// Whether the variable is present with exactly this value (absent counts as the empty value when
// absentIsEmpty); copies nothing, for checks made over and over.
bool EnvironmentVariableIs(const std::string& name, std::string_view value, bool absentIsEmpty);
// Sets or replaces the variable; false when the environment refused it (an empty name, or one
// holding "=" or a NUL byte, which would name another variable).
bool SetEnvironmentVariable(const std::string& name, const std::string& value);
bool UnsetEnvironmentVariable(const std::string& name);

struct EnvironmentEntry {
    std::string name;   // the text before the entry's first "="
    std::string value;  // the text after it
};
// Every variable of the environment, in the environment's own order.
std::vector<EnvironmentEntry> EnvironmentEntries();

}  // namespace platform
