/*
 * Checks which variables a template sets, and to what, when it is applied to one or more source
 * strings. The table cases share one test body that builds a template, applies it and reads the
 * listed variables back. The single tests cover what a table row cannot express, such as values
 * changed between reading and applying, instances and trace output. Apply is not told where to
 * store, so a TestActivation must be alive before it is called, and Fetch then reads from that
 * same activation. Malformed templates have their own table and must leave X unset.
 */
#include "engine/parse_template.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "activation_test_support.h"
#include "classes/instance.h"
#include "source/clause.h"
#include "values/exception.h"

namespace {

// The name becomes part of the test name, so it must be unique within its suite and hold only
// letters, digits and underscores. There is one source for each comma-separated segment, and fewer
// are allowed. Variables are listed in upper case although the templates write them in lower case,
// and a variable left out of the list is not checked.
struct TemplateCase {
    const char* name;
    const char* templateText;
    std::vector<std::string> sources;
    std::vector<std::pair<const char*, std::string>> expected;  // variable, value
    bool upper = false;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// TemplateCase. Without it a failing case would be printed as raw bytes.
void PrintTo(const TemplateCase& c, std::ostream* out) {
    *out << c.name;
}

class TemplateTest : public ActivationFixture, public ::testing::WithParamInterface<TemplateCase> {};

TEST_P(TemplateTest, AssignsTheVariables) {
    const TemplateCase& c = GetParam();
    TestActivation activation;
    std::vector<Value> sources;
    for (const std::string& s : c.sources) sources.emplace_back(s);
    ParseTemplate parseTemplate{Value(c.templateText), c.upper};
    parseTemplate.Apply(sources, Clause());
    for (const auto& [variable, value] : c.expected) {
        EXPECT_EQ(Fetch(activation, variable).str(), value) << "variable " << variable;
    }
}

// Each variable but the last takes one word and drops a single blank after it; the last takes all
// that remains. In "  a   b c" X skips two blanks, takes "a" and drops one blank, Y skips the
// other two and takes "b", and Z gets "c". A tab ends a word too but is not dropped, so it stays
// at the front of the last part.
INSTANTIATE_TEST_SUITE_P(
    Words, TemplateTest,
    ::testing::Values(
        TemplateCase{"LastVariableTakesTheRest", "x y", {"a b c"}, {{"X", "a"}, {"Y", "b c"}}},
        TemplateCase{"OnlyOneBlankIsDroppedAfterAWord", "x y", {"a  b"}, {{"X", "a"}, {"Y", " b"}}},
        TemplateCase{"LeadingBlanksBeforeAWordAreSkipped",
                     "x y z",
                     {"  a   b c"},
                     {{"X", "a"}, {"Y", "b"}, {"Z", "c"}}},
        TemplateCase{"TabsSeparateWordsButAreNeverDropped", "x y", {"a\t b"}, {{"X", "a"}, {"Y", "\t b"}}},
        TemplateCase{"VariablesAfterTheDataGetEmpty", "x y z", {"a"}, {{"X", "a"}, {"Y", ""}, {"Z", ""}}},
        TemplateCase{"SingleVariableKeepsEveryBlank", "x", {"  a b  "}, {{"X", "  a b  "}}},
        TemplateCase{"PlaceholderTakesAWordAndAssignsNothing", "x . y", {"a b c"}, {{"X", "a"}, {"Y", "c"}}},
        TemplateCase{
            "UpperCasesEverySource", "x, y", {"ab", "cD\xC3\xA9"}, {{"X", "AB"}, {"Y", "CD\xC3\xA9"}}, true}),
    [](const auto& info) { return std::string(info.param.name); });

// A search starts at the cursor. The part before it ends where the match begins, and the next part
// starts after the match: in "1a2a3" the matches lie at positions 2 and 4, which gives "1", "2"
// and "3". A literal that is empty or not found matches at the end, so the variable before it
// takes everything and the one after gets nothing. An x right after the closing quote marks hex
// only if no symbol character follows it.
INSTANTIATE_TEST_SUITE_P(
    Literals, TemplateTest,
    ::testing::Values(
        TemplateCase{"SplitsAtTheLiteral", "x ',' y", {"a,b"}, {{"X", "a"}, {"Y", "b"}}},
        TemplateCase{"LiteralNotFoundMatchesAtTheEnd", "x ';' y", {"a,b"}, {{"X", "a,b"}, {"Y", ""}}},
        TemplateCase{
            "SearchGoesOnFromTheLastMatch", "x 'a' y 'a' z", {"1a2a3"}, {{"X", "1"}, {"Y", "2"}, {"Z", "3"}}},
        TemplateCase{"OneBlankLiteralMatchesATab", "x ' ' y", {"ab\tcd"}, {{"X", "ab"}, {"Y", "cd"}}},
        TemplateCase{"EmptyLiteralMatchesAtTheEnd", "x '' y", {"abc"}, {{"X", "abc"}, {"Y", ""}}},
        TemplateCase{"DoubledQuoteStandsForOne", "x 'a''b' y", {"1a'b2"}, {{"X", "1"}, {"Y", "2"}}},
        TemplateCase{"DoubleQuotedLiteral", "x \"-\" y", {"p-q"}, {{"X", "p"}, {"Y", "q"}}},
        TemplateCase{"HexLiteralIsItsBytes", "x '2C'x y", {"a,b"}, {{"X", "a"}, {"Y", "b"}}},
        TemplateCase{"XFollowedBySymbolCharactersIsAVariable", "x ','xy", {"a,b"}, {{"X", "a"}, {"XY", "b"}}},
        TemplateCase{"WordsBetweenTwoLiterals",
                     "'<' a b '>' c",
                     {"<1 2 3> 4"},
                     {{"A", "1"}, {"B", "2 3"}, {"C", " 4"}}}),
    [](const auto& info) { return std::string(info.param.name); });

// Positions count from 1. A relative one counts from the start of the last match, not from its
// end: 'c' matches at position 3, so +2 means 5, and Y gets only "d" because its part begins at 4.
// A target before the cursor gives the variable the rest of the string, and parsing then goes on
// from the target. A target on the cursor gives an empty part if it is absolute, but the rest if
// it is relative or the start of the string.
INSTANTIATE_TEST_SUITE_P(
    Positions, TemplateTest,
    ::testing::Values(
        TemplateCase{"AbsolutePositionCuts", "x 3 y", {"abcdef"}, {{"X", "ab"}, {"Y", "cdef"}}},
        TemplateCase{
            "PositionBeforeTheCursorGivesTheRest", "3 x 1 y", {"abcdef"}, {{"X", "cdef"}, {"Y", "abcdef"}}},
        TemplateCase{"PositionsZeroAndOneAreTheStart",
                     "x 0 y 1 z",
                     {"abc"},
                     {{"X", "abc"}, {"Y", "abc"}, {"Z", "abc"}}},
        TemplateCase{"AbsolutePositionOnTheCursorGivesEmpty",
                     "x 3 y 3 z",
                     {"abcdef"},
                     {{"X", "ab"}, {"Y", ""}, {"Z", "cdef"}}},
        TemplateCase{"EqualsSignFormIsAbsolute", "x =3 y", {"abcdef"}, {{"X", "ab"}, {"Y", "cdef"}}},
        TemplateCase{"PositionBeyondTheEndGivesTheRest", "x 10 y", {"abc"}, {{"X", "abc"}, {"Y", ""}}},
        TemplateCase{"RelativeCountsFromTheMatchStart",
                     "x 'c' y +2 z",
                     {"abcdefg"},
                     {{"X", "ab"}, {"Y", "d"}, {"Z", "efg"}}},
        TemplateCase{"RelativeFromThePreviousPosition",
                     "1 x +2 y +1 z",
                     {"abcdef"},
                     {{"X", "ab"}, {"Y", "c"}, {"Z", "def"}}},
        TemplateCase{
            "BackwardBeforeTheCursorGivesTheRest", "'d' x -2 y", {"abcdef"}, {{"X", "ef"}, {"Y", "bcdef"}}},
        TemplateCase{
            "RelativeOnTheCursorGivesTheRest", "3 x +0 y", {"abcdef"}, {{"X", "cdef"}, {"Y", "cdef"}}},
        TemplateCase{"PlaceholderBeforeAPosition", ". 2 x", {"abc"}, {{"X", "bc"}}}),
    [](const auto& info) { return std::string(info.param.name); });

// A comma moves on to the next source with the cursor back at its start, so the 2 after the comma
// cuts "pq" and not what was left of "xyz". A segment without a source parses an empty string.
INSTANTIATE_TEST_SUITE_P(
    Commas, TemplateTest,
    ::testing::Values(
        TemplateCase{
            "EachSegmentTakesItsOwnString", "a, b, c", {"x y", "z"}, {{"A", "x y"}, {"B", "z"}, {"C", ""}}},
        TemplateCase{
            "CommaRestartsTheCursor", "a 2 b, 2 c", {"xyz", "pq"}, {{"A", "x"}, {"B", "yz"}, {"C", "q"}}},
        TemplateCase{"CommaWithoutSpaces", "a,b", {"1", "2"}, {{"A", "1"}, {"B", "2"}}}),
    [](const auto& info) { return std::string(info.param.name); });

class TemplateFixture : public ActivationFixture {};

TEST_F(TemplateFixture, VariablePatternsAreFetchedWhenApplied) {
    TestActivation activation;
    activation.AssignVariable(Value("D"), Value(";"));
    // The +1 ends the first part after one byte, so d holds the comma by the time (d) is searched
    // for. Neither ";" nor "-" occurs in the source, so a pattern fetched too early would match at
    // the end and give X "ab,cd" and Y nothing.
    ParseTemplate parseTemplate{Value("d +1 x (d) y"), false};
    activation.AssignVariable(Value("D"), Value("-"));  // after compiling: still seen
    parseTemplate.Apply({Value(",ab,cd")}, Clause());
    // d takes "," first, and the pattern (d) then searches for that new value.
    EXPECT_EQ(Fetch(activation, "D").str(), ",");
    EXPECT_EQ(Fetch(activation, "X").str(), "ab");
    EXPECT_EQ(Fetch(activation, "Y").str(), "cd");
}

TEST_F(TemplateFixture, VariablePositionsUseTheIntegerPrefixOfTheValue) {
    TestActivation activation;
    activation.AssignVariable(Value("P"), Value("3"));
    activation.AssignVariable(Value("N"), Value("2xyz"));
    // P cuts at 3, and 'e' matches at position 5. N counts as 2 despite its trailing letters, so
    // +(n) leads to 7 and C gets the "f" at 6. From 7, -(n) leads back to 5, where E starts.
    ParseTemplate{Value("a =(p) b 'e' c +(n) d -(n) e"), false}.Apply({Value("abcdefgh")}, Clause());
    EXPECT_EQ(Fetch(activation, "A").str(), "ab");
    EXPECT_EQ(Fetch(activation, "B").str(), "cd");
    EXPECT_EQ(Fetch(activation, "C").str(), "f");
    EXPECT_EQ(Fetch(activation, "D").str(), "gh");  // -2 from the match at "g" lies before the cursor
    EXPECT_EQ(Fetch(activation, "E").str(), "efgh");
}

TEST_F(TemplateFixture, NilAndMissingSourcesAreEmpty) {
    TestActivation activation;
    // The old value shows that a nil source really assigns an empty string and does not just leave
    // the variable alone.
    activation.AssignVariable(Value("A"), Value("old"));
    ParseTemplate{Value("a, b, c"), false}.Apply({NilValue, Value("q")}, Clause());
    EXPECT_EQ(Fetch(activation, "A").str(), "");
    EXPECT_EQ(Fetch(activation, "B").str(), "q");
    EXPECT_EQ(Fetch(activation, "C").str(), "");
}

TEST_F(TemplateFixture, InstancePassesStraightToTheFirstVariable) {
    TestActivation activation;
    {
        Value instance(CreateInstance(nullptr));
        ParseTemplate{Value("x"), true}.Apply({instance}, Clause());
        EXPECT_EQ(Fetch(activation, "X").instanceId, instance.instanceId);
        // A pattern has to search text, so the same instance now reaches X as a plain string with
        // no instance id. Without a pattern it passed through whole, even with upper-casing asked
        // for.
        ParseTemplate{Value("'a' x"), false}.Apply({instance}, Clause());
        EXPECT_EQ(Fetch(activation, "X").instanceId, 0u);
    }
    activation.DropVariable(Value("X"));
}

TEST_F(TemplateFixture, TraceWritesEachSourceUnderTraceIntermediates) {
    TestActivation activation;
    activation.SetTraceLetter('I');
    Clause clause;
    clause.line = 7;
    ::testing::internal::CaptureStderr();
    // The trace shows each source after upper-casing, behind the clause's line number, and an
    // empty source is spelled out so that its line is not blank.
    ParseTemplate{Value("a, b"), true}.Apply({Value("x y"), Value("")}, clause);
    std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("    7 +++ X Y\n"), std::string::npos) << err;
    EXPECT_NE(err.find("    7 +++ (empty)\n"), std::string::npos) << err;
    activation.SetTraceLetter('N');
    ::testing::internal::CaptureStderr();
    ParseTemplate{Value("a"), false}.Apply({Value("x")}, clause);
    EXPECT_EQ(::testing::internal::GetCapturedStderr().find("+++"), std::string::npos);
}

class MalformedTemplateTest : public ActivationFixture, public ::testing::WithParamInterface<const char*> {};

TEST_P(MalformedTemplateTest, IsError38BeforeAnyAssignment) {
    TestActivation activation;
    try {
        // Reading and applying both stand inside the try, so the test accepts the error from
        // either step. The activation is created outside it because X is looked up after the
        // catch.
        ParseTemplate parseTemplate{Value(GetParam()), false};
        parseTemplate.Apply({Value("abc")}, Clause());
        FAIL() << "no error for " << GetParam();
    } catch (const ExecutorException& error) {
        EXPECT_EQ(error.category, kConditionSyntax);
        EXPECT_EQ(error.errorNumber, 38);
        EXPECT_TRUE(error.text.empty());
    }
    EXPECT_FALSE(activation.HasVariableValue(Value("X")));
}

// Many of these begin with a valid x, so a template that assigned as it went would already have
// set X. The bad parts include quotes left open or closed by the other kind, signs not directly
// followed by a number or a bracketed name, and brackets that are empty, unclosed, padded with
// blanks or hold a name starting with a digit or a period.
INSTANTIATE_TEST_SUITE_P(Templates, MalformedTemplateTest,
                         ::testing::Values("x '", "x 'abc", "x \"a'", "x =", "x = 3", "x +", "x -y", "x (",
                                           "x ()", "x (1a)", "x ( y )", "x +(y", "x %", "x =(.y)"));

}  // namespace
