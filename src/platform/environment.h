// The process environment. Values set here are seen by every later lookup and by started processes.
#pragma once

#include <optional>
#include <string>

namespace platform {

// The variable's value; nothing when the variable is absent (an empty value is present).
std::optional<std::string> GetEnvironmentVariable(const std::string& name);
// Sets or replaces the variable; false when the environment refused it (a name holding "=").
bool SetEnvironmentVariable(const std::string& name, const std::string& value);
bool UnsetEnvironmentVariable(const std::string& name);

}  // namespace platform
