// The registry values through which a form's fields travel: "Request", written by the form
// assistant, and "Response", written by the script, under HKEY_LOCAL_MACHINE \ key \ program.
// They live in the registry store that zav's VALUE "registry" selector uses. Failures are
// silent: the fields and the values then stay as they were.
#pragma once

#include <string>

namespace companions {

inline constexpr const char* kDefaultRegistryKey = "Software\\Tarnwick Software\\Q9";
inline constexpr const char* kRequestValue = "Request";
inline constexpr const char* kResponseValue = "Response";

// The form's key below HKEY_LOCAL_MACHINE: the definition file's key (the default when it
// gives none), a backslash and the form's program name.
std::string FormKeyPath(const std::string& registryKey, const std::string& programName);

// Stores the text's exact bytes as a string value, making the key when it is missing.
void WriteFormValue(const std::string& keyPath, const char* valueName, const std::string& text);
// The value's exact bytes; "" when the store, the key or the value is missing or unreadable.
// Nothing is created by a read.
std::string ReadFormValue(const std::string& keyPath, const char* valueName);

}  // namespace companions
