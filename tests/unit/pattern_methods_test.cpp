// PATTERN's INITIALIZE and SEARCH and what a PATTERNMATCH answers, over the regex library.
#include "textmath/pattern_methods.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "values/error_numbers.h"
#include "values/exception.h"

namespace {

// A name the match doesn't know makes this expectation fail without ending the test; the string of
// the untouched Value is then returned and the comparison in the caller fails as well.
std::string Answer(const char* name, const PatternMatchAnswer& answer) {
    Value result;
    EXPECT_TRUE(AnswerPatternMatch(name, answer, result)) << name;
    return result.str();
}

// OFFSET, WIDTH and TOSTRING of the pattern's last search, blank-separated.
std::string Reported(const PatternState& pattern) {
    const PatternMatchAnswer answer = LastMatchOf(pattern.compiled);
    return Answer("OFFSET", answer) + " " + Answer("WIDTH", answer) + " " + Answer("TOSTRING", answer);
}

// The three refused argument lists leave patternText empty, whereas a single pattern that fails to
// compile is still stored there. After a failed compile patternText and the compiled pattern
// therefore differ.
TEST(PatternMethods, InitializeTakesExactlyOnePatternAndAnswersItsCompileError) {
    PatternState pattern;
    EXPECT_EQ(InitializePattern(pattern, {}), kPatternArgumentCountText);
    EXPECT_EQ(InitializePattern(pattern, {"a", "b"}), kPatternArgumentCountText);
    EXPECT_EQ(InitializePattern(pattern, {NilValue}), kPatternArgumentCountText);
    EXPECT_EQ(pattern.patternText, "");
    EXPECT_EQ(InitializePattern(pattern, {"b+"}), "");
    // Counted from zero, offset 2 is the second star of "a**".
    EXPECT_EQ(InitializePattern(pattern, {"a**"}), "Pattern^Class, error: invalidClosure, offset in pattern: 2");
    EXPECT_EQ(pattern.patternText, "a**");
    // The pattern that compiled last is the one searched.
    SearchPattern(pattern, {"abbc"});
    EXPECT_EQ(Reported(pattern), "2 2 bb");
}

TEST(PatternMethods, SearchesReportOffsetWidthAndText) {
    struct Case {
        const char* pattern;
        ValueList args;
        const char* reported;
    };
    // The arguments are the text, the option and the start position. Offsets count from 1 over the
    // whole text, so "ab" searched in "abab" from 3 reports 3 and not 1. Starting at 3 in "ab",
    // one past its end, "x*" still matches nothing at offset 3, which differs from offset 0 for no
    // match.
    const Case cases[] = {
        {"b+", {"abbc"}, "2 2 bb"},
        {"b+", {"xyz"}, "0 0 "},
        {"abc", {"xABC", "i"}, "2 3 ABC"},
        {"abc", {"xABC", "Ignore"}, "2 3 ABC"},
        {"abc", {"xABC", "x"}, "0 0 "},
        {"abc", {"xABC", NilValue}, "0 0 "},
        {"ab", {"abab", NilValue, "3"}, "3 2 ab"},
        {"ab", {"abab", NilValue, "9"}, "0 0 "},
        {"x*", {"ab", NilValue, "3"}, "3 0 "},
        {"", {"abc"}, "0 0 "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pattern);
        PatternState pattern;
        ASSERT_EQ(InitializePattern(pattern, {c.pattern}), "");
        SearchPattern(pattern, c.args);
        EXPECT_EQ(Reported(pattern), c.reported);
    }
    // A pattern that was never initialized can be searched: it reports no match and throws
    // nothing.
    PatternState never;
    SearchPattern(never, {"abc"});
    EXPECT_EQ(Reported(never), "0 0 ");
}

TEST(PatternMethods, SegmentsAreKeptOnlyWhenAsked) {
    PatternState pattern;
    ASSERT_EQ(InitializePattern(pattern, {"(a)(b)"}), "");
    // Only the fourth argument asks for the segments; the two nil values leave option and start
    // position at their defaults.
    SearchPattern(pattern, {"xaby", NilValue, NilValue, "S"});
    std::vector<std::pair<int64_t, std::string>> segments;
    for (const PatternMatchAnswer& s : SegmentsOf(pattern.compiled)) segments.emplace_back(s.offset, std::string(s.text));
    EXPECT_EQ(segments, (std::vector<std::pair<int64_t, std::string>>{{2, "a"}, {3, "b"}}));
    EXPECT_EQ(Answer("WIDTH", SegmentsOf(pattern.compiled)[1]), "1");
    // The same pattern is used again to show that a search without "S" also drops the segments the
    // earlier one kept.
    SearchPattern(pattern, {"xaby"});
    EXPECT_TRUE(SegmentsOf(pattern.compiled).empty());
    Value unused;
    EXPECT_FALSE(AnswerPatternMatch("SEGMENTS", LastMatchOf(pattern.compiled), unused));
}

TEST(PatternMethods, SearchFaultsAreSyntax40) {
    struct Case {
        std::string pattern;
        ValueList args;
        const char* text;
    };
    // The 1500 optional letters still compile, as the ASSERT_EQ below requires; it is the search
    // that runs too deep and throws.
    std::string deep;
    for (int i = 0; i < 1500; ++i) deep += "a?";
    const Case cases[] = {
        {"a", {"abc", NilValue, "0"}, "PatternClass^Search argument 3 is invalid. A positive whole number is required."},
        {"a", {}, "Required argument #1 is missing for function PatternClass^Search."},
        {"a", {"a", "b", "1", "d", "e"}, "Too many arguments for function PatternClass^Search. 4 arguments are expected."},
        {deep, {"aaa"}, kPatternTooDeepText},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        PatternState pattern;
        ASSERT_EQ(InitializePattern(pattern, {Value(c.pattern)}), "");
        try {
            SearchPattern(pattern, c.args);
            ADD_FAILURE() << "searched";
        } catch (const ExecutorException& e) {
            EXPECT_EQ(e.category, kConditionSyntax);
            EXPECT_EQ(e.errorNumber, kErrorIncorrectCall);
            // Only a part of the message is compared, so other text may stand around it.
            EXPECT_NE(e.text.view().find(c.text), std::string_view::npos) << e.text.view();
        }
        EXPECT_EQ(Reported(pattern), "0 0 ");
    }
}

}  // namespace
