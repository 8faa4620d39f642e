#include "values/text_cores.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <limits>
#include <stdexcept>

namespace {

// Membership of each byte value in a set text (which may hold any byte, NUL included).
std::array<bool, 256> ByteSet(const Value& set) {
    std::array<bool, 256> members{};
    for (unsigned char c : set.view()) members[c] = true;
    return members;
}

bool IsWordSeparator(char c) {
    return c == ' ' || c == '\t';
}

bool IsNonPrintableByte(unsigned char c) {
    return !((c >= 0x20 && c <= 0x7E) || c == '\r' || c == '\n');
}

// The eight bytes at p: nonzero `below` means some byte is under 0x20, nonzero `above` some
// byte over 0x7E. A chunk with neither is printable through and through; any other (CR and LF
// among them) is looked at byte by byte.
// Whether some lane of `chunk` may hold a byte under 0x20 or over 0x7E: never false where one
// does (a borrow or carry between lanes only ever flags a lane more). Word is uint64_t or
// uint32_t.
template <typename Word>
bool MayHoldNonPrintable(Word chunk) {
    constexpr Word kOnes = static_cast<Word>(0x0101010101010101ULL);
    constexpr Word kHighBits = static_cast<Word>(0x8080808080808080ULL);
    const Word below = (chunk - kOnes * 0x20) & ~chunk & kHighBits;
    const Word above = ((chunk + kOnes) | chunk) & kHighBits;
    return (below | above) != 0;
}

// The eight bytes at p: a chunk with no flagged lane is printable through and through; any
// other (CR and LF among them) is looked at byte by byte.
bool ChunkHasNonPrintable(const char* p) {
    uint64_t chunk;
    std::memcpy(&chunk, p, 8);
    if (!MayHoldNonPrintable(chunk)) return false;
    for (size_t i = 0; i < 8; ++i)
        if (IsNonPrintableByte(static_cast<unsigned char>(p[i]))) return true;
    return false;
}

}  // namespace

bool HasNonPrintableBytes(std::string_view text) {
    const char* const p = text.data();
    const size_t size = text.size();
    if (size < 8) {
        // Four to seven bytes (a word, a short part): the first four and the last four, which
        // overlap, settle most at once.
        if (size >= 4) {
            uint32_t head, tail;
            std::memcpy(&head, p, 4);
            std::memcpy(&tail, p + size - 4, 4);
            if (!MayHoldNonPrintable(head) && !MayHoldNonPrintable(tail)) return false;
        }
        for (size_t i = 0; i < size; ++i)
            if (IsNonPrintableByte(static_cast<unsigned char>(p[i]))) return true;
        return false;
    }
    size_t at = 0;
    for (; at + 8 <= size; at += 8)
        if (ChunkHasNonPrintable(p + at)) return true;
    // The last bytes as one more chunk that overlaps the one before it.
    return at < size && ChunkHasNonPrintable(p + size - 8);
}

Value RepeatChar(char c, size_t count) {
    Value result;
    result.Append(count, c);
    return result;
}

Value RepeatString(const Value& text, size_t count) {
    Value result;
    const size_t n = text.size();
    if (n == 0 || count == 0) return result;
    if (count > std::numeric_limits<size_t>::max() / n) throw std::length_error("RepeatString");
    if (n == 1) return RepeatChar(text[0], count);
    // The copies made so far are copied again, so the work is a few large copies however
    // many are asked for.
    result.Resize(n * count);
    char* out = result.MutableData();
    std::memcpy(out, text.data(), n);
    for (size_t done = n, total = n * count; done < total;) {
        const size_t step = std::min(done, total - done);
        std::memcpy(out + done, out, step);
        done += step;
    }
    return result;
}

Value Value::Left(size_t n, char pad) const {
    if (size() == n) return SharedText();
    if (size() > n) return Value(data(), n);
    Value result;
    result.Reserve(n);
    result.Append(view());
    result.Append(n - size(), pad);
    return result;
}

Value Value::Right(size_t n, char pad) const {
    if (size() == n) return SharedText();
    if (size() > n) return Value(data() + size() - n, n);
    Value result;
    result.Reserve(n);
    result.Append(n - size(), pad);
    result.Append(view());
    return result;
}

Value Value::Substring(size_t start, size_t length) const {
    if (start >= size()) return Value();
    const size_t rest = size() - start;
    if (length >= rest) {
        if (start == 0) return SharedText();
        length = rest;
    }
    return Value(data() + start, length);
}

Value Value::StripLeadingSet(const Value& set) const {
    const auto members = ByteSet(set);
    const std::string_view text = view();
    size_t first = 0;
    while (first < text.size() && members[static_cast<unsigned char>(text[first])]) ++first;
    return Substring(first);
}

Value Value::StripLeadingChar(char c) const {
    const std::string_view text = view();
    size_t first = 0;
    while (first < text.size() && text[first] == c) ++first;
    return Substring(first);
}

Value Value::StripTrailingSet(const Value& set) const {
    const auto members = ByteSet(set);
    const std::string_view text = view();
    size_t end = text.size();
    while (end > 0 && members[static_cast<unsigned char>(text[end - 1])]) --end;
    return Substring(0, end);
}

Value Value::StripTrailingChar(char c) const {
    const std::string_view text = view();
    size_t end = text.size();
    while (end > 0 && text[end - 1] == c) --end;
    return Substring(0, end);
}

Value Value::Space(char pad, size_t n) const {
    const std::string_view text = view();
    Value result;
    result.Reserve(text.size());
    size_t i = 0;
    bool firstWord = true;
    while (i < text.size()) {
        while (i < text.size() && IsWordSeparator(text[i])) ++i;
        if (i == text.size()) break;
        size_t start = i;
        while (i < text.size() && !IsWordSeparator(text[i])) ++i;
        if (!firstWord) result.Append(n, pad);
        result.Append(text.substr(start, i - start));
        firstWord = false;
    }
    return result;
}

void Value::ChangeString(Value& result, const Value& needle, const Value& replacement) const {
    if (needle.empty()) {
        result = *this;
        return;
    }
    // Built aside: the result may be the haystack, the needle or the replacement itself.
    const std::string_view text = view();
    const std::string_view what = needle.view();
    const std::string_view with = replacement.view();
    Value built;
    built.Reserve(text.size());
    // find compares whole lengths: a NUL byte is an ordinary byte of either text.
    size_t from = 0;
    for (size_t at = text.find(what); at != std::string_view::npos; at = text.find(what, from)) {
        built.Append(text.substr(from, at - from));
        built.Append(with);
        from = at + what.size();
    }
    built.Append(text.substr(from));
    result = std::move(built);
}

Value Value::ToHex() const {
    static const char digits[] = "0123456789ABCDEF";
    Value result;
    if (empty()) return result;
    result.Resize(2 * size());
    char* out = result.MutableData();
    for (unsigned char c : view()) {
        *out++ = digits[c >> 4];
        *out++ = digits[c & 15];
    }
    return result;
}

Value Value::Reverse() {
    if (empty()) return Value();
    char* p = MutableData();
    std::reverse(p, p + size());
    return SharedText();
}

Value Value::ToLower() const {
    const std::string_view text = view();
    size_t first = 0;
    while (first < text.size() && !(text[first] >= 'A' && text[first] <= 'Z')) ++first;
    if (first == text.size()) return SharedText();
    Value result(text);
    char* p = result.MutableData();
    for (size_t i = first, n = result.size(); i < n; ++i) {
        if (p[i] >= 'A' && p[i] <= 'Z') p[i] = static_cast<char>(p[i] - 'A' + 'a');
    }
    return result;
}
