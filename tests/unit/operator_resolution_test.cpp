/*
 * Checks the step between the scanner and the clause parser that settles what blanks, adjacent
 * terms, operator characters and line ends mean. Source lines are scanned into tokens, the
 * resolver rewrites that vector in place, and Render turns the outcome into one line of text for
 * comparison. ReadLineTokens runs both steps and returns an error number, with 0 for success,
 * while some tests scan by hand to see the tokens before resolution. Failures also write a report
 * to stderr, which the tests capture. An optional scratch vector may be shared between calls and
 * must not affect results.
 */
#include "source/operator_resolution.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "source/scanner.h"
#include "source/token.h"

namespace {

// "_" a kept blank, "$" an end of line, a call token with "#" and its built-in row.
std::string Render(const std::vector<Token>& tokens) {
    std::string rendered;
    for (const Token& token : tokens) {
        if (!rendered.empty()) rendered += ' ';
        if (token.kind == TokenKind::space) {
            rendered += "_";
        } else if (token.kind == TokenKind::endOfLine) {
            rendered += "$";
        } else {
            rendered += token.text.str();
            // A call token has the opening bracket folded into its text, so max(1,2) starts with
            // "(max". The row is -2 for a name that was looked up and is no built-in, as with f; a
            // token whose name was not looked up shows no number.
            if (token.builtinIndex != Token::kBuiltinNotLooked)
                rendered += "#" + std::to_string(token.builtinIndex);
        }
    }
    return rendered;
}

std::string Resolve(const std::vector<Value>& lines) {
    std::vector<Token> tokens;
    const int error = ReadLineTokens(lines, tokens);
    // The error number becomes part of the text, so a failed case shows it in the comparison with
    // the expected tokens.
    if (error != 0) return "error " + std::to_string(error);
    return Render(tokens);
}

struct ResolveCase {
    std::vector<Value> lines;
    const char* expected;
};

// Adjacent terms decide what goes between them: a'b' gets "||", a b keeps its blank as an
// operator, and say'x' gets nothing after the instruction word. A name directly before a bracket
// is a call, but foo (1) with a blank is not, nor is the leading if(a). In to'5' the boundary word
// to prevents a "||". A comma at a line's end joins the next line and leaves a blank between
// terms, but none after "+"; in f(a,, the first comma stays as the argument separator.
TEST(OperatorResolution, ResolvesTheSourceLines) {
    // The numbers 44 and 1 are rows of the built-in function table, so moving rows there changes
    // these texts without any fault in the resolver.
    const ResolveCase cases[] = {
        // The blank after the first word stays, blanks around operators go.
        {{"x = a || b"}, "x _ = a || b $"},
        {{"(a)(b)"}, "( a ) || ( b ) $"},
        {{"say a b"}, "say _ a _ b $"},
        {{"say a'b'"}, "say _ a || 'b' $"},
        {{"say'x'"}, "say 'x' $"},
        {{"x = max(1,2)"}, "x _ = (max#44 1 , 2 ) $"},
        {{"x = 'abs'(1)"}, "x _ = ('abs'#1 1 ) $"},
        {{"x = foo (1)"}, "x _ = foo _ ( 1 ) $"},
        {{"call f(1)"}, "call _ (f#-2 1 ) $"},
        {{"if(a) then nop"}, "if ( a ) _ then _ nop $"},
        {{"say '41'x '0101'b"}, "say _ '41'x _ '0101'b $"},
        {{"say 'ab' x"}, "say _ 'ab' _ x $"},
        {{"x = { 1, 2 }"}, "x _ = ^^ (vector#-2 1 , 2 ) $"},
        {{"a[1] [2]"}, "a [ 1 ] [ 2 ] $"},
        {{"x = a > = b"}, "x _ = a >= b $"},
        {{"x = a \\== b"}, "x _ = a \\== b $"},
        {{"x = a >>= b ** c // d && e"}, "x _ = a >>= b ** c // d && e $"},
        {{"x = y=-1"}, "x _ = y = - 1 $"},
        {{"say a**-b"}, "say _ a ** - b $"},
        {{"say a*-b<-c"}, "say _ a * - b < - c $"},
        {{"say -1"}, "say _ - 1 $"},
        {{"say a \\b"}, "say _ a _ \\ b $"},
        {{"obj ~ m"}, "obj ~ m $"},
        {{"x = ^^vector"}, "x _ = ^^ vector $"},
        {{"do i = 1 to'5'"}, "do _ i = 1 _ to '5' $"},
        {{"do i = 1 to 5 by 2"}, "do _ i = 1 _ to _ 5 _ by _ 2 $"},
        {{"a = 1; b = 2"}, "a _ = 1 ; b _ = 2 $"},
        {{"a: say x"}, "a : say _ x $"},
        // Line continuations.
        {{"say a,", "b"}, "say _ a _ b $"},
        {{"x = a +,", "b"}, "x _ = a + b $"},
        {{"x = f(a,", "b)"}, "x _ = (f#-2 a _ b ) $"},
        {{"x = f(a,,", "b)"}, "x _ = (f#-2 a , b ) $"},
        {{"say a,", "  /* c */ b"}, "say _ a _ b $"},
        // A remark before the first word leaves the clause as if it were not there.
        {{"/* c */ if(a) then nop"}, "if ( a ) _ then _ nop $"},
        {{"say 1", "  /* c */ say -1"}, "say _ 1 $ say _ - 1 $"},
        // A line end is never taken for a function name.
        {{"x = 1", "(a) = 2"}, "x _ = 1 $ ( a ) = 2 $"},
    };
    for (const ResolveCase& c : cases) {
        EXPECT_EQ(Resolve(c.lines), c.expected) << c.lines[0].str();
    }
}

// The tokens are say, blank, a, ||, 'b', blank, c and the line end, so index 3 is the inserted
// operator and index 5 the blank that acts as one. They differ in code, 1 against 0, but share
// precedence 4. Columns count from 0, which puts 'b' at 5.
TEST(OperatorResolution, InsertedOperatorsCarryCodes) {
    std::vector<Token> tokens;
    ASSERT_EQ(ReadLineTokens({"say a'b' c"}, tokens), 0);
    ASSERT_EQ(Render(tokens), "say _ a || 'b' _ c $");
    EXPECT_EQ(tokens[3].operatorCode, 1);
    EXPECT_EQ(tokens[3].precedence, 4);
    EXPECT_EQ(tokens[3].column, 5);  // at the token it joins
    EXPECT_EQ(tokens[5].operatorCode, 0);
    EXPECT_EQ(tokens[5].precedence, 4);

    // The vector is emptied so that the indexes below count from the start of the second source.
    tokens.clear();
    ASSERT_EQ(ReadLineTokens({"x = a <= b"}, tokens), 0);
    EXPECT_EQ(tokens[4].text.str(), "<=");
    EXPECT_EQ(tokens[4].operatorCode, 14);
    EXPECT_EQ(tokens[4].precedence, 3);
}

TEST(OperatorResolution, RemovesATrailingComma) {
    std::vector<Token> tokens;
    // Built by hand, so no end-of-line token follows the comma and it really is the last token.
    tokens.emplace_back(Value("a"), 1, 0, true);
    tokens.emplace_back(Value(","), 1, 1, true);
    ASSERT_TRUE(ResolveOperatorTokens(tokens));
    EXPECT_EQ(Render(tokens), "a");
}

TEST(OperatorResolution, UnknownOperatorLeavesTokensAndFails) {
    std::vector<Token> tokens;
    testing::internal::CaptureStderr();
    EXPECT_EQ(ReadLineTokens({"x = a => b"}, tokens), 49);
    const std::string err = testing::internal::GetCapturedStderr();
    // rfind with position 0 tests the beginning of the text and leaves whatever follows it open.
    // Offset 6, counted from 0, is the "=" of "=>".
    EXPECT_EQ(err.rfind("Invalid operator character sequence\nError detected at line 1 offset 6\n", 0), 0u)
        << err;

    std::vector<Token> raw;
    // Scanning starts as if a line had just ended. ScanToken moves line, column and lastKind
    // forward, so the same variables must serve the whole loop.
    int line = 1, column = 0, lastKind = TokenKind::endOfLine;
    for (;;) {
        Token t;
        ScanToken(t, {"a |||b"}, nullptr, line, column, lastKind);
        if (t.kind == TokenKind::endOfSource) break;
        raw.push_back(t);
    }
    const std::string before = Render(raw);
    int error = 0;
    // Captured and thrown away: it keeps the report out of the test output.
    testing::internal::CaptureStderr();
    EXPECT_FALSE(ResolveOperatorTokens(raw, &error));
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(error, 49);
    // After a failure the caller still holds the raw tokens, with no half-finished rewriting in
    // them.
    EXPECT_EQ(Render(raw), before);
}

// The scanner's tokens of the lines, unresolved.
std::vector<Token> RawTokens(const std::vector<Value>& lines) {
    std::vector<Token> raw;
    int line = 1, column = 0, lastKind = TokenKind::endOfLine;
    for (;;) {
        Token t;
        ScanToken(t, lines, nullptr, line, column, lastKind);
        // The end-of-source token ends the loop and is not stored, so the resolver gets real
        // tokens only.
        if (t.kind == TokenKind::endOfSource) break;
        raw.push_back(t);
    }
    return raw;
}

TEST(OperatorResolution, AReusedScratchGivesWhatAFreshOneGives) {
    // A reader of many parts resolves each in the same room: nothing of one part (a longer one,
    // or one that failed half way) may show in the next.
    const std::vector<std::vector<Value>> parts = {
        {"x = { 1, 2 } || max(a,b)", "say a'b' c , ", "  d"},
        {"a |||b"},
        {"y = \\z"},
        {"if(a) then nop"},
    };
    // Declared outside the loop on purpose, since what one part leaves in it is what the next part
    // meets.
    std::vector<Token> scratch;
    for (const std::vector<Value>& lines : parts) {
        // The lines are scanned twice because resolving changes its vector in place.
        std::vector<Token> fresh = RawTokens(lines);
        std::vector<Token> reused = RawTokens(lines);
        int freshError = 0;
        int reusedError = 0;
        testing::internal::CaptureStderr();
        const bool freshResolved = ResolveOperatorTokens(fresh, &freshError);
        const bool reusedResolved = ResolveOperatorTokens(reused, &reusedError, &scratch);
        testing::internal::GetCapturedStderr();
        EXPECT_EQ(reusedResolved, freshResolved) << lines[0].str();
        EXPECT_EQ(reusedError, freshError) << lines[0].str();
        EXPECT_EQ(Render(reused), Render(fresh)) << lines[0].str();
    }
}

TEST(OperatorResolution, MalformedLiteralFunctionNameIsReportedAsError15) {
    std::vector<Token> tokens;
    testing::internal::CaptureStderr();
    EXPECT_EQ(ReadLineTokens({"say 1", "x = 'zz'x(1)"}, tokens), 15);
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(err.rfind("Invalid hexadecimal or binary string\nError detected at line 2 offset 4\n", 0), 0u)
        << err;
    // A well-formed one is just a quoted name.
    tokens.clear();
    ASSERT_EQ(ReadLineTokens({"x = '41'x(1)"}, tokens), 0);
    EXPECT_EQ(Render(tokens), "x _ = ('41'x#-2 1 ) $");
}

// The whole word must match, so "thenx" fails, and the quotes of "'to'" count as part of the text,
// so a literal is no boundary word.
TEST(OperatorResolution, BoundaryWordsInAnyCase) {
    for (const char* word : {"then", "With", "TO", "by", "for", "While", "until"}) {
        EXPECT_TRUE(IsBoundaryWord(Value(word))) << word;
    }
    for (const char* word : {"thenx", "", "'to'", "do"}) {
        EXPECT_FALSE(IsBoundaryWord(Value(word))) << word;
    }
}

}  // namespace
