/*
 * Parses single source lines and compares the postfix order of the resulting expression, written
 * out as a string. ParseLine turns a line into tokens, runs Clause::ParseExpression from a chosen
 * token and gathers the outcome in a Parsed, which the tests then inspect. Syntax errors are not
 * thrown here: the parser records a number and, for some errors, the offending token in the
 * clause. Other tests check where the cursor stops, how calls are counted and how deep nesting may
 * go.
 */
#include <gtest/gtest.h>

#include <string>

#include "clause_test_support.h"
#include "engine/instruction_table.h"

namespace {

// An error of 0 means the expression parsed. The errorToken is empty when the clause names no
// token, as with error 36. The cursor is an index into tokens, at the place where parsing stopped.
struct Parsed {
    std::string postfix;
    int error = 0;
    std::string errorToken;
    size_t cursor = 0;
    TokenVector tokens;
    Clause clause;
};

// Parses the expression that starts after the first `skip` tokens of the line.
Parsed ParseLine(const char* line, int kind = kKindSay, size_t skip = 1) {
    Parsed p;
    p.tokens = ResolvedTokens({line});
    p.clause = Clause(0, kind);
    // Blanks between words are tokens too, so with a skip of 1 parsing starts on the blank after
    // SAY. For "call f 1, 2" a skip of 3 passes CALL, a blank and f.
    p.cursor = skip;
    p.clause.ParseExpression(p.tokens, p.cursor);
    p.postfix = PostfixForm(p.clause.expression);
    p.error = p.clause.syntaxError;
    if (p.clause.ErrorToken()) p.errorToken = p.clause.ErrorToken()->text.str();
    return p;
}

struct PostfixCase {
    const char* line;
    const char* postfix;
};

// In the expected strings "_" joins with a blank and "||" joins directly, also where two terms
// merely touch. Operators of equal rank group from the left, powers included: 2 ** 3 ** 2 is (2 **
// 3) ** 2, which is 64 and not 512.
TEST(ExpressionParsing, GivesPostfixFormWithPrecedence) {
    const PostfixCase cases[] = {
        {"say a + b * c", "a b c * +"},
        {"say a * b + c", "a b * c +"},
        {"say a - b - c", "a b - c -"},
        {"say 2 ** 3 ** 2", "2 3 ** 2 **"},
        {"say a + b * c - d", "a b c * + d -"},
        {"say a | b & c = d", "a b c d = & |"},
        {"say (a + b) * c", "a b + c *"},
        {"say a * (b + c)", "a b c + *"},
        {"say a b", "a b _"},
        {"say a'b'", "a 'b' ||"},
        {"say a || b c", "a b || c _"},
        {"say 1 = 1 & 2 > 1", "1 1 = 2 1 > &"},
        {"say", ""},
    };
    for (const PostfixCase& c : cases) {
        Parsed p = ParseLine(c.line);
        EXPECT_EQ(p.error, 0) << c.line;
        EXPECT_EQ(p.postfix, c.postfix) << c.line;
    }
}

// A prefix operator is written with a trailing p. So -a ** 2 means (-a) ** 2, while -a[1] negates
// the indexed element.
TEST(ExpressionParsing, BindsPrefixesTighterThanOperatorsAndLooserThanIndexes) {
    const PostfixCase cases[] = {
        {"say -a ** 2", "a -p 2 **"}, {"say \\\\x", "x \\p \\p"},           {"say -a[1]", "a <i> 1 [ -p"},
        {"say 1 - -2", "1 2 -p -"},   {"say a * -(b + c)", "a b c + -p *"}, {"say \\ x = 1", "x \\p 1 ="},
    };
    for (const PostfixCase& c : cases) {
        Parsed p = ParseLine(c.line);
        EXPECT_EQ(p.error, 0) << c.line;
        EXPECT_EQ(p.postfix, c.postfix) << c.line;
    }
}

// "<a>" opens an argument group that "(name" closes, and "<i>" opens an index group that "["
// closes. An omitted argument leaves just its commas, and f() still has its opening mark. Braces
// give the same list as ^^vector(...).
TEST(ExpressionParsing, GroupsCallsIndexesAndMethodInvocations) {
    const PostfixCase cases[] = {
        {"say f(1, , 3)", "<a> 1 , , 3 (f"},
        {"say max(1,2)", "<a> 1 , 2 (max"},
        {"say f()", "<a> (f"},
        {"say f(g(x))", "<a> <a> x (g (f"},
        {"say x~m(1) + y", "x <a> 1 (m ~ y +"},
        {"say a + b~m", "a b m ~ +"},
        {"say x~a~b", "x a ~ b ~"},
        {"say a[i]", "a <i> i ["},
        {"say a[i][j]", "a <i> i [ <i> j ["},
        {"say a[i + 1] * 2", "a <i> i 1 + [ 2 *"},
        {"say 1 + a[2]", "1 a <i> 2 [ +"},
        {"say ^^vector(1,2)", "<a> 1 , 2 (vector ^^p"},
        {"say { 1, 2 }", "<a> 1 , 2 (vector ^^p"},
        {"say f(1), 2", "<a> 1 (f , 2"},
    };
    for (const PostfixCase& c : cases) {
        Parsed p = ParseLine(c.line);
        EXPECT_EQ(p.error, 0) << c.line;
        EXPECT_EQ(p.postfix, c.postfix) << c.line;
    }
}

TEST(ExpressionParsing, CountsCallGroups) {
    // Nested calls count as well: f, g and h make 3. Plain parentheses and indexes do not count.
    EXPECT_EQ(ParseLine("say f(1) + g(h(2))").clause.callCount, 3);
    EXPECT_EQ(ParseLine("say (1) + a[2]").clause.callCount, 0);
}

TEST(ExpressionParsing, AcceptsCommasBetweenCallInstructionArguments) {
    // The kind matters: the same "1, 2" after SAY is error 37 at the comma.
    Parsed p = ParseLine("call f 1, 2", kKindCall, 3);
    EXPECT_EQ(p.error, 0);
    EXPECT_EQ(p.postfix, "1 , 2");
}

TEST(ExpressionParsing, StopsAtTheStopWordsOfDoAndParse) {
    Parsed loop = ParseLine("do i = 1 to 10", kKindDo, 4);
    EXPECT_EQ(loop.error, 0);
    EXPECT_EQ(loop.postfix, "1");
    EXPECT_EQ(loop.clause.stopFlag, 1);
    ASSERT_LT(loop.cursor + 1, loop.tokens.size());
    // The cursor stops on the blank before the stop word, hence the + 1.
    EXPECT_EQ(loop.tokens[loop.cursor + 1].text.str(), "to");

    Parsed parse = ParseLine("parse value x + 1 with a b", kKindParse, 3);
    EXPECT_EQ(parse.error, 0);
    EXPECT_EQ(parse.postfix, "x 1 +");
    EXPECT_EQ(parse.clause.stopFlag, 1);

    // Only DO and PARSE clauses have stop words; a quoted word never is one.
    EXPECT_EQ(ParseLine("say a to b").postfix, "a to _ b _");
    EXPECT_EQ(ParseLine("do i = 'to' + 1", kKindDo, 4).postfix, "'to' 1 +");
}

TEST(ExpressionParsing, EndsAtTheClauseEnd) {
    Parsed p = ParseLine("say a + 1; say b");
    EXPECT_EQ(p.postfix, "a 1 +");
    // The semicolon is left for the caller, unlike the inserted end below.
    EXPECT_TRUE(p.tokens[p.cursor].TextIs(";"));
    // The inserted end before THEN is taken with the expression.
    TokenVector tokens = ResolvedTokens({"if a then nop"});
    // Token 3 is the blank between a and THEN; it is turned into a clause end by hand.
    tokens[3].kind = TokenKind::clauseEnd;
    Clause clause(0, kKindIf);
    size_t cursor = 1;
    clause.ParseExpression(tokens, cursor);
    EXPECT_EQ(PostfixForm(clause.expression), "a");
    EXPECT_TRUE(tokens[cursor].TextIs("then"));
}

struct ErrorCase {
    const char* line;
    int error;
    const char* errorToken;
};

// Error 36 is a group left open and names no token, 35 an operator without its operand, and 37 a
// stray comma or closing parenthesis. The first error wins: "1 + )" reports the plus sign with 35,
// not the parenthesis with 37.
TEST(ExpressionParsing, RecordsTheFirstSyntaxError) {
    const ErrorCase cases[] = {
        {"say (1 + 2", 36, ""},  {"say a[1", 36, ""},    {"say f(1", 36, ""},   {"say 1 + +", 35, "+"},
        {"say 1 +", 35, "+"},    {"say 1 + )", 35, "+"}, {"say 1, 2", 37, ","}, {"say )", 37, ")"},
        {"say 1 + 2)", 37, ")"}, {"say a~", 35, "~"},    {"say -", 35, "-"},    {"say (1 + 2) )(", 37, ")"},
    };
    for (const ErrorCase& c : cases) {
        Parsed p = ParseLine(c.line);
        EXPECT_EQ(p.error, c.error) << c.line;
        EXPECT_EQ(p.errorToken, c.errorToken) << c.line;
    }
}

TEST(ExpressionParsing, KeepsEveryConsumedTokenInTheClause) {
    Parsed p = ParseLine("say f(a, b[1]) + -c");
    // Parsing started after SAY, so the clause lacks that word until it is put back here.
    p.clause.tokens.insert(p.clause.tokens.begin(), p.tokens[0]);
    Value text;
    p.clause.SourceText(text);
    EXPECT_EQ(text, "say f(a,b[1])+-c");
}

std::string Repeat(const std::string& s, int n) {
    std::string out;
    for (int i = 0; i < n; ++i) out += s;
    return out;
}

// Each line nests through a different construct, since every one of them must count towards the
// limit. Exactly kMaxExpressionDepth levels still parse.
TEST(ExpressionParsing, RefusesNestingDeeperThanTheLimitWithError11) {
    const int over = kMaxExpressionDepth + 5;
    const std::string deep[] = {
        "say " + Repeat("(", over) + "1" + Repeat(")", over),
        "say " + Repeat("f(", over) + "1" + Repeat(")", over),
        "say " + Repeat("a[", over) + "1" + Repeat("]", over),
        "say " + Repeat("-(", over) + "1" + Repeat(")", over),
        "say " + Repeat("1+(", over) + "1" + Repeat(")", over),
    };
    for (const std::string& line : deep) {
        Parsed p = ParseLine(line.c_str());
        EXPECT_EQ(p.error, 11) << line.substr(0, 12);
    }
    const int within = kMaxExpressionDepth;
    std::string ok = "say " + Repeat("(", within) + "1" + Repeat(")", within);
    Parsed p = ParseLine(ok.c_str());
    EXPECT_EQ(p.error, 0);
    EXPECT_EQ(p.postfix, "1");
}

// Prefixes in a row do not count as nesting. The list holds 100000 of them plus x.
TEST(ExpressionParsing, ReadsLongPrefixRunsWithoutRecursion) {
    std::string line = "say " + Repeat("- ", 100000) + "x";
    Parsed p = ParseLine(line.c_str());
    EXPECT_EQ(p.error, 0);
    EXPECT_EQ(p.clause.expression.size(), 100001u);
}

}  // namespace
