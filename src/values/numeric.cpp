/*
 * Stores the NUMERIC settings and scans number texts byte by byte to classify, normalise or read
 * them. A setter writes the global and then passes the value to the installed sink, if there is
 * one. The sign and zero tests first run their text through NormalizeView, giving it a local
 * string that must outlive the view they work on. They do not check that the text is a number, so
 * a caller who is unsure asks IsNumber or IsWholeNumber first.
 */
#include "values/numeric.h"

#include <charconv>
#include <cstring>
#include <limits>

namespace {

NumericSettingSink settingSink = nullptr;

bool IsBlankOrTab(char c) {
    return c == ' ' || c == '\t';
}
bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}
bool IsLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

// The C library's notion of white space, which its integer readers skip.
bool IsCSpace(char c) {
    return c == ' ' || (c >= '\t' && c <= '\r');
}

// Normalised text as a view: the input itself when it holds no blank or tab (the common case,
// which then costs no copy), otherwise the copy made in `storage`.
std::string_view NormalizeView(std::string_view text, std::string& storage) {
    // The view returned here points into the caller's text and the ones below point into storage,
    // so the result is good only while both live.
    if (!std::memchr(text.data(), ' ', text.size()) && !std::memchr(text.data(), '\t', text.size()))
        return text;
    storage.clear();
    size_t p = 0;
    const size_t n = text.size();
    while (p < n && IsBlankOrTab(text[p])) ++p;
    if (p == n || text[p] == 'E' || text[p] == 'e') return storage;
    if (text[p] == '+' || text[p] == '-') {
        storage.push_back(text[p++]);
        while (p < n && IsBlankOrTab(text[p])) ++p;
    }
    while (p < n && IsDigit(text[p])) storage.push_back(text[p++]);
    if (p < n && text[p] == '.') {
        storage.push_back(text[p++]);
        while (p < n && IsDigit(text[p])) storage.push_back(text[p++]);
    }
    if (p < n && (text[p] == 'E' || text[p] == 'e')) {
        storage.push_back(text[p++]);
        if (p < n && (text[p] == '+' || text[p] == '-')) storage.push_back(text[p++]);
        while (p < n && IsDigit(text[p])) storage.push_back(text[p++]);
    }
    // Copying stops at the first byte that does not fit and the rest is dropped: "1 2" gives "1".
    return storage;
}

std::string_view StripOneSign(std::string_view t) {
    if (!t.empty() && (t[0] == '-' || t[0] == '+')) t.remove_prefix(1);
    return t;
}

// Zero however it is written: every digit of the mantissa part is 0 and there is at least one
// digit ("0", "-.00", ".0E3"). What follows an E is not looked at.
bool AbsIsZero(std::string_view t) {
    size_t p = 0;
    bool digit = false;
    while (p < t.size() && t[p] == '0') ++p, digit = true;
    if (p < t.size() && t[p] == '.') {
        ++p;
        while (p < t.size() && t[p] == '0') ++p, digit = true;
    }
    if (!digit) return false;
    return p == t.size() || t[p] == 'E' || t[p] == 'e';
}

// Reads [blanks][sign]digits the way the C library's integer readers do, saturating.
int64_t ReadInteger(std::string_view text) {
    size_t p = 0;
    while (p < text.size() && IsCSpace(text[p])) ++p;
    bool negative = false;
    if (p < text.size() && (text[p] == '+' || text[p] == '-')) negative = text[p++] == '-';
    uint64_t magnitude = 0;
    bool overflow = false;
    const uint64_t limit = negative ? uint64_t{1} << 63 : (uint64_t{1} << 63) - 1;
    for (; p < text.size() && IsDigit(text[p]); ++p) {
        unsigned d = static_cast<unsigned>(text[p] - '0');
        // Tested before multiplying, so magnitude never passes limit. With the positive limit
        // 9223372036854775807 and magnitude 922337203685477580, a next digit 7 still fits, while 8
        // gives (limit - 8) / 10 = 922337203685477579 and counts as overflow.
        if (overflow || magnitude > (limit - d) / 10) {
            overflow = true;
            continue;
        }
        magnitude = magnitude * 10 + d;
    }
    if (overflow) return negative ? std::numeric_limits<int64_t>::min() : std::numeric_limits<int64_t>::max();
    // 2^63 has no positive int64_t to negate, so it maps straight to the minimum.
    if (negative)
        return magnitude == (uint64_t{1} << 63) ? std::numeric_limits<int64_t>::min()
                                                : -static_cast<int64_t>(magnitude);
    return static_cast<int64_t>(magnitude);
}

void Notify(NumericSetting setting, int value) {
    if (settingSink) settingSink(setting, value);
}

}  // namespace

void SetNumericSettingSink(NumericSettingSink sink) {
    settingSink = sink;
}

// The global is stored before the sink runs, so a sink that reads NumericDigits finds the new
// value.
int SetNumericDigits(int digits) {
    NumericDigits = digits;
    Notify(NumericSetting::kDigits, digits);
    return digits;
}

int SetNumericFuzz(int fuzz) {
    NumericFuzz = fuzz;
    Notify(NumericSetting::kFuzz, fuzz);
    return fuzz;
}

int SetNumericForm(int form) {
    NumericForm = form;
    Notify(NumericSetting::kForm, form);
    return form;
}

Value NumericFormName() {
    return Value(NumericForm == 1 ? "ENGINEERING" : "SCIENTIFIC");
}

std::string NormalizedNumberString(std::string_view text) {
    std::string storage;
    std::string_view v = NormalizeView(text, storage);
    // Different data pointers mean that nothing was removed and v still views text, so a copy is
    // needed; otherwise storage already holds the result and is returned itself.
    if (v.data() != storage.data()) return std::string(v);
    return storage;
}

Value NormalizeNumberText(std::string_view text) {
    std::string storage;
    return Value(NormalizeView(text, storage));
}

std::string_view NumberAbsView(std::string_view normalized) {
    // The result views the same bytes as the argument and must not outlive them.
    return StripOneSign(normalized);
}

Value NumberAbs(std::string_view text) {
    std::string storage;
    return Value(StripOneSign(NormalizeView(text, storage)));
}

bool NumberIsZero(std::string_view text) {
    std::string storage;
    return AbsIsZero(StripOneSign(NormalizeView(text, storage)));
}

bool NumberIsNegative(std::string_view text) {
    std::string storage;
    std::string_view t = NormalizeView(text, storage);
    return !t.empty() && t[0] == '-' && !AbsIsZero(t.substr(1));
}

bool NumberIsPositive(std::string_view text) {
    std::string storage;
    std::string_view t = NormalizeView(text, storage);
    // What is neither zero nor led by a minus counts as positive, so "abc" and the empty text do
    // too.
    if (AbsIsZero(StripOneSign(t))) return false;
    return t.empty() || t[0] != '-';
}

bool IsShortInteger(std::string_view text) {
    // At most eight digits pass, so the value fits an int32_t. The empty text passes as well.
    if (text.size() >= 9) return false;
    for (char c : text)
        if (!IsDigit(c)) return false;
    return true;
}

bool IsNonNegativeNumber(std::string_view text) {
    return !NumberIsNegative(text);
}

bool IsNumber(std::string_view text) {
    size_t p = 0;
    const size_t n = text.size();
    while (p < n && IsBlankOrTab(text[p])) ++p;
    if (p < n && (text[p] == '+' || text[p] == '-')) {
        ++p;
        while (p < n && IsBlankOrTab(text[p])) ++p;
    }
    // Digits on both sides of the point are counted together, so "5." and ".5" pass and "." alone
    // fails.
    size_t digits = 0;
    while (p < n && IsDigit(text[p])) ++p, ++digits;
    if (p < n && text[p] == '.') {
        ++p;
        while (p < n && IsDigit(text[p])) ++p, ++digits;
    }
    if (digits == 0) return false;
    if (p < n && (text[p] == 'E' || text[p] == 'e')) {
        ++p;
        if (p < n && (text[p] == '+' || text[p] == '-')) ++p;
        size_t expDigits = 0;
        while (p < n && IsDigit(text[p])) ++p, ++expDigits;
        if (expDigits == 0) return false;
    }
    while (p < n && IsBlankOrTab(text[p])) ++p;
    return p == n;
}

bool IsWholeNumber(std::string_view text) {
    size_t p = 0;
    const size_t n = text.size();
    while (p < n && IsBlankOrTab(text[p])) ++p;
    if (p < n && IsLetter(text[p])) return false;
    if (p < n && (text[p] == '+' || text[p] == '-')) ++p;
    bool anyDigit = false;
    while (p < n && text[p] == '0') ++p, anyDigit = true;
    int64_t significant = 0;
    while (p < n && IsDigit(text[p])) ++p, ++significant, anyDigit = true;
    // Leading zeros were skipped uncounted, so with DIGITS at 9 "000123456789" passes and
    // "1234567890" fails.
    if (significant > NumericDigits) return false;
    // Only zeros may follow the point: "12.00" is whole, while "12.5" leaves the 5 unread and
    // fails at the end. An exponent fails the same way.
    if (p < n && text[p] == '.') {
        ++p;
        while (p < n && text[p] == '0') ++p, anyDigit = true;
    }
    if (!anyDigit) return false;
    while (p < n && IsBlankOrTab(text[p])) ++p;
    return p == n;
}

bool IsPositiveWholeNumber(std::string_view text) {
    // TextToInt32 saturates, so a whole number beyond 32 bits still compares as positive. It stops
    // at the point, after which IsWholeNumber has allowed no digit but 0.
    return !NumberIsNegative(text) && IsWholeNumber(text) && TextToInt32(text) > 0;
}

bool IsNonNegativeWholeNumber(std::string_view text) {
    return !NumberIsNegative(text) && IsWholeNumber(text) && TextToInt32(text) >= 0;
}

int64_t TextToInt64(std::string_view text) {
    return ReadInteger(text);
}

int32_t TextToInt32(std::string_view text) {
    int64_t v = ReadInteger(text);
    if (v > std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
    if (v < std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(v);
}

std::string Int64ToString(int64_t value) {
    // The longest value, -9223372036854775808, takes 20 characters, so to_chars cannot run out of
    // room and its error code can be ignored.
    char buffer[24];
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    (void)ec;
    return std::string(buffer, end);
}

Value Int64ToText(int64_t value) {
    char buffer[24];
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    (void)ec;
    return Value(std::string_view(buffer, static_cast<size_t>(end - buffer)));
}
