#include "common/split_string_array.h"

namespace companions {

namespace {

// One quoted item, from just after its opening quote; `at` ends after the closing quote and
// the comma that follows it, or at the end of the text when the quotes never close.
std::string QuotedItem(std::string_view text, size_t& at) {
    std::string item;
    for (;;) {
        const size_t stop = text.find_first_of(",\"", at);
        if (stop == std::string_view::npos) {
            item.append(text.substr(at));
            at = text.size();
            return item;
        }
        if (text[stop] == ',') {
            item.append(text.substr(at, stop + 1 - at));
            at = stop + 1;
            continue;
        }
        item.append(text.substr(at, stop - at));
        if (stop + 1 < text.size() && text[stop + 1] == '"') {
            item += '"';
            at = stop + 2;
            continue;
        }
        at = stop + 1;
        if (at < text.size() && text[at] == ',') ++at;
        return item;
    }
}

// Adds the item from `at` up to the separator or the end of the text and answers where the next
// item starts (npos after the last). A separator that ends the text gives one more, empty item.
size_t AddItemUpTo(CSplitStringArray& array, std::string_view text, size_t at, char separator) {
    const size_t end = text.find(separator, at);
    if (end == std::string_view::npos) {
        array.emplace_back(text.substr(at));
        return std::string_view::npos;
    }
    array.emplace_back(text.substr(at, end - at));
    if (end + 1 == text.size()) array.emplace_back();
    return end + 1;
}

}  // namespace

void CSplitStringArray::SplitCommaList(std::string_view text, int limit) {
    clear();
    size_t at = 0;
    for (int passes = 0; at < text.size() && (limit < 0 || passes < limit); ++passes) {
        if (text[at] == '"') {
            ++at;
            push_back(QuotedItem(text, at));
        } else {
            at = AddItemUpTo(*this, text, at, ',');
        }
    }
}

void CSplitStringArray::SplitTabs(std::string_view text) {
    clear();
    for (size_t at = 0; at < text.size();) at = AddItemUpTo(*this, text, at, '\t');
}

void CSplitStringArray::SplitLines(std::string_view text, bool skipBlankLines) {
    size_t at = 0;
    while (at < text.size()) {
        const size_t end = text.find_first_of("\r\n", at);
        const std::string_view line = text.substr(at, end == std::string_view::npos ? std::string_view::npos : end - at);
        if (!skipBlankLines || line.find_first_not_of(" \t") != std::string_view::npos) emplace_back(line);
        if (end == std::string_view::npos) return;
        const bool pair = end + 1 < text.size() && (text[end + 1] == '\r' || text[end + 1] == '\n') &&
                          text[end + 1] != text[end];
        at = end + (pair ? 2 : 1);
    }
}

}  // namespace companions
