// DATATYPE: a number or not with one argument, and one class of text per option letter.
#include <string_view>

#include "builtins/builtin_bodies.h"
#include "builtins/builtin_support.h"
#include "values/arguments.h"
#include "values/chars.h"
#include "values/numeric.h"
#include "values/text_cores.h"

namespace {

bool OnlyOf(std::string_view text, std::string_view allowed) {
    return text.find_first_not_of(allowed) == std::string_view::npos;
}

constexpr std::string_view kLower = "abcdefghijklmnopqrstuvwxyz";
constexpr std::string_view kUpper = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";
constexpr std::string_view kLowerAndDigits = "abcdefghijklmnopqrstuvwxyz0123456789";

// Hexadecimal digits in groups separated by blanks, read from the right: every group but one
// that starts the text must hold whole bytes (an even number of digits).
bool IsHexText(const Value& text) {
    const Value lower = text.ToLower();
    const std::string_view t = lower.view();
    if (!OnlyOf(t, "0123456789abcdef ")) return false;
    size_t i = t.size();
    while (i > 0) {
        if (t[i - 1] == ' ') {
            --i;
            continue;
        }
        // i - 1 is a digit: take it with its neighbour on the left when that is a digit too.
        if (i >= 2 && t[i - 2] != ' ') {
            i -= 2;
            continue;
        }
        if (i == 1) return true;  // a lone digit at the very start
        return false;             // a lone digit after a blank
    }
    return true;
}

bool IsOfType(char option, const Value& text) {
    const std::string_view t = text.view();
    switch (option) {
        case 'A':
            return OnlyOf(text.ToLower().view(), kLowerAndDigits);
        case 'B':
            return OnlyOf(t, "01");
        case 'L':
            return OnlyOf(t, kLower);
        case 'M':
            return OnlyOf(text.ToLower().view(), kLower);
        case 'N':
            return IsNumber(t);
        case 'S':
            return IsNumber(t) || IsValidSymbol(text, true);
        case 'U':
            return OnlyOf(t, kUpper);
        case 'W':
            return IsWholeNumber(t);
        case 'X':
            return IsHexText(text);
        default:
            return false;
    }
}

}  // namespace

void BuiltinDataType(Value& result, ValueList& args) {
    const Value& text = args[0];
    if (args.size() == 1) {
        result = IsNumber(text.view()) ? "NUM" : "CHAR";
        return;
    }
    char option = 0;
    if (IsGivenAt(args, 1) && !args[1].empty()) {
        option = UpperByte(args[1][0]);
    }
    if (option == 'I') {
        // A vanished instance still counts: the value names one, alive or not.
        result = text.instanceId != 0 ? "1" : "0";
        return;
    }
    if (text.empty()) {
        result = option == 'X' ? "1" : "0";
        return;
    }
    if (option == 0) {
        result = "?";
        return;
    }
    result = IsOfType(option, text) ? "1" : "0";
}
