/*
 * Reads, compares, sets, removes and lists the variables of the process environment. The functions
 * that take a name first reject one that is empty or holds '=' or NUL, so such a name counts as
 * absent when read and fails when written. Nothing is cached between calls.
 */
#include "platform/environment.h"

#include <cstdlib>
#include <cstring>

extern char** environ;

namespace platform {

namespace {

bool IsAcceptableName(const std::string& name) {
    return !name.empty() && name.find('=') == std::string::npos && name.find('\0') == std::string::npos;
}

}  // namespace

std::optional<std::string> GetEnvironmentVariable(const std::string& name) {
    // The C library would read "A=B" as the variable A whose value begins with "B=".
    if (!IsAcceptableName(name)) return std::nullopt;
    const char* value = std::getenv(name.c_str());
    // Absent gives nullopt, while a variable set to nothing gives an empty string.
    if (value == nullptr) return std::nullopt;
    return std::string(value);
}

bool EnvironmentVariableIs(const std::string& name, std::string_view value, bool absentIsEmpty) {
    if (!IsAcceptableName(name)) return absentIsEmpty && value.empty();
    const char* present = std::getenv(name.c_str());
    if (present == nullptr) return absentIsEmpty && value.empty();
    return value == present;
}

bool SetEnvironmentVariable(const std::string& name, const std::string& value) {
    if (!IsAcceptableName(name)) return false;
    return ::setenv(name.c_str(), value.c_str(), 1) == 0;
}

bool UnsetEnvironmentVariable(const std::string& name) {
    if (!IsAcceptableName(name)) return false;
    return ::unsetenv(name.c_str()) == 0;
}

std::vector<EnvironmentEntry> EnvironmentEntries() {
    std::vector<EnvironmentEntry> entries;
    // environ itself can be null, for example after clearenv.
    for (char** entry = environ; entry != nullptr && *entry != nullptr; ++entry) {
        const char* equals = std::strchr(*entry, '=');
        if (equals == nullptr) continue;
        // The first '=' ends the name: "A=B=C" gives the name "A" and the value "B=C".
        entries.push_back({std::string(*entry, static_cast<size_t>(equals - *entry)), std::string(equals + 1)});
    }
    return entries;
}

}  // namespace platform
