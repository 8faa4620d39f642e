/*
 * Runs the byte-level text operations of Value and the two free repeat functions against tables of
 * inputs and expected results. Each row builds fresh values, so rows cannot influence one another.
 * The operations differ in where the result goes: the cutting, padding, stripping and spacing ones
 * return it, ChangeString writes it into a Value the caller passes, and Reverse changes the value
 * it is called on as well as returning it. Several cases put NUL inside the text, because a length
 * and not a terminator ends it.
 */
#include "values/text_cores.h"

#include <gtest/gtest.h>

#include <string>

namespace {
// The largest size_t. Start plus length would wrap with it: 2 + kRest gives 1, so the length has
// to be limited to the bytes left after the start, not added to it.
constexpr size_t kRest = static_cast<size_t>(-1);
}

TEST(TextCores, RepeatBuildsCopies) {
    EXPECT_EQ(RepeatChar('*', 0), "");
    EXPECT_EQ(RepeatChar('*', 3), "***");
    EXPECT_EQ(RepeatChar('\0', 2), std::string(2, '\0'));
    EXPECT_EQ(RepeatString(Value("ab"), 3), "ababab");
    EXPECT_EQ(RepeatString(Value("ab"), 0), "");
    EXPECT_EQ(RepeatString(Value(""), 5), "");
    // The source carries the mark, yet the repeated text comes back with mark 0: repeating gives
    // plain text.
    Value marked("\x01");
    marked.byteStringMark = 1;
    EXPECT_EQ(RepeatString(marked, 2).byteStringMark, 0);
}

TEST(TextCores, LeftAndRightCutOrPad) {
    const struct {
        std::string text;
        size_t n;
        char pad;
        std::string left, right;
    } cases[] = {
        {"abc", 5, '.', "abc..", "..abc"}, {"abc", 2, '.', "ab", "bc"}, {"abc", 3, '.', "abc", "abc"},
        {"abc", 0, '.', "", ""},           {"", 2, '0', "00", "00"},    {"abc", 5, '0', "abc00", "00abc"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Value(c.text).Left(c.n, c.pad), c.left) << c.text << " " << c.n;
        EXPECT_EQ(Value(c.text).Right(c.n, c.pad), c.right) << c.text << " " << c.n;
    }
}

// A start at or past the end gives empty text, not an error, as 3 and 9 do on "abc". A length that
// is too long is cut to the bytes that are left.
TEST(TextCores, SubstringTakesBytesFromAZeroBasedStart) {
    const struct {
        std::string text;
        size_t start, length;
        std::string part;
    } cases[] = {
        {"abc", 3, kRest, ""},  {"abc", 1, 10, "bc"}, {"abc", 0, kRest, "abc"},
        {"abc", 1, 1, "b"},     {"abc", 9, 2, ""},    {"abc", 0, 0, ""},
        {"abc", 2, kRest, "c"}, {"", 0, kRest, ""},   {"abcdef", 1, kRest - 1, "bcdef"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Value(c.text).Substring(c.start, c.length), c.part) << c.text << " " << c.start;
    }
}

// The set is a collection of bytes, not a sequence: "yx" strips "xyxy" down to nothing. An empty
// set strips nothing.
TEST(TextCores, StripsRemoveSetBytesFromOneEnd) {
    const struct {
        std::string text, set, leading, trailing;
    } cases[] = {
        {"  abc  ", " ", "abc  ", "  abc"},
        {"xyabcyx", "xy", "abcyx", "xyabc"},
        {"xyxy", "yx", "", ""},
        {"", " ", "", ""},
        {"abc", "", "abc", "abc"},
        {std::string("\0a\0", 3), std::string("\0", 1), std::string("a\0", 2), std::string("\0a", 2)},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Value(c.text).StripLeadingSet(Value(c.set)), c.leading) << c.text;
        EXPECT_EQ(Value(c.text).StripTrailingSet(Value(c.set)), c.trailing) << c.text;
        // A set of one byte has to act exactly like the single-character form, so those rows run
        // through both.
        if (c.set.size() == 1) {
            EXPECT_EQ(Value(c.text).StripLeadingChar(c.set[0]), c.leading) << c.text;
            EXPECT_EQ(Value(c.text).StripTrailingChar(c.set[0]), c.trailing) << c.text;
        }
    }
    EXPECT_EQ(Value("000120").StripLeadingChar('0'), "120");
    EXPECT_EQ(Value("1.500").StripTrailingChar('0'), "1.5");
}

// Runs of blanks and tabs separate the words, and exactly n pads go between two words, none at the
// ends. With n at 0, "a  b" becomes "ab".
TEST(TextCores, SpaceJoinsWordsWithPads) {
    const struct {
        std::string text;
        char pad;
        size_t n;
        std::string spaced;
    } cases[] = {
        {"  a  b c ", '-', 2, "a--b--c"}, {" \t \t", '-', 2, ""}, {"", ' ', 1, ""},
        {"a\tb", ' ', 1, "a b"},          {"a  b", ' ', 0, "ab"}, {"word", '+', 3, "word"},
    };
    for (const auto& c : cases) EXPECT_EQ(Value(c.text).Space(c.pad, c.n), c.spaced) << c.text;
}

// The search goes from left to right without overlap: in "aaa" the needle "aa" takes the first two
// bytes, and the single "a" left over gives "ba". An empty needle changes nothing.
TEST(TextCores, ChangeStringReplacesWholeNeedles) {
    const struct {
        std::string haystack, needle, replacement, result;
    } cases[] = {
        {"aaa", "aa", "b", "ba"},
        {"abcabc", "b", "XYZ", "aXYZcaXYZc"},
        {"abc", "", "x", "abc"},
        {"abc", "abcd", "x", "abc"},
        {"abc", "abc", "", ""},
        {"", "a", "b", ""},
        // NUL is an ordinary byte: the needle matches over its whole length.
        {std::string("a\0b a\0c", 7), std::string("a\0b", 3), "#", std::string("# a\0c", 5)},
        {std::string("a\0b", 3), std::string("a\0x", 3), "#", std::string("a\0b", 3)},
    };
    for (const auto& c : cases) {
        // Starts with other text, so the rows without a match also prove that the result is
        // written.
        Value result("old");
        Value(c.haystack).ChangeString(result, Value(c.needle), Value(c.replacement));
        EXPECT_EQ(result, c.result) << c.haystack << " / " << c.needle;
    }
}

TEST(TextCores, ChangeStringMayWriteOverItsOwnOperands) {
    Value text("a-b-c");
    // Haystack and result are one Value. The replacement contains the needle, so this also shows
    // that inserted text is not searched again.
    text.ChangeString(text, Value("-"), Value("--"));
    EXPECT_EQ(text, "a--b--c");
    Value needle("b");
    Value("abc").ChangeString(needle, needle, Value("X"));
    EXPECT_EQ(needle, "aXc");
    Value marked("ab");
    marked.byteStringMark = 1;
    Value result;
    // With nothing replaced the result is a copy of the source, mark included; a real replacement,
    // below, clears the mark.
    marked.ChangeString(result, Value(""), Value("x"));
    EXPECT_EQ(result.byteStringMark, 1);
    marked.ChangeString(result, Value("a"), Value("x"));
    EXPECT_EQ(result.byteStringMark, 0);
}

TEST(TextCores, HexShowsEachByteAsTwoUpperCaseDigits) {
    EXPECT_EQ(Value("\x0A\xFF").ToHex(), "0AFF");
    EXPECT_EQ(Value("").ToHex(), "");
    EXPECT_EQ(Value(std::string("\0a", 2)).ToHex(), "0061");
}

TEST(TextCores, ReverseTurnsTheValueItselfAround) {
    Value text("abc");
    // Shares the text before the turn, to show that Reverse leaves other holders of it alone.
    Value shared(text);
    Value reversed = text.Reverse();
    EXPECT_EQ(reversed, "cba");
    EXPECT_EQ(text, "cba");
    EXPECT_EQ(shared, "abc");
    Value empty;
    EXPECT_EQ(empty.Reverse(), "");
    text.Append('!');
    EXPECT_EQ(reversed, "cba");
}

TEST(TextCores, LowerCasingFoldsOnlyAsciiLetters) {
    EXPECT_EQ(Value("ABC xyz 09").ToLower(), "abc xyz 09");
    EXPECT_EQ(Value("\xC4\xD6Q").ToLower(), "\xC4\xD6q");
    EXPECT_EQ(Value("").ToLower(), "");
}
