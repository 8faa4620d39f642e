/*
 * Resolves a variable name in two steps: an exact lookup first, then a scan of the environment
 * block that ignores case.
 */
#include "platform/environment_search.h"

#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <string_view>

#include "values/case_folding.h"

extern char** environ;

namespace platform {

std::optional<std::string> FindEnvironmentName(const std::string& name) {
    if (name.empty() || name.find('=') != std::string::npos) return std::nullopt;
    if (std::getenv(name.c_str()) != nullptr) return name;
    std::optional<std::string> best;
    for (char** entry = environ; entry != nullptr && *entry != nullptr; ++entry) {
        const char* equals = std::strchr(*entry, '=');
        if (equals == nullptr) continue;
        const std::string_view candidate(*entry, static_cast<size_t>(equals - *entry));
        // Keeping the smallest match makes the answer independent of the block's order: when both
        // Path and PATH are set, path finds PATH.
        if (EqualsIgnoringCase(candidate, name) && (!best || candidate < std::string_view(*best)))
            best = std::string(candidate);
    }
    return best;
}

}  // namespace platform
