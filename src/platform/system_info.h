// What the interpreter asks of the machine it runs on: who runs it, where, and how large the
// terminal is.
#pragma once

#include <cstddef>
#include <optional>
#include <string>

namespace platform {

struct TerminalSize {
    int rows = 25;
    int columns = 80;
};

// The size of the terminal on standard error; 25 rows of 80 columns when standard error is no
// terminal or the terminal reports no size.
TerminalSize ErrorStreamTerminalSize();

// The host name; "" when it cannot be read.
std::string ComputerName();
// The effective user's login name; nothing when the user has no entry in the user database.
std::optional<std::string> UserName();

// The absolute form of a name, kept in its case, with "." and ".." resolved as text; nothing
// when a relative name meets a current folder that cannot be read. No length limit.
std::optional<std::string> QualifiedName(const std::string& name);

// The most the main thread's stack may grow to (the soft stack limit); 0 when it has none or
// it cannot be read.
size_t StackLimitBytes();

}  // namespace platform
