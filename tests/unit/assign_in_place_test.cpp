// An operator's fast result written over one of its own operands (the stored value of the
// variable an assignment changes) must be the general result, keep the reading of its text,
// and leave the operand untouched where the fast forms give up.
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

std::string General(int code, const std::string& x, const std::string& y) {
    Value result;
    try {
        ApplyBinaryOperator(result, code, Value(x), Value(y));
    } catch (const ExecutorException& e) {
        return "error " + std::to_string(e.errorNumber);
    }
    return result.str();
}

void ExpectReadingOfItsText(const Value& result) {
    const Value::NumberReading kept = result.KeptReading();
    if (kept.state == Value::kUnread) return;
    const Value fresh(result.view());
    const Value::NumberReading read = ReadingOf(fresh);
    EXPECT_EQ(kept.state, read.state) << result.str();
    if (read.state != Value::kNumber) return;
    EXPECT_EQ(kept.coefficient, read.coefficient) << result.str();
    EXPECT_EQ(kept.exponent, read.exponent) << result.str();
    EXPECT_EQ(kept.digits, read.digits) << result.str();
    EXPECT_EQ(kept.flags, read.flags) << result.str();
}

struct InPlaceCase {
    int digits;
    const char* x;
    int code;
    const char* y;
};

constexpr int kAdd = static_cast<int>(OperatorCode::Add);
constexpr int kSubtract = static_cast<int>(OperatorCode::Subtract);
constexpr int kMultiply = static_cast<int>(OperatorCode::Multiply);
constexpr int kDivide = static_cast<int>(OperatorCode::Divide);
constexpr int kRemainder = static_cast<int>(OperatorCode::Remainder);
constexpr int kGreater = static_cast<int>(OperatorCode::Greater);

// Results longer and shorter than the text they replace, signs turning, the point moving,
// DIGITS reached, and the operands the fast forms leave to the general arithmetic.
constexpr InPlaceCase kCases[] = {
    {9, "41", kAdd, "1"},
    {9, "99999", kAdd, "1"},
    {9, "100000", kSubtract, "1"},
    {9, "5", kSubtract, "12"},
    {9, "-5", kMultiply, "-5"},
    {9, "12", kDivide, "4"},
    {9, "12", kDivide, "5"},
    {9, "17", kRemainder, "5"},
    {9, "7", kGreater, "6"},
    {9, "12.25", kAdd, "0.25"},
    {9, "0.25", kAdd, "0.25"},
    {9, "1.00", kSubtract, "1.25"},
    {9, "-0.50", kAdd, "100"},
    {9, "1.5", kMultiply, "1.5"},
    {9, "99999999.95", kAdd, "0.05"},
    {9, "0", kAdd, "0.25"},
    {9, "-0", kSubtract, "0.5"},
    {9, "0.30", kSubtract, "0.35"},
    {9, "0.001", kMultiply, "0.5"},
    {3, "0.01", kMultiply, "0.1"},
    {3, "0.001", kMultiply, "0.001"},
    {5, "123.45", kAdd, "0.006"},
    {9, "999999999", kAdd, "1"},
    {3, "998", kAdd, "1"},
    {3, "999", kAdd, "1"},
    {3, "9.99", kAdd, "0.01"},
    {9, "5.04516384E+28", kMultiply, "1.5"},
    {9, "5", kDivide, "0"},
    {9, "5", kAdd, "a"},
    {9, "", kAdd, "1"},
    {9, "1234567890123456789", kAdd, "1"},
};

class InPlaceFixture : public ArithmeticSettingsFixture {};

TEST_F(InPlaceFixture, ResultOverItsLeftOperandIsTheGeneralResult) {
    for (const InPlaceCase& c : kCases) {
        SetNumericDigits(c.digits);
        const std::string expected = General(c.code, c.x, c.y);
        Value target(c.x);
        target.Reserve(32);  // room to be written where it lies
        const Value right(c.y);
        if (TryFastBinary(target, c.code, target, right)) {
            EXPECT_EQ(target.str(), expected) << c.x << " " << OperatorCodeName(c.code) << " " << c.y;
            ExpectReadingOfItsText(target);
        } else {
            EXPECT_EQ(target.str(), c.x) << "a fast form that gave up changed its operand";
        }
    }
}

TEST_F(InPlaceFixture, ResultOverItsRightOperandLeavesOtherHoldersAlone) {
    for (const InPlaceCase& c : kCases) {
        SetNumericDigits(c.digits);
        const std::string expected = General(c.code, c.y, c.x);
        Value target(c.x);
        target.Reserve(32);
        const Value holder = target;  // another variable holding the same text
        const Value left(c.y);
        if (TryFastBinary(target, c.code, left, target)) {
            EXPECT_EQ(target.str(), expected) << c.y << " " << OperatorCodeName(c.code) << " " << c.x;
            ExpectReadingOfItsText(target);
        } else {
            EXPECT_EQ(target.str(), c.x);
        }
        EXPECT_EQ(holder.str(), c.x);
        ExpectReadingOfItsText(holder);
    }
}

// Every operator code, on short numbers of the forms programs write, over its left operand:
// the plain engine, which never takes a fast form, is the reference.
TEST_F(InPlaceFixture, EveryOperatorOverItsOperandAgreesWithThePlainEngine) {
    std::mt19937_64 random(99);
    const auto pick = [&random](int low, int high) {
        return std::uniform_int_distribution<int>(low, high)(random);
    };
    const auto number = [&pick]() {
        std::string s;
        for (int i = pick(1, 12); i > 0; --i)
            s.push_back(static_cast<char>('0' + (pick(0, 4) == 0 ? 9 : pick(0, 9))));
        if (pick(0, 1)) s.insert(static_cast<size_t>(pick(0, static_cast<int>(s.size()))), ".");
        if (s == ".") s = "0.5";
        if (pick(0, 6) == 0) s += "E" + std::to_string(pick(-20, 20));
        if (pick(0, 3) == 0) s.insert(0, "-");
        return s;
    };
    int differences = 0;
    for (int i = 0; i < 20000 && differences < 20; ++i) {
        const int code =
            pick(static_cast<int>(OperatorCode::Add), static_cast<int>(OperatorCode::LessOrEqual));
        const std::string x = number(), y = number();
        SetNumericDigits(pick(1, 18));
        SetNumericForm(pick(0, 1));
        CurrentArithmeticPath = ArithmeticPath::kPlain;
        const std::string expected = General(code, x, y);
        CurrentArithmeticPath = ArithmeticPath::kFast;
        Value target(x);
        const std::string fast = TryFastBinary(target, code, target, Value(y)) ? target.str() : expected;
        // Operands that are not two whole numbers may skip the whole-number forms.
        Value decimalTarget(x);
        int64_t ignored = 0;
        if (!(ReadWholeNumber(decimalTarget, ignored) && ReadWholeNumber(Value(y), ignored)) &&
            TryFastDecimalBinary(decimalTarget, code, decimalTarget, Value(y))) {
            EXPECT_EQ(decimalTarget.str(), expected) << x << " " << OperatorCodeName(code) << " " << y;
        }
        if (fast != expected) {
            ++differences;
            ADD_FAILURE() << "'" << x << "' " << OperatorCodeName(code) << " '" << y << "' at DIGITS "
                          << NumericDigits << ": in place " << fast << ", plain " << expected;
        }
    }
}

// A sum written again and again over its own text (total = total + j) rewrites only the digits
// that change, where they lie: chains that carry, borrow, cross zero, change length, reach DIGITS
// and change places must give the plain engine's result at every step.
TEST_F(InPlaceFixture, SumsWrittenOverTheirOwnTextAgainAndAgainAreThePlainResults) {
    std::mt19937_64 random(7);
    const auto pick = [&random](int low, int high) {
        return std::uniform_int_distribution<int>(low, high)(random);
    };
    const char* const starts[] = {"1000.5", "0.05", "-0.35", "9.98", "99.995", "0.001", "-1.25", "12"};
    const char* const steps[] = {"0.25", "0.05", "0.1", "0.01", "0.005", "1.5", "0.75", "2", "0.125", "10"};
    int differences = 0;
    for (const char* start : starts) {
        for (int round = 0; round < 40 && differences < 20; ++round) {
            SetNumericDigits(pick(0, 3) == 0 ? pick(3, 6) : 9);
            Value total(start);
            std::string expected = start;
            for (int i = 0; i < 30 && total.str() == expected; ++i) {
                const int code = pick(0, 3) == 0 ? kSubtract : kAdd;
                const std::string step = steps[pick(0, 9)];
                CurrentArithmeticPath = ArithmeticPath::kPlain;
                expected = General(code, expected, step);
                CurrentArithmeticPath = ArithmeticPath::kFast;
                if (!TryFastBinary(total, code, total, Value(step)))
                    ApplyBinaryOperator(total, code, total, Value(step));
                if (total.str() != expected) {
                    ++differences;
                    ADD_FAILURE() << "from " << start << " " << OperatorCodeName(code) << " " << step
                                  << " at DIGITS " << NumericDigits << ": " << total.str() << ", plain "
                                  << expected;
                }
                ExpectReadingOfItsText(total);
            }
        }
    }
}

// A text shared with another holder, or marked as bytes, is written anew: the other holder's
// text stays as it was.
TEST_F(InPlaceFixture, SumsOverSharedOrMarkedTextsLeaveThemAlone) {
    Value total("1.25");
    ASSERT_TRUE(TryFastBinary(total, kAdd, total, Value("0.25")));
    const Value holder = total;
    ASSERT_TRUE(TryFastBinary(total, kAdd, total, Value("0.25")));
    EXPECT_EQ(total.str(), "1.75");
    EXPECT_EQ(holder.str(), "1.50");
    ExpectReadingOfItsText(holder);

    Value marked("2.25");
    ASSERT_TRUE(TryFastBinary(marked, kAdd, marked, Value("0.25")));
    marked.byteStringMark = 1;
    ASSERT_TRUE(TryFastBinary(marked, kAdd, marked, Value("0.25")));
    EXPECT_EQ(marked.str(), "2.75");
    EXPECT_EQ(marked.byteStringMark, 0);
}

}  // namespace
