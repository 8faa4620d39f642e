/*
 * Checks symbol characters, text tests, escapes, day numbers and class membership, mostly by
 * running tables of inputs against their expected answers. The loops use EXPECT and print the
 * failing row, so one bad row does not hide the others. The tests share no state and can run in
 * any order. Strings with a NUL inside are built with an explicit length, since a plain literal
 * would be cut at the NUL.
 */
#include "values/chars.h"

#include <gtest/gtest.h>

#include <charconv>
#include <string>

#include "classes/instance.h"

TEST(SymbolCharacters, HoldLettersDigitsMarksAndNationalLetters) {
    const struct {
        int byte;
        bool symbol;
    } cases[] = {
        {0, false},    {'a', true},   {'Z', true},   {'0', true},   {'!', true},   {'?', true},
        {'_', true},   {'$', true},   {'@', true},   {'#', true},   {'.', true},   {' ', false},
        {'\t', false}, {'-', false},  {'(', false},  {'"', false},  {0x7F, false}, {0x80, true},
        {0x9C, true},  {0x9D, false}, {0x9F, false}, {0xA0, true},  {0xA5, true},  {0xA6, false},
        {0xB4, false}, {0xB5, true},  {0xB7, true},  {0xC5, false}, {0xC6, true},  {0xC7, true},
        {0xCF, false}, {0xD0, true},  {0xD8, true},  {0xD9, false}, {0xDE, true},  {0xDF, false},
        {0xE0, true},  {0xED, true},  {0xEE, false}, {0xFF, false},
    };
    for (const auto& c : cases) {
        // The table holds ints, so a byte such as 0x80 reaches the call as 128 and is not a
        // negative char.
        EXPECT_EQ(IsSymbolCharacter(static_cast<unsigned char>(c.byte)), c.symbol) << c.byte;
    }
    // 26 small letters, then 43 for 26 capitals, 10 digits and 7 marks, then 64 bytes above 0x7F:
    // 133 in all.
    EXPECT_EQ(SymbolCharacters().size(), 26u + 43u + 64u);
    EXPECT_EQ(SymbolCharacters().view().substr(0, 30), "abcdefghijklmnopqrstuvwxyzABCD");
}

TEST(SymbolCharacters, ValidSymbolsAreNonBlankSymbolCharacterRuns) {
    const struct {
        std::string text;
        bool allowLeadingDigit;
        bool valid;
    } cases[] = {
        {"abc", false, true},    {"a.b.c", false, true}, {"1abc", false, false},
        {"1abc", true, true},    {".x", false, false},   {".x", true, true},
        {"a b", false, false},   {"a b", true, false},   {"", false, false},
        {"", true, false},       {"  \t", true, false},  {"\x81x", false, true},
        {"x\x9D", false, false}, {"a-b", false, false},  {std::string("a\0", 2), false, false},
    };
    // The flag admits a leading dot as well as a leading digit, but never makes an empty or blank
    // text valid.
    for (const auto& c : cases) {
        EXPECT_EQ(IsValidSymbol(Value(c.text), c.allowLeadingDigit), c.valid)
            << "[" << c.text << "] " << c.allowLeadingDigit;
    }
}

TEST(TextTests, BlankMeansOnlyBlanksAndTabs) {
    const struct {
        std::string text;
        bool blank;
    } cases[] = {
        {"", true},     {" ", true},   {" \t \t", true},
        {" x ", false}, {"\n", false}, {std::string(1, '\0'), false},
    };
    for (const auto& c : cases) EXPECT_EQ(Value(c.text).IsBlank(), c.blank) << "[" << c.text << "]";
}

TEST(TextTests, OccurrencesAreCountedWithoutOverlapOverWholeNeedles) {
    const struct {
        std::string haystack, needle;
        int count;
    } cases[] = {
        {"aaaa", "aa", 2},
        {"aaa", "aa", 1},
        {"abcabc", "", 0},
        {"", "a", 0},
        {"abcabcab", "abc", 2},
        {"ab", "abc", 0},
        {"x.y.z", ".", 2},
        // NUL is an ordinary byte: the needle matches over its whole length.
        {std::string("a\0b a\0c", 7), std::string("a\0b", 3), 1},
        {std::string("a\0b", 3), std::string("a\0x", 3), 0},
        {std::string("\0\0\0", 3), std::string("\0", 1), 3},
    };
    // The search resumes after a match: in "aaaa" the needle "aa" matches at 0 and 2, not at 1. An
    // empty needle counts 0.
    for (const auto& c : cases) {
        EXPECT_EQ(Value(c.haystack).CountOccurrences(Value(c.needle)), c.count)
            << "[" << c.haystack << "] [" << c.needle << "]";
    }
}

TEST(Escapes, BackslashEscapesExpandAndATrailingBackslashStays) {
    const struct {
        std::string text, expanded;
    } cases[] = {
        {"\\r\\n\\\\", "\r\n\\"}, {"\\n", "\n"}, {"plain", "plain"}, {"", ""},         {"\\t\\q", "tq"},
        {"ab\\", "ab\\"},         {"\\", "\\"},  {"\\\\\\", "\\\\"}, {"\\R\\N", "RN"},
    };
    // Only small r and n become control characters; before other characters the backslash is just
    // dropped, so \t gives the letter t. Three backslashes give two: the first pair makes one and
    // the unpaired last one stays.
    for (const auto& c : cases) {
        // The mark already in the output shows that the expansion is appended and replaces
        // nothing.
        Value out(">");
        ExpandEscapes(c.text.c_str(), out);
        EXPECT_EQ(out, ">" + c.expanded) << c.text;
    }
    Value out;
    // A null pointer is accepted and adds nothing.
    ExpandEscapes(static_cast<const char*>(nullptr), out);
    EXPECT_EQ(out, "");
    ExpandEscapes(std::string_view("a\0\\n", 4), out);
    EXPECT_EQ(out, std::string("a\0\n", 3));
}

TEST(DayNumbers, CountDaysFromTheFirstOfJanuaryOfYearOne) {
    const struct {
        int dayOfYear, year, dayNumber;
    } cases[] = {
        {0, 1, 0},           {364, 1, 364},     {0, 2, 365},       {0, 5, 1461},
        {0, 101, 36524},     {0, 401, 146097},  {0, 2000, 730119}, {59, 2000, 730178},
        {365, 2000, 730484}, {0, 2001, 730485}, {0, 1900, 693595}, {0, 1970, 719162},
    };
    // The day of the year counts from 0. Year 5 starts at 4 * 365 + 1 = 1461, and year 101 at 100
    // * 365 + 24 = 36524, because year 100 has no leap day.
    for (const auto& c : cases) {
        EXPECT_EQ(DayNumber(c.dayOfYear, c.year), c.dayNumber) << c.dayOfYear << " " << c.year;
    }
}

TEST(DayNumbers, TodayIsADecimalDayNumberOfThisCentury) {
    Value today = TodayDayNumber();
    int days = 0;
    auto [end, error] = std::from_chars(today.data(), today.data() + today.size(), days);
    EXPECT_EQ(error, std::errc());
    // Parsing must stop at the very end, so a sign of trailing text or blanks fails here.
    EXPECT_EQ(end, today.data() + today.size());
    EXPECT_GE(days, DayNumber(0, 2024));
    EXPECT_LT(days, DayNumber(0, 2100));
}

TEST(InstanceClassTest, AnInstanceBelongsToItsClassAndToObject) {
    Instance* instance = CreateInstance(nullptr);
    instance->className = "SET";
    // Holds the instance while the raw pointer is used below.
    Value keep(instance);
    const struct {
        const char* className;
        const char* answer;
    } cases[] = {
        {"SET", "1"}, {"set", "1"}, {"OBJECT", "1"}, {"Object", "1"}, {"MAP", "0"}, {"", "0"},
    };
    for (const auto& c : cases) {
        Value result;
        EXPECT_EQ(Instance::IsInstanceOf(result, instance, Value(c.className)), c.answer) << c.className;
        EXPECT_EQ(instance->IsInstanceOf(result, Value(c.className)), c.answer) << c.className;
    }
    Value result;
    // The static form takes a null instance and answers "0", even for OBJECT.
    EXPECT_EQ(Instance::IsInstanceOf(result, nullptr, Value("OBJECT")), "0");
}
