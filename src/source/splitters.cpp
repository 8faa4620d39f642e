/*
 * Cuts a text into pieces in one pass from left to right and adds each piece to the caller's list.
 * Each splitter first shortens the text at its first NUL unless told otherwise, then moves a
 * position forward past one piece and its separator at a time. They differ in whether the list is
 * cleared first and in when an empty piece is kept.
 */
#include "source/splitters.h"

#include <string>

namespace {

std::string_view UpToFirstNul(std::string_view text, NulBytes nulBytes) {
    if (nulBytes == NulBytes::kAreText) return text;
    size_t nul = text.find('\0');
    return nul == std::string_view::npos ? text : text.substr(0, nul);
}

bool IsBlankOrTab(char c) {
    return c == ' ' || c == '\t';
}

}  // namespace

void SplitAtLineEnds(ValueList& target, std::string_view text, NulBytes nul) {
    text = UpToFirstNul(text, nul);
    size_t start = 0;
    size_t at = 0;
    while (at < text.size()) {
        char c = text[at];
        if (c != '\r' && c != '\n') {
            ++at;
            continue;
        }
        target.emplace_back(text.substr(start, at - start));
        // Only the opposite character joins a break, so "\r\n" is one break while "\n\n" is two
        // and gives an empty line.
        char partner = c == '\r' ? '\n' : '\r';
        ++at;
        if (at < text.size() && text[at] == partner) ++at;
        start = at;
    }
    // Text after the last break is a line of its own; when a break ends the text, nothing is left
    // to add.
    if (start < text.size()) target.emplace_back(text.substr(start));
}

void SplitAtCommas(ValueList& target, std::string_view text, NulBytes nul) {
    // Cleared before the text is read, so `text` must not be a view into the list itself.
    target.clear();
    text = UpToFirstNul(text, nul);
    const size_t end = text.size();
    size_t at = 0;
    while (at < end) {
        if (text[at] == ',') {
            target.emplace_back();
            ++at;
            // A comma that ends the text still has an empty field after it: "," gives two empty
            // fields, while an empty text gives none.
            if (at == end) target.emplace_back();
        } else if (text[at] == '"') {
            std::string field;
            size_t scan = at + 1;
            while (scan < end) {
                // Stops at commas as well as quotes, but a comma inside the quotes is simply kept.
                // The field \"a,\"\"b\" in quotes becomes a,"b.
                size_t stop = text.find_first_of(",\"", scan);
                if (stop == std::string_view::npos) {
                    field.append(text.substr(scan));
                    scan = end;
                    break;
                }
                field.append(text.substr(scan, stop - scan));
                if (text[stop] == ',') {
                    field.push_back(',');
                    scan = stop + 1;
                } else if (stop + 1 < end && text[stop + 1] == '"') {
                    field.push_back('"');
                    scan = stop + 2;
                } else {
                    scan = stop + 1;
                    break;
                }
            }
            target.emplace_back(field);
            at = scan;
            if (at < end && text[at] == ',') {
                ++at;
                if (at == end) target.emplace_back();
            }
        } else {
            size_t comma = text.find(',', at);
            if (comma == std::string_view::npos) {
                target.emplace_back(text.substr(at));
                return;
            }
            target.emplace_back(text.substr(at, comma - at));
            at = comma + 1;
            if (at == end) target.emplace_back();
        }
    }
}

void SplitAtBlanks(ValueList& target, std::string_view text, NulBytes nul) {
    target.clear();
    text = UpToFirstNul(text, nul);
    size_t at = 0;
    while (at < text.size()) {
        // Only the first word can be empty, since each round ends by skipping blanks: " a  b "
        // gives "", "a" and "b".
        size_t stop = at;
        while (stop < text.size() && !IsBlankOrTab(text[stop])) ++stop;
        target.emplace_back(text.substr(at, stop - at));
        at = stop;
        while (at < text.size() && IsBlankOrTab(text[at])) ++at;
    }
}
