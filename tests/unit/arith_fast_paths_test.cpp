// The 64-bit arithmetic on short plain numbers must give exactly the texts and orders of the
// digit-string arithmetic: same rounding, trailing zeros, notation and signs of zero.
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "arithmetic_settings_fixture.h"
#include "values/decimal.h"
#include "values/decimal_fast.h"
#include "values/exception.h"
#include "values/numeric.h"
#include "values/operators.h"
#include "values/whole_numbers.h"

namespace {

// A reading a result keeps with its text must be the one a fresh read of that text makes.
void ExpectKeptReadingIsTheText(const Value& result) {
    const Value::NumberReading kept = result.KeptReading();
    if (kept.state == Value::kUnread) return;
    const Value fresh(result.view());  // other storage, not read yet
    const Value::NumberReading read = ReadingOf(fresh);
    const std::string text = result.str();
    EXPECT_EQ(kept.state, read.state) << text;
    if (read.state != Value::kNumber) return;
    EXPECT_EQ(kept.coefficient, read.coefficient) << text;
    EXPECT_EQ(kept.exponent, read.exponent) << text;
    EXPECT_EQ(kept.digits, read.digits) << text;
    EXPECT_EQ(kept.flags, read.flags) << text;
}

// The whole-number operators first, as the evaluator tries them.
std::string Apply(int code, const std::string& x, const std::string& y) {
    Value result;
    try {
        if (!TryWholeNumberBinary(result, code, Value(x), Value(y)))
            ApplyBinaryOperator(result, code, Value(x), Value(y));
    } catch (const ExecutorException& e) {
        return "error " + std::to_string(e.errorNumber);
    }
    ExpectKeptReadingIsTheText(result);
    return result.str();
}

// Short numbers in the forms programs write: few digits, a point anywhere, now and then an
// exponent, a sign, leading zeros, zeros written in several ways, runs of nines at carries.
class ShortNumberMaker {
  public:
    explicit ShortNumberMaker(uint64_t seed) : random_(seed) {}

    int Pick(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random_); }

    std::string Number(int digits) {
        const int count = Pick(1, digits + 3);
        const bool nines = Pick(0, 4) == 0;
        std::string s;
        for (int i = 0; i < count; ++i) s.push_back(nines ? '9' : static_cast<char>('0' + Pick(0, 9)));
        if (Pick(0, 6) == 0) s.assign(static_cast<size_t>(count), '0');
        if (Pick(0, 1)) s.insert(static_cast<size_t>(Pick(0, count)), ".");
        if (s.front() == '.' && Pick(0, 1)) s.insert(0, "0");
        if (Pick(0, 7) == 0)
            s += (Pick(0, 1) ? "E" : "e") + std::to_string(Pick(-2 * digits - 3, 2 * digits + 3));
        if (Pick(0, 9) == 0) s.insert(0, "00");
        const int sign = Pick(0, 5);
        if (sign < 2) s.insert(0, "-");
        if (sign == 2) s.insert(0, "+");
        return s;
    }

  private:
    std::mt19937_64 random_;
};

class FastArithmeticFixture : public ArithmeticSettingsFixture {
  protected:
    // The plain engine never takes the 64-bit path, so it is the reference.
    static std::string Reference(int code, const std::string& x, const std::string& y) {
        CurrentArithmeticPath = ArithmeticPath::kPlain;
        std::string text = Apply(code, x, y);
        CurrentArithmeticPath = ArithmeticPath::kFast;
        return text;
    }
};

constexpr int kCodes[] = {2, 3, 4, 9, 10, 11, 12, 13, 14};

TEST_F(FastArithmeticFixture, ShortNumbersAgreeWithDigitStrings) {
    ShortNumberMaker maker(4242);
    int differences = 0;
    for (int digits = 1; digits <= 18 && differences < 20; ++digits) {
        for (int i = 0; i < 1500 && differences < 20; ++i) {
            const int code = kCodes[maker.Pick(0, static_cast<int>(std::size(kCodes)) - 1)];
            const std::string x = maker.Number(digits), y = maker.Number(digits);
            SetNumericDigits(digits);
            SetNumericForm(maker.Pick(0, 1));
            SetNumericFuzz(code >= 9 && maker.Pick(0, 4) == 0 ? maker.Pick(1, digits - 1 < 1 ? 0 : digits - 1)
                                                              : 0);
            const std::string fast = Apply(code, x, y);
            const std::string plain = Reference(code, x, y);
            if (fast != plain) {
                ++differences;
                ADD_FAILURE() << "'" << x << "' " << OperatorCodeName(code) << " '" << y << "' at DIGITS "
                              << digits << " FUZZ " << NumericFuzz << " FORM " << NumericForm << ": fast "
                              << fast << ", plain " << plain;
            }
        }
    }
}

struct Case {
    int digits;
    int form;
    const char* x;
    int code;
    const char* y;
    const char* expected;
};

// Where the fast results sit on the edges: carries into a new digit, DIGITS reached, the point
// moving out of reach, zeros of every sign, exponents in both forms.
constexpr Case kEdges[] = {
    {9, 0, "12.25", 2, "0.25", "12.50"},
    {9, 0, "0.05", 2, "0.05", "0.10"},
    {9, 0, "1.5", 4, "1.5", "2.25"},
    {9, 0, "-0.25", 2, "0.25", "0"},
    {9, 0, "0.25", 3, "0.25", "0"},
    {9, 0, "-0", 3, "5.0", "-5.0"},
    {9, 0, "0.000", 2, "1.50", "1.50"},
    {9, 0, "1E3", 2, "2E2", "1200"},
    {9, 0, "999999999.5", 2, "0.5", "1.00000000E+9"},
    {9, 0, "99999999.95", 2, "0.05", "100000000"},
    {9, 0, "5.04516384E+28", 4, "1.5", "7.56774576E+28"},
    {9, 0, "123456789", 4, "1000", "1.23456789E+11"},
    {9, 1, "123456789", 4, "1000", "123.456789E+9"},
    {9, 0, "0.0000001", 4, "0.0000001", "0.00000000000001"},
    {9, 0, "1E-10", 4, "1E-10", "1E-20"},
    {9, 0, "0.001", 4, "0.001", "0.000001"},
    {3, 0, "1.25", 2, "1.25", "2.50"},
    {3, 0, "9.99", 2, "0.005", "10.0"},
    {2, 0, "0.5", 4, "-0.5", "-0.25"},
    {16, 0, "9999999999999999", 2, "1", "1.000000000000000E+16"},
    {9, 0, "5.04516384E+28", 11, "1e30", "0"},
    {9, 0, "-0.0", 9, "0", "1"},
    {9, 0, "+1.50", 9, "1.5", "1"},
    {3, 0, "1.00004", 9, "1", "1"},
    {9, 0, "12345678", 12, "12345679", "1"},
};

TEST_F(FastArithmeticFixture, EdgeResultsAreTheDigitStringTexts) {
    for (const Case& c : kEdges) {
        SetNumericDigits(c.digits);
        SetNumericForm(c.form);
        EXPECT_EQ(Apply(c.code, c.x, c.y), c.expected)
            << c.x << " " << OperatorCodeName(c.code) << " " << c.y << " at DIGITS " << c.digits;
        EXPECT_EQ(Reference(c.code, c.x, c.y), c.expected)
            << c.x << " " << OperatorCodeName(c.code) << " " << c.y;
    }
}

TEST_F(FastArithmeticFixture, NonNumbersStillRaiseTheirErrors) {
    for (const char* bad : {"", ".", "-", "1.5E", "1..5", "1 .5", "E5", "12a"}) {
        EXPECT_EQ(Apply(2, bad, "1"), "error 41") << bad;
        EXPECT_EQ(Apply(4, "1.5", bad), "error 41") << bad;
    }
}

TEST_F(FastArithmeticFixture, KeptReadingsFollowTheTextAndTheSettings) {
    Value number("1234567890");
    int64_t whole = 0;
    SetNumericDigits(12);
    ASSERT_TRUE(ReadWholeNumber(number, whole));
    EXPECT_EQ(whole, 1234567890);
    SetNumericDigits(9);  // the reading is kept, its use is judged under DIGITS as they are now
    EXPECT_FALSE(ReadWholeNumber(number, whole));
    Value shared = number;
    shared.Append("5");  // writing the text forgets the reading; the sharer keeps its own
    SetNumericDigits(12);
    ASSERT_TRUE(ReadWholeNumber(shared, whole));
    EXPECT_EQ(whole, 12345678905);
    ASSERT_TRUE(ReadWholeNumber(number, whole));
    EXPECT_EQ(whole, 1234567890);
    EXPECT_EQ(number.KeptReading().state, Value::kNumber);  // not forgotten by the sharer's copy
    // Only a minus sign and one to eighteen digits (leading zeros counted) are a whole number.
    struct WholeCase {
        const char* text;
        bool whole;
        int64_t value;
    };
    for (const WholeCase& c : {WholeCase{"-0", true, 0}, WholeCase{"007", true, 7}, WholeCase{"+5", false, 0},
                               WholeCase{"5.", false, 0}, WholeCase{"1E2", false, 0}, WholeCase{"abc", false, 0},
                               WholeCase{" 1", false, 0}, WholeCase{"-", false, 0}, WholeCase{"0.25", false, 0},
                               WholeCase{"1234567890123456789", false, 0}}) {
        Value v(c.text);
        int64_t fresh = 0, kept = 0;
        EXPECT_EQ(ReadWholeNumber(v, fresh), c.whole) << c.text;  // read from the text
        EXPECT_EQ(ReadWholeNumber(v, kept), c.whole) << c.text;   // from the reading kept
        if (c.whole) {
            EXPECT_EQ(fresh, c.value) << c.text;
            EXPECT_EQ(kept, c.value) << c.text;
        }
        ExpectKeptReadingIsTheText(v);
    }
    Value counter;
    AssignWholeNumber(counter, -42);
    EXPECT_EQ(counter.view(), "-42");
    ExpectKeptReadingIsTheText(counter);
    counter.MutableData()[1] = '5';
    ASSERT_TRUE(ReadWholeNumber(counter, whole));
    EXPECT_EQ(whole, -52);
}

}  // namespace
