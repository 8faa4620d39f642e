/*
 * Checks the three ways a CSplitStringArray cuts a text: at commas with quoting, at TABs, and at
 * line ends. They differ in what a final separator means and in whether earlier items survive, so
 * one cannot stand in for another.
 */
#include "common/split_string_array.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using companions::CSplitStringArray;
using Items = std::vector<std::string>;

// Quotes count only at the start of an item, where a doubled quote stands for one. A closing quote
// ends the item even without a comma, so "ab"cd yields two items. Blanks are kept.
TEST(CommaList, QuotesBlanksAndEmptyItems) {
    struct Case {
        const char* text;
        Items items;
    };
    const Case cases[] = {
        {"", {}},
        {"a", {"a"}},
        {"a,b,c", {"a", "b", "c"}},
        {",", {"", ""}},
        {",a", {"", "a"}},
        {"a,", {"a", ""}},
        {"a,,b", {"a", "", "b"}},
        {" a , b ", {" a ", " b "}},
        {"\"a,b\",c", {"a,b", "c"}},
        {"\"say \"\"hi\"\"\",x", {"say \"hi\"", "x"}},
        // A closed quoted item followed by a final comma gives one item, an open one runs on.
        {"\"a\",", {"a"}},
        {"\"a,b", {"a,b"}},
        {"\"ab\"cd,e", {"ab", "cd", "e"}},
        {"x\"y\"z,w", {"x\"y\"z", "w"}},
        {"\"\",a", {"", "a"}},
    };
    for (const Case& c : cases) {
        CSplitStringArray array;
        // The old item must be gone afterwards, even for an empty text: this split replaces the
        // contents. The -1 means no limit.
        array.push_back("left over");
        array.SplitCommaList(c.text, -1);
        EXPECT_EQ(array, c.items) << '[' << c.text << ']';
    }
}

// Items past the limit are dropped, not joined to the last one. A limit of 0 yields nothing but
// still clears the array.
TEST(CommaList, ALimitCountsTheItemsStarted) {
    CSplitStringArray array;
    array.SplitCommaList("a,b,c,d", 2);
    EXPECT_EQ(array, (Items{"a", "b"}));
    array.SplitCommaList("a,b", 0);
    EXPECT_TRUE(array.empty());
}

TEST(TabList, AFinalTabGivesAnEmptyPart) {
    struct Case {
        const char* text;
        Items parts;
    };
    const Case cases[] = {
        {"", {}},        {"a", {"a"}},         {"a\tb", {"a", "b"}},     {"a\tb\t", {"a", "b", ""}},
        {"\t", {"", ""}}, {"\ta", {"", "a"}}, {"a\t\tb", {"a", "", "b"}}, {"a b\t c", {"a b", " c"}},
    };
    for (const Case& c : cases) {
        CSplitStringArray array;
        array.SplitTabs(c.text);
        EXPECT_EQ(array, c.parts) << '[' << c.text << ']';
    }
}

// Two different characters in a row form one break, two equal ones form two. LF CR LF CR is
// therefore two breaks with one empty line between. A final break adds no line.
TEST(Lines, CrLfAndLfCrAreOneBreak) {
    struct Case {
        const char* text;
        // Also drops lines holding only blanks and TABs.
        bool skipBlank;
        Items lines;
    };
    const Case cases[] = {
        {"", false, {}},
        {"a", false, {"a"}},
        {"a\n", false, {"a"}},
        {"a\r\nb\r\n", false, {"a", "b"}},
        {"a\n\rb", false, {"a", "b"}},
        {"a\r\rb", false, {"a", "", "b"}},
        {"a\n\nb", false, {"a", "", "b"}},
        {"a\n\r\n\rb", false, {"a", "", "b"}},
        {"a\rb", false, {"a", "b"}},
        {"a\n \t\nb", false, {"a", " \t", "b"}},
        {"a\n \t\nb", true, {"a", "b"}},
        {"\n", false, {""}},
    };
    for (const Case& c : cases) {
        CSplitStringArray array;
        array.SplitLines(c.text, c.skipBlank);
        EXPECT_EQ(array, c.lines) << '[' << c.text << ']';
    }
}

TEST(Lines, AreAppendedToWhatTheArrayHolds) {
    CSplitStringArray array;
    array.push_back("first");
    array.SplitLines("a\nb", false);
    EXPECT_EQ(array, (Items{"first", "a", "b"}));
}

}  // namespace
