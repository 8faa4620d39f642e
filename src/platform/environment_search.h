// Finding an environment variable by a name whose case may differ from the variable's.
#pragma once

#include <optional>
#include <string>

namespace platform {

// The name of the variable that a lookup of `name` finds: `name` itself when that variable is
// set; else, of the set variables whose names equal it without regard to a-z/A-Z case, the
// first in byte order; nothing when there is none.
std::optional<std::string> FindEnvironmentName(const std::string& name);

}  // namespace platform
