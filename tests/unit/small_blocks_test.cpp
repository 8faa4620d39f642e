// The pool that holds short texts, the texts that cross its size limit, and the quick reading
// of plain-digit arguments beside the general one.
#include "values/small_blocks.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "values/arguments.h"
#include "values/exception.h"
#include "values/numeric.h"
#include "values/value.h"

namespace {

TEST(SmallBlockPool, AGivenBlockIsTakenAgainBeforeNewOnes) {
    SmallBlockPool pool;
    void* first = pool.Take(2);
    void* second = pool.Take(2);
    EXPECT_NE(first, second);
    pool.Give(first, 2);
    // The block must go back under the class it was taken from, and the next request for that
    // class gets it.
    EXPECT_EQ(pool.Take(2), first);
    // Another class has its own list.
    pool.Give(second, 2);
    // The second block now waits in the list of class 2, so a request for class 3 must not be
    // served with it.
    EXPECT_NE(pool.Take(3), second);
    pool.ReleaseSlabs();
}

TEST(SmallBlockPool, BlocksAreAlignedAndApartAcrossManySlabs) {
    SmallBlockPool pool;
    std::vector<std::pair<uintptr_t, size_t>> blocks;
    // Enough blocks of every class to start several slabs.
    for (int round = 0; round < 2000; ++round) {
        for (size_t sizeClass = 0; sizeClass < SmallBlockPool::kClassCount; ++sizeClass) {
            void* block = pool.Take(sizeClass);
            const size_t bytes = SmallBlockPool::BlockBytes(sizeClass);
            // Filling the whole block touches every byte the pool claims to hand out, so a block
            // shorter than its class size would be overrun here.
            std::memset(block, static_cast<int>(sizeClass), bytes);
            blocks.emplace_back(reinterpret_cast<uintptr_t>(block), bytes);
        }
    }
    // Once the blocks are sorted by address, comparing neighbours is enough: if each starts at or
    // after the end of the one before, no two overlap.
    std::sort(blocks.begin(), blocks.end());
    for (size_t i = 0; i < blocks.size(); ++i) {
        EXPECT_EQ(blocks[i].first % SmallBlockPool::kGrain, 0u);
        if (i > 0) {
            ASSERT_GE(blocks[i].first, blocks[i - 1].first + blocks[i - 1].second);
        }
    }
    pool.ReleaseSlabs();
}

// Size 16 is the last of class 0 and 17 the first of class 1. The loop then shows that no size is
// sent to a class whose blocks are too small for it.
TEST(SmallBlockPool, ClassesCoverEveryShortSize) {
    EXPECT_EQ(SmallBlockPool::ClassOf(1), 0u);
    EXPECT_EQ(SmallBlockPool::ClassOf(16), 0u);
    EXPECT_EQ(SmallBlockPool::ClassOf(17), 1u);
    EXPECT_EQ(SmallBlockPool::ClassOf(SmallBlockPool::kLargestBlock), SmallBlockPool::kClassCount - 1);
    for (size_t bytes = 1; bytes <= SmallBlockPool::kLargestBlock; ++bytes)
        EXPECT_GE(SmallBlockPool::BlockBytes(SmallBlockPool::ClassOf(bytes)), bytes);
}

// Texts on both sides of the pooled limit (115 bytes) and of the class sizes, made every way.
TEST(ValueStorage, TextsAroundTheBlockSizesKeepTheirBytes) {
    for (size_t length : {0, 1, 3, 4, 19, 20, 35, 36, 114, 115, 116, 117, 200, 1000}) {
        std::string expected;
        for (size_t i = 0; i < length; ++i) expected.push_back(static_cast<char>('a' + i % 26));
        SCOPED_TRACE(length);
        Value made(expected);
        Value grown;
        // Appending one character at a time passes through every smaller size, so the text of 1000
        // has to move out of the pool on its way.
        for (char c : expected) grown.Append(c);
        Value reused("x");
        reused.AssignText(expected);
        Value shared = made;
        // Changing the copy must leave the text it was copied from as it was, which the check of
        // made below confirms.
        shared.Append("!");
        EXPECT_EQ(made.view(), expected);
        EXPECT_EQ(grown.view(), expected);
        EXPECT_EQ(reused.view(), expected);
        EXPECT_EQ(shared.view(), expected + "!");
        EXPECT_EQ(grown.c_str()[length], '\0');
        // Shrinking back below the limit keeps the text whole.
        grown.Resize(length / 2);
        // A length of 200 drops to 100 and so crosses the limit, while 1000 stops at 500 and stays
        // above it.
        EXPECT_EQ(grown.view(), expected.substr(0, length / 2));
    }
}

// The checker's quick reading of plain digits must agree with the general whole-number rules.
TEST(WholeNumberArguments, PlainDigitsAgreeWithTheGeneralReading) {
    const ArgumentSpec whole[] = {{1, kArgWholeNumber, kRequired}};
    const ArgumentSpec positive[] = {{1, kArgPositiveWholeNumber, kRequired}};
    const ArgumentSpec nonNegative[] = {{1, kArgNonNegativeWholeNumber, kRequired}};
    const ArgumentSpec limited[] = {{1, kArgNonNegativeWholeNumber, kRequired, nullptr, 99}};
    // Turns the checker's exception into a false answer, so that its verdict can be compared with
    // the general rule for the same text.
    auto passes = [](const ArgumentSpec* spec, const char* text) {
        ArgumentChecker checker(Value("F"), spec, 1);
        try {
            checker.Check(ValueList{Value(text)});
        } catch (const ExecutorException&) {
            return false;
        }
        return true;
    };
    // The digits setting is global, so it is put back at the end. The checks in the loop use
    // EXPECT, which goes on after a failure and still reaches that line.
    const int savedDigits = NumericDigits;
    // The settings put texts on both sides of the limit: "1234" is longer than 3 digits, and
    // "1234567890" has ten, one more than 9 but fewer than 12.
    for (int digits : {9, 3, 12}) {
        NumericDigits = digits;
        for (const char* text :
             {"0",  "7",  "007", "0001", "99",  "100", "123", "1234", "123456789", "1234567890", " 5",
              "5 ", "+5", "-5",  "-0",   "5.0", "5.5", "5e0", "",     "x",         "12a"}) {
            SCOPED_TRACE(std::string(text) + " digits " + std::to_string(digits));
            EXPECT_EQ(passes(whole, text), IsWholeNumber(text));
            EXPECT_EQ(passes(positive, text), IsPositiveWholeNumber(text));
            EXPECT_EQ(passes(nonNegative, text), IsNonNegativeWholeNumber(text));
            // The text is converted only after it has passed as a number. With the limit of 99,
            // "99" is still accepted and "100" is not.
            EXPECT_EQ(passes(limited, text), IsNonNegativeWholeNumber(text) && TextToInt64(text) <= 99);
            if (IsWholeNumber(text)) {
                EXPECT_EQ(WholeNumberArgument(Value(text)), TextToInt32(text));
            }
        }
    }
    NumericDigits = savedDigits;
}

}  // namespace
