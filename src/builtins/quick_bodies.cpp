#include "builtins/quick_bodies.h"

#include <algorithm>
#include <cstring>
#include <string_view>

#include "builtins/builtin_support.h"
#include "values/arguments.h"
#include "values/case_folding.h"
#include "values/decimal_fast.h"
#include "values/numeric.h"

namespace {

// A text argument that is the omitted-argument text. Counts, pads and options need no such
// test: their readings refuse that text, so the general body gets the call anyway.
inline bool IsOmitted(const Value& text) {
    return text.size() == kOmittedArgumentText.size() && text.view() == kOmittedArgumentText;
}

// A count or position written as plain digits, the form the checker passes at once (at most
// nine digits and no more than NUMERIC DIGITS), read through the reading the text keeps; false
// for every other text, which the general checker judges.
inline bool ReadCount(const Value& argument, size_t& count) {
    const Value::NumberReading& reading = ReadingOf(argument);
    if (reading.state != Value::kNumber || (reading.flags & kReadingWholeForm) == 0 ||
        (reading.flags & kReadingSignWritten) != 0) {
        return false;
    }
    const size_t digits = argument.size();
    if (digits > 9 || digits > static_cast<size_t>(NumericDigits)) return false;
    count = static_cast<size_t>(reading.coefficient);
    return true;
}

inline bool ReadPositiveCount(const Value& argument, size_t& count) {
    return ReadCount(argument, count) && count > 0;
}

// A pad argument of exactly one character, the only form that passes.
inline bool ReadPad(const QuickArguments& args, int index, char& pad) {
    if (args.count <= index) return true;
    if (args[index].size() != 1) return false;
    pad = args[index][0];
    return true;
}

// `length` bytes of the text from `start` (both within it) as a plain text: the text itself
// shared when that is all of it.
void AssignPart(Value& result, const Value& text, size_t start, size_t length) {
    if (start == 0 && length == text.size()) {
        result = text;
        result.byteStringMark = 0;
        return;
    }
    result.AssignText(text.view().substr(start, length));
}

// The text followed by pad characters up to `width` (padAfter) or preceded by them, for a
// width above the text's length.
void AssignPadded(Value& result, std::string_view text, size_t width, char pad, bool padAfter) {
    char* out = result.AssignLength(width);
    const size_t padding = width - text.size();
    if (padAfter) {
        std::memcpy(out, text.data(), text.size());
        std::memset(out + text.size(), pad, padding);
    } else {
        std::memset(out, pad, padding);
        std::memcpy(out + padding, text.data(), text.size());
    }
}

}  // namespace

bool QuickLength(Value& result, const QuickArguments& args) {
    if (args.count != 1 || IsOmitted(args[0])) return false;
    AssignCount(result, args[0].size());
    return true;
}

bool QuickWords(Value& result, const QuickArguments& args) {
    if (args.count != 1 || IsOmitted(args[0])) return false;
    AssignCount(result, static_cast<size_t>(CountWords(args[0].view())));
    return true;
}

bool QuickWord(Value& result, const QuickArguments& args) {
    size_t n = 0;
    if (args.count != 2 || !ReadPositiveCount(args[1], n) || IsOmitted(args[0])) return false;
    const std::string_view text = args[0].view();
    const size_t start = FindWordStart(text, static_cast<int64_t>(n));
    if (start == std::string_view::npos) {
        result.AssignText(std::string_view());
        return true;
    }
    result.AssignText(text.substr(start, WordEndFrom(text, start) - start));
    return true;
}

bool QuickSubstr(Value& result, const QuickArguments& args) {
    size_t n = 0;
    size_t length = 0;
    char pad = ' ';
    if (args.count < 2 || !ReadPositiveCount(args[1], n)) return false;
    if (args.count >= 3 && !ReadCount(args[2], length)) return false;
    if (!ReadPad(args, 3, pad) || IsOmitted(args[0])) return false;
    const Value& text = args[0];
    const size_t begin = std::min(n - 1, text.size());
    const size_t rest = text.size() - begin;
    if (args.count == 2 || length <= rest) {
        AssignPart(result, text, begin, args.count == 2 ? rest : length);
    } else {
        AssignPadded(result, text.view().substr(begin), length, pad, true);
    }
    return true;
}

// LEFT and RIGHT: the text cut or padded to the length.
bool QuickSide(Value& result, const QuickArguments& args, bool left) {
    size_t length = 0;
    char pad = ' ';
    if (args.count < 2 || args.count > 3 || !ReadCount(args[1], length) || !ReadPad(args, 2, pad) ||
        IsOmitted(args[0]))
        return false;
    const Value& text = args[0];
    if (length <= text.size()) {
        AssignPart(result, text, left ? 0 : text.size() - length, length);
    } else {
        AssignPadded(result, text.view(), length, pad, left);
    }
    return true;
}

bool QuickLeft(Value& result, const QuickArguments& args) {
    return QuickSide(result, args, true);
}

bool QuickRight(Value& result, const QuickArguments& args) {
    return QuickSide(result, args, false);
}

bool QuickPos(Value& result, const QuickArguments& args) {
    size_t start = 1;
    if (args.count < 2 || args.count > 3 || (args.count == 3 && !ReadPositiveCount(args[2], start)) ||
        IsOmitted(args[0]) || IsOmitted(args[1]))
        return false;
    const std::string_view needle = args[0].view();
    const std::string_view haystack = args[1].view();
    const size_t from = start - 1;
    size_t at = std::string_view::npos;
    if (!needle.empty() && from <= haystack.size()) at = FindBytes(haystack, needle, from);
    AssignCount(result, at == std::string_view::npos ? 0 : at + 1);
    return true;
}

bool QuickStrip(Value& result, const QuickArguments& args) {
    char option = 'B';
    char pad = ' ';
    if (args.count > 3) return false;
    if (args.count >= 2) {
        // An empty option strips nothing; it and every letter outside L, T and B go the
        // general way.
        if (args[1].empty()) return false;
        option = UpperByte(args[1][0]);
        if (option != 'L' && option != 'T' && option != 'B') return false;
    }
    if (!ReadPad(args, 2, pad) || IsOmitted(args[0])) return false;
    auto strips = [pad](char b) { return pad == ' ' ? IsBlankOrTab(b) : b == pad; };
    const Value& text = args[0];
    const std::string_view view = text.view();
    size_t first = 0;
    size_t end = view.size();
    if (option != 'T')
        while (first < end && strips(view[first])) ++first;
    if (option != 'L')
        while (end > first && strips(view[end - 1])) --end;
    AssignPart(result, text, first, end - first);
    return true;
}

// A longer result than this is left to the general body, which also answers for sizes that
// overflow.
constexpr size_t kLongestQuickCopies = 1 << 16;

bool QuickCopies(Value& result, const QuickArguments& args) {
    size_t count = 0;
    if (args.count != 2 || !ReadCount(args[1], count) || IsOmitted(args[0])) return false;
    const std::string_view text = args[0].view();
    if (count > kLongestQuickCopies || text.size() * count > kLongestQuickCopies) return false;
    const size_t total = text.size() * count;
    if (total == 0) {
        result.AssignText(std::string_view());
        return true;
    }
    char* out = result.AssignLength(total);
    if (text.size() == 1) {
        std::memset(out, text[0], total);
    } else {
        for (size_t done = 0; done < total; done += text.size())
            std::memcpy(out + done, text.data(), text.size());
    }
    return true;
}
