// The fast engines (small-integer shortcuts, 64-bit mantissas at DIGITS 9 or less, limbs for
// long mantissas) must give exactly the texts of the plain digit-by-digit algorithms.
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "arithmetic_settings_fixture.h"
#include "values/decimal.h"
#include "values/exception.h"
#include "values/numeric.h"
#include "values/operators.h"

namespace {

// Holds the generator for one comparison run. The same seed replays the same operands with the
// same standard library, so a reported difference can be reproduced.
class OperandMaker {
  public:
    explicit OperandMaker(uint64_t seed) : random_(seed) {}

    // Both ends are included, so Pick(0, 9) has ten outcomes.
    int Pick(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random_); }

    // Digit strings that sit on rounding boundaries as often as on random digits.
    std::string Digits(int count) {
        std::string s;
        // Drawn once for the whole string, not per digit. For four digits, patterns 0 to 3 give
        // 9999, 9995, 1000 and 4999; 4 has a random first half followed by zeros, 5 is random with
        // a final 5, and the remaining four outcomes are fully random.
        const int pattern = Pick(0, 9);
        for (int i = 0; i < count; ++i) {
            char c;
            switch (pattern) {
                case 0:
                    c = '9';
                    break;
                case 1:
                    c = i == count - 1 ? '5' : '9';
                    break;
                case 2:
                    c = i == 0 ? '1' : '0';
                    break;
                case 3:
                    c = i == 0 ? '4' : '9';
                    break;
                case 4:
                    c = i < count / 2 ? static_cast<char>('0' + Pick(0, 9)) : '0';
                    break;
                case 5:
                    c = i == count - 1 ? '5' : static_cast<char>('0' + Pick(0, 9));
                    break;
                default:
                    c = static_cast<char>('0' + Pick(0, 9));
                    break;
            }
            s.push_back(c);
        }
        return s;
    }

    std::string Number(int digits) {
        // Kinds 0 to 2 stay plain integers, with at most a minus sign, because the later steps ask
        // for kind 3 or more. The other kinds range from short mantissas to ones longer than twice
        // DIGITS, which have to be rounded.
        const int kind = Pick(0, 9);
        int count;
        if (kind < 3)
            count = Pick(1, 8);  // short integers reach the shortcuts
        else if (kind < 6)
            count = Pick(1, digits + 3);
        else
            count = Pick(digits, 2 * digits + 4);
        std::string s = Digits(count);
        if (kind >= 3 && Pick(0, 2) == 0) {
            // The point may land at either end, giving forms such as ".123" and "123."; half of
            // the former get a zero in front.
            const int point = Pick(0, count);
            s.insert(static_cast<size_t>(point), ".");
            if (point == 0 && Pick(0, 1)) s.insert(0, "0");
        }
        // The exponent is added after the point is placed, so the point can't fall inside it.
        if (kind >= 3 && Pick(0, 4) == 0) s += "E" + std::to_string(Pick(-3 * digits, 3 * digits));
        if (kind >= 3 && Pick(0, 5) == 0) s.insert(0, "00");
        // The sign goes in last so that it stands before any leading zeros, as in "-0012.5".
        if (Pick(0, 3) == 0) s.insert(0, "-");
        return s;
    }

  private:
    std::mt19937_64 random_;
};

// An error becomes text as well, so the two engines must also fail alike, with the same number and
// message. Code 99 is not passed to the operators but selects NumberCompare.
std::string Evaluate(int code, const std::string& x, const std::string& y) {
    Value result;
    try {
        if (code == 99) return std::to_string(NumberCompare(x, y));
        ApplyBinaryOperator(result, code, Value(x), Value(y));
    } catch (const ExecutorException& e) {
        return "error " + std::to_string(e.errorNumber) + ": " + e.text.str();
    }
    return result.str();
}

struct Round {
    int digits;
    int iterations;
};

class DifferentialFixture : public ArithmeticSettingsFixture {
  protected:
    void Compare(const Round* rounds, size_t count, const int* codes, size_t codeCount, uint64_t seed) {
        OperandMaker maker(seed);
        int differences = 0;
        for (size_t r = 0; r < count; ++r) {
            // The count of differences runs across all rounds, so a broken engine stops after 20
            // reports instead of flooding the log.
            for (int i = 0; i < rounds[r].iterations && differences < 20; ++i) {
                const int digits = rounds[r].digits;
                const int code = codes[static_cast<size_t>(maker.Pick(0, static_cast<int>(codeCount) - 1))];
                const std::string x = maker.Number(digits);
                std::string y = maker.Number(digits);
                // A random operand would rarely be a usable exponent, so a small whole number,
                // negative at times, replaces it.
                if (code == static_cast<int>(OperatorCode::Power)) y = std::to_string(maker.Pick(-12, 40));
                SetNumericDigits(digits);
                SetNumericForm(maker.Pick(0, 1));
                // Both evaluations use the same operands and settings; only this global switch
                // changes between them.
                CurrentArithmeticPath = ArithmeticPath::kFast;
                const std::string fast = Evaluate(code, x, y);
                CurrentArithmeticPath = ArithmeticPath::kPlain;
                const std::string plain = Evaluate(code, x, y);
                if (fast != plain) {
                    ++differences;
                    ADD_FAILURE() << "'" << x << "' " << OperatorCodeName(code) << " '" << y << "' at DIGITS "
                                  << digits << ": fast " << fast << ", plain " << plain;
                }
            }
        }
    }
};

constexpr int kAll[] = {2, 3, 4, 5, 6, 7, 8, 99};
constexpr int kLong[] = {2, 3, 4, 5, 6, 7};

TEST_F(DifferentialFixture, SixtyFourBitPathsAgreeWithDigitStrings) {
    // Each pair is DIGITS and the number of operand pairs tried. DIGITS 9 gets the most, being the
    // upper edge of the 64-bit engine.
    const Round rounds[] = {{1, 1500}, {2, 1500}, {3, 2000}, {5, 2000}, {7, 2000}, {8, 2000}, {9, 6000}};
    Compare(rounds, std::size(rounds), kAll, std::size(kAll), 20240601);
}

TEST_F(DifferentialFixture, LimbPathsAgreeWithDigitStrings) {
    const Round rounds[] = {{10, 1500}, {14, 1500}, {15, 1500}, {18, 1000}, {19, 1000},
                            {25, 800},  {40, 500},  {64, 300},  {100, 150}};
    Compare(rounds, std::size(rounds), kAll, std::size(kAll), 77);
}

TEST_F(DifferentialFixture, LongOperandsAgreeWithDigitStrings) {
    // Past the size where the product splits into halves.
    const Round rounds[] = {{400, 12}, {700, 6}};
    Compare(rounds, std::size(rounds), kLong, std::size(kLong), 5);
}

TEST_F(DifferentialFixture, LargestLimbsAgreeWithDigitStrings) {
    // Runs of nines make every limb product as large as it can be, which is where a column sum
    // would overflow if its carries were put off too long.
    for (int length : {180, 400, 750}) {
        const std::string nines(static_cast<size_t>(length), '9');
        // Same length as nines but ending in 8, so quotients and remainders are not trivial as
        // they are for equal operands.
        const std::string nearly = nines.substr(1) + "8";
        SetNumericDigits(length);
        for (int code : {4, 5, 6, 7}) {
            for (const std::string& y : {nines, nearly, std::string("3") + nines.substr(1)}) {
                CurrentArithmeticPath = ArithmeticPath::kFast;
                const std::string fast = Evaluate(code, nines, y);
                CurrentArithmeticPath = ArithmeticPath::kPlain;
                EXPECT_EQ(fast, Evaluate(code, nines, y))
                    << OperatorCodeName(code) << " at length " << length;
            }
        }
    }
}

}  // namespace
