// Word built-ins. A word is a maximal run of bytes other than blank and tab; every other byte,
// NUL included, belongs to a word, so a text is read over its whole length.
#include <cstdint>
#include <cstring>
#include <string_view>

#include "builtins/builtin_bodies.h"
#include "builtins/builtin_support.h"
#include "values/arguments.h"

namespace {

// The blanks and tabs that follow position `from` of the text.
std::string_view GapAfter(std::string_view text, size_t from) {
    size_t end = from;
    while (end < text.size() && IsBlankOrTab(text[end])) ++end;
    return text.substr(from, end - from);
}

}  // namespace

void BuiltinDelWord(Value& result, ValueList& args) {
    const std::string_view text = args[0].view();
    const int64_t n = WholeNumberArgument(args[1]);
    const bool hasLength = IsGivenAt(args, 2);
    // The last word deleted; without a length, every word from n on.
    const int64_t last = hasLength ? n + WholeNumberArgument(args[2]) - 1 : INT64_MAX;
    if (last < n) {
        result = PlainText(args[0]);
        return;
    }
    // The words before n one blank apart, the blanks after word n - 1 as they stand, then the
    // words after the deleted run one blank apart. Each blank written stands for a gap of the
    // text and the one gap copied is the text's own, so the result is never longer than the
    // text: it is written straight into a text of that length and cut to what was written.
    Value output;
    char* const out = text.empty() ? nullptr : output.AssignLength(text.size());
    size_t j = 0;
    const auto put = [&](std::string_view part) {
        std::memcpy(out + j, part.data(), part.size());
        j += part.size();
    };
    bool deleted = false;
    WordWalker walker(text);
    while (walker.Next()) {
        const int64_t w = walker.number();
        if (w >= n && w <= last) {
            deleted = true;
            continue;
        }
        if (j != 0 && w - 1 != last) out[j++] = ' ';
        put(walker.word());
        if (w + 1 == n) {
            put(GapAfter(text, walker.wordEnd()));
            // Without a length the rest is deleted: word n need not even be there.
            if (!hasLength) {
                output.Resize(j);
                result = std::move(output);
                return;
            }
        }
    }
    if (!deleted) {
        result = PlainText(args[0]);
        return;
    }
    output.Resize(j);
    result = std::move(output);
}

void BuiltinFind(Value& result, ValueList& args) {
    ValueList swapped{args[1], args[0]};
    BuiltinWordPos(result, swapped);
}

void BuiltinWords(Value& result, ValueList& args) {
    result = CountToValue(static_cast<size_t>(CountWords(args[0].view())));
}

void BuiltinWord(Value& result, ValueList& args) {
    WordWalker walker(args[0].view());
    result = walker.Seek(WholeNumberArgument(args[1])) ? Value(walker.word()) : Value();
}

void BuiltinWordIndex(Value& result, ValueList& args) {
    WordWalker walker(args[0].view());
    result = walker.Seek(WholeNumberArgument(args[1])) ? CountToValue(walker.wordStart() + 1) : Value("0");
}

void BuiltinWordLength(Value& result, ValueList& args) {
    WordWalker walker(args[0].view());
    result = walker.Seek(WholeNumberArgument(args[1])) ? CountToValue(walker.word().size()) : Value("0");
}

void BuiltinWordPos(Value& result, ValueList& args) {
    // Word for word: a run of blanks and tabs between words is one gap on either side, so the
    // phrase matches where its words stand in the text one after the other.
    WordWalker phrase(args[0].view());
    const int64_t start = WholeNumberAt(args, 2, 0);
    result = "0";
    if (!phrase.Next()) return;
    const std::string_view firstWord = phrase.word();
    WordWalker walker(args[1].view());
    for (bool more = start > 1 ? walker.Seek(start) : walker.Next(); more; more = walker.Next()) {
        if (walker.word() != firstWord) continue;
        WordWalker rest = phrase;
        WordWalker along = walker;
        bool same = true;
        while (same && rest.Next()) {
            // A text that runs out here is too short for the phrase at any later word too.
            if (!along.Next()) return;
            same = along.word() == rest.word();
        }
        if (same) {
            result = CountToValue(static_cast<size_t>(walker.number()));
            return;
        }
    }
}

void BuiltinSubWord(Value& result, ValueList& args) {
    const std::string_view text = args[0].view();
    const int64_t n = WholeNumberArgument(args[1]);
    const bool hasLength = IsGivenAt(args, 2);
    const int64_t end = hasLength ? n + WholeNumberArgument(args[2]) : 0;  // first word not taken
    result = Value();
    if (hasLength && end <= n) return;
    WordWalker walker(text);
    if (!walker.Seek(n)) return;
    // The chosen words are one stretch of the text: inner separators stay as they are.
    const size_t first = walker.wordStart();
    size_t stop = walker.wordEnd();
    while ((!hasLength || walker.number() + 1 < end) && walker.Next()) stop = walker.wordEnd();
    result = Value(text.substr(first, stop - first));
}

void BuiltinSpace(Value& result, ValueList& args) {
    result = SpaceWords(args[0].view(), PadAt(args, 2), static_cast<size_t>(WholeNumberAt(args, 1, 1)));
}
