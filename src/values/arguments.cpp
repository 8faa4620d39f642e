/*
 * Checks the arguments of a function call against a table of specs and reads the accepted texts as
 * integers. CheckArgumentList walks the arguments from left to right: the presence rule first,
 * then a quick test for the common forms, then ValidateGiven for the rest. A failure leaves as an
 * ExecutorException whose message is put together here. ArgumentChecker keeps the presence flags
 * of its latest Check, so IsPresent has an answer only after that call. The number tests depend on
 * the current NumericDigits.
 */
#include "values/arguments.h"

#include <algorithm>
#include <string>
#include <string_view>

#include "classes/instance.h"
#include "values/exception.h"
#include "values/numeric.h"

namespace {

// The answer until another function is put in IsObjectionTrapOn: no trap, so an instance that is
// no longer active passes the check.
bool NoObjectionTrap() {
    return false;
}

bool IsBlankOrTab(char c) {
    return c == ' ' || c == '\t';
}
bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// The characters a symbol may hold: letters, digits, "!?_$@#." and the national letters of
// code page 850.
bool IsSymbolByte(unsigned char c) {
    if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) return true;
    switch (c) {
        case '!':
        case '?':
        case '_':
        case '$':
        case '@':
        case '#':
        case '.':
            return true;
        default:
            break;
    }
    // The byte must be unsigned for these ranges; as a signed char, the values from 0x80 up would
    // be negative and match none of them.
    return (c >= 0x80 && c <= 0x9C) || (c >= 0xA0 && c <= 0xA5) || (c >= 0xB5 && c <= 0xB7) || c == 0xC6 ||
           c == 0xC7 || (c >= 0xD0 && c <= 0xD8) || c == 0xDE || (c >= 0xE0 && c <= 0xED);
}

// True for an empty text as well; the callers count on this to refuse one.
bool IsBlankText(std::string_view t) {
    for (char c : t)
        if (!IsBlankOrTab(c)) return false;
    return true;
}

bool AllSymbolBytes(std::string_view t) {
    for (char c : t)
        if (!IsSymbolByte(static_cast<unsigned char>(c))) return false;
    return true;
}

// Dots after the first character are not counted, so "A.B.C" passes, while "1A", ".A" and an empty
// text do not.
bool IsSymbolText(std::string_view t) {
    if (!t.empty() && (IsDigit(t[0]) || t[0] == '.')) return false;
    if (IsBlankText(t)) return false;
    return AllSymbolBytes(t);
}

// The blank test must come first, since it stops an empty text before t[0] is read. At most one
// dot is allowed and none is required: "A", "A." and "A.B" pass, "A.B.C" does not.
bool IsStemText(std::string_view t) {
    if (IsBlankText(t)) return false;
    if (IsDigit(t[0]) || t[0] == '.') return false;
    if (!AllSymbolBytes(t)) return false;
    size_t dots = 0;
    for (char c : t) dots += c == '.';
    return dots <= 1;
}

// The group rules of hexadecimal and bit-string literals, applied to the argument as if it
// stood between quotes: runs of digits separated by blanks or tabs, every run after the first
// of a length that is a multiple of `groupMultiple`.
bool IsDigitGroupText(std::string_view argument, bool hex) {
    const size_t multiple = hex ? 2 : 4;
    auto isGroupDigit = [hex](char c) {
        if (hex) return IsDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
        return c == '0' || c == '1';
    };
    // A quote inside the argument ends it, as the closing quote of the literal would.
    auto atEnd = [argument](size_t p) {
        return p >= argument.size() || argument[p] == '\'' || argument[p] == '"';
    };
    // As hexadecimal, "1 23" passes, because the first run may have any length, but "12 3" fails
    // on its second run. Leading blanks make the first run empty, so " 123" is held to the rule
    // for later runs and fails. An empty text passes.
    size_t p = 0;
    bool firstGroup = true;
    for (;;) {
        const size_t start = p;
        while (p < argument.size() && isGroupDigit(argument[p])) ++p;
        const size_t length = p - start;
        // atEnd is true for every p past the text, so argument[p] is read only where there is a
        // character. A character that is neither digit, blank nor end stops the loop here.
        if (!atEnd(p) && !IsBlankOrTab(argument[p])) return false;
        if (!firstGroup && length % multiple != 0) return false;
        firstGroup = false;
        while (p < argument.size() && IsBlankOrTab(argument[p])) ++p;
        if (atEnd(p)) return true;
    }
}

// A count or position is nearly always written as a few plain digits: such a text is read at
// once, and every other form (blanks, a sign, a point, an exponent, more digits than NUMERIC
// DIGITS keeps) answers -1 and takes the general reading, which agrees on the plain forms.
int32_t PlainDigitsValue(std::string_view text) {
    // Nine digits give at most 999999999, which fits an int32_t, so the sum below cannot overflow.
    // With NUMERIC DIGITS at 5, "123456" is left to the general reading.
    if (text.empty() || text.size() > 9 || text.size() > static_cast<size_t>(NumericDigits)) return -1;
    int32_t value = 0;
    for (char c : text) {
        if (!IsDigit(c)) return -1;
        value = value * 10 + (c - '0');
    }
    return value;
}

bool IsWholeArgument(std::string_view text) {
    return PlainDigitsValue(text) >= 0 || IsWholeNumber(text);
}
// A plain "0" is refused here without the general test; only -1, the mark for any other form,
// leads to it.
bool IsPositiveWholeArgument(std::string_view text) {
    const int32_t plain = PlainDigitsValue(text);
    return plain >= 0 ? plain > 0 : IsPositiveWholeNumber(text);
}
bool IsNonNegativeWholeArgument(std::string_view text) {
    return PlainDigitsValue(text) >= 0 || IsNonNegativeWholeNumber(text);
}
// Reads the value without checking the text, so callers that need a proven number must validate it
// first.
int64_t IntegerArgument(std::string_view text) {
    const int32_t plain = PlainDigitsValue(text);
    return plain >= 0 ? plain : TextToInt64(text);
}

// The condition is SYNTAX unless the caller names another, while the error code is the same for
// all. The reason is given without its final period, which FormatArgumentError adds.
[[noreturn]] void ThrowArgumentError(std::string_view name, int position, const Value& value,
                                     const char* reason, int condition = kConditionSyntax) {
    Value text;
    FormatArgumentError(name, position, value.c_str(), reason, text);
    throw ExecutorException(condition, kErrorIncorrectCall, text);
}

// Starts with a blank because it is appended straight to a number: "1 argument is", "3 arguments
// are".
Value Plural(int count) {
    return Value(count == 1 ? " argument is" : " arguments are");
}

}  // namespace

// Called without a test for null, so it must always point to a function.
bool (*IsObjectionTrapOn)() = NoObjectionTrap;

Value IntegerToValue(int n) {
    return Int64ToText(n);
}

// Adds to whatever output already holds and returns a pointer into it, good only as long as output
// is unchanged. A null valueText leaves out the lines with the value. For argument 2 of F the text
// begins "F argument 2 is invalid. ".
const char* FormatArgumentError(std::string_view functionName, int position, const char* valueText,
                                std::string_view reason, Value& output) {
    output.Append(functionName);
    output.Append(" argument ");
    output.Append(IntegerToValue(position).view());
    output.Append(" is invalid. ");
    output.Append(reason);
    output.Append(".");
    if (valueText) {
        output.Append("\nArgument value: ");
        output.Append(valueText);
        output.Append("\n");
    }
    return output.c_str();
}

// Reads 64 bits first so that a value too large for 32 is reported rather than cut off. For
// 3000000000 the message names 2147483647, the limit on the side that was passed.
int32_t WholeNumberArgument(const Value& argument) {
    const int64_t v = IntegerArgument(argument.view());
    if (v > INT32_MAX || v < INT32_MIN) {
        Value text;
        FormatString(text, "Value(%s) exceeds the whole number limit of %s", argument.c_str(),
                     v > INT32_MAX ? "2147483647" : "-2147483648");
        throw ExecutorException(kConditionSyntax, kErrorInvalidWholeNumber, text);
    }
    return static_cast<int32_t>(v);
}

// False means that the argument was left out, which is no error here; whether it may be missing is
// decided by CheckArgumentList. A given argument that is wrong does not return but throws.
bool ArgumentSpec::Validate(std::string_view functionName, const Value& argument) const {
    if (!IsArgumentGiven(argument)) return false;
    ValidateGiven(functionName, argument);
    return true;
}

// Tests in a fixed order: option letters, then the type, then the limit. The first failure is the
// one reported, and later tests may rely on earlier ones.
void ArgumentSpec::ValidateGiven(std::string_view functionName, const Value& argument) const {
    const std::string_view text = argument.view();
    if (optionLetters) {
        // Only the first character is compared, and in upper case, so the table must hold
        // capitals: with "YN", both "yes" and "Y" pass.
        char first = text.empty() ? '\0' : text[0];
        if (first >= 'a' && first <= 'z') first = static_cast<char>(first - 32);
        // An empty text passes: its end mark is found among the letters' own end mark.
        if (first != '\0' && std::string_view(optionLetters).find(first) == std::string_view::npos)
            ThrowArgumentError(functionName, position, argument, "Invalid option setting");
    }
    // The plain tests only set a reason and share the throw after the switch. The instance and
    // symbol tests throw by themselves because they show argument.ToString() instead of the
    // argument.
    const char* reason = nullptr;
    switch (type) {
        case kArgNumber:
            if (!IsNumber(text)) reason = "Numeric argument required";
            break;
        case kArgNonNegativeNumber:
            // The sign is looked at only once the text is known to be a number.
            if (!IsNumber(text) || NumberIsNegative(text)) reason = "Non-negative numeric argument required";
            break;
        case kArgWholeNumber:
            if (!IsWholeArgument(text)) reason = "Whole number is required";
            break;
        case kArgPositiveWholeNumber:
            if (!IsPositiveWholeArgument(text)) reason = "A positive whole number is required";
            break;
        case kArgNonNegativeWholeNumber:
            if (!IsNonNegativeWholeArgument(text)) reason = "A non-negative whole number is required";
            break;
        case kArgBinaryString:
            if (!IsDigitGroupText(text, false)) reason = "A binary string is required";
            break;
        case kArgHexString:
            if (!IsDigitGroupText(text, true)) reason = "A hexadecimal string is required";
            break;
        case kArgPadCharacter:
            if (text.size() != 1) reason = "Argument should be a single pad character";
            break;
        case kArgCharacter:
            if (text.size() != 1) reason = "Argument should be a single character";
            break;
        case kArgBooleanCharacter:
            if (text.size() != 1) reason = "Argument should be a single boolean character";
            break;
        case kArgNonBlankString:
            if (IsBlankText(text)) reason = "Non-empty string argument required";
            break;
        case kArgNonEmptyString:
            if (text.empty()) reason = "At least one character is required in the string argument";
            break;
        case kArgInstance:
            if (argument.instanceId == 0)
                ThrowArgumentError(functionName, position, argument.ToString(),
                                   "Argument is not a class instance");
            // An instance that cannot be found is an error only while the objection trap is on,
            // and then it raises OBJECTION instead of SYNTAX. Without the trap it passes, so a
            // function must not take a passed check as proof that the instance exists.
            if (!FindInstance(argument.instanceId) && IsObjectionTrapOn())
                ThrowArgumentError(functionName, position, argument.ToString(),
                                   "Argument is not an active class instance", kConditionObjection);
            break;
        case kArgStemSymbol:
            if (!IsStemText(text))
                ThrowArgumentError(functionName, position, argument.ToString(),
                                   "A stem symbol argument is required");
            break;
        case kArgSymbol:
            if (!IsSymbolText(text))
                ThrowArgumentError(functionName, position, argument.ToString(),
                                   "A stem or sub-stem symbol argument is required");
            break;
        case kArgOneOrTwoBytes:
            if (text.empty() || text.size() > 2) reason = "A one or two byte value is required";
            break;
        case kArgPositiveNumber:
            if (!IsNumber(text) || !NumberIsPositive(text)) reason = "Positive numeric argument required";
            break;
        // The other types, kArgAny among them, put no demand on the content.
        default:
            break;
    }
    if (reason) ThrowArgumentError(functionName, position, argument, reason);
    // A limit of 0 means none. The types listed are the ones whose limit is applied, and the text
    // has passed its number test by now. The limit itself is allowed: with 10, the value 10 passes
    // and 11 fails.
    if (limit != 0 && (type == kArgNonNegativeNumber || type == kArgPositiveWholeNumber ||
                       type == kArgNonNegativeWholeNumber)) {
        if (IntegerArgument(text) > static_cast<int64_t>(limit)) {
            Value why("Argument value exceeds limit: ");
            why.Append(Int64ToText(limit).view());
            ThrowArgumentError(functionName, position, argument, why.c_str());
        }
    }
}

// The presence vector goes first, then the name; nothing here can fail.
ArgumentChecker::~ArgumentChecker() = default;

// The flags are cleared first so that they describe this call alone. If the check throws, they
// cover only the arguments reached before the failure.
int ArgumentChecker::Check(const ValueList& args, bool allowExtra) {
    present.clear();
    return CheckArgumentList(functionName, specs, specCount, args, allowExtra, &present);
}

namespace {

[[noreturn]] void ThrowRequiredMissing(std::string_view functionName, int position) {
    Value text;
    // The name is a view and may lack an end mark, so it is copied into a Value to give "%s" a
    // proper C string.
    FormatString(text, "Required argument #%d is missing for function %s. ", position,
                 Value(functionName).c_str());
    throw ExecutorException(kConditionSyntax, kErrorIncorrectCall, text);
}

// The number shown is the size of the table, not the number supplied: "Too many arguments for
// function F. 2 arguments are expected."
[[noreturn]] void ThrowTooManyArguments(std::string_view functionName, int specCount) {
    Value text("Too many arguments for function ");
    text.Append(functionName);
    text.Append(". ");
    text.Append(IntegerToValue(specCount).view());
    text.Append(Plural(specCount).view());
    text.Append(" expected.");
    throw ExecutorException(kConditionSyntax, kErrorIncorrectCall, text);
}

// The presence rule of argument index (0-based) of a spec that is not simply optional.
void CheckPresence(std::string_view functionName, const ArgumentSpec& spec, int index, bool isGiven,
                   bool previousGiven) {
    // The index counts from 0 and messages count from 1, hence the + 1.
    if (!isGiven && spec.presence == kRequired) ThrowRequiredMissing(functionName, index + 1);
    if (spec.presence == kNeedsPrevious && !previousGiven) {
        Value text;
        // The index is passed without + 1 on purpose of numbering: it names the argument before
        // this one, so for index 2 the message speaks of #2.
        FormatString(text, "Argument #%d is missing for function %s. ", index, Value(functionName).c_str());
        throw ExecutorException(kConditionSyntax, kErrorIncorrectCall, text);
    }
}

// The commonest given arguments, a count or position in plain digits or a pad character, pass
// here at once; everything else (options, limits, other forms, every failure) is left to
// ValidateGiven, which agrees on these.
bool PassesAtOnce(const ArgumentSpec& spec, std::string_view text) {
    // False means undecided, not wrong. Option letters are ruled out before the type is looked at,
    // because ValidateGiven applies them to every type, kArgAny included.
    if (spec.optionLetters != nullptr) return false;
    if (spec.type == kArgAny) return true;
    if (spec.limit != 0) return false;
    switch (spec.type) {
        case kArgWholeNumber:
        case kArgNonNegativeWholeNumber:
            return PlainDigitsValue(text) >= 0;
        case kArgPositiveWholeNumber:
            // Zero must not pass here; it goes on to ValidateGiven, which refuses it with the
            // proper message.
            return PlainDigitsValue(text) > 0;
        case kArgPadCharacter:
            return text.size() == 1;
        default:
            return false;
    }
}

}  // namespace

// Returns how many checked arguments were given, which can be less than the position of the last
// one: with three optional specs, F(a,,c) returns 2 and the flags are 1, 0, 1. Extra arguments
// that allowExtra admits are neither checked, counted nor flagged. present may be null when the
// caller needs no flags.
int CheckArgumentList(std::string_view functionName, const ArgumentSpec* specs, int specCount,
                      const ValueList& args, bool allowExtra, ArgumentPresence* present) {
    const int supplied = static_cast<int>(args.size());
    const int checked = std::min(supplied, specCount);
    int given = 0;
    bool previousGiven = false;
    for (int i = 0; i < checked; ++i) {
        const Value& argument = args[static_cast<size_t>(i)];
        const ArgumentSpec& spec = specs[i];
        const bool isGiven = IsArgumentGiven(argument);
        if (spec.presence != kOptional) CheckPresence(functionName, spec, i, isGiven, previousGiven);
        // Flagged before the content is tested, so an argument with a bad value still has its flag
        // when the exception leaves.
        if (present) present->push_back(isGiven ? 1 : 0);
        // Must be set before the loop moves on for an omitted argument; otherwise the next one
        // would see the state of an earlier neighbour.
        previousGiven = isGiven;
        if (!isGiven) continue;
        if (!PassesAtOnce(spec, argument.view())) spec.ValidateGiven(functionName, argument);
        ++given;
    }
    // Arguments past the table are an error only once every checked one has passed.
    if (supplied > specCount && !allowExtra) ThrowTooManyArguments(functionName, specCount);
    // Specs beyond the supplied arguments: only a required one is an error, so optional arguments
    // and those that need the previous one may simply be left off the end.
    for (int i = checked; i < specCount; ++i) {
        if (specs[i].presence == kRequired) ThrowRequiredMissing(functionName, i + 1);
    }
    return given;
}

// n counts from 1. Zero, negative numbers and positions past the flags all answer false, and that
// includes extra arguments beyond the table even when they were given.
bool ArgumentChecker::IsPresent(int n) const {
    if (n <= 0 || static_cast<size_t>(n) > present.size()) return false;
    return present[static_cast<size_t>(n) - 1] != 0;
}
