#include "collections/comparator.h"

#include <algorithm>
#include <cstdint>

#include "classes/builtin_methods.h"
#include "classes/instance.h"
#include "classes/method_invocation.h"
#include "engine/object_targets.h"
#include "values/arguments.h"
#include "values/exception.h"
#include "values/operators.h"

namespace {

bool IsBlankOrTab(char c) {
    return c == ' ' || c == '\t';
}
bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// A number taken apart for an exact comparison: its sign, the power of ten of its first
// significant digit, and its significant digits (`whole` then `fraction`; trailing zeros may
// remain and compare as the padding does).
struct NumberKey {
    int sign = 0;  // -1, 0 (the number is zero) or 1
    int64_t magnitude = 0;
    std::string_view whole;
    std::string_view fraction;

    char DigitAt(size_t i) const {
        if (i < whole.size()) return whole[i];
        i -= whole.size();
        return i < fraction.size() ? fraction[i] : '0';
    }
    size_t DigitCount() const { return whole.size() + fraction.size(); }
};

// False for most texts that are no number, from their first byte that is no blank: a keyed
// container compares each key many times, and most keys are words.
inline bool MayBeNumber(std::string_view text) {
    for (char c : text) {
        if (IsBlankOrTab(c)) continue;
        return IsDigit(c) || c == '.' || c == '+' || c == '-';
    }
    return false;
}

// The grammar of a number text (blanks, a sign, digits with one optional point, an exponent,
// blanks); false for any other text.
bool ReadNumberKey(std::string_view text, NumberKey& key) {
    size_t p = 0;
    const size_t n = text.size();
    while (p < n && IsBlankOrTab(text[p])) ++p;
    bool negative = false;
    if (p < n && (text[p] == '+' || text[p] == '-')) {
        negative = text[p] == '-';
        ++p;
        while (p < n && IsBlankOrTab(text[p])) ++p;
    }
    size_t start = p;
    while (p < n && IsDigit(text[p])) ++p;
    std::string_view whole = text.substr(start, p - start);
    std::string_view fraction;
    if (p < n && text[p] == '.') {
        start = ++p;
        while (p < n && IsDigit(text[p])) ++p;
        fraction = text.substr(start, p - start);
    }
    if (whole.empty() && fraction.empty()) return false;
    int64_t exponent = 0;
    if (p < n && (text[p] == 'E' || text[p] == 'e')) {
        ++p;
        bool negativeExponent = false;
        if (p < n && (text[p] == '+' || text[p] == '-')) negativeExponent = text[p++] == '-';
        start = p;
        // Saturated far beyond any text's length, so that the magnitudes below cannot overflow.
        constexpr int64_t kCap = INT64_C(1) << 48;
        while (p < n && IsDigit(text[p])) {
            exponent = std::min(kCap, exponent * 10 + (text[p] - '0'));
            ++p;
        }
        if (p == start) return false;
        if (negativeExponent) exponent = -exponent;
    }
    while (p < n && IsBlankOrTab(text[p])) ++p;
    if (p != n) return false;

    while (!whole.empty() && whole.front() == '0') whole.remove_prefix(1);
    if (!whole.empty()) {
        key.magnitude = exponent + static_cast<int64_t>(whole.size()) - 1;
    } else {
        size_t zeros = 0;
        while (zeros < fraction.size() && fraction[zeros] == '0') ++zeros;
        fraction.remove_prefix(zeros);
        if (fraction.empty()) {
            key.sign = 0;
            return true;
        }
        key.magnitude = exponent - static_cast<int64_t>(zeros) - 1;
    }
    key.sign = negative ? -1 : 1;
    key.whole = whole;
    key.fraction = fraction;
    return true;
}

int CompareNumberKeys(const NumberKey& a, const NumberKey& b) {
    if (a.sign != b.sign) return a.sign < b.sign ? -1 : 1;
    if (a.sign == 0) return 0;
    int order = 0;
    if (a.magnitude != b.magnitude) {
        order = a.magnitude < b.magnitude ? -1 : 1;
    } else {
        const size_t n = std::max(a.DigitCount(), b.DigitCount());
        for (size_t i = 0; i < n && order == 0; ++i) {
            const char x = a.DigitAt(i), y = b.DigitAt(i);
            if (x != y) order = x < y ? -1 : 1;
        }
    }
    return a.sign < 0 ? -order : order;
}

// ISLESS of the comparator instance, as a program's comparator~isless(left, right) would run it,
// answered exactly "1".
bool IsLessByComparator(Instance& comparator, const Value& left, const Value& right) {
    static const Value isLess("ISLESS");
    ValueList arguments{left, right};
    Value answer;
    InvokeFromCurrentActivation(answer, comparator, isLess, arguments, nullptr, false);
    return answer.view() == "1";
}

// The text without its leading and trailing blanks (tabs stay, as in the padded comparison).
inline std::string_view WithoutOuterBlanks(std::string_view text) {
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    return text;
}

// ComparePaddedTexts(x, y, false), the same answer without padding a byte at a time: a tree
// compares its keys some twenty times an operation and most keys are short words. Of the
// stripped texts, the first byte that differs in their common length decides (as unsigned
// bytes, as the padded comparison reads them); when the common length is the same, the longer
// text's rest is read against the blanks that pad the shorter, and its first byte that is no
// blank decides.
int ComparePaddedUnfolded(std::string_view x, std::string_view y) {
    const std::string_view a = WithoutOuterBlanks(x), b = WithoutOuterBlanks(y);
    const size_t common = std::min(a.size(), b.size());
    for (size_t i = 0; i < common; ++i) {
        if (a[i] != b[i]) return static_cast<unsigned char>(a[i]) < static_cast<unsigned char>(b[i]) ? -1 : 1;
    }
    const bool leftLonger = a.size() > common;
    const std::string_view rest = leftLonger ? a : b;
    for (size_t i = common; i < rest.size(); ++i) {
        if (rest[i] == ' ') continue;
        const int order = static_cast<unsigned char>(rest[i]) < ' ' ? -1 : 1;
        return leftLonger ? order : -order;
    }
    return 0;
}

// CompareForOrdering when either text may be a number, or letters are folded. Kept out of line,
// so that the comparison of two words does not set up the room of two number readings.
[[gnu::noinline]] int CompareNumbersOrFolded(std::string_view left, std::string_view right, bool foldCase) {
    NumberKey a, b;
    const bool leftIsNumber = MayBeNumber(left) && ReadNumberKey(left, a);
    const bool rightIsNumber = MayBeNumber(right) && ReadNumberKey(right, b);
    if (leftIsNumber && rightIsNumber) return CompareNumberKeys(a, b);
    if (leftIsNumber != rightIsNumber) return leftIsNumber ? -1 : 1;
    return foldCase ? ComparePaddedTexts(left, right, true) : ComparePaddedUnfolded(left, right);
}

}  // namespace

int CompareForOrdering(std::string_view left, std::string_view right, bool foldCase) {
    if (foldCase || MayBeNumber(left) || MayBeNumber(right)) return CompareNumbersOrFolded(left, right, foldCase);
    return ComparePaddedUnfolded(left, right);
}

bool ValueComparator::IsLessWithInstances(const Value& left, const Value& right) const {
    const Value& setting = *setting_;
    if (setting.NamesInstance()) {
        Instance* comparator = FindInstance(setting.instanceId);
        if (!comparator) RaiseSyntaxError(52, Value(kInactiveInstanceText));
        // The comparator's own code may replace the setting; the instance lives through the call.
        const Value keep(comparator);
        return IsLessByComparator(*comparator, left, right);
    }
    if (left.NamesInstance() || right.NamesInstance()) {
        const Value leftForm = left.NamesInstance() ? left.ToString() : left;
        const Value rightForm = right.NamesInstance() ? right.ToString() : right;
        return IsLessText(setting.view(), leftForm.view(), rightForm.view());
    }
    return IsLessText(setting.view(), left.view(), right.view());
}

bool ValueComparator::IsLessText(std::string_view mode, std::string_view left, std::string_view right) {
    if (mode.empty()) return CompareForOrdering(left, right, false) < 0;
    if (mode == kReverseOrdering) return CompareForOrdering(right, left, false) < 0;
    return CompareForOrdering(left, right, mode == kMixedOrdering) < 0;
}

const ValueComparator& DefaultComparator() {
    static const Value none;
    static const ValueComparator comparator(&none);
    return comparator;
}

Value ComparatorSettingFrom(const ValueList& args, const char* label) {
    static const ArgumentSpec spec{1, kArgAny, kRequired, nullptr, 0};
    CheckArgumentList(label, &spec, 1, args);
    const Value& argument = args[0];
    if (argument.NamesInstance()) return argument;
    Value upper = argument.ToUpper();
    if (upper.view() == kReverseOrdering || upper.view() == kMixedOrdering) return Value(upper.view());
    Value note;
    FormatString(note, "%s note, the argument (%s) is not an instance or a supported keyword", label,
                 argument.c_str());
    if (IsObjectionTrapOn()) RaiseInCurrentProcedure(kConditionObjection, 40, note);
    RaiseSyntaxError(40, note);
}

void RefuseChangeWhileComparing(const Instance& container) {
    Value name;
    container.DisplayName(name);
    Value text;
    FormatString(text, "%s cannot change while its elements are being compared or rendered", name.c_str());
    RaiseSyntaxError(40, text);
}
