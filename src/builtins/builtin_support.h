// Small helpers shared by the built-in function bodies: checking the argument list against a
// table, reading it after the checker has accepted it, and the word walk that the word
// functions share.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "values/arguments.h"
#include "values/chars.h"
#include "values/value.h"

// Checks the arguments against the whole table; errors leave as SYNTAX conditions.
template <size_t N>
void CheckArguments(const Value& name, const ArgumentSpec (&specs)[N], const ValueList& args) {
    CheckArgumentList(name, specs, static_cast<int>(N), args);
}
// For the functions that take no argument at all.
void CheckNoArguments(const Value& name, const ValueList& args);

// The argument at 0-based `index`, or NilValue past the end of the list.
const Value& ArgumentAt(const ValueList& args, size_t index);
bool IsGivenAt(const ValueList& args, size_t index);
// A whole-number argument the checker accepted, or `fallback` when it was omitted.
int32_t WholeNumberAt(const ValueList& args, size_t index, int32_t fallback);
// The first byte of a pad argument the checker accepted, or `fallback` when it was omitted.
char PadAt(const ValueList& args, size_t index, char fallback = ' ');
// The same bytes as a plain text: no byte-string mark, no instance.
Value PlainText(const Value& value);
// A decimal text of a count that may exceed the 32-bit range.
Value CountToValue(size_t n);
// The same text given to `result`, without a Value of its own in between.
void AssignCount(Value& result, size_t n);

// A pad of zero or one character passes; a longer one is SYNTAX 40 "Invalid pad character".
void CheckPadArgument(const Value& functionName, int position, const Value& argument);

// The 0-based offset of the first occurrence of needle in haystack at or after `from`, or
// npos. Whole lengths are compared; long needles skip through the haystack.
size_t FindBytes(std::string_view haystack, std::string_view needle, size_t from);

// The words of the text joined by n pad characters (Value::Space), built in one buffer sized
// beforehand: SPACE runs over whole files.
Value SpaceWords(std::string_view text, char pad, size_t n);

// The 0-based offset of the first byte of word n (1-based), or npos when the text has fewer
// words; and the number of words. Both count eight bytes at a time.
size_t FindWordStart(std::string_view text, int64_t n);
int64_t CountWords(std::string_view text);

inline bool IsBlankOrTab(char c) {
    return c == ' ' || c == '\t';
}

// 0x80 in every byte lane of x that holds a blank or a tab, 0 elsewhere (exactly: a lane is
// zero after the XOR only where the byte matched, and the test of a zero lane carries into no
// other lane).
inline uint64_t SeparatorLanes(uint64_t x) {
    constexpr uint64_t kLowBits = 0x7F7F7F7F7F7F7F7FULL;
    constexpr uint64_t kHighBits = 0x8080808080808080ULL;
    auto zeroLanes = [](uint64_t v) { return ~(((v & kLowBits) + kLowBits) | v) & kHighBits; };
    return zeroLanes(x ^ 0x2020202020202020ULL) | zeroLanes(x ^ 0x0909090909090909ULL);
}

// Where the word that goes on at `from` ends: the first blank or tab at or after it, or the
// text's end. Eight bytes are looked at together while eight are left, the lowest lane first.
inline size_t WordEndFrom(std::string_view text, size_t from) {
    const char* const p = text.data();
    const size_t size = text.size();
    if constexpr (std::endian::native == std::endian::little) {
        for (; from + 8 <= size; from += 8) {
            uint64_t chunk;
            std::memcpy(&chunk, p + from, sizeof chunk);
            if (const uint64_t separators = SeparatorLanes(chunk))
                return from + static_cast<size_t>(std::countr_zero(separators)) / 8;
        }
    }
    while (from < size && !IsBlankOrTab(p[from])) ++from;
    return from;
}

// Steps through the words of a text: maximal runs of bytes other than blank and tab. Every
// byte counts, a NUL byte included.
class WordWalker {
  public:
    explicit WordWalker(std::string_view text) : text_(text) {}
    // Moves to the next word; false at the end of the text. gapStart() is where the blanks
    // and tabs before it began.
    bool Next() {
        gapStart_ = position_;
        while (position_ < text_.size() && IsBlankOrTab(text_[position_])) ++position_;
        if (position_ == text_.size()) return false;
        wordStart_ = position_;
        position_ = WordEndFrom(text_, position_);
        ++number_;
        return true;
    }
    size_t gapStart() const { return gapStart_; }
    size_t wordStart() const { return wordStart_; }
    size_t wordEnd() const { return position_; }
    std::string_view word() const { return text_.substr(wordStart_, position_ - wordStart_); }
    int64_t number() const { return number_; }
    // Moves to word n (1-based); false when the text has fewer words.
    bool Seek(int64_t n) {
        if (number_ == 0 && n > 0) {
            const size_t start = FindWordStart(text_, n);
            if (start == std::string_view::npos) return false;
            gapStart_ = wordStart_ = start;
            position_ = WordEndFrom(text_, start);
            number_ = n;
            return true;
        }
        while (number_ < n)
            if (!Next()) return false;
        return true;
    }

  private:
    std::string_view text_;
    size_t position_ = 0;
    size_t gapStart_ = 0;
    size_t wordStart_ = 0;
    int64_t number_ = 0;
};
