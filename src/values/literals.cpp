#include "values/literals.h"

#include <string>

#include "values/exception.h"

namespace {

bool IsQuote(char c) {
    return c == '\'' || c == '"';
}
bool IsGap(char c) {
    return c == ' ' || c == '\t';
}
bool IsHexDigit(char c) {
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f');
}
bool IsBit(char c) {
    return c == '0' || c == '1';
}

// Joins the digit groups that follow the opening quote; false when the layout is invalid.
// Every group after the first must have a length that is a multiple of `groupUnit`. The quote
// that ends the groups must close the literal: one inside it ('ab''cd'X) is a stray character
// like any other, not the end of the digits.
template <typename IsDigit>
bool JoinDigitGroups(std::string_view text, IsDigit isDigit, size_t groupUnit, std::string& digits) {
    size_t i = 1;
    bool firstGroup = true;
    while (i < text.size()) {
        const size_t start = i;
        while (i < text.size() && isDigit(text[i])) ++i;
        const size_t length = i - start;
        if (i < text.size() && !IsGap(text[i]) && !IsQuote(text[i])) return false;
        if (!firstGroup && length % groupUnit != 0) return false;
        digits.append(text.substr(start, length));
        firstGroup = false;
        while (i < text.size() && IsGap(text[i])) ++i;
        // Only the suffix letter may follow the closing quote.
        if (i < text.size() && IsQuote(text[i])) return i + 2 >= text.size();
    }
    return true;
}

// A literal of the shape quote, anything, quote, suffix letter (either case).
bool HasLiteralShape(const Value& literal, char suffix) {
    const std::string_view text = literal.view();
    if (text.size() < 3 || !IsQuote(text[0]) || !IsQuote(text[text.size() - 2])) return false;
    const char last = text.back();
    return last == suffix || last == suffix - 'A' + 'a';
}

// The digits of a normalised literal "'digits'X".
std::string_view NormalDigits(const Value& normal) {
    return normal.view().substr(1, normal.size() - 3);
}

int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    return c - 'A' + 10;  // normalised digits are upper case
}

}  // namespace

bool NormalizeHexLiteral(Value& text) {
    if (text.empty() || !IsQuote(text[0])) return false;
    std::string digits;
    if (!JoinDigitGroups(text.view(), IsHexDigit, 2, digits)) return false;
    if (digits.size() % 2 != 0) digits.insert(digits.begin(), '0');
    for (char& c : digits) {
        if (c >= 'a' && c <= 'f') c = static_cast<char>(c - 'a' + 'A');
    }
    FormatString(text, "'%s'X", digits.c_str());
    return true;
}

bool NormalizeBinaryLiteral(Value& text) {
    if (text.empty() || !IsQuote(text[0])) return false;
    std::string digits;
    if (!JoinDigitGroups(text.view(), IsBit, 4, digits)) return false;
    FormatString(text, "'%s'B", digits.c_str());
    return true;
}

bool HexLiteralToBytes(Value& output, const Value& literal) {
    if (!HasLiteralShape(literal, 'X')) return false;
    Value normal(literal.view());
    if (!NormalizeHexLiteral(normal)) return false;
    const std::string_view digits = NormalDigits(normal);
    output.Reserve(output.size() + digits.size() / 2);
    for (size_t i = 0; i + 1 < digits.size(); i += 2) {
        output.Append(static_cast<char>(HexValue(digits[i]) << 4 | HexValue(digits[i + 1])));
    }
    return true;
}

bool BinaryLiteralToBytes(Value& output, const Value& literal) {
    if (!HasLiteralShape(literal, 'B')) return false;
    Value normal(literal.view());
    if (!NormalizeBinaryLiteral(normal)) return false;
    const std::string_view digits = NormalDigits(normal);
    std::string bits((8 - digits.size() % 8) % 8, '0');
    bits.append(digits);
    output.Reserve(output.size() + bits.size() / 8);
    for (size_t i = 0; i < bits.size(); i += 8) {
        unsigned byte = 0;
        for (size_t b = 0; b < 8; ++b) byte = byte << 1 | static_cast<unsigned>(bits[i + b] - '0');
        output.Append(static_cast<char>(byte));
    }
    return true;
}

void Value::ResolveLiteral() {
    if (empty()) return;
    const std::string_view text = view();
    const char quote = text[0];
    if (!IsQuote(quote)) {
        // In place: upper-casing keeps the mark and the instance as they are.
        char* p = MutableData();
        for (size_t i = 0, n = size(); i < n; ++i) {
            if (p[i] >= 'a' && p[i] <= 'z') p[i] = static_cast<char>(p[i] - 'a' + 'A');
        }
        return;
    }
    const size_t n = text.size();
    if (n > 2 && text[n - 2] == quote) {
        const char suffix = text[n - 1];
        const bool hex = suffix == 'X' || suffix == 'x';
        const bool bits = suffix == 'B' || suffix == 'b';
        if (hex || bits) {
            Value bytes;
            if (!(hex ? HexLiteralToBytes(bytes, *this) : BinaryLiteralToBytes(bytes, *this))) {
                throw ExecutorException(kConditionSyntax, kErrorInvalidHexOrBinary, *this);
            }
            *this = std::move(bytes);
            byteStringMark = 1;
            return;
        }
    }
    if (n >= 2 && text[n - 1] == quote) {
        Value inner;
        inner.Reserve(n - 2);
        for (size_t i = 1; i + 1 < n; ++i) {
            inner.Append(text[i]);
            if (text[i] == quote && i + 2 < n && text[i + 1] == quote) ++i;
        }
        *this = std::move(inner);
    }
}
