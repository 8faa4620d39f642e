/*
 * Splits a buffer into views of its lines without copying, so the buffer must outlive the returned
 * vector.
 */
#include "common/text_lines.h"

namespace companions {

std::vector<std::string_view> TextFileLines(std::string_view bytes) {
    std::vector<std::string_view> lines;
    size_t at = 0;
    while (at < bytes.size()) {
        const size_t end = bytes.find('\n', at);
        if (end == std::string_view::npos) {
            lines.push_back(bytes.substr(at));
            break;
        }
        std::string_view line = bytes.substr(at, end - at);
        // "a\r\n\nb" gives "a", an empty line and "b".
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        lines.push_back(line);
        at = end + 1;
    }
    return lines;
}

}  // namespace companions
