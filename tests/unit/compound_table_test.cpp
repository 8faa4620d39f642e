#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "activation_test_support.h"
#include "engine/variable_pool.h"

namespace {

using namespace std::string_literals;

// Tails of every length around the inline limit of eight bytes, with bytes that a padded word
// could confuse: zero bytes, tails that are prefixes of one another, bytes above 0x7F.
std::vector<std::string> AwkwardTails() {
    std::vector<std::string> tails = {
        "", "\0"s, "\0\0"s, "1", "1\0"s, "\xFF", "\xFF\xFF\xFF\xFF\xFF\xFF\xFF\xFF"};
    const std::string digits = "123456789012345678";
    for (size_t n = 1; n <= digits.size(); ++n) tails.push_back(digits.substr(0, n));
    for (size_t n = 1; n <= 12; ++n) tails.push_back(std::string(n, 'A') + "\0"s);
    tails.push_back("12345678\0"s);
    tails.push_back("X.Y.Z.LONGER.THAN.EIGHT");
    return tails;
}

TEST(TailTableTest, AgreesWithAnOrderedMapThroughGrowth) {
    TailTable table;
    std::map<std::string, std::string> expected;
    std::vector<std::string> tails = AwkwardTails();
    for (int i = 0; i < 3000; ++i) tails.push_back(std::to_string(i * 7919));
    for (size_t i = 0; i < tails.size(); ++i) {
        table.FindOrAdd(tails[i]) = Value(std::to_string(i));
        expected[tails[i]] = std::to_string(i);
        // Every tail so far is still found after each insertion, growth included.
        if (i % 500 == 0 || i < 60) {
            for (const auto& [tail, value] : expected) {
                const Value* found = table.Find(tail);
                ASSERT_NE(found, nullptr) << i;
                EXPECT_EQ(found->view(), value);
            }
        }
    }
    EXPECT_EQ(table.size(), expected.size());
    EXPECT_EQ(table.Find("never stored"), nullptr);
    EXPECT_EQ(table.Find("1\0\0"s), nullptr);
    std::map<std::string, std::string> visited;
    table.ForEach([&](std::string_view tail, const Value& value) {
        EXPECT_TRUE(visited.emplace(std::string(tail), value.str()).second);
    });
    EXPECT_EQ(visited, expected);
}

// A number tail stored before the dense array reached it stays one entry once the array covers
// it; tails that only look like numbers are entries of their own.
TEST(TailTableTest, NumberTailsStayOneEntryWhereverTheyLive) {
    TailTable table;
    table.FindOrAdd("500") = Value("early");
    for (const char* tail : {"00", "01", "-1", "1.0", "+1", "1e2", "1000000000"})
        table.FindOrAdd(tail) = Value(tail);
    for (int i = 0; i <= 400; ++i) table.FindOrAdd(std::to_string(i)) = Value("n" + std::to_string(i));
    ASSERT_NE(table.Find("500"), nullptr);
    EXPECT_EQ(*table.Find("500"), "early");
    table.FindOrAdd("500") = Value("later");
    EXPECT_EQ(*table.Find("500"), "later");
    EXPECT_EQ(*table.Find("0"), "n0");
    EXPECT_EQ(*table.Find("00"), "00");
    EXPECT_EQ(*table.Find("01"), "01");
    EXPECT_EQ(*table.Find("1000000000"), "1000000000");
    EXPECT_EQ(table.Find("401"), nullptr);
    EXPECT_EQ(table.Find("499"), nullptr);
    EXPECT_EQ(table.size(), 1u + 7u + 401u);
    std::map<std::string, int> seen;
    table.ForEach([&](std::string_view tail, const Value&) { ++seen[std::string(tail)]; });
    EXPECT_EQ(seen.size(), table.size());
    EXPECT_EQ(seen["500"], 1);
    EXPECT_EQ(seen["400"], 1);
}

TEST(TailTableTest, ReassigningKeepsOneEntry) {
    TailTable table;
    table.FindOrAdd("7") = Value("a");
    table.FindOrAdd("LONG.TAIL.NAME") = Value("b");
    table.FindOrAdd("7") = Value("c");
    table.FindOrAdd("LONG.TAIL.NAME") = Value("d");
    EXPECT_EQ(table.size(), 2u);
    EXPECT_EQ(*table.Find("7"), "c");
    EXPECT_EQ(*table.Find("LONG.TAIL.NAME"), "d");
}

TEST(CompoundPoolTest, StemsKeepTheirOwnTailsWhenUsedInTurn) {
    CompoundPool pool;
    // Alternating stems, so that the stem remembered last is replaced again and again.
    for (int i = 0; i < 200; ++i) {
        const std::string tail = std::to_string(i);
        pool.Set("A.", "A." + tail, Value("a" + tail));
        pool.Set("BB.", "BB." + tail, Value("b" + tail));
    }
    pool.EraseStem("A.");
    EXPECT_EQ(pool.Find("A.", "A.5"), nullptr);
    ASSERT_NE(pool.Find("BB.", "BB.5"), nullptr);
    EXPECT_EQ(*pool.Find("BB.", "BB.5"), "b5");
    pool.Set("A.", "A.5", Value("again"));
    EXPECT_EQ(*pool.Find("A.", "A.5"), "again");
    EXPECT_EQ(pool.size(), 201u);
    std::vector<std::string> names;
    pool.ForEachOfStem("A.", [&](const Value& name, const Value&) { names.push_back(name.str()); });
    EXPECT_EQ(names, std::vector<std::string>{"A.5"});
    pool.Clear();
    EXPECT_TRUE(pool.empty());
    EXPECT_EQ(pool.Find("BB.", "BB.5"), nullptr);
}

using CompoundNameTest = ActivationFixture;

// Names and values longer than the room kept on the stack for deriving a name.
TEST_F(CompoundNameTest, LongDerivedNamesAreStoredAndFoundWhole) {
    TestActivation program("PROG", true);
    const std::string longValue(300, 'V');  // upper case, so that it can be written as a constant
    program.AssignVariable(Value("k"), Value(longValue));
    const std::string longSegment(150, 'q');
    program.AssignVariable(Value("s.k.1"), Value("first"));
    program.AssignVariable(Value("s." + longSegment + ".k"), Value("second"));
    Value result;
    EXPECT_EQ(program.FetchVariable(result, Value("S.K.1")), "first");
    EXPECT_EQ(program.FetchVariable(result, Value("s." + longValue + ".1")), "first");
    EXPECT_EQ(program.FetchVariable(result, Value("S." + longSegment + ".K")), "second");
    std::string upperSegment(150, 'Q');
    EXPECT_EQ(program.DeriveCompoundName(Value("s." + longSegment + ".k")),
              "S." + upperSegment + "." + longValue);
    std::vector<Value> tails;
    program.CollectStemTails(Value("s"), tails);
    ASSERT_EQ(tails.size(), 2u);
}

}  // namespace
