// The arithmetic and the operators over a table of (x, operator, y, DIGITS, FORM, FUZZ) cases.
#include "values/decimal.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "values/exception.h"
#include "values/numeric.h"
#include "values/operators.h"

namespace {

// These are passed as they are to SetNumericForm, and RunTable names any nonzero form ENGINEERING
// in its message.
constexpr int kSci = 0;
constexpr int kEng = 1;

// One row of a table, filled by position. For TRUNC, y is the number of decimals; for "prefix" it
// is the operator itself; SIGN and SQRT ignore it.
struct ArithmeticCase {
    const char* x;
    const char* op;
    const char* y;
    int digits;
    int form;
    int fuzz;
    // The result text, or "!<error number>" optionally followed by a blank and the error text.
    const char* expected;
};

// DIGITS, FUZZ and FORM are global and each row changes them, so they are put back to 9, 0 and 0
// after every test. Otherwise the last row of a table would decide how later tests in the same
// process compute.
class NumericSettingsFixture : public ::testing::Test {
  protected:
    void TearDown() override {
        SetNumericDigits(9);
        SetNumericFuzz(0);
        SetNumericForm(0);
    }
};

// Gives the numeric code for an operator's text, or -1 if the table lacks it. Backslash alone is
// not in the table, which is why Run handles it separately.
int BinaryCode(const std::string& op) {
    static const std::map<std::string, OperatorCode> codes = {
        {" ", OperatorCode::SpaceConcatenation},
        {"||", OperatorCode::Concatenate},
        {"+", OperatorCode::Add},
        {"-", OperatorCode::Subtract},
        {"*", OperatorCode::Multiply},
        {"/", OperatorCode::Divide},
        {"%", OperatorCode::Quotient},
        {"//", OperatorCode::Remainder},
        {"**", OperatorCode::Power},
        {"=", OperatorCode::Equal},
        {"\\=", OperatorCode::Unequal},
        {">", OperatorCode::Greater},
        {"<", OperatorCode::Less},
        {">=", OperatorCode::GreaterOrEqual},
        {"<=", OperatorCode::LessOrEqual},
        {"==", OperatorCode::StrictlyEqual},
        {"\\==", OperatorCode::StrictlyUnequal},
        {">>", OperatorCode::StrictlyGreater},
        {"<<", OperatorCode::StrictlyLess},
        {">>=", OperatorCode::StrictlyGreaterOrEqual},
        {"<<=", OperatorCode::StrictlyLessOrEqual},
        {"&", OperatorCode::And},
        {"|", OperatorCode::Or},
        {"&&", OperatorCode::ExclusiveOr},
    };
    auto it = codes.find(op);
    return it == codes.end() ? -1 : static_cast<int>(it->second);
}

// Runs one case; the operators that are functions take y as their second argument.
std::string Run(const ArithmeticCase& c) {
    // All three settings are set for every row, so no row depends on the one before it and rows
    // can be reordered or added freely.
    SetNumericDigits(c.digits);
    SetNumericForm(c.form);
    SetNumericFuzz(c.fuzz);
    const std::string op = c.op;
    Value result;
    try {
        if (op == "TRUNC") {
            // std::stoi throws a standard exception for text that is no integer, which the handler
            // below does not catch, so y in a TRUNC row must be a whole number.
            NumberTrunc(result, c.x, std::stoi(c.y));
        } else if (op == "SIGN") {
            result = NumberSign(c.x);
        } else if (op == "SQRT") {
            NumberSquareRoot(result, c.x);
        } else if (op == "prefix") {
            // Plus and minus share their codes with the binary operators. For backslash, prefix
            // plus is applied first and Not afterwards, so an operand that plus rejects never
            // reaches Not, and the result of plus is overwritten. The comparison with std::string
            // makes it compare characters rather than pointers.
            ApplyPrefixOperator(result, BinaryCode(c.y == std::string("\\") ? "+" : c.y), Value(c.x));
            if (c.y == std::string("\\"))
                ApplyPrefixOperator(result, static_cast<int>(OperatorCode::Not), Value(c.x));
        } else {
            const int code = BinaryCode(op);
            // A mistyped operator in a table gives -1 and is reported here by name, instead of
            // showing up only as a puzzling result.
            EXPECT_GE(code, 0) << "unknown operator " << op;
            ApplyBinaryOperator(result, code, Value(c.x), Value(c.y));
        }
    } catch (const ExecutorException& e) {
        // Errors are rendered in the form the tables use, so a row can expect a failure just as it
        // expects a number: "!42 Divide by zero", or "!" and the number alone if there is no text.
        std::string text = "!" + std::to_string(e.errorNumber);
        if (!e.text.empty()) text += " " + e.text.str();
        return text;
    }
    return result.str();
}

// Goes on after a mismatch, so one run shows every failing row, each with its operands and
// settings.
void RunTable(const ArithmeticCase* cases, size_t count) {
    for (size_t i = 0; i < count; ++i) {
        const ArithmeticCase& c = cases[i];
        std::string got = Run(c);
        std::string expected = c.expected;
        // An expected error given by number alone matches whatever text comes with it.
        if (expected[0] == '!' && expected.find(' ') == std::string::npos) got = got.substr(0, got.find(' '));
        EXPECT_EQ(got, expected) << "'" << c.x << "' " << c.op << " '" << c.y << "' at DIGITS " << c.digits
                                 << (c.form ? " ENGINEERING" : "") << " FUZZ " << c.fuzz;
    }
}

// Trailing zeros of a sum are kept, as in 1.25 - 1.15 = 0.10, but a zero result is always written
// "0". Rounding is half up: 123456789 + 0.5 needs ten digits and becomes 123456790. At DIGITS 5,
// 199999998 rounds to 2.0000E+8. With operands too far apart to overlap, the larger one is still
// padded to DIGITS, as in 1.00000000E+20.
const ArithmeticCase kAdditionCases[] = {
    {"12", "+", "7", 9, kSci, 0, "19"},
    {"99999999", "+", "99999999", 9, kSci, 0, "199999998"},
    {"99999999", "+", "99999999", 5, kSci, 0, "2.0000E+8"},
    {"1.5", "-", "1.5", 9, kSci, 0, "0"},
    {"1.5", "-", "1.5", 3, kSci, 0, "0"},
    {"1.5", "-", "1.5", 30, kSci, 0, "0"},
    {"1.25", "-", "1.15", 9, kSci, 0, "0.10"},
    {"1.25", "-", "1.15", 20, kSci, 0, "0.10"},
    {"1.5", "+", "1.5", 9, kSci, 0, "3.0"},
    {"+5", "+", "3", 9, kSci, 0, "8"},
    {"-3", "+", "5", 9, kSci, 0, "2"},
    {"3", "-", "5", 9, kSci, 0, "-2"},
    {"3", "-", "5", 5, kSci, 0, "-2"},
    {"-3", "-", "-5", 9, kSci, 0, "2"},
    {"0", "+", "-7.50", 9, kSci, 0, "-7.50"},
    {"007", "+", "1", 9, kSci, 0, "8"},
    {" 7 ", "+", " 1.0 ", 9, kSci, 0, "8.0"},
    {"123456789", "+", "0.5", 9, kSci, 0, "123456790"},
    {"-1.5", "+", "1.5", 9, kSci, 0, "0"},
    {"-0", "+", "0", 9, kSci, 0, "0"},
    {"-0.0", "-", "0", 9, kSci, 0, "0"},
    {"1E+20", "-", "1", 9, kSci, 0, "1.00000000E+20"},
    {"1", "-", "1E+20", 9, kSci, 0, "-1.00000000E+20"},
    {"1", "+", "1E-20", 9, kSci, 0, "1.00000000"},
    {"1E+999999999", "+", "1E-999999999", 9, kSci, 0, "1.00000000E+999999999"},
    {"1E+999999999", "-", "1E-999999999", 9, kSci, 0, "1.00000000E+999999999"},
    {"12345678901234567890", "+", "1", 20, kSci, 0, "12345678901234567891"},
    {"99999999999999999999", "+", "1", 20, kSci, 0, "1.0000000000000000000E+20"},
    // Both operands are rounded to DIGITS + 1 digits first (9999996 to 1000000E1, 456.7891 to
    // 5E2 at the same place); a carry into a new leading digit must not shift one operand
    // against the other, which would add 456.7891 as if it were ten times larger.
    {"9999996", "+", "456.7891", 5, kSci, 0, "1.0001E+7"},
    {"9999996", "-", "-456.7891", 5, kSci, 0, "1.0001E+7"},
    {"9999996", "+", "4.567891", 5, kSci, 0, "1.0000E+7"},
    {"9999996", "-", "456.7891", 5, kSci, 0, "9.9995E+6"},
};

// Adding zero leaves only the formatting to test. With DIGITS 9, 125E6 has nine digits and stays
// plain, while 125E7 needs ten and becomes 1.25E+9. Small numbers stay plain while the first digit
// lies within 2 x DIGITS places: 125E-20 starts at place 18, 125E-21 at place 19. Engineering form
// takes exponents divisible by three, so 125E8 is 12.5E+9. Rounding twice shows in 1.234951 at
// DIGITS 3: five digits give 1.2350, then 1.24, where rounding once would give 1.23.
const ArithmeticCase kCompositionCases[] = {
    {"125E2", "+", "0", 9, kSci, 0, "12500"},
    {"125E6", "+", "0", 9, kSci, 0, "125000000"},
    {"125E7", "+", "0", 9, kSci, 0, "1.25E+9"},
    {"125E-2", "+", "0", 9, kSci, 0, "1.25"},
    {"125E-5", "+", "0", 9, kSci, 0, "0.00125"},
    {"125E-20", "+", "0", 9, kSci, 0, "0.00000000000000000125"},
    {"125E-21", "+", "0", 9, kSci, 0, "1.25E-19"},
    {"125E8", "+", "0", 9, kEng, 0, "12.5E+9"},
    {"125E-21", "+", "0", 9, kEng, 0, "125E-21"},
    {"1.5E-20", "+", "0", 9, kEng, 0, "15E-21"},
    {"1E-19", "+", "0", 9, kEng, 0, "100E-21"},
    {"1.5E-10", "+", "0", 9, kEng, 0, "0.00000000015"},
    {"123456", "+", "0", 3, kSci, 0, "1.23E+5"},
    {"123456", "+", "0", 3, kEng, 0, "123E+3"},
    {"1234567", "+", "0", 3, kEng, 0, "1.23E+6"},
    {"999999999", "+", "1", 9, kSci, 0, "1.00000000E+9"},
    {"1.50", "+", "0", 9, kSci, 0, "1.50"},
    // The rounding chain: DIGITS + 2 digits kept at construction (rounded on the next one),
    // then DIGITS at composition.
    {"1.23449", "+", "0", 3, kSci, 0, "1.23"},
    {"1.234951", "+", "0", 3, kSci, 0, "1.24"},
    {"1.0000049", "+", "1", 5, kSci, 0, "2.0000"},
    {"0.9999999999", "+", "0", 9, kSci, 0, "1.00000000"},
};

// Plain operators compare by value when both sides are numbers, strict ones by character: 10 > 9
// holds, but 10 >> 9 does not, since "1" sorts before "9". FUZZ lowers the digits that count, so
// with DIGITS 9 and FUZZ 1 eight remain: 1.00000001 equals 1, while 1.0000001 still differs.
// Logical operators take only 0 and 1, and error 34 names the operand that is neither, on
// whichever side it stands.
const ArithmeticCase kComparisonCases[] = {
    {"abc", "=", " abc ", 9, kSci, 0, "1"},
    {" a", "=", "a ", 9, kSci, 0, "0"},
    {"abc", "==", "abc ", 9, kSci, 0, "0"},
    {"1.0", "=", "1", 9, kSci, 0, "1"},
    {"1.0", "==", "1", 9, kSci, 0, "0"},
    {"ab", "<", "abc", 9, kSci, 0, "1"},
    {"ab", "<<", "abc", 9, kSci, 0, "1"},
    {"b", ">>", "abc", 9, kSci, 0, "1"},
    {"abc", ">>=", "abc", 9, kSci, 0, "1"},
    {"abc", "\\==", "abd", 9, kSci, 0, "1"},
    {"10", ">", "9", 9, kSci, 0, "1"},
    {"10", ">>", "9", 9, kSci, 0, "0"},
    {"-1", "<", "0.5", 9, kSci, 0, "1"},
    {"1E3", "=", "1000", 9, kSci, 0, "1"},
    {"1.000000001", "=", "1", 9, kSci, 1, "1"},
    {"-1.000000001", "=", "-1", 9, kSci, 1, "1"},
    {"1.000000001", "=", "1", 20, kSci, 0, "0"},
    {"1.00000001", "=", "1", 9, kSci, 1, "1"},
    {"1.0000001", "=", "1", 9, kSci, 1, "0"},
    {"1.0000001", "\\=", "1", 9, kSci, 1, "1"},
    {"1.0000001", ">=", "1", 9, kSci, 1, "1"},
    {"1.0000001", "<=", "1", 9, kSci, 1, "0"},
    {"1", "&", "1", 9, kSci, 0, "1"},
    {"1", "&", "0", 9, kSci, 0, "0"},
    {"0", "|", "1", 9, kSci, 0, "1"},
    {"1", "&&", "1", 9, kSci, 0, "0"},
    {"1", "&&", "0", 9, kSci, 0, "1"},
    {"1", "&", "2", 9, kSci, 0, "!34 Value: [2]"},
    {"x", "|", "1", 9, kSci, 0, "!34 Value: [x]"},
    {"a", "||", "b", 9, kSci, 0, "ab"},
    {"a", " ", "b", 9, kSci, 0, "a b"},
};

// Like sums, products keep trailing zeros: 1.5 * 2 is 3.0. Rounding comes after the exact product,
// so 6 * 7 at DIGITS 1 is 42 and then 4E+1. In the last row the exponents would add up to 10^19,
// which no longer fits a signed 64-bit integer, so the sum has to be caught before it wraps round;
// the message quotes both exponents.
const ArithmeticCase kMultiplicationCases[] = {
    {"6", "*", "7", 9, kSci, 0, "42"},
    {"6", "*", "7", 1, kSci, 0, "4E+1"},
    {"12345", "*", "6789", 9, kSci, 0, "83810205"},
    {"1.5", "*", "2", 9, kSci, 0, "3.0"},
    {"1.50", "*", "1", 9, kSci, 0, "1.50"},
    {"-2", "*", "3", 9, kSci, 0, "-6"},
    {"0", "*", "-5", 9, kSci, 0, "0"},
    {"-0.0", "*", "5", 9, kSci, 0, "0"},
    {"123456789", "*", "987654321", 9, kSci, 0, "1.21932631E+17"},
    {"123456789", "*", "987654321", 20, kSci, 0, "121932631112635269"},
    {"99999999999", "*", "99999999999", 9, kSci, 0, "1.00000000E+22"},
    {"1E+5000000000000000000", "*", "1E+5000000000000000000", 9, kSci, 0,
     "!42 An exponent overflow occurred. The multiplier exponent is 5000000000000000000. The multiplicand "
     "exponent is 5000000000000000000."},
};

// Quotients drop trailing zeros where products keep them: 1.50 / 1 is 1.5 at DIGITS 9. The integer
// quotient cuts toward zero and the remainder takes the sign of x, so -7 gives -3 and -1 with 2,
// and -3 * 2 - 1 is -7 again. If x is smaller than y the remainder is x itself. Many cases are
// repeated at DIGITS 20 or more because long mantissas take another engine than those of nine
// digits or fewer.
const ArithmeticCase kDivisionCases[] = {
    {"1", "/", "3", 9, kSci, 0, "0.333333333"},
    {"10", "/", "4", 9, kSci, 0, "2.5"},
    {"6", "/", "2", 9, kSci, 0, "3"},
    {"1", "/", "8", 9, kSci, 0, "0.125"},
    {"2", "/", "3", 9, kSci, 0, "0.666666667"},
    {"0", "/", "5", 9, kSci, 0, "0"},
    {"0", "/", "5", 20, kSci, 0, "0"},
    {"1.50", "/", "1", 9, kSci, 0, "1.5"},
    {"1", "/", "3", 20, kSci, 0, "0.33333333333333333333"},
    {"2", "/", "3", 20, kSci, 0, "0.66666666666666666667"},
    {"1", "/", "8", 20, kSci, 0, "0.125"},
    {"-10", "/", "4", 20, kSci, 0, "-2.5"},
    {"1", "/", "7", 30, kSci, 0, "0.142857142857142857142857142857"},
    {"1.500E+40", "/", "1", 20, kSci, 0, "1.500E+40"},
    {"1", "/", "1E+40", 20, kSci, 0, "0.0000000000000000000000000000000000000001"},
    {"1", "/", "1E+41", 20, kSci, 0, "1E-41"},
    {"1", "/", "3E+40", 9, kSci, 0, "3.33333333E-41"},
    {"5", "/", "0", 9, kSci, 0, "!42 Divide by zero"},
    {"5", "%", "0", 9, kSci, 0, "!42 Divide by zero"},
    {"5", "//", "0", 9, kSci, 0, "!42 Divide by zero"},
    // Zero however it is written.
    {"5", "/", ".0", 9, kSci, 0, "!42 Divide by zero"},
    {"5", "/", "-.00", 9, kSci, 0, "!42 Divide by zero"},
    {"5", "/", ".0E3", 9, kSci, 0, "!42 Divide by zero"},
    {"5", "/", ".0", 20, kSci, 0, "!42 Divide by zero"},
    {"5", "%", ".0", 9, kSci, 0, "!42 Divide by zero"},
    {"5", "//", "-.0", 9, kSci, 0, "!42 Divide by zero"},
    {"7", "%", "2", 9, kSci, 0, "3"},
    {"-7", "%", "2", 9, kSci, 0, "-3"},
    {"7.5", "%", "2", 9, kSci, 0, "3"},
    {"3.0", "%", "1", 9, kSci, 0, "3"},
    {"7", "//", "2", 9, kSci, 0, "1"},
    {"-7", "//", "2", 9, kSci, 0, "-1"},
    {"-6", "//", "3", 9, kSci, 0, "0"},
    {"0", "//", "-3", 9, kSci, 0, "0"},
    {"5.5", "//", "2", 9, kSci, 0, "1.5"},
    {"3.50", "//", "1", 9, kSci, 0, "0.5"},
    {"1.5E+20", "//", "1E+30", 9, kSci, 0, "1.5E+20"},
    // A quotient rounded to 2 x DIGITS + 1 digits can overshoot, leaving a negative partial
    // remainder; the sign of x turns it round rather than making "--5.1E+12".
    {"-85089414885945266985", "//", "32915", 3, kSci, 0, "5.1E+12"},
    // An integer quotient longer than DIGITS turns exponential; it is no error.
    {"123456789", "%", "1", 5, kSci, 0, "1.2346E+8"},
    {"1E+30", "%", "3", 9, kSci, 0, "3.33333333E+29"},
    {"1.5E+30", "%", "1", 9, kSci, 0, "1.50000000E+30"},
    {"1E+999999999", "%", "7", 9, kSci, 0, "1.42857143E+999999998"},
    {"12345678901234567890", "%", "7", 25, kSci, 0, "1763668414462081127"},
    {"12345678901234567890", "//", "7", 25, kSci, 0, "1"},
    {"-12345678901234567890.5", "//", "7", 25, kSci, 0, "-1.5"},
};

// The exponent must be a whole number that fits DIGITS: 1234567890 is refused at DIGITS 9 only
// because it has ten digits. The message for -1.5 shows 1.5, without the sign. Text that is no
// number at all gives error 41 instead of 26. 10 and 1E+1 are equal, yet their powers are written
// differently, as 1.00000000E+999999999 and 1E+999999999, so the form of the base matters.
const ArithmeticCase kPowerCases[] = {
    {"2", "**", "10", 9, kSci, 0, "1024"},
    {"2", "**", "-2", 9, kSci, 0, "0.25"},
    {"-2", "**", "3", 9, kSci, 0, "-8"},
    {"-2", "**", "2", 9, kSci, 0, "4"},
    {"1.1", "**", "2", 9, kSci, 0, "1.21"},
    {"0", "**", "5", 9, kSci, 0, "0"},
    {"0", "**", "-1", 9, kSci, 0, "0"},
    {"5", "**", "0", 9, kSci, 0, "1"},
    {"0", "**", "0", 9, kSci, 0, "!26 0 ** 0 is undefined"},
    {"2", "**", "1.5", 9, kSci, 0, "!26 Value(1.5) is not a whole number"},
    {"2", "**", "-1.5", 9, kSci, 0, "!26 Value(1.5) is not a whole number"},
    {"2", "**", "1234567890", 9, kSci, 0, "!26 Value(1234567890) is not a whole number"},
    {"2", "**", "100", 9, kSci, 0, "1.26765060E+30"},
    {"2", "**", "64", 30, kSci, 0, "18446744073709551616"},
    {"1.0000001", "**", "1000000", 9, kSci, 0, "1.10517091"},
    {"10", "**", "999999999", 9, kSci, 0, "1.00000000E+999999999"},
    {"1E+1", "**", "999999999", 9, kSci, 0, "1E+999999999"},
    {"2", "**", "x", 9, kSci, 0, "!41 Value: [x]"},
};

// TRUNC cuts without rounding, 12.345 to 12.34, and pads with zeros, 12.3 to 12.300. A nonzero
// number cut down to nothing gives "0" with no sign or decimals, while a zero operand gives
// "0.00". SIGN ignores blanks and the sign of a zero. For 1E+999 the exponent is odd, so the root
// is that of 10E+998: 3.16227766E+499.
const ArithmeticCase kFunctionCases[] = {
    {"12.345", "TRUNC", "2", 9, kSci, 0, "12.34"},
    {"12.3", "TRUNC", "3", 9, kSci, 0, "12.300"},
    {"-1.999", "TRUNC", "0", 9, kSci, 0, "-1"},
    {"0.001", "TRUNC", "2", 9, kSci, 0, "0"},
    {"-0.001", "TRUNC", "2", 9, kSci, 0, "0"},
    {"0", "TRUNC", "2", 9, kSci, 0, "0.00"},
    {"1E+12", "TRUNC", "0", 9, kSci, 0, "1000000000000"},
    {"0.0456", "TRUNC", "3", 9, kSci, 0, "0.045"},
    {"-0", "SIGN", "", 9, kSci, 0, "0"},
    {"-.0", "SIGN", "", 9, kSci, 0, "0"},
    {" -3 ", "SIGN", "", 9, kSci, 0, "-1"},
    {"0.001", "SIGN", "", 9, kSci, 0, "1"},
    {"16", "SQRT", "", 9, kSci, 0, "4"},
    {"2", "SQRT", "", 9, kSci, 0, "1.41421356"},
    {"0.0004", "SQRT", "", 9, kSci, 0, "0.02"},
    {"-9", "SQRT", "", 9, kSci, 0, "3"},
    {"2", "SQRT", "", 30, kSci, 0, "1.41421356237309504880168872421"},
    {"1E+999", "SQRT", "", 9, kSci, 0, "3.16227766E+499"},
};

// Error 41 quotes the operand that is no number, whichever side it is on; an empty string and an
// unfinished exponent such as "1e" count as such. Not separates two failures: "abc" is no number
// and gives 41, while 2 is a number but no logical value and gives 34.
const ArithmeticCase kOperandCases[] = {
    {"3", "+", "x", 9, kSci, 0, "!41 Value: [x]"},
    {"", "*", "3", 9, kSci, 0, "!41 Value: []"},
    {"1e", "-", "3", 9, kSci, 0, "!41 Value: [1e]"},
    {"5", "prefix", "-", 9, kSci, 0, "-5"},
    {" 7 ", "prefix", "+", 9, kSci, 0, "7"},
    {"abc", "prefix", "\\", 9, kSci, 0, "!41"},
    {"2", "prefix", "\\", 9, kSci, 0, "!34 Value: [2]"},
    {"0", "prefix", "\\", 9, kSci, 0, "1"},
};

// std::size takes the length from the array itself, so a new row is run without changing a count
// anywhere. It works only where the array is visible, which is why RunTable is handed the count.
TEST_F(NumericSettingsFixture, AdditionAndSubtraction) {
    RunTable(kAdditionCases, std::size(kAdditionCases));
}
// Run through plus rather than a formatting call, so these rows also depend on addition with zero
// leaving the value alone.
TEST_F(NumericSettingsFixture, ResultComposition) {
    RunTable(kCompositionCases, std::size(kCompositionCases));
}
// The logical and concatenation operators are in this table too, since they share
// ApplyBinaryOperator with the comparisons.
TEST_F(NumericSettingsFixture, Comparison) {
    RunTable(kComparisonCases, std::size(kComparisonCases));
}
TEST_F(NumericSettingsFixture, Multiplication) {
    RunTable(kMultiplicationCases, std::size(kMultiplicationCases));
}
// One table serves the three operators because they must agree with each other: each refuses a
// zero divisor with error 42, and quotient and remainder have to add up to x.
TEST_F(NumericSettingsFixture, DivisionQuotientRemainder) {
    RunTable(kDivisionCases, std::size(kDivisionCases));
}
TEST_F(NumericSettingsFixture, Power) {
    RunTable(kPowerCases, std::size(kPowerCases));
}
// These rows call the number functions directly, not through an operator code, so they never reach
// BinaryCode.
TEST_F(NumericSettingsFixture, TruncSignSquareRoot) {
    RunTable(kFunctionCases, std::size(kFunctionCases));
}
// Here the operands are at fault or the operator is a prefix one; faulty exponents are in the
// power table.
TEST_F(NumericSettingsFixture, OperandChecks) {
    RunTable(kOperandCases, std::size(kOperandCases));
}

}  // namespace
