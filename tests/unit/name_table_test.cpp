#include <gtest/gtest.h>

#include <map>
#include <string>

#include "engine/variable_pool.h"

namespace {

// Erasing from an open-addressed table moves later entries of the same probe chain back; a
// mistake there loses entries that are still present. A long random mix of insertions and
// erasures, checked against an ordered map after every step, finds such a loss.
TEST(NameTableTest, KeepsEveryEntryThroughInsertionsAndErasures) {
    NameTable<Value> table;
    std::map<std::string, std::string> expected;
    unsigned seed = 12345;
    auto next = [&] {
        seed = seed * 1103515245u + 12345u;
        return (seed >> 8) % 3000;
    };
    for (int step = 0; step < 20000; ++step) {
        const std::string name = "A." + std::to_string(next());
        if (next() % 3 == 0) {
            Value removed;
            const bool erased = table.Erase(name, &removed);
            const auto it = expected.find(name);
            ASSERT_EQ(erased, it != expected.end()) << name;
            if (erased) {
                EXPECT_EQ(removed.view(), it->second);
                expected.erase(it);
            }
        } else {
            const std::string value = std::to_string(step);
            table.FindOrAdd(name, [&] { return Value(name); }) = Value(value);
            expected[name] = value;
        }
        ASSERT_EQ(table.size(), expected.size());
    }
    for (const auto& [name, value] : expected) {
        const Value* found = table.Find(name);
        ASSERT_NE(found, nullptr) << name;
        EXPECT_EQ(found->view(), value);
    }
    size_t visited = 0;
    for (const auto& [name, value] : table) {
        ++visited;
        EXPECT_EQ(expected.at(name.str()), value.view());
    }
    EXPECT_EQ(visited, expected.size());
}

TEST(NameTableTest, EmptyTableFindsNothingAndErasesNothing) {
    NameTable<Value> table;
    EXPECT_EQ(table.Find("X"), nullptr);
    EXPECT_FALSE(table.Erase("X"));
    EXPECT_TRUE(table.begin() == table.end());
}

}  // namespace
