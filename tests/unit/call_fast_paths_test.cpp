// The quick scans that function calls use must answer exactly what the plain byte loops answer:
// the byte-string mark of a result, and where POS, INDEX and their kin find a needle.
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "builtins/builtin_support.h"
#include "engine/activation.h"
#include "values/text_cores.h"
#include "values/value.h"

namespace {

// Every byte value at every position of printable texts of the lengths around the chunk
// boundaries; CR and LF stay printable.
TEST(CallFastPathsTest, NonPrintableScanAgreesWithByteLoop) {
    for (size_t length = 1; length <= 25; ++length) {
        for (size_t at = 0; at < length; ++at) {
            for (int b = 0; b < 256; ++b) {
                std::string text(length, 'a');
                text[at] = static_cast<char>(b);
                const Value value(text.data(), text.size());
                ASSERT_EQ(HasNonPrintableBytes(value.view()), value.HasNonPrintable())
                    << "length " << length << " at " << at << " byte " << b;
            }
        }
    }
    EXPECT_FALSE(HasNonPrintableBytes(""));
    EXPECT_FALSE(HasNonPrintableBytes("line one\r\nline two\n ~ and all printable"));
    EXPECT_TRUE(HasNonPrintableBytes(std::string_view("\xFF\xFF\xFF\xFF\xFF\xFF\xFF\xFF\xFF", 9)));
}

// Short haystacks take the first-byte search, long ones the library's: both must find the
// first occurrence at or after the start, NUL bytes and near misses included.
TEST(CallFastPathsTest, NeedleSearchFindsFirstOccurrence) {
    const std::string longText = std::string(200, 'a') + "aab" + std::string(10, 'a');
    const std::string withNul("ab\0cab\0c", 8);
    struct Case {
        std::string haystack;
        std::string needle;
        size_t from;
    };
    const Case cases[] = {
        {"The quick brown fox jumps over the lazy dog", "fox", 0},
        {"The quick brown fox jumps over the lazy dog", "fox", 17},
        {"The quick brown fox jumps over the lazy dog", "dog", 0},
        {"The quick brown fox jumps over the lazy dog", "dogs", 0},
        {"aaaaab", "aab", 0},
        {"abab", "ab", 1},
        {"abab", "ab", 3},
        {"ab", "ab", 0},
        {"ab", "abc", 0},
        {withNul, std::string("\0c", 2), 0},
        {withNul, std::string("\0c", 2), 3},
        {longText, "aab", 0},
        {longText, "aab", 199},
        {longText, "aac", 0},
        {longText.substr(0, 128), "aa", 126},
        {longText.substr(0, 129), "ab", 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FindBytes(c.haystack, c.needle, c.from),
                  std::string_view(c.haystack).find(c.needle, c.from))
            << c.haystack.size() << " bytes, needle " << c.needle << " from " << c.from;
    }
}

}  // namespace

// Activations may use the stack limit less a megabyte, half of a small limit, and 7 MB when the
// stack has no limit; runaway recursion then ends in error 11 before the machine stops it.
TEST(ActivationStackBudget, FollowsTheStackLimit) {
    constexpr uintptr_t kMegabyte = uintptr_t{1} << 20;
    const struct {
        size_t limit;
        uintptr_t budget;
    } cases[] = {
        {0, 7 * kMegabyte},
        {8 * kMegabyte, 7 * kMegabyte},
        {64 * kMegabyte, 63 * kMegabyte},
        {2 * kMegabyte, 1 * kMegabyte},
        {1 * kMegabyte, kMegabyte / 2},
    };
    for (const auto& c : cases) EXPECT_EQ(ActivationStackBudget(c.limit), c.budget) << c.limit;
}
