/*
 * Keeps the set of bytes allowed in symbols and tests text against it, scans text for blanks and
 * substrings, expands backslash escapes, and turns a date into a day count. The character list is
 * the single source: the lookup table is filled from it on first use, and the whole-text test asks
 * that table byte by byte.
 */
#include "values/chars.h"

#include <array>
#include <charconv>
#include <ctime>

const Value& SymbolCharacters() {
    static const Value characters = [] {
        Value v("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789!?_$@#.");
        static constexpr struct {
            unsigned char first, last;
        } kNational[] = {{0x80, 0x9C}, {0xA0, 0xA5}, {0xB5, 0xB7}, {0xC6, 0xC7},
                         {0xD0, 0xD8}, {0xDE, 0xDE}, {0xE0, 0xED}};
        for (auto range : kNational) {
            for (int c = range.first; c <= range.last; ++c) v.Append(static_cast<char>(c));
        }
        return v;
    }();
    return characters;
}

bool IsSymbolCharacter(unsigned char c) {
    static const std::array<bool, 256> table = [] {
        std::array<bool, 256> t{};
        // The unsigned loop variable keeps bytes from 0x80 up at indexes 128 to 255; a signed char
        // would index below the table.
        for (unsigned char b : SymbolCharacters().view()) t[b] = true;
        t[0] = false;
        return t;
    }();
    return table[c];
}

bool IsValidSymbol(const Value& text, bool allowLeadingDigit) {
    if (text.empty()) return false;
    const char first = text[0];
    if (!allowLeadingDigit && ((first >= '0' && first <= '9') || first == '.')) return false;
    // Blanks and tabs are not symbol characters, so a text of them alone fails below too.
    for (char c : text.view()) {
        if (!IsSymbolCharacter(c)) return false;
    }
    return true;
}

// Empty text counts as blank, since no byte contradicts it.
bool Value::IsBlank() const {
    for (char c : view()) {
        if (c != ' ' && c != '\t') return false;
    }
    return true;
}

int Value::CountOccurrences(const Value& needle) const {
    const std::string_view text = view();
    const std::string_view what = needle.view();
    if (what.empty()) return 0;
    // find compares whole lengths: a NUL byte is an ordinary byte of either text.
    int count = 0;
    // The search resumes after the whole match, so matches never overlap: "aa" occurs twice in
    // "aaaa" but once in "aaa".
    for (size_t at = text.find(what); at != std::string_view::npos; at = text.find(what, at + what.size())) {
        ++count;
    }
    return count;
}

void ExpandEscapes(const char* text, Value& output) {
    ExpandEscapes(text ? std::string_view(text) : std::string_view(), output);
}

void ExpandEscapes(std::string_view text, Value& output) {
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (c == '\\' && i + 1 < text.size()) {
            // Consuming the next byte here keeps an escaped backslash from starting another
            // escape.
            c = text[++i];
            if (c == 'r')
                c = '\r';
            else if (c == 'n')
                c = '\n';
        }
        output.Append(c);
    }
}

namespace {
int FloorDiv(int a, int b) {
    // C++ division truncates toward zero; the correction makes -1 / 400 give -1, and FloorMod then
    // gives 399, so years before 1 count properly.
    return a / b - ((a % b != 0) && ((a < 0) != (b < 0)));
}
int FloorMod(int a, int b) {
    return a - b * FloorDiv(a, b);
}
}  // namespace

int DayNumber(int dayOfYear, int year) {
    // Works on the complete years before this one. For 1 January 2000, y is 1999: 4 * 146097 + 3 *
    // 36524 + 99 * 365 + 24 = 730119.
    const int y = year - 1;
    const int centuryYears = FloorMod(y, 100);
    return 146097 * FloorDiv(y, 400) + 36524 * (FloorMod(y, 400) / 100) + 365 * centuryYears +
           centuryYears / 4 + dayOfYear;
}

Value TodayDayNumber() {
    std::time_t now = std::time(nullptr);
    const std::tm* local = std::localtime(&now);
    int days = local ? DayNumber(local->tm_yday, local->tm_year + 1900) : 0;
    char digits[16];
    auto end = std::to_chars(digits, digits + sizeof digits, days).ptr;
    return Value(digits, static_cast<size_t>(end - digits));
}
