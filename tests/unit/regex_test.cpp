// The regular-expression compiler and matcher on their own: compile errors with their names and
// offsets, the compiled shape of patterns, and searches with their offsets, ends and segments.
#include "textmath/regex.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

using namespace std::string_literals;

namespace {

// Compile takes the pattern from source, so that field is set first. A malformed pattern leaves
// here as a PatternMatchException, which the malformed-pattern test catches; in the other tests it
// fails the test.
CompiledPattern Compiled(const std::string& pattern) {
    CompiledPattern compiled;
    compiled.source = pattern;
    compiled.Compile();
    return compiled;
}

// The name is compared with PatternErrorName for the code thrown, and the offset is zero-based in
// the pattern, so a fault at the first character has offset 0.
struct CompileErrorCase {
    const char* pattern;
    const char* name;
    unsigned offset;
};

// The offset points at the character that breaks the rule: the second star of "a**" is at 2, and
// the upper bound of "a{2,1}" at 4. Where the pattern runs out, the place depends on the fault: an
// unclosed group is reported at its own "(", so "(a)(b" gives 3 and "((a)" gives 0, while "a{2"
// gives 3, its length.
TEST(PatternCompile, MalformedPatternsNameTheFaultAndWhereItIs) {
    const CompileErrorCase cases[] = {
        {"a**", "invalidClosure", 2},
        {"a*?", "invalidClosure", 2},
        {"(*a)", "invalidClosure", 1},
        {"^*", "invalidClosure", 1},
        {"a|+", "invalidClosure", 2},
        {"a{2}*", "invalidClosure", 4},
        {"[a-]", "invalidHyphen", 1},
        {"[ab-", "invalidHyphen", 2},
        {"x[^y-]", "invalidHyphen", 2},  // counted from the class body, after the "^"
        {"[-]", "invalidHyphen", 0},
        {"a{2,1}", "invalidRange", 4},
        {"a{x}", "invalidRange", 2},
        {"a{2", "invalidRange", 3},
        {"a{-1}", "invalidRange", 2},
        {"a{}", "invalidRange", 2},
        {"a{2,x}", "invalidRange", 4},
        {"a{2,3", "invalidRange", 5},
        {"a{2x}", "invalidRange", 3},
        {"^{2}", "invalidRange", 1},
        {"a) ", "invalidGroupEnd", 1},
        {"())", "invalidGroupEnd", 2},
        {"(a", "unclosedGroup", 0},
        {"((a)", "unclosedGroup", 0},
        {"(a)(b", "unclosedGroup", 3},
        {"a(b(c)", "unclosedGroup", 1},
        {"a$b", "invalidEndLineSucccessor", 2},
        {"a$$", "invalidEndLineSucccessor", 2},
        {"$*", "invalidEndLineSucccessor", 1},
        {"[abc", "missingCharacterClassEnd", 3},
        {"x[^]", "missingCharacterClassEnd", 1},
        {"[", "missingCharacterClassEnd", 0},
        {"[a\\", "missingCharacterClassEnd", 2},
        {"a}", "invalidRangeEnd", 1},
    };
    for (const CompileErrorCase& c : cases) {
        SCOPED_TRACE(c.pattern);
        try {
            // Passing this line without an exception means the pattern was accepted, which fails
            // the case.
            Compiled(c.pattern);
            ADD_FAILURE() << "compiled";
        } catch (const PatternMatchException& e) {
            EXPECT_STREQ(PatternErrorName(e.code), c.name);
            EXPECT_EQ(e.offset, c.offset);
        }
    }
}

// CompileInto answers an empty text on success and the full message on failure. A failure leaves
// the old pattern and the result of its last search in place, so "b+" and "bb" are still there
// after "a**" is refused. A success drops that result, which is why matched is 0 after "c" until
// the next search. Codes 0 and 10 lie outside the named ones and answer an empty name.
TEST(PatternCompile, AFailedCompileAnswersItsMessageAndKeepsThePatternBefore) {
    EXPECT_STREQ(PatternErrorName(0), "");
    EXPECT_STREQ(PatternErrorName(1), "badPattern");
    EXPECT_STREQ(PatternErrorName(10), "");
    CompiledPattern pattern;
    EXPECT_EQ(CompileInto(pattern, "b+"), "");
    ASSERT_TRUE(pattern.Search("abbc", 1, {}));
    EXPECT_EQ(CompileInto(pattern, "a**"), "Pattern^Class, error: invalidClosure, offset in pattern: 2");
    EXPECT_EQ(pattern.source, "b+");
    EXPECT_EQ(pattern.matchedText, "bb");
    EXPECT_EQ(CompileInto(pattern, "c"), "");
    EXPECT_EQ(pattern.matched, 0);
    EXPECT_TRUE(pattern.Search("abc", 1, {}));
}

// Each node written as its kind, a literal's text in brackets, a count's bounds in braces.
std::string Shape(const CompiledPattern& compiled) {
    std::string out;
    for (const RegexNode& node : compiled.nodes) {
        if (!out.empty()) out += ' ';
        // The bounds are printed raw because two maximum values are special. A single count such
        // as a{3} keeps -1 and means exactly three, while an open a{2,} keeps 0 and means no upper
        // limit; writing a{2,0} gives the same node as a{2,}.
        if (node.kind == '{')
            out += "{" + std::to_string(node.minimum) + "," + std::to_string(node.maximum) + "}";
        else
            out += static_cast<char>(node.kind);
        if (node.kind == 'S') out += "[" + node.text + "]";
    }
    return out;
}

// A repetition is a node of its own after what it repeats, so a literal is cut before its last
// character when one follows: "abc+" becomes "ab", "c" and "+", and only the c repeats. After a
// group the repetition follows the ")" node. Escapes are resolved while compiling, so an escaped
// dot becomes part of a literal and never a "." node.
TEST(PatternCompile, PatternsBecomeFlatNodeLists) {
    const std::pair<const char*, const char*> cases[] = {
        {"", ""},
        {"abc", "S[abc]"},
        {"ab*", "S[a] S[b] *"},
        {"abc+", "S[ab] S[c] +"},
        {"(ab)*", "( S[ab] ) *"},
        {"^a.$", "^ S[a] . $"},
        {"a$|b", "S[a] $ | S[b]"},
        {"(a$)", "( S[a] $ )"},
        {"*a", "* S[a]"},  // a repetition with nothing before it is kept and matches nothing
        {"a{3}b{2,}c{2,0}d{1,4}", "S[a] {3,-1} S[b] {2,0} S[c] {2,0} S[d] {1,4}"},
        {"a{ +2, 3}", "S[a] {2,3}"},
        {"x]-y", "S[x]-y]"},
        {"\\X41\\101\\x4a", "S[AAJ]"},
        {"\\(\\.\\\\", "S[(.\\]"},
        {"a\\", "S[a\\]"},
        {"\\^", "S[^]"},
    };
    for (const auto& [pattern, shape] : cases) {
        SCOPED_TRACE(pattern);
        EXPECT_EQ(Shape(Compiled(pattern)), shape);
    }
    // Checked on the node's text and not through the table, whose C strings would end at the NUL.
    // The hexadecimal 41, octal 101 and hexadecimal 4a give A, A and J, and a final \x without
    // digits gives a NUL byte.
    EXPECT_EQ(Compiled("\\X41\\101\\x4a\\x").nodes[0].text, "AAJ\0"s);
    // Here \s is a plain space, and \^ with a character after it is a control byte: \^a gives 1
    // and \^[ gives 27. With nothing after it, as in the table above, \^ is the caret itself.
    EXPECT_EQ(Compiled("\\n\\t\\s\\b\\e\\f\\r\\^a\\^[\\0").nodes[0].text, "\n\t \b\x1b\f\r\x01\x1b\0"s);
}

// All numbers are positions in the flat node list, so an added or dropped node shifts them. For
// "((a|b)c|d)e" the list is ( at 0, ( at 1, a, | at 3, b, ) at 5, c, | at 7, d, ) at 9 and e at
// 10. Brackets 0 and 9 link to each other, and the inner "(" links to 5. Each "|" is listed only
// in the group directly around it, or in topLevel when there is none, and only the group at 0 is
// outermost.
TEST(PatternCompile, GroupsAreLinkedAndAlternativesListedAtTheirOwnLevel) {
    const CompiledPattern top = Compiled("x|y|z");
    EXPECT_EQ(top.topLevel.alternatives, (std::vector<int>{1, 3}));
    const CompiledPattern group = Compiled("(x|y)");
    EXPECT_TRUE(group.topLevel.alternatives.empty());
    EXPECT_EQ(group.nodes[0].alternatives, (std::vector<int>{2}));
    const CompiledPattern nested = Compiled("((a|b)c|d)e");
    EXPECT_EQ(nested.nodes[0].link, 9);
    EXPECT_EQ(nested.nodes[9].link, 0);
    EXPECT_EQ(nested.nodes[1].link, 5);
    EXPECT_EQ(nested.nodes[0].alternatives, (std::vector<int>{7}));
    EXPECT_EQ(nested.nodes[1].alternatives, (std::vector<int>{3}));
    EXPECT_EQ(nested.nodes[0].outermost, 1);
    EXPECT_EQ(nested.nodes[1].outermost, 0);
}

// Lists the members in rising byte order, so the expected texts are sorted that way and not in the
// order the pattern names them.
std::string Members(const RegexNode& node) {
    std::string out;
    for (unsigned c = 0; c < 256; ++c)
        if (node.members.test(c)) out += static_cast<char>(c);
    return out;
}

// A "]" or "-" in first place is an ordinary member. A backward range such as z-a keeps only its
// first end, and a range may start from the end of the one before, so a-c-e covers a to e. A
// negated class stores the bytes it lists, not their complement; the node kind "!" tells the two
// apart.
TEST(PatternCompile, ClassesHoldTheirMembers) {
    const std::pair<const char*, const char*> cases[] = {
        {"[]a]", "]a"},   {"[-a]", "-a"},   {"[z-a]", "z"},     {"[a-d]", "abcd"},
        {"[^]x]", "]x"},  {"[a-c-e]", "abcde"}, {"[\\]\\n]", "\n]"}, {"[Ab]", "Ab"},
    };
    for (const auto& [pattern, members] : cases) {
        SCOPED_TRACE(pattern);
        const CompiledPattern compiled = Compiled(pattern);
        ASSERT_EQ(compiled.nodes.size(), 1u);
        EXPECT_EQ(Members(compiled.nodes[0]), members);
    }
    EXPECT_EQ(Compiled("[^a]").nodes[0].kind, '!');
    EXPECT_EQ(Compiled("[a]").nodes[0].kind, '[');
    // High bytes are members by their unsigned value.
    EXPECT_EQ(Members(Compiled("[\xe0-\xe2\xff]").nodes[0]), "\xe0\xe1\xe2\xff");
}

// The start counts from 1 but the offset from 0, so "ab" searched in "abab" from 3 is found at
// offset 2. When offset is -1 the matched text and the segments are not compared.
struct SearchCase {
    std::string pattern;
    std::string text;
    size_t start;
    const char* options;  // "I" caseless, "S" segments
    int64_t offset;       // -1: no match
    std::string matched;
    std::vector<std::pair<int64_t, std::string>> segments;
};

void RunSearches(const std::vector<SearchCase>& cases) {
    for (const SearchCase& c : cases) {
        SCOPED_TRACE("pattern " + c.pattern + " in " + c.text);
        // Not const, because Search keeps its result in the pattern object itself.
        CompiledPattern compiled = Compiled(c.pattern);
        const std::string options = c.options;
        const PatternSearchOptions o = PatternSearchOptions::FromOptionTexts(
            options.find('I') != std::string::npos ? "i" : "", options.find('S') != std::string::npos ? "s" : "");
        const bool found = compiled.Search(c.text, c.start, o);
        EXPECT_EQ(found, c.offset >= 0);
        if (!found) {
            EXPECT_TRUE(compiled.segments.empty());
            continue;
        }
        EXPECT_EQ(compiled.offset, c.offset);
        EXPECT_EQ(compiled.matchedText, c.matched);
        // matchEnd is the zero-based offset just past the match: "abc" found at 2 ends at 5, and
        // an empty match ends where it begins.
        EXPECT_EQ(compiled.matchEnd, c.offset + static_cast<int64_t>(c.matched.size()));
        std::vector<std::pair<int64_t, std::string>> segments;
        for (const PatternSegment& s : compiled.segments) segments.emplace_back(s.offset, s.text);
        EXPECT_EQ(segments, c.segments);
    }
}

// "^" holds only at the beginning of the text, not at the start position, so "^a" finds nothing in
// "aa" from 2. The case "(a*)*b" repeats a group that can match nothing, and its search must still
// end. In "(a|ab)c" the group settles on "a" and does not go back for "ab" when c fails, so the
// order of alternatives decides whether "abc" matches.
TEST(PatternSearch, FindsTheFirstMatch) {
    RunSearches({
        {"abc", "xxabc", 1, "", 2, "abc", {}},
        {"abc", "ab", 1, "", -1, "", {}},
        {"a$", "ba", 1, "", 1, "a", {}},
        {"a$", "aba", 1, "", 2, "a", {}},
        {"a$", "ab", 1, "", -1, "", {}},
        {"^a", "ab", 1, "", 0, "a", {}},
        {"^a", "ba", 1, "", -1, "", {}},
        {"^a", "aa", 2, "", -1, "", {}},
        {"ab*", "ac", 1, "", 0, "a", {}},
        {"ab*", "abbbc", 1, "", 0, "abbb", {}},
        {"ab*c", "abbbc", 1, "", 0, "abbbc", {}},
        {"ab?c", "abc", 1, "", 0, "abc", {}},
        {"ab?c", "ac", 1, "", 0, "ac", {}},
        {"a{1,2}b", "aa", 1, "", -1, "", {}},
        {"a{2}", "aaa", 1, "", 0, "aa", {}},
        {"a{2,}", "aaaa", 1, "", 0, "aaaa", {}},
        {"a{2,3}", "aaaa", 1, "", 0, "aaa", {}},
        {"a{0}b", "ab", 1, "", 1, "b", {}},
        {".*b", "aab", 1, "", 0, "aab", {}},
        {"a.*", "ab", 1, "", 0, "ab", {}},
        {"[a-z]+", "ABC", 1, "I", 0, "ABC", {}},
        {"[a-z]+", "ABC", 1, "", -1, "", {}},
        {"abc", "xABc", 1, "I", 1, "ABc", {}},
        {"[^a]+", "aab", 1, "", 2, "b", {}},
        {"[^a]", "A", 1, "I", -1, "", {}},
        {"x|yz", "ayz", 1, "", 1, "yz", {}},
        {"b+", "abbc", 1, "", 1, "bb", {}},
        {"b+", "xyz", 1, "", -1, "", {}},
        {"ab", "abab", 3, "", 2, "ab", {}},
        {"ab", "abab", 4, "", -1, "", {}},
        {"(ab|cd)*e", "abcde", 1, "", 0, "abcde", {}},
        {"(a*)*b", "xyz", 1, "", -1, "", {}},
        {"\\.\\*", "a.*b", 1, "", 1, ".*", {}},
        {"a\\nb", "xa\nb", 1, "", 1, "a\nb", {}},
        // Repetitions are lazy when something follows them in their range...
        {"a.*b", "aXbYb", 1, "", 0, "aXb", {}},
        {"a[0-9]*", "a123", 1, "", 0, "a123", {}},
        {"a[0-9]*1", "a111", 1, "", 0, "a1", {}},
        // ...and the first alternative of a group that matches is kept.
        {"(a|ab)c", "abc", 1, "", -1, "", {}},
        {"(ab|a)c", "abc", 1, "", 0, "abc", {}},
        {"*a", "ba", 1, "", 1, "a", {}},
        // Attempts skip the bytes no match can begin with, in either case when caseless.
        {"(ab|cd)e", "xcde", 1, "", 1, "cde", {}},
        {"(CAT|dog)", "xDoG", 1, "I", 1, "DoG", {}},
        {"[^a]b", "AxB", 1, "I", 1, "xB", {}},
        {"a?b", "xb", 1, "", 1, "b", {}},
        {"x{0,2}y", "zxy", 1, "", 1, "xy", {}},
        {"(a*)b|c", "xxb", 1, "", 2, "b", {}},
        {"\xe9+", "a\xe9\xe9", 1, "", 1, "\xe9\xe9", {}},
    });
}

// Behaviour that differs from a matcher that moves on from where a failed attempt stopped,
// lets "+" match nothing, starts no attempt at the end of the text, keeps segments of failed
// attempts and ends the subject at a NUL.
TEST(PatternSearch, EveryStartIsTriedAndOnlyTheSuccessfulAttemptCounts) {
    // The start may be one past the last byte: "x*" in "ab" from 3 gives an empty match at 2,
    // while from 4 there is none. In "aab" the attempt at 0 fails on the second a, which must then
    // be tried as a start itself. The s suffix on texts with a NUL keeps the bytes behind it.
    RunSearches({
        {"a[b]", "aab", 1, "", 1, "ab", {}},
        {"a[b]|ac", "ac", 1, "", 0, "ac", {}},
        {"(a[b]|ac)", "ac", 1, "S", 0, "ac", {{0, "ac"}}},
        {"a.*", "a", 1, "", 0, "a", {}},
        {"a.*b$", "abxb", 1, "", 0, "abxb", {}},
        {"x*", "", 1, "", 0, "", {}},
        {"x*", "abc", 1, "", 0, "", {}},
        {"$", "abc", 1, "", 3, "", {}},
        {"c$", "abc", 1, "", 2, "c", {}},
        {"a", "", 1, "", -1, "", {}},
        {"x*", "ab", 3, "", 2, "", {}},
        {"x*", "ab", 4, "", -1, "", {}},
        {".+b", "b", 1, "", -1, "", {}},
        {".+b", "ab", 1, "", 0, "ab", {}},
        {".+", "", 1, "", -1, "", {}},
        {"(.)+", "", 1, "", -1, "", {}},
        {"b", "a\0b"s, 1, "", 2, "b", {}},
        {"a.b", "xa\0b"s, 1, "", 1, "a\0b"s, {}},
        {"[^x]+", "a\0b"s, 1, "", 0, "a\0b"s, {}},
        {"\\x00", "ab\0"s, 1, "", 2, "\0"s, {}},
    });
}

// Segment offsets count from the start of the text, not of the match, so "(a)(b)" in "xaby" gives
// 1 and 2. A repeated group leaves no segment, nor does one in an alternative not taken, so a
// segment's position in the list is not its group's number. A group that matched nothing keeps its
// empty segment. In "acab" the a at 0 belongs to a failed attempt and must not show.
TEST(PatternSearch, SegmentsAreTheOutermostGroupsOfTheMatch) {
    RunSearches({
        {"(a)(b)", "ab", 1, "S", 0, "ab", {{0, "a"}, {1, "b"}}},
        {"(a)(b)", "xaby", 1, "S", 1, "ab", {{1, "a"}, {2, "b"}}},
        {"(a)(b)", "xaby", 1, "", 1, "ab", {}},
        {"(a)b", "acab", 1, "S", 2, "ab", {{2, "a"}}},
        {"x*(.)y", "xxay", 1, "S", 0, "xxay", {{2, "a"}}},
        {"((a)b)(c)", "abc", 1, "S", 0, "abc", {{0, "ab"}, {2, "c"}}},
        {"(a)*(b)", "aab", 1, "S", 0, "aab", {{2, "b"}}},
        {"(a)|(b)", "b", 1, "S", 0, "b", {{0, "b"}}},
        {"(x*)(a)", "a", 1, "S", 0, "a", {{0, ""}, {0, "a"}}},
        {"(A)", "xa", 1, "IS", 1, "a", {{1, "a"}}},
    });
}

TEST(PatternSearch, NothingCompiledFindsNothing) {
    CompiledPattern never;
    EXPECT_FALSE(never.Search("abc", 1, {}));
    EXPECT_EQ(never.offset, -1);
}

// The full word "Segments" turns segments on as the bare "s" does. The second search misses, and
// that must clear the match and its segments, or a caller would read those of "abbc".
TEST(PatternSearch, ALaterSearchReplacesTheLastOne) {
    CompiledPattern compiled = Compiled("(b+)");
    ASSERT_TRUE(compiled.Search("abbc", 1, PatternSearchOptions::FromOptionTexts("", "Segments")));
    EXPECT_EQ(compiled.segments.size(), 1u);
    EXPECT_FALSE(compiled.Search("xyz", 1, {}));
    EXPECT_EQ(compiled.matched, 0);
    EXPECT_EQ(compiled.matchedText, "");
    EXPECT_TRUE(compiled.segments.empty());
}

// The subject has 2^20, or 1,048,576, bytes. A matcher that nested one call per round of "a*" or
// "(a)*" would run out of stack here. No time is asserted.
TEST(PatternSearch, LongSubjectsNeitherOverflowNorCrawl) {
    const std::string as(1 << 20, 'a');
    struct Case {
        const char* pattern;
        size_t width;
    };
    const Case cases[] = {{"a*", as.size()}, {"(a)*", as.size()}, {"(a|b)+$", as.size()}, {".*", as.size()},
                          {"a*$", as.size()}, {"[a-z]{2,}", as.size()}, {"x*", 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pattern);
        CompiledPattern compiled = Compiled(c.pattern);
        ASSERT_TRUE(compiled.Search(as, 1, {}));
        EXPECT_EQ(compiled.offset, 0);
        EXPECT_EQ(compiled.matchedText.size(), c.width);
    }
    // A literal that never occurs after ".*" is looked for once, not once per attempt.
    CompiledPattern missing = Compiled("a.*b");
    // Each of the 2^20 positions can start "a.*b", so looking for the b afresh from each would
    // read about 2^39 bytes.
    EXPECT_FALSE(missing.Search(as, 1, {}));
}

std::string Repeated(const char* piece, int count) {
    std::string out;
    for (int i = 0; i < count; ++i) out += piece;
    return out;
}

// A refusal is an exception and not a false answer, so it cannot be taken for "no match". The
// first two cases are refused for depth, by 1500 items in a row and by 1500 nested groups, and the
// last for its number of steps.
TEST(PatternSearch, SearchesTheMatcherCannotFinishAreRefusedNotFollowed) {
    struct Case {
        std::string pattern;
        std::string text;
        const char* refusal;
    };
    const Case cases[] = {
        {Repeated("a?", 1500), "aaa", kPatternTooDeepText},
        {std::string(1500, '(') + "a" + std::string(1500, ')'), "aaa", kPatternTooDeepText},
        // Forty optional a's before forty a's share out forty a's in 2^40 ways.
        {Repeated("a?", 40) + Repeated("a", 40) + "b", Repeated("a", 40), kPatternTooManyStepsText},
    };
    for (const Case& c : cases) {
        CompiledPattern compiled = Compiled(c.pattern);
        // Set on the object before the search, so the case with too many ways stops after a
        // million steps.
        compiled.stepLimit = 1000000;
        try {
            compiled.Search(c.text, 1, PatternSearchOptions{false, true});
            ADD_FAILURE() << "searched";
        } catch (const PatternSearchLimitException& e) {
            EXPECT_STREQ(e.text, c.refusal);
        }
        // A refused search leaves the same state as a miss, with no match and no half-filled
        // segments.
        EXPECT_EQ(compiled.matched, 0);
        EXPECT_TRUE(compiled.segments.empty());
    }
    // The counterpart to the refused 1500: two hundred optional items are still within the depth
    // allowed.
    std::string fits;
    for (int i = 0; i < 200; ++i) fits += "a?";
    CompiledPattern compiled = Compiled(fits + "b");
    EXPECT_TRUE(compiled.Search("aaab", 1, {}));
    EXPECT_EQ(compiled.matchedText, "aaab");
}

// The answer is a zero-based offset, and the optional third argument is where looking begins, so
// from 1 the first "abc" is passed over and 3 is found. Unlike std::string_view::find, an empty
// text to look for answers npos and not 0.
TEST(PatternSearch, CaselessLiteralSearch) {
    EXPECT_EQ(FindIgnoringCase("xxAbC", "abc"), 2u);
    EXPECT_EQ(FindIgnoringCase("xxAbC", ""), std::string_view::npos);
    EXPECT_EQ(FindIgnoringCase("ab", "abc"), std::string_view::npos);
    EXPECT_EQ(FindIgnoringCase("abcABC", "abc", 1), 3u);
}

}  // namespace
