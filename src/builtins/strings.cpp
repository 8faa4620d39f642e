// String editing, case, substring and strip built-ins. Every position and length counts bytes
// of the whole text, so binary data with NUL bytes is edited like any other text.
#include <algorithm>
#include <cstdint>
#include <string_view>
#include <vector>

#include "builtins/builtin_bodies.h"
#include "builtins/builtin_support.h"
#include "values/arguments.h"
#include "values/text_cores.h"

namespace {

// Converts the bytes of [start, start + count) of the text, clipped to the text, with `fold`.
template <typename Fold>
Value FoldRange(const ValueList& args, Fold fold) {
    const Value& text = args[0];
    const size_t size = text.size();
    size_t begin = static_cast<size_t>(WholeNumberAt(args, 1, 1)) - 1;
    if (begin > size) begin = size;
    size_t count = size - begin;
    if (IsGivenAt(args, 2)) count = std::min(count, static_cast<size_t>(WholeNumberAt(args, 2, 0)));
    Value result(text.view());
    if (count == 0) return result;
    char* p = result.MutableData();
    for (size_t i = begin; i < begin + count; ++i) p[i] = fold(p[i]);
    return result;
}

// INSERT and OVERLAY: the first `at` bytes of target (padded out to `at`), then piece padded out
// to `width`, then the rest of target: all of it after `at` for an insert, what follows the
// overwritten bytes for an overlay.
Value Splice(std::string_view target, size_t at, std::string_view piece, int64_t width, char pad,
             bool overwrite) {
    const size_t piecePad =
        width > static_cast<int64_t>(piece.size()) ? static_cast<size_t>(width) - piece.size() : 0;
    const size_t targetPad = at > target.size() ? at - target.size() : 0;
    const size_t resumeAt = overwrite ? at + piece.size() + piecePad : at;
    const size_t tail = resumeAt < target.size() ? target.size() - resumeAt : 0;
    Value built;
    built.Reserve(std::min(at, target.size()) + targetPad + piece.size() + piecePad + tail);
    built.Append(target.substr(0, at));
    built.Append(targetPad, pad);
    built.Append(piece);
    built.Append(piecePad, pad);
    if (tail > 0) built.Append(target.substr(resumeAt));
    return built;
}

}  // namespace

void BuiltinAbbrev(Value& result, ValueList& args) {
    const std::string_view information = args[0].view();
    const std::string_view abbreviation = args[1].view();
    if (IsGivenAt(args, 2)) {
        const int32_t length = WholeNumberArgument(args[2]);
        if (length == 0 && information.empty()) {
            result = "1";
            return;
        }
        if (static_cast<int64_t>(abbreviation.size()) < length) {
            result = "0";
            return;
        }
    }
    if (information.size() < abbreviation.size()) {
        result = "0";
        return;
    }
    result = information.substr(0, abbreviation.size()) == abbreviation ? "1" : "0";
}

void BuiltinCenter(Value& result, ValueList& args) {
    const Value& text = args[0];
    const size_t n = static_cast<size_t>(WholeNumberArgument(args[1]));
    const char pad = PadAt(args, 2);
    if (text.size() == n) {
        result = text;  // nothing cut, nothing padded: the argument as it came, marks included
        return;
    }
    if (n < text.size()) {
        result = text.Substring((text.size() - n) / 2, n);
        return;
    }
    const size_t d = n - text.size();
    Value built;
    built.Reserve(n);
    built.Append(d / 2, pad);
    built.Append(text.view());
    built.Append(d / 2 + d % 2, pad);
    result = std::move(built);
}

void BuiltinCopies(Value& result, ValueList& args) {
    result = RepeatString(args[0], static_cast<size_t>(WholeNumberArgument(args[1])));
}

void BuiltinDelStr(Value& result, ValueList& args) {
    const Value& text = args[0];
    const size_t n = static_cast<size_t>(WholeNumberArgument(args[1]));
    const bool hasLength = IsGivenAt(args, 2);
    const size_t length = hasLength ? static_cast<size_t>(WholeNumberArgument(args[2])) : 0;
    if ((hasLength && length == 0) || n > text.size()) {
        result = PlainText(text);
        return;
    }
    const size_t lastDeleted = hasLength ? std::min(n + length - 1, text.size()) : text.size();
    Value built;
    built.Reserve(text.size() - (lastDeleted - n + 1));
    built.Append(text.view().substr(0, n - 1));
    built.Append(text.view().substr(lastDeleted));
    result = std::move(built);
}

void BuiltinInsert(Value& result, ValueList& args) {
    if (args.size() == 2) {
        result = args[0] + args[1].view();
        return;
    }
    const int64_t n = WholeNumberAt(args, 2, -1);
    const size_t before = static_cast<size_t>(std::max<int64_t>(n, 0));
    result =
        Splice(args[1].view(), before, args[0].view(), WholeNumberAt(args, 3, -1), PadAt(args, 4), false);
}

void BuiltinJustify(Value& result, ValueList& args) {
    const size_t length = static_cast<size_t>(WholeNumberArgument(args[1]));
    const char pad = PadAt(args, 2);
    // Words are taken while they fit with one blank between each two; the first that does
    // not fit ends the list.
    std::vector<std::string_view> words;
    size_t letters = 0;
    WordWalker walker(args[0].view());
    while (walker.Next()) {
        const std::string_view word = walker.word();
        if (letters + word.size() + words.size() > length) break;
        letters += word.size();
        words.push_back(word);
    }
    Value joined;
    joined.Reserve(length);
    if (!words.empty()) {
        const size_t gaps = words.size() - 1;
        const size_t extra = length > letters ? length - letters : 1;
        const size_t divisor = std::max<size_t>(gaps, 1);
        const size_t each = extra / divisor;
        const size_t remainder = extra % divisor;
        joined.Append(words[0]);
        for (size_t gap = 1; gap <= gaps; ++gap) {
            // The remainder goes one pad each to the last gaps.
            joined.Append(each + (gap + remainder >= words.size() ? 1 : 0), pad);
            joined.Append(words[gap]);
        }
    }
    result = joined.Left(length, pad);
}

void BuiltinLeft(Value& result, ValueList& args) {
    result = PlainText(args[0].Left(static_cast<size_t>(WholeNumberArgument(args[1])), PadAt(args, 2)));
}

void BuiltinLength(Value& result, ValueList& args) {
    result = CountToValue(args[0].size());
}

void BuiltinLower(Value& result, ValueList& args) {
    result = FoldRange(args, LowerByte);
}

void BuiltinUpper(Value& result, ValueList& args) {
    result = FoldRange(args, UpperByte);
}

void BuiltinOverlay(Value& result, ValueList& args) {
    // Without n the overlay starts at the first byte; the tail is every byte of target after
    // the overlaid ones, NUL bytes included.
    const int64_t g = WholeNumberAt(args, 2, 0) - 1;
    const size_t k = static_cast<size_t>(std::max<int64_t>(g, 0));
    result = Splice(args[1].view(), k, args[0].view(), WholeNumberAt(args, 3, -1), PadAt(args, 4), true);
}

void BuiltinReverse(Value& result, ValueList& args) {
    Value text(args[0].view());
    result = text.Reverse();
}

void BuiltinRight(Value& result, ValueList& args) {
    result = PlainText(args[0].Right(static_cast<size_t>(WholeNumberArgument(args[1])), PadAt(args, 2)));
}

void BuiltinSubstr(Value& result, ValueList& args) {
    const Value& text = args[0];
    size_t begin = static_cast<size_t>(WholeNumberArgument(args[1])) - 1;
    if (begin > text.size()) begin = text.size();
    if (!IsGivenAt(args, 2)) {
        result = PlainText(text.Substring(begin));
        return;
    }
    const size_t length = static_cast<size_t>(WholeNumberArgument(args[2]));
    Value part = text.Substring(begin, length);
    if (part.size() < length) {
        Value padded;
        padded.Reserve(length);
        padded.Append(part.view());
        padded.Append(length - part.size(), PadAt(args, 3));
        part = std::move(padded);
    }
    result = PlainText(part);
}

void BuiltinStrip(Value& result, ValueList& args) {
    char option = 'B';
    if (IsGivenAt(args, 1)) option = args[1].empty() ? '\0' : UpperByte(args[1][0]);
    const char c = PadAt(args, 2);
    // The default strips blanks and tabs; a given character strips only itself.
    auto strips = [c](char b) { return c == ' ' ? IsBlankOrTab(b) : b == c; };
    const std::string_view text = args[0].view();
    size_t first = 0;
    size_t end = text.size();
    if (option == 'L' || option == 'B')
        while (first < end && strips(text[first])) ++first;
    if (option == 'T' || option == 'B')
        while (end > first && strips(text[end - 1])) --end;
    if (first == 0 && end == text.size())
        result = PlainText(args[0]);
    else
        result = text.substr(first, end - first);
}
