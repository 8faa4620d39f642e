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

namespace {

// Lengths, positions and counts are mostly small: their texts are made once and shared.
const std::array<Value, 100>& SmallCounts() {
    static const std::array<Value, 100> texts = [] {
        std::array<Value, 100> made;
        for (size_t i = 0; i < made.size(); ++i) AssignWholeNumber(made[i], static_cast<int64_t>(i));
        return made;
    }();
    return texts;
}

}  // namespace

Value CountToValue(size_t n) {
    Value text;
    AssignCount(text, n);
    return text;
}

void AssignCount(Value& result, size_t n) {
    const std::array<Value, 100>& small = SmallCounts();
    if (n < small.size()) {
        result = small[n];
    } else {
        AssignWholeNumber(result, static_cast<int64_t>(n));
    }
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

constexpr uint64_t kHighBits = 0x8080808080808080ULL;

inline uint64_t LoadChunk(const char* p) {
    uint64_t x;
    std::memcpy(&x, p, sizeof x);
    return x;
}

constexpr bool kChunked = std::endian::native == std::endian::little;

// The word starts among eight bytes, as the top bit of their lanes: a byte other than blank and
// tab after one of them. `carry` is 0x80 when the byte before the eight is a separator (or the
// text begins with them).
inline uint64_t StartLanes(uint64_t separators, uint64_t carry) {
    return ~separators & kHighBits & (separators << 8 | carry);
}

// One bit at the top of each byte lane: gathered into the top byte by one multiply.
inline int64_t CountLanes(uint64_t lanes) {
    return static_cast<int64_t>(((lanes >> 7) * 0x0101010101010101ULL) >> 56);
}

// The byte offset of the k-th (1-based) lane set in `lanes`, which has at least k.
inline size_t NthLane(uint64_t lanes, int64_t k) {
    for (int64_t i = 1; i < k; ++i) lanes &= lanes - 1;
    return static_cast<size_t>(std::countr_zero(lanes)) / 8;
}

// The byte-wise walk, for texts shorter than one chunk.
size_t ScanWordStartsBytewise(std::string_view text, int64_t n, int64_t& count) {
    size_t i = 0;
    while (i < text.size()) {
        while (i < text.size() && IsBlankOrTab(text[i])) ++i;
        if (i == text.size()) break;
        if (++count == n) return i;
        while (i < text.size() && !IsBlankOrTab(text[i])) ++i;
    }
    return std::string_view::npos;
}

// The offset of the n-th word start (1-based), or npos; `count` answers how many starts were
// seen (every one when npos). Eight bytes are looked at together; the last bytes of the text
// are the eight that end it, their lanes already counted left out.
size_t ScanWordStarts(std::string_view text, int64_t n, int64_t& count) {
    count = 0;
    const size_t size = text.size();
    if (!kChunked || size < 8) return ScanWordStartsBytewise(text, n, count);
    const char* const p = text.data();
    uint64_t carry = 0x80;  // the text begins as if after a separator
    size_t i = 0;
    for (; i + 8 <= size; i += 8) {
        const uint64_t separators = SeparatorLanes(LoadChunk(p + i));
        const uint64_t starts = StartLanes(separators, carry);
        const int64_t here = CountLanes(starts);
        if (count + here >= n) return i + NthLane(starts, n - count);
        count += here;
        carry = separators >> 56 & 0x80;
    }
    if (i == size) return std::string_view::npos;
    // The lane below the first new one is a byte of the text itself, so the carry comes along.
    const size_t counted = i - (size - 8);
    const uint64_t starts = StartLanes(SeparatorLanes(LoadChunk(p + size - 8)), 0) & (~0ULL << (counted * 8));
    const int64_t here = CountLanes(starts);
    if (count + here >= n) return size - 8 + NthLane(starts, n - count);
    count += here;
    return std::string_view::npos;
}

}  // namespace

size_t FindWordStart(std::string_view text, int64_t n) {
    if (n <= 0) return std::string_view::npos;
    int64_t count = 0;
    return ScanWordStarts(text, n, count);
}

int64_t CountWords(std::string_view text) {
    int64_t count = 0;
    ScanWordStarts(text, INT64_MAX, count);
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
