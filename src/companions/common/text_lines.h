// The lines of a text file as the companions read their files: each up to the next LF, a CR just
// before that LF dropped; a last line without a line end counts as a line, the empty remainder
// after a final line end does not.
#pragma once

#include <string_view>
#include <vector>

namespace companions {

std::vector<std::string_view> TextFileLines(std::string_view bytes);

}  // namespace companions
