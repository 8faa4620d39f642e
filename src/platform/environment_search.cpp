#include "platform/environment_search.h"

#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <string_view>

extern char** environ;

namespace platform {

namespace {

char FoldCase(char c) {
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        if (FoldCase(a[i]) != FoldCase(b[i])) return false;
    }
    return true;
}

}  // namespace

std::optional<std::string> FindEnvironmentName(const std::string& name) {
    if (name.empty() || name.find('=') != std::string::npos) return std::nullopt;
    if (std::getenv(name.c_str()) != nullptr) return name;
    std::optional<std::string> best;
    for (char** entry = environ; entry != nullptr && *entry != nullptr; ++entry) {
        const char* equals = std::strchr(*entry, '=');
        if (equals == nullptr) continue;
        const std::string_view candidate(*entry, static_cast<size_t>(equals - *entry));
        if (EqualsIgnoringCase(candidate, name) && (!best || candidate < std::string_view(*best)))
            best = std::string(candidate);
    }
    return best;
}

}  // namespace platform
