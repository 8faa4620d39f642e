/*
 * Checks what a clause keeps of its source: the text rebuilt from its tokens, with indentation and
 * line numbers for tracing, and what survives when a clause is copied, when its tokens go away or
 * when its vector grows. ClauseOf builds each clause from leading tokens plus a parsed expression,
 * and SourceText joins both parts again.
 */
#include <gtest/gtest.h>

#include <string>

#include "clause_test_support.h"
#include "engine/instruction_table.h"

namespace {

// The clause of a line whose first `prefix` tokens are taken as they stand and whose rest is
// parsed as an expression.
Clause ClauseOf(const char* line, size_t prefix) {
    TokenVector tokens = ResolvedTokens({line});
    Clause clause(0, kKindSay);
    for (size_t i = 0; i < prefix; ++i) clause.tokens.push_back(tokens[i]);
    size_t cursor = prefix;
    clause.ParseExpression(tokens, cursor);
    // The check comes first because front() on an empty vector is undefined.
    clause.line = clause.tokens.empty() ? 0 : clause.tokens.front().line;
    return clause;
}

std::string SourceOf(const Clause& clause) {
    Value text;
    return clause.SourceText(text).str();
}

// A prefix of 3 covers x, the blank and "=", so the blank after "=" leads the expression and is
// not kept. The blank before "~" goes too, but one that joins two values stays. A doubled quote
// inside a literal comes back doubled.
TEST(ClauseText, IsRebuiltFromTheClauseTokens) {
    EXPECT_EQ(SourceOf(ClauseOf("x = max(1,2)", 3)), "x =max(1,2)");
    EXPECT_EQ(SourceOf(ClauseOf("say a'b'", 1)), "say a'b'");
    EXPECT_EQ(SourceOf(ClauseOf("say 'it''s' a b", 1)), "say 'it''s' a b");
    EXPECT_EQ(SourceOf(ClauseOf("say a[i] ~m(1)", 1)), "say a[i]~m(1)");
}

// Depth 2 gives four blanks, and the result line gets the same indent so that it lines up under
// its clause.
TEST(ClauseText, IndentsTwoBlanksPerBlockLevel) {
    Clause clause = ClauseOf("say 1", 1);
    clause.depth = 2;
    EXPECT_EQ(SourceOf(clause), "    say 1");
    clause.result = "7";
    Value trace;
    EXPECT_EQ(clause.ResultTraceText(trace), "    7");
}

TEST(ClauseText, AppendsToWhatIsAlreadyThere) {
    Value text("Statement source: ");
    ClauseOf("say 1", 1).SourceText(text);
    EXPECT_EQ(text, "Statement source: say 1");
}

// Four is a minimum width: 7 is padded on the left, while 12345 is shown whole and not cut.
TEST(ClauseText, NumbersLinesInFourColumns) {
    Clause clause;
    clause.line = 7;
    EXPECT_STREQ(clause.LineNumberText(), "   7");
    clause.line = 12345;
    EXPECT_STREQ(clause.LineNumberText(), "12345");
}

TEST(ClauseRecord, CopiesShareTheLoopControlAndFindTheRunLoopsCachesAgain) {
    Clause clause = ClauseOf("say 1", 1);
    LoopControl* loop = reinterpret_cast<LoopControl*>(&clause);  // only compared, never used
    clause.loopControl = loop;
    clause.stateSlot = 3;
    clause.quietRole = 2;
    clause.callTarget = 7;
    Clause copy(clause);
    EXPECT_EQ(copy.loopControl, loop);
    EXPECT_EQ(copy.stateSlot, 3);
    // quietRole and callTarget are caches, so a copy starts with their unset values, 0 and -2, and
    // not with 2 and 7. Assignment follows the same rule.
    EXPECT_EQ(copy.quietRole, 0);
    EXPECT_EQ(copy.callTarget, -2);
    EXPECT_EQ(PostfixForm(copy.expression), "1");
    Clause assigned;
    assigned = clause;
    EXPECT_EQ(assigned.quietRole, 0);
    assigned.loopControl = nullptr;
    clause.loopControl = nullptr;
}

TEST(ClauseRecord, KeepsTheFirstErrorAndItsOwnCopyOfTheToken) {
    Clause clause;
    {
        TokenVector tokens = ResolvedTokens({"say a b"});
        // Blanks are tokens too, so index 2 is a and index 4 is b.
        clause.SetSyntaxError(35, &tokens[2]);
        clause.SetSyntaxError(37, &tokens[4]);
    }  // the token vector is gone; the clause still has its token
    EXPECT_EQ(clause.syntaxError, 35);
    ASSERT_NE(clause.ErrorToken(), nullptr);
    EXPECT_EQ(clause.ErrorToken()->text, "a");

    Clause none;
    none.SetSyntaxError(19, nullptr);
    EXPECT_EQ(none.syntaxError, 19);
    EXPECT_EQ(none.ErrorToken(), nullptr);
}

// Room for one clause cannot hold 500, so the vector moves its elements while it grows. An error
// token kept as a pointer into the old element would dangle afterwards.
TEST(ClauseRecord, SurvivesTheClauseVectorGrowing) {
    std::vector<Clause> clauses;
    clauses.reserve(1);
    TokenVector tokens = ResolvedTokens({"say a"});
    clauses.emplace_back(0, kKindSay);
    clauses.back().SetSyntaxError(35, &tokens[2]);
    for (int i = 1; i < 500; ++i) clauses.emplace_back(i, kKindNop);
    ASSERT_NE(clauses[0].ErrorToken(), nullptr);
    EXPECT_EQ(clauses[0].ErrorToken()->text, "a");
}

}  // namespace
