#include "builtins/builtin_support.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>

#include "values/arguments.h"
#include "values/numeric.h"
#include "values/whole_numbers.h"

void CheckNoArguments(const Value& name, const ValueList& args) {
    ArgumentChecker checker(name, nullptr, 0);
    checker.Check(args);
}

const Value& ArgumentAt(const ValueList& args, size_t index) {
    return index < args.size() ? args[index] : NilValue;
}

bool IsGivenAt(const ValueList& args, size_t index) {
    return index < args.size() && IsArgumentGiven(args[index]);
}

int32_t WholeNumberAt(const ValueList& args, size_t index, int32_t fallback) {
    if (!IsGivenAt(args, index)) return fallback;
    return WholeNumberArgument(args[index]);
}

char PadAt(const ValueList& args, size_t index, char fallback) {
    if (!IsGivenAt(args, index) || args[index].empty()) return fallback;
    return args[index][0];
}

Value PlainText(const Value& value) {
    if (value.instanceId != 0) return Value(value.view());
    Value plain(value);
    plain.byteStringMark = 0;
    return plain;
}

Value CountToValue(size_t n) {
    // Lengths, positions and counts are mostly small: their texts are made once and shared.
    static const std::array<Value, 100> smallCounts = [] {
        std::array<Value, 100> texts;
        for (size_t i = 0; i < texts.size(); ++i) AssignWholeNumber(texts[i], static_cast<int64_t>(i));
        return texts;
    }();
    if (n < smallCounts.size()) return smallCounts[n];
    Value text;
    AssignWholeNumber(text, static_cast<int64_t>(n));
    return text;
}

size_t FindBytes(std::string_view haystack, std::string_view needle, size_t from) {
    if (from > haystack.size() || needle.size() > haystack.size() - from) return std::string_view::npos;
    if (needle.empty()) return from;
    const char* begin = haystack.data() + from;
    const char* end = haystack.data() + haystack.size();
    if (needle.size() == 1) {
        const void* at = std::memchr(begin, needle[0], static_cast<size_t>(end - begin));
        return at ? static_cast<size_t>(static_cast<const char*>(at) - haystack.data())
                  : std::string_view::npos;
    }
    // A short haystack is searched for the needle's first byte, the rest compared where it is
    // found: setting up the general search would cost more than the search itself.
    constexpr size_t kShortHaystack = 128;
    if (static_cast<size_t>(end - begin) <= kShortHaystack) {
        const char* const last = end - needle.size();
        for (const char* p = begin; p <= last; ++p) {
            p = static_cast<const char*>(std::memchr(p, needle[0], static_cast<size_t>(last - p) + 1));
            if (!p) break;
            if (std::memcmp(p + 1, needle.data() + 1, needle.size() - 1) == 0)
                return static_cast<size_t>(p - haystack.data());
        }
        return std::string_view::npos;
    }
    // The C library's substring search is linear in the worst case and skips far on
    // typical text; it compares bytes, so NUL bytes need no care.
    const void* at = memmem(begin, static_cast<size_t>(end - begin), needle.data(), needle.size());
    return at ? static_cast<size_t>(static_cast<const char*>(at) - haystack.data()) : std::string_view::npos;
}

namespace {

constexpr uint64_t kLowBits = 0x7F7F7F7F7F7F7F7FULL;
constexpr uint64_t kHighBits = 0x8080808080808080ULL;

// 0x80 in every byte lane of x that holds a blank or a tab, 0 elsewhere.
inline uint64_t SeparatorLanes(uint64_t x) {
    auto zeroLanes = [](uint64_t v) { return ~(((v & kLowBits) + kLowBits) | v) & kHighBits; };
    return zeroLanes(x ^ 0x2020202020202020ULL) | zeroLanes(x ^ 0x0909090909090909ULL);
}

inline uint64_t LoadChunk(const char* p) {
    uint64_t x;
    std::memcpy(&x, p, sizeof x);
    return x;
}

constexpr bool kChunked = std::endian::native == std::endian::little;

// Counts word starts chunk by chunk from the text's beginning while the running count stays
// below `limit`; answers the offset where byte-wise counting must take over and the count of
// the words that begin before it.
size_t SkipWordChunks(std::string_view text, int64_t limit, int64_t& count) {
    count = 0;
    if (!kChunked) return 0;
    size_t i = 0;
    uint64_t carry = 0x80;  // the text begins as if after a separator
    while (i + 8 <= text.size()) {
        const uint64_t separators = SeparatorLanes(LoadChunk(text.data() + i));
        const uint64_t starts = ~separators & kHighBits & (separators << 8 | carry);
        // One bit at the top of each byte lane: gathered into the top byte by one multiply.
        const int64_t here = static_cast<int64_t>(((starts >> 7) * 0x0101010101010101ULL) >> 56);
        if (count + here >= limit) break;
        count += here;
        carry = separators >> 56 & 0x80;
        i += 8;
    }
    // A word that runs on from before the chunk boundary is counted already: step past it.
    if (i > 0 && !IsBlankOrTab(text[i - 1]))
        while (i < text.size() && !IsBlankOrTab(text[i])) ++i;
    return i;
}

}  // namespace

size_t FindWordStart(std::string_view text, int64_t n) {
    if (n <= 0) return std::string_view::npos;
    int64_t count = 0;
    size_t i = SkipWordChunks(text, n, count);
    while (i < text.size()) {
        while (i < text.size() && IsBlankOrTab(text[i])) ++i;
        if (i == text.size()) break;
        if (++count == n) return i;
        while (i < text.size() && !IsBlankOrTab(text[i])) ++i;
    }
    return std::string_view::npos;
}

int64_t CountWords(std::string_view text) {
    int64_t count = 0;
    size_t i = SkipWordChunks(text, INT64_MAX, count);
    while (i < text.size()) {
        while (i < text.size() && IsBlankOrTab(text[i])) ++i;
        if (i == text.size()) break;
        ++count;
        while (i < text.size() && !IsBlankOrTab(text[i])) ++i;
    }
    return count;
}

Value SpaceWords(std::string_view text, char pad, size_t n) {
    const char* const begin = text.data();
    const char* const end = begin + text.size();
    if (n == 1) {
        // One pad per gap between words: the result is never longer than the text, so it is
        // built in place without a counting pass and without branches on the bytes.
        Value result;
        result.Resize(text.size() + 1);
        char* out = result.MutableData();
        size_t j = 0;
        bool wroteWord = false;
        bool afterSeparator = false;
        for (const char* p = begin; p < end; ++p) {
            const char c = *p;
            const bool separator = c == ' ' || c == '\t';
            out[j] = pad;
            j += static_cast<size_t>(!separator && afterSeparator && wroteWord);
            out[j] = c;
            j += static_cast<size_t>(!separator);
            wroteWord |= !separator;
            afterSeparator = separator;
        }
        result.Resize(j);
        return result;
    }
    size_t words = 0;
    size_t letters = 0;
    for (const char* p = begin; p < end;) {
        while (p < end && IsBlankOrTab(*p)) ++p;
        if (p == end) break;
        const char* start = p;
        while (p < end && !IsBlankOrTab(*p)) ++p;
        ++words;
        letters += static_cast<size_t>(p - start);
    }
    if (words == 0) return Value();
    Value result;
    result.Resize(letters + (words - 1) * n);
    char* out = result.MutableData();
    bool first = true;
    for (const char* p = begin; p < end;) {
        while (p < end && IsBlankOrTab(*p)) ++p;
        if (p == end) break;
        const char* start = p;
        while (p < end && !IsBlankOrTab(*p)) ++p;
        if (!first) {
            std::memset(out, pad, n);
            out += n;
        }
        first = false;
        std::memcpy(out, start, static_cast<size_t>(p - start));
        out += p - start;
    }
    return result;
}
