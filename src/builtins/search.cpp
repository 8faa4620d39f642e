// Search, count, replace and byte-table built-ins. Needles, haystacks and tables are compared
// over their whole length: a NUL byte is an ordinary byte in every one of them.
#include <array>
#include <cstdint>
#include <string_view>

#include "builtins/builtin_bodies.h"
#include "builtins/builtin_support.h"
#include "engine/startup.h"
#include "values/arguments.h"

namespace {

// The 1-based position of the first needle at or after 0-based `from`; "0" for none and for
// an empty needle.
Value FindForward(std::string_view haystack, std::string_view needle, size_t from) {
    if (needle.empty() || from > haystack.size()) return Value("0");
    const size_t at = FindBytes(haystack, needle, from);
    return at == std::string_view::npos ? Value("0") : CountToValue(at + 1);
}

}  // namespace

void BuiltinChangeStr(Value& result, ValueList& args) {
    const bool ansi = Switches.ansiFunctions;
    const Value& haystack = ansi ? args[1] : args[0];
    const Value& needle = ansi ? args[0] : args[1];
    haystack.ChangeString(result, needle, args[2]);
}

void BuiltinCountStr(Value& result, ValueList& args) {
    const bool ansi = Switches.ansiFunctions;
    const Value& haystack = ansi ? args[1] : args[0];
    const Value& needle = ansi ? args[0] : args[1];
    result = IntegerToValue(haystack.CountOccurrences(needle));
}

void BuiltinCompare(Value& result, ValueList& args) {
    const std::string_view a = args[0].view();
    const std::string_view b = args[1].view();
    const char pad = PadAt(args, 2);
    const size_t common = std::min(a.size(), b.size());
    for (size_t i = 0; i < common; ++i) {
        if (a[i] != b[i]) {
            result = CountToValue(i + 1);
            return;
        }
    }
    const std::string_view longer = a.size() > b.size() ? a : b;
    for (size_t i = common; i < longer.size(); ++i) {
        if (longer[i] != pad) {
            result = CountToValue(i + 1);
            return;
        }
    }
    result = "0";
}

void BuiltinIndex(Value& result, ValueList& args) {
    const size_t from = static_cast<size_t>(WholeNumberAt(args, 2, 1)) - 1;
    result = FindForward(args[0].view(), args[1].view(), from);
}

void BuiltinPos(Value& result, ValueList& args) {
    const size_t from = static_cast<size_t>(WholeNumberAt(args, 2, 1)) - 1;
    result = FindForward(args[1].view(), args[0].view(), from);
}

void BuiltinLastPos(Value& result, ValueList& args) {
    const std::string_view needle = args[0].view();
    const std::string_view haystack = args[1].view();
    if (needle.empty() || needle.size() > haystack.size()) {
        result = "0";
        return;
    }
    size_t offset = haystack.size() - needle.size();
    if (IsGivenAt(args, 2)) {
        const size_t start = static_cast<size_t>(WholeNumberArgument(args[2])) - 1;
        if (start < offset) offset = start;
    }
    const size_t at = haystack.rfind(needle, offset);
    result = at == std::string_view::npos ? Value("0") : CountToValue(at + 1);
}

void BuiltinVerify(Value& result, ValueList& args) {
    const std::string_view text = args[0].view();
    const bool match = IsGivenAt(args, 2) && !args[2].empty() && (args[2][0] == 'M' || args[2][0] == 'm');
    const size_t start = static_cast<size_t>(WholeNumberAt(args, 3, 1));
    std::array<bool, 256> inReference{};
    for (unsigned char c : args[1].view()) inReference[c] = true;
    for (size_t i = start - 1; i < text.size(); ++i) {
        if (inReference[static_cast<unsigned char>(text[i])] == match) {
            result = CountToValue(i + 1);
            return;
        }
    }
    result = "0";
}

namespace {

constexpr std::array<unsigned char, 256> kEveryByte = [] {
    std::array<unsigned char, 256> bytes{};
    for (size_t b = 0; b < 256; ++b) bytes[b] = static_cast<unsigned char>(b);
    return bytes;
}();

}  // namespace

void BuiltinTranslate(Value& result, ValueList& args) {
    const Value& text = args[0];
    if (text.empty()) {
        result = Value();
        return;
    }
    const std::string_view out = IsGivenAt(args, 1) ? args[1].view() : std::string_view();
    const std::string_view in = IsGivenAt(args, 2) ? args[2].view() : std::string_view();
    if (out.empty() && in.empty()) {
        result = text.ToUpper();
        result.byteStringMark = 0;
        return;
    }
    const char pad = PadAt(args, 3);
    // Every byte's replacement, itself where the input table does not hold it.
    std::array<unsigned char, 256> replacement;
    if (in.empty()) {
        // The input table is then every byte in order, '00'x to 'FF'x: byte b is at position b.
        for (size_t b = 0; b < 256; ++b)
            replacement[b] = static_cast<unsigned char>(b < out.size() ? out[b] : pad);
    } else {
        replacement = kEveryByte;
        // The first occurrence of a byte in the input table decides its replacement: written
        // from the table's end, the earliest is written last.
        for (size_t p = in.size(); p-- > 0;)
            replacement[static_cast<unsigned char>(in[p])] = static_cast<unsigned char>(p < out.size() ? out[p] : pad);
    }
    Value translated(text.view());
    char* bytes = translated.MutableData();
    for (size_t i = 0, n = translated.size(); i < n; ++i)
        bytes[i] = static_cast<char>(replacement[static_cast<unsigned char>(bytes[i])]);
    result = std::move(translated);
}

void BuiltinXRange(Value& result, ValueList& args) {
    const unsigned first = IsGivenAt(args, 0) ? args[0].ByteAt(0) : 0x00;
    const unsigned last = IsGivenAt(args, 1) ? args[1].ByteAt(0) : 0xFF;
    Value range;
    range.Reserve(256);
    // Past 'FF'x the run wraps to '00'x.
    for (unsigned c = first;; c = (c + 1) & 0xFF) {
        range.Append(static_cast<char>(c));
        if (c == last) break;
    }
    result = std::move(range);
}
