#include "collections/delimited_split.h"

#include "source/splitters.h"

namespace {

// Cuts at every occurrence of the delimiter (an empty one cuts nowhere); neighbouring
// delimiters give an empty piece between them, and one at the very end a final empty piece.
void SplitAtEachOccurrence(ValueList& pieces, std::string_view text, std::string_view delimiter) {
    if (delimiter.empty()) {
        pieces.emplace_back(text);
        return;
    }
    size_t start = 0;
    for (;;) {
        const size_t at = text.find(delimiter, start);
        if (at == std::string_view::npos) break;
        pieces.emplace_back(text.substr(start, at - start));
        start = at + delimiter.size();
    }
    pieces.emplace_back(text.substr(start));
}

}  // namespace

void SplitDelimitedString(ValueList& pieces, const Value& text, const Value& delimiter) {
    pieces.clear();
    const std::string_view t = text.view(), d = delimiter.view();
    if (t.empty()) return;
    if (d == ",") {
        SplitAtCommas(pieces, t, NulBytes::kAreText);
    } else if (d == " ") {
        SplitAtBlanks(pieces, t, NulBytes::kAreText);
    } else if (d == "\n") {
        SplitAtLineEnds(pieces, t, NulBytes::kAreText);
    } else {
        SplitAtEachOccurrence(pieces, t, d);
    }
}
