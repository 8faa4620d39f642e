/*
 * Checks that a tail handed to TailTable as a Value reaches the very entry its text reaches. One
 * test mixes texts that read as equal numbers but differ as strings, the other looks up whole
 * numbers made by arithmetic in a table filled by text. Both compare the addresses of the entries,
 * so a second entry with equal contents would still fail.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/variable_pool.h"
#include "values/decimal_fast.h"
#include "values/whole_numbers.h"

namespace {

// A tail held as a value goes by its kept number reading where it has one; it must land on the
// entry its text lands on, so that texts reading as the same number stay apart.
TEST(TailTableTest, TailsByKeptReadingLandWhereTheirTextDoes) {
    const std::vector<std::string> texts = {"0",
                                            "00",
                                            "1",
                                            "01",
                                            "1.0",
                                            "+1",
                                            "-1",
                                            "-0",
                                            "1E2",
                                            "100",
                                            " 1",
                                            "1 ",
                                            "10",
                                            "9",
                                            "999999999",
                                            "1000000000",
                                            "123456789012345"};
    TailTable table;
    for (const std::string& text : texts) {
        Value tail(text);
        // Called for its effect on the tail, which then carries its number reading into the
        // insertion.
        ReadingOf(tail);
        table.FindOrAddTail(tail) = Value(text);
    }
    // Seventeen different texts need seventeen entries; if 1, 01, 1.0 and +1 shared one, the size
    // would be smaller.
    EXPECT_EQ(table.size(), texts.size());
    for (const std::string& text : texts) {
        const Value* byText = table.Find(text);
        ASSERT_NE(byText, nullptr) << text;
        EXPECT_EQ(byText->view(), text);
        Value read(text);
        ReadingOf(read);
        EXPECT_EQ(table.FindTail(read), byText) << text;
        EXPECT_EQ(table.FindTail(Value(text)), byText) << text;
    }
}

TEST(TailTableTest, ArithmeticResultsFindTheEntriesOfTheirDigits) {
    TailTable table;
    for (int64_t n : {0, 1, 63, 64, 65, 200, 999999999, 1000000000})
        table.FindOrAdd(std::to_string(n)) = Value("t");
    // The last two, -1 and 7, were never stored, so both lookups must answer null for them.
    for (int64_t n : {0, 1, 63, 64, 65, 200, 999999999, 1000000000, -1, 7}) {
        Value result;
        AssignWholeNumber(result, n);
        EXPECT_EQ(table.FindTail(result), table.Find(std::to_string(n))) << n;
    }
}

}  // namespace
