// Word built-ins. A word is a maximal run of bytes other than blank and tab; every other byte,
// NUL included, belongs to a word, so a text is read over its whole length.
#include <cstdint>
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
    const int64_t last = hasLength ? n + WholeNumberArgument(args[2]) - 1 : -1;
    Value output;
    output.Reserve(text.size());
    bool deleted = false;
    WordWalker walker(text);
    while (walker.Next()) {
        const int64_t w = walker.number();
        if (w >= n && (last == -1 || w <= last)) {
            deleted = true;
            continue;
        }
        if (w == n) {
            output.Append(text.substr(walker.gapStart(), walker.wordStart() - walker.gapStart()));
        } else if (!output.empty() && w - 1 != last && w - 1 != n) {
            output.Append(' ');
        }
        output.Append(walker.word());
        if (w == last || w + 1 == n) {
            output.Append(GapAfter(text, walker.wordEnd()));
            if (w + 1 == n && !hasLength) {
                result = std::move(output);
                return;
            }
        }
    }
    result = deleted ? std::move(output) : PlainText(args[0]);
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
    const Value phrase = SpaceWords(args[0].view(), ' ', 1);
    const Value spaced = SpaceWords(args[1].view(), ' ', 1);
    const int64_t start = WholeNumberAt(args, 2, 0);
    result = "0";
    if (phrase.empty()) return;
    const std::string_view p = phrase.view();
    const std::string_view s = spaced.view();
    WordWalker walker(s);
    while (walker.Next()) {
        if (walker.number() < start) continue;
        const size_t at = walker.wordStart();
        if (s.size() - at < p.size()) return;
        if (s.compare(at, p.size(), p) != 0) continue;
        const size_t after = at + p.size();
        if (after == s.size() || IsBlankOrTab(s[after])) {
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
