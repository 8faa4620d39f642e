#include "collections/comparator.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "collection_test_support.h"
#include "scripted_classes.h"
#include "values/exception.h"
#include "values/numeric.h"
#include "values/operators.h"

namespace {

struct OrderCase {
    const char* setting;
    const char* left;
    const char* right;
    int expected;  // -1 left first, 0 equivalent, 1 right first
};

int Order(const ValueComparator& less, const Value& l, const Value& r) {
    const bool lr = less(l, r), rl = less(r, l);
    EXPECT_FALSE(lr && rl) << l.str() << " and " << r.str() << " each before the other";
    return lr ? -1 : rl ? 1 : 0;
}

}  // namespace

TEST(ValueComparator, EachSettingOrdersPairsOfValues) {
    const OrderCase cases[] = {
        // Ascending: numbers by value among themselves, before every other text.
        {"", "9", "10", -1},
        {"", "a", "b", -1},
        {"", "1.0", "1", 0},
        {"", "1E2", "99", 1},
        {"", "-5", "-3", -1},
        {"", "-0", "0", 0},
        {"", "0.001", "1E-3", 0},
        {"", " 7 ", "7", 0},
        {"", "10", "1z", -1},
        {"", "2", "1z", -1},
        {"", "-x", "5", 1},
        {"", "ab", "abc", -1},
        {"", "a", "a ", 0},
        {"", " a", "a ", 0},
        {"", "B", "a", -1},
        {"", "", "0", 1},
        // Beyond NUMERIC DIGITS the order still tells the numbers apart.
        {"", "1.0000000001", "1.0000000002", -1},
        {"", "12345678901", "12345678902", -1},
        {"REVERSE", "9", "10", 1},
        {"REVERSE", "a", "10", -1},
        {"REVERSE", "b", "A", -1},
        {"REVERSE", "1.0", "1", 0},
        {"MIXED", "abc", "ABC", 0},
        {"MIXED", "b", "A", 1},
        {"MIXED", "a", "B", -1},
        {"MIXED", "9", "10", -1},
        // Any other text orders as the empty setting; keywords are matched exactly.
        {"reverse", "9", "10", -1},
        {"mixed", "abc", "ABC", 1},
    };
    for (const OrderCase& c : cases) {
        const Value setting(c.setting);
        const ValueComparator less(&setting);
        EXPECT_EQ(Order(less, Value(c.left), Value(c.right)), c.expected)
            << "'" << c.left << "' and '" << c.right << "' under '" << c.setting << "'";
    }
}

TEST(CompareForOrdering, WordsOrderAsTheBlankPaddedComparison) {
    // The ordering reads words by whole blocks; it must answer as the byte-by-byte comparison with
    // blank padding does: bytes below and above the blank, tabs (no blank here), inner and outer
    // blanks, bytes above 0x7F, the empty text and prefixes of each other.
    const std::string texts[] = {"",    " ",    "a",     "a ",    " a",   "ab",   "a b",  "a  b",
                                 "a\tb", "a\t",  "a\x01", "a\x7f", "a\xe9", "\xff", "b",    "ab c",
                                 "abc", "A",    "k1",    "k10",   "k2",   "a\x1f", "\ta",  std::string("a\0", 2)};
    for (const std::string& left : texts) {
        for (const std::string& right : texts) {
            EXPECT_EQ(CompareForOrdering(left, right, false), ComparePaddedTexts(left, right, false))
                << "'" << left << "' and '" << right << "'";
        }
    }
}

TEST(ValueComparator, IsAStrictWeakOrderOverMixedData) {
    // Mixed numbers and words on which the plain REXX comparison is not transitive
    // ('2' < '10', '10' < '1z', '1z' < '2'), with blanks, case twins and numbers of several forms.
    const char* const texts[] = {"2",  "10", "1z", "1.0", "1", " 1", "abc", "ABC", "abc ", " abc", "-3",
                                 "-x", "",   " ",  "1E1", "b", "B",  "0",   "-0",  "9.99", "a b",  "a  b"};
    for (const char* mode : {"", "REVERSE", "MIXED"}) {
        const Value setting(mode);
        const ValueComparator less(&setting);
        std::vector<Value> values(std::begin(texts), std::end(texts));
        for (const Value& a : values) {
            EXPECT_FALSE(less(a, a)) << a.str();
            for (const Value& b : values) {
                for (const Value& c : values) {
                    const bool ab = less(a, b), bc = less(b, c), ac = less(a, c);
                    if (ab && bc) {
                        EXPECT_TRUE(ac) << mode << ": " << a.str() << " < " << b.str() << " < " << c.str();
                    }
                    const bool abEq = !ab && !less(b, a), bcEq = !bc && !less(c, b);
                    if (abEq && bcEq) {
                        EXPECT_TRUE(!ac && !less(c, a))
                            << mode << ": " << a.str() << " ~ " << b.str() << " ~ " << c.str();
                    }
                }
            }
        }
    }
}

TEST(ValueComparator, IgnoresTheNumericSettingsOfTheMoment) {
    const Value setting("");
    const ValueComparator less(&setting);
    const int digits = GetNumericDigits();
    NumericDigits = 3;
    NumericFuzz = 2;
    EXPECT_TRUE(less(Value("1000"), Value("1001")));
    EXPECT_TRUE(less(Value("1.01"), Value("1.02")));
    NumericFuzz = 0;
    NumericDigits = digits;
}

TEST(ValueComparator, ACollectionsOwnSettingDecidesAndNoElementTextSwitchesIt) {
    Value first(""), second("REVERSE");
    const ValueComparator ascending(&first), descending(&second);
    const Value sentinel("_C-O-M-P-A-R-A-T-O-R_");
    EXPECT_FALSE(ascending(sentinel, Value("REVERSE")));
    EXPECT_TRUE(ascending(Value("9"), Value("10")));
    EXPECT_FALSE(descending(Value("9"), Value("10")));
    // Changing one container's setting leaves the other's order alone.
    first = "MIXED";
    EXPECT_FALSE(descending(Value("9"), Value("10")));
}

TEST(ValueComparator, InstanceElementsCompareByTheirStringForms) {
    const Value setting("");
    const ValueComparator less(&setting);
    const Value b = NewTextInstance([] { return Value("b"); });
    EXPECT_TRUE(less(Value("a"), b));
    EXPECT_TRUE(less(b, Value("c")));
}

// A comparator instance of a user class whose ISLESS answers what the test says.
class ComparatorInstances : public ScriptedClasses {
  protected:
    Value NewComparator(const std::string& answer) {
        ClassDefinition* cls = MakeClass("CMP" + std::to_string(++made_), nullptr, {"ISLESS"});
        Body(cls->name.str(), "ISLESS", [this, answer](Instance*, ValueList& args) {
            calls.push_back(args[0].str() + "," + args[1].str());
            return Value(answer);
        });
        return Value(CreateInstance(cls));
    }
    std::vector<std::string> calls;

  private:
    int made_ = 0;
};

TEST_F(ComparatorInstances, DecideByAnIsLessOfExactlyOne) {
    for (const char* answer : {"1", "true", " 1", "01", "0"}) {
        calls.clear();
        const Value setting = NewComparator(answer);
        const ValueComparator less(&setting);
        EXPECT_EQ(less(Value("x"), Value("y")), std::string(answer) == "1") << answer;
        EXPECT_EQ(calls, (std::vector<std::string>{"x,y"}));
    }
}

TEST_F(ComparatorInstances, OneThatHasEndedIsError52) {
    Value setting = NewComparator("1");
    const uint32_t number = setting.instanceId;
    // A setting outlives its instance only through a stale number.
    DestroyInstance(number);
    ASSERT_EQ(FindInstance(number), nullptr);
    const ValueComparator less(&setting);
    try {
        less(Value("x"), Value("y"));
        FAIL() << "no error";
    } catch (const ExecutorException& e) {
        EXPECT_EQ(e.errorNumber, 52);
        EXPECT_EQ(e.text.str(), "Instance is no longer active");
    }
}
