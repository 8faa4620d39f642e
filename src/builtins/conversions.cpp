// Conversions between bytes, hexadecimal and binary digits and decimal whole numbers. Short
// values go through 64-bit integers; longer ones through the decimal base conversion with
// NUMERIC DIGITS raised for the conversion alone, so no length is cut or taken modulo 2**64.
#include <algorithm>
#include <charconv>
#include <cstdint>
#include <string>
#include <string_view>

#include "builtins/builtin_bodies.h"
#include "builtins/builtin_support.h"
#include "values/arguments.h"
#include "values/decimal.h"
#include "values/exception.h"
#include "values/literals.h"
#include "values/numeric.h"
#include "values/text_cores.h"

namespace {

constexpr char kX2CInvalidText[] = "X2C: a hexadecimal literal value is required. The value is: ";
constexpr char kX2DInvalidText[] = "X2D: a hexadecimal literal value is required. The value is: ";
constexpr char kX2DInvalidBytesText[] = "X2D: invalid argument. The value is: '";
constexpr char kC2DLimitText[] =
    "The C2D function supports up to 4 characters. The second argument value is: ";
constexpr char kD2CLimitText[] = "D2C: The largest value of 'n' is 8. The requested value is ";

bool HasQuote(std::string_view text) {
    return text.find_first_of("'\"") != std::string_view::npos;
}

// A quote would end the digit groups early and hide what follows it, so a text holding one
// is refused as the checker refuses any other stray character.
void RefuseQuotes(const Value& name, const Value& argument, const char* reason) {
    if (!HasQuote(argument.view())) return;
    Value text;
    FormatArgumentError(name.view(), 1, nullptr, reason, text);
    text.Append("\nArgument value: ");
    text.Append(argument.view());
    text.Append("\n");
    throw ExecutorException(kConditionSyntax, kErrorIncorrectCall, text);
}

// The canonical digits of a hexadecimal text: upper case, blanks gone, an even count. False
// when the text breaks the group rules.
bool CanonicalHexDigits(const Value& argument, std::string& digits) {
    if (HasQuote(argument.view())) return false;
    Value literal("'");
    literal.Append(argument.view());
    literal.Append('\'');
    if (!NormalizeHexLiteral(literal)) return false;
    digits.assign(literal.view().substr(1, literal.size() - 3));
    return true;
}

int HexDigitValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return c - 'A' + 10;
}

uint64_t HexToUnsigned(std::string_view digits) {
    uint64_t v = 0;
    for (char c : digits) v = v << 4 | static_cast<uint64_t>(HexDigitValue(c));
    return v;
}

Value UnsignedToValue(uint64_t v) {
    char buffer[24];
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, v);
    (void)ec;
    return Value(std::string_view(buffer, static_cast<size_t>(end - buffer)));
}

std::string UnsignedToHex(uint64_t v) {
    char buffer[20];
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, v, 16);
    (void)ec;
    std::string hex(buffer, end);
    for (char& c : hex) c = static_cast<char>(c >= 'a' && c <= 'f' ? c - 'a' + 'A' : c);
    return hex;
}

// Enough DIGITS for the exact decimal value of `hexDigits` hexadecimal digits (each is at
// most 1.21 decimal digits), never fewer than the program's own.
int DigitsForHex(size_t hexDigits) {
    const size_t wanted = hexDigits + hexDigits / 4 + 10;
    return std::max(GetNumericDigits(), static_cast<int>(std::min<size_t>(wanted, 1u << 30)));
}

// The decimal value of hexadecimal digits of any length.
Value HexToDecimal(std::string_view digits) {
    if (digits.size() <= 16) return UnsignedToValue(HexToUnsigned(digits));
    ScopedNumericDigits raised(DigitsForHex(digits.size()));
    Value decimal = Value(digits).ConvertBase(Value("16"), Value("10"));
    if (decimal.empty()) decimal = "0";
    return decimal;
}

// The two's complement of a positive magnitude's hexadecimal digits, in the fewest whole
// bytes whose first digit (8 to F) still shows the sign: -1 is FF, -128 is 80, -255 is FF01.
std::string NegateHex(const std::string& magnitude) {
    std::string digits = "0" + magnitude;
    for (char& c : digits) c = HexDigitsValue[static_cast<size_t>(15 - HexDigitValue(c))];
    for (size_t i = digits.size(); i-- > 0;) {
        if (digits[i] != 'F') {
            digits[i] = HexDigitsValue[static_cast<size_t>(HexDigitValue(digits[i]) + 1)];
            break;
        }
        digits[i] = '0';
    }
    size_t first = 0;
    while (digits.size() - first > 1 && digits[first] == 'F' && HexDigitValue(digits[first + 1]) >= 8)
        ++first;
    digits.erase(0, first);
    if (digits.size() % 2 != 0) digits.insert(digits.begin(), 'F');
    return digits;
}

// The magnitude digits of an accepted whole number (leading zeros and a zero fraction gone)
// and its sign.
std::string_view WholeNumberDigits(std::string_view text, bool& negative) {
    size_t p = 0;
    while (p < text.size() && IsBlankOrTab(text[p])) ++p;
    negative = false;
    if (p < text.size() && (text[p] == '+' || text[p] == '-')) negative = text[p++] == '-';
    while (p < text.size() && text[p] == '0') ++p;
    const size_t start = p;
    while (p < text.size() && text[p] >= '0' && text[p] <= '9') ++p;
    return text.substr(start, p - start);
}

// The count argument of a range message: its value, or its text when the value is beyond
// what a 64-bit integer holds.
Value ShownNumber(const Value& argument) {
    const int64_t v = TextToInt64(argument.view());
    if (v != INT64_MAX) return Int64ToText(v);
    return argument.StripLeadingSet(Value(" \t")).StripTrailingSet(Value(" \t"));
}

}  // namespace

void BuiltinB2X(Value& result, ValueList& args) {
    static const Value name("B2X");
    const Value& binary = args[0];
    RefuseQuotes(name, binary, "A binary string is required");
    if (binary.byteStringMark) {
        result = binary.ToHex();
        return;
    }
    Value literal("'");
    literal.Append(binary.view());
    literal.Append("'b");
    Value bytes;
    BinaryLiteralToBytes(bytes, literal);
    result = bytes.ToHex();
}

void BuiltinC2X(Value& result, ValueList& args) {
    result = args[0].ToHex();
}

void BuiltinC2D(Value& result, ValueList& args) {
    const Value& text = args[0];
    if (text.empty()) {
        result = "0";
        return;
    }
    if (!IsGivenAt(args, 1)) {
        // Unsigned and exact at any length: no NUMERIC DIGITS limit applies here.
        result = HexToDecimal(text.ToHex().view());
        return;
    }
    const int64_t n = TextToInt64(args[1].view());
    if (n == 0) {
        result = "0";
        return;
    }
    if (n > 4) {
        Value message(kC2DLimitText);
        message.Append(ShownNumber(args[1]).view());
        throw ExecutorException(kConditionSyntax, kErrorInvalidWholeNumber, message);
    }
    ValueList c2xArgs{text};
    Value hex;
    BuiltinC2X(hex, c2xArgs);
    ValueList x2dArgs{hex, IntegerToValue(static_cast<int>(2 * n))};
    BuiltinX2D(result, x2dArgs);
}

void BuiltinD2X(Value& result, ValueList& args) {
    const bool hasN = IsGivenAt(args, 1);
    const size_t n = hasN ? static_cast<size_t>(WholeNumberArgument(args[1])) : 0;
    if (hasN && n == 0) {
        result = Value();
        return;
    }
    bool negative = false;
    const std::string_view magnitude = WholeNumberDigits(args[0].view(), negative);
    if (magnitude.empty()) {
        result = hasN ? RepeatChar('0', n) : Value("0");
        return;
    }
    std::string hex;
    if (magnitude.size() <= 18) {
        hex = UnsignedToHex(static_cast<uint64_t>(TextToInt64(magnitude)));
    } else {
        ScopedNumericDigits raised(std::max(GetNumericDigits(), static_cast<int>(magnitude.size()) + 10));
        hex = Value(magnitude).ConvertBase(Value("10"), Value("16")).str();
    }
    if (negative) hex = NegateHex(hex);
    const Value digits(hex);
    result = hasN ? digits.Right(n, negative ? 'F' : '0') : digits;
}

void BuiltinD2C(Value& result, ValueList& args) {
    ValueList d2xArgs{args[0]};
    if (IsGivenAt(args, 1)) {
        const int64_t n = TextToInt64(args[1].view());
        if (n > 4) {
            // The message shows the doubled count, exactly at any size.
            Value doubled;
            if (n < INT64_MAX / 2) {
                doubled = Int64ToText(2 * n);
            } else {
                bool negative = false;
                const std::string_view magnitude = WholeNumberDigits(args[1].view(), negative);
                ScopedNumericDigits raised(
                    std::max(GetNumericDigits(), static_cast<int>(magnitude.size()) + 2));
                NumberAdd(doubled, magnitude, magnitude);
            }
            Value message(kD2CLimitText);
            message.Append(doubled.view());
            throw ExecutorException(kConditionSyntax, kErrorInvalidWholeNumber, message);
        }
        d2xArgs.push_back(Int64ToText(2 * n));
    }
    Value hex;
    BuiltinD2X(hex, d2xArgs);
    ValueList x2cArgs{hex};
    BuiltinX2C(result, x2cArgs);
}

void BuiltinX2B(Value& result, ValueList& args) {
    static const Value name("X2B");
    const std::string_view hex = args[0].view();
    RefuseQuotes(name, args[0], "A hexadecimal string is required");
    Value bits;
    bits.Reserve(4 * hex.size());
    for (char c : hex) {
        if (IsBlankOrTab(c)) continue;
        const int v = HexDigitValue(c);
        for (int bit = 3; bit >= 0; --bit) bits.Append((v >> bit & 1) ? '1' : '0');
    }
    result = std::move(bits);
}

void BuiltinX2C(Value& result, ValueList& args) {
    std::string digits;
    if (!CanonicalHexDigits(args[0], digits)) {
        Value message(kX2CInvalidText);
        message.Append(args[0].view());
        throw ExecutorException(kConditionSyntax, kErrorInvalidHexOrBinary, message);
    }
    Value bytes;
    bytes.Resize(digits.size() / 2);
    char* out = bytes.MutableData();
    for (size_t i = 0; i + 1 < digits.size(); i += 2)
        *out++ = static_cast<char>(HexDigitValue(digits[i]) << 4 | HexDigitValue(digits[i + 1]));
    result = std::move(bytes);
}

void BuiltinX2D(Value& result, ValueList& args) {
    const Value& argument = args[0];
    std::string h;
    if (!CanonicalHexDigits(argument, h)) {
        Value message;
        if (argument.byteStringMark) {
            message = kX2DInvalidBytesText;
            message.Append(argument.ToHex().view());
            message.Append("'x");
        } else {
            message = kX2DInvalidText;
            message.Append(argument.view());
        }
        throw ExecutorException(kConditionSyntax, kErrorInvalidHexOrBinary, message);
    }
    const bool hasN = IsGivenAt(args, 1);
    const size_t n = hasN ? static_cast<size_t>(WholeNumberArgument(args[1])) : 0;
    if ((hasN && n == 0) || h.empty()) {
        result = "0";
        return;
    }
    Value value;
    if (hasN && n <= h.size()) {
        // Read as a signed number of n digits.
        const std::string_view f = std::string_view(h).substr(h.size() - n);
        const bool negative = HexDigitValue(f[0]) >= 8;
        if (n <= 16) {
            const uint64_t u = HexToUnsigned(f);
            // At n = 16 the unsigned value is already the two's complement pattern.
            const int64_t v = !negative ? static_cast<int64_t>(u)
                              : n == 16 ? static_cast<int64_t>(u)
                                        : static_cast<int64_t>(u) - (int64_t{1} << (4 * n));
            value = Int64ToText(v);
        } else {
            ScopedNumericDigits raised(DigitsForHex(n + 1));
            value = HexToDecimal(f);
            if (negative) {
                Value power;
                NumberPower(power, "2", Int64ToText(static_cast<int64_t>(4 * n)).view());
                NumberSubtract(value, value.view(), power.view());
            }
        }
    } else {
        // More digits asked for than there are: the zeros in front make it positive.
        value = HexToDecimal(h);
    }
    const size_t length = value.size();
    const size_t significant = length - (value[0] == '-' ? 1 : 0);
    const int digits = GetNumericDigits();
    if (significant > static_cast<size_t>(digits)) {
        Value message;
        FormatString(message, "X2D: length of result exceeds DIGITS (%u)\n  result: %s (length: %u)",
                     static_cast<unsigned>(digits), value.c_str(), static_cast<unsigned>(length));
        throw ExecutorException(kConditionSyntax, kErrorInvalidHexOrBinary, message);
    }
    result = std::move(value);
}
