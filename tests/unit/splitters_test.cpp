/*
 * Checks three functions that cut a text into a list of values: at line ends, at commas with
 * quoting, and at blanks. Each table row is split and the list turned back into strings by Texts.
 * Splitting at line ends adds to the list, while the other two replace its content.
 */
#include "source/splitters.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct SplitCase {
    std::string text;
    std::vector<std::string> pieces;
};

std::vector<std::string> Texts(const ValueList& list) {
    std::vector<std::string> texts;
    for (const Value& v : list) texts.push_back(v.str());
    return texts;
}

}  // namespace

TEST(SplitAtLineEnds, CutsAtEachBreakKindAndAddsNoFinalEmptyLine) {
    // CR LF and LF CR are one break each, but two equal characters are two breaks. In the last row
    // the text ends at its NUL, so "c" and "d" never appear.
    const SplitCase cases[] = {
        {"a\r\nb\n\nc\r", {"a", "b", "", "c"}},
        {"a\n\rb", {"a", "b"}},
        {"a\r\rb", {"a", "", "b"}},
        {"a", {"a"}},
        {"\n", {""}},
        {"", {}},
        {std::string("a\nb\0c\nd", 7), {"a", "b"}},
    };
    for (const SplitCase& c : cases) {
        ValueList list;
        SplitAtLineEnds(list, c.text);
        EXPECT_EQ(Texts(list), c.pieces) << c.text;
    }
}

TEST(SplitAtLineEnds, AddsToWhatTheListHolds) {
    ValueList list{Value("old")};
    SplitAtLineEnds(list, "new");
    EXPECT_EQ(Texts(list), (std::vector<std::string>{"old", "new"}));
}

TEST(SplitAtCommas, FollowsTheQuotingRules) {
    // A doubled quote inside quotes stands for one quote. A closing quote ends the piece even
    // without a comma, so "\"a\"b,c" gives three.
    const SplitCase cases[] = {
        {"a,,b", {"a", "", "b"}},
        {",a", {"", "a"}},
        {"a,", {"a", ""}},
        {",", {"", ""}},
        {"a,,", {"a", "", ""}},
        {"\"x,y\",z", {"x,y", "z"}},
        {"\"say \"\"hi\"\"\"", {"say \"hi\""}},
        {"\"a\",", {"a", ""}},
        {"\"a\"b,c", {"a", "b", "c"}},
        {"\"open, to the end", {"open, to the end"}},
        {"", {}},
        {std::string("a,b\0,c", 6), {"a", "b"}},
    };
    for (const SplitCase& c : cases) {
        ValueList list{Value("stale")};
        SplitAtCommas(list, c.text);
        EXPECT_EQ(Texts(list), c.pieces) << c.text;
    }
}

TEST(SplitAtBlanks, CutsAtRunsOfBlanksAndTabs) {
    // A leading run yields one empty piece, a trailing run none.
    const SplitCase cases[] = {
        {" a  b ", {"", "a", "b"}},
        {"a\tb", {"a", "b"}},
        {"a \t b\t", {"a", "b"}},
        {"word", {"word"}},
        {"", {}},
    };
    for (const SplitCase& c : cases) {
        ValueList list{Value("stale")};
        SplitAtBlanks(list, c.text);
        EXPECT_EQ(Texts(list), c.pieces) << c.text;
    }
}
