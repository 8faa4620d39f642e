/*
 * Checks NumberFormat against a table of inputs and expected layouts. Each row passes through
 * Layout, which sets the numeric form, makes the call and turns either the result or a raised
 * error into one string, so successes and failures are compared alike. The form outlives a call,
 * so it is set for each row and put back to 0 at the end.
 */
#include "values/format.h"

#include <gtest/gtest.h>

#include <string>

#include "values/exception.h"
#include "values/numeric.h"

namespace {

// Differs from 0, which is a real request: 0 for after rounds 1.73 to "2", and 0 for expp keeps
// 12345.73 out of exponential notation.
constexpr int kOmitted = -1;

struct FormatCase {
    const char* number;
    int before, after, expp, expt;
    int form;
    const char* expected;  // or "!41 <text>"
};

std::string Layout(const FormatCase& c) {
    SetNumericForm(c.form);
    Value result;
    try {
        NumberFormat(result, c.number, c.before, c.after, c.expp, c.expt);
    } catch (const ExecutorException& e) {
        // The "!" keeps an error apart from a formatted number; the error number and its text
        // follow, as in "!41 Invalid numeric value: abc".
        return "!" + std::to_string(e.errorNumber) + " " + e.text.str();
    }
    return result.str();
}

// The sign takes up room in before, so -12 needs 3 places and fails with 2. With expt 2 the five
// integer digits of 12345.73 bring on an exponent, with 6 they do not. An unused exponent of expp
// 2 leaves four blanks, the width of "E+04", while 1E+200 widens its exponent past 2 digits
// instead of failing. Form 1 keeps exponents at multiples of three: 12345 becomes 12.35E+03.
const FormatCase kCases[] = {
    {"3", kOmitted, kOmitted, kOmitted, kOmitted, 0, "3"},
    {"1.50", kOmitted, kOmitted, kOmitted, kOmitted, 0, "1.50"},
    {" -1 ", kOmitted, kOmitted, kOmitted, kOmitted, 0, "-1"},
    {"1234567891", kOmitted, kOmitted, kOmitted, kOmitted, 0, "1.23456789E+9"},
    {"3", 4, kOmitted, kOmitted, kOmitted, 0, "   3"},
    {"-3", 4, kOmitted, kOmitted, kOmitted, 0, "  -3"},
    {"1.73", 4, 0, kOmitted, kOmitted, 0, "   2"},
    {"1.73", 4, 3, kOmitted, kOmitted, 0, "   1.730"},
    {"-.76", 4, 1, kOmitted, kOmitted, 0, "  -0.8"},
    {"9.96", kOmitted, 1, kOmitted, kOmitted, 0, "10.0"},
    // The room before the point is judged before the rounding carry.
    {"9.96", 1, 1, kOmitted, kOmitted, 0, "10.0"},
    {"0.056", kOmitted, 1, kOmitted, kOmitted, 0, "0.1"},
    {"0.04", kOmitted, 1, kOmitted, kOmitted, 0, "0.0"},
    {"0.3", kOmitted, 0, kOmitted, kOmitted, 0, "0"},
    {"0.7", kOmitted, 0, kOmitted, kOmitted, 0, "1"},
    {"-1.25", 3, kOmitted, kOmitted, kOmitted, 0, " -1.25"},
    {"-0.001", kOmitted, 2, kOmitted, kOmitted, 0, "0.00"},
    {"-0.001", 5, 2, kOmitted, kOmitted, 0, "    0.00"},
    {"0.0004", kOmitted, 2, kOmitted, kOmitted, 0, "0.00"},
    {"123", 2, kOmitted, kOmitted, kOmitted, 0, "!41 3 leading digits are requred to format 123"},
    {"-12", 2, kOmitted, kOmitted, kOmitted, 0, "!41 3 leading digits are requred to format -12"},
    {"1.5", kOmitted, kOmitted, 2, kOmitted, 0, "1.5    "},
    {"12345.73", kOmitted, kOmitted, 2, 2, 0, "1.234573E+04"},
    {"12345.73", kOmitted, 3, 2, 2, 0, "1.235E+04"},
    {"12345.73", kOmitted, kOmitted, 2, 6, 0, "12345.73"},
    {"12345.73", kOmitted, kOmitted, 0, kOmitted, 0, "12345.73"},
    {"12345.73", kOmitted, kOmitted, kOmitted, 0, 0, "1.234573E+4"},
    {"0.000123", kOmitted, 2, 2, kOmitted, 0, "1.23E-04"},
    {"-0.000123", 3, 2, 2, kOmitted, 0, " -1.23E-04"},
    {"1E+200", kOmitted, kOmitted, 2, kOmitted, 0, "1E+200"},
    {"12345", kOmitted, 2, 2, kOmitted, 1, "12.35E+03"},
    {"0.000123", kOmitted, 2, 1, kOmitted, 1, "123.00E-6"},
    {"abc", kOmitted, kOmitted, kOmitted, kOmitted, 0, "!41 Invalid numeric value: abc"},
    {"- ", 2, kOmitted, kOmitted, kOmitted, 0, "!41 Invalid numeric value: - "},
};

TEST(Format, LaysOutNumbersAsTheArgumentsAsk) {
    for (const FormatCase& c : kCases) {
        EXPECT_EQ(Layout(c), c.expected)
            << "FORMAT('" << c.number << "', " << c.before << ", " << c.after << ", " << c.expp << ", "
            << c.expt << ")" << (c.form ? " ENGINEERING" : "");
    }
    // Later tests in the same process would otherwise inherit the form of the last row.
    SetNumericForm(0);
}

}  // namespace
