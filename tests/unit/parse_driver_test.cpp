/*
 * Checks the loop that turns resolved tokens into numbered clauses and the report written when one
 * has a syntax error. ParseLines resolves the lines, runs the driver with stderr captured and
 * returns success, clauses and report together. Parsing stops at the first clause in error, which
 * stays in the list as its last element. The report adds a context line when the caller names a
 * source or an activation is current.
 */
#include "engine/parse_driver.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "activation_test_support.h"
#include "clause_test_support.h"
#include "engine/instruction_table.h"
#include "source/loop_control.h"

namespace {

struct DriverRun {
    bool ok = false;
    std::vector<Clause> clauses;
    std::string report;
};

DriverRun ParseLines(const std::vector<Value>& lines, const Value* context = nullptr) {
    DriverRun run;
    TokenVector tokens = ResolvedTokens(lines);
    run.clauses.reserve(200);
    testing::internal::CaptureStderr();
    run.ok = ParseClauses(tokens, run.clauses, context);
    run.report = testing::internal::GetCapturedStderr();
    // Loop controls are freed before the clauses are returned, so tests using this helper must not
    // follow a clause's loopControl.
    DeleteLoopControls(run.clauses);
    return run;
}

TEST(ParseDriver, AnEmptySourceHasNoClauses) {
    DriverRun run = ParseLines({});
    EXPECT_TRUE(run.ok);
    EXPECT_TRUE(run.clauses.empty());
    EXPECT_EQ(run.report, "");
    // Blank lines and lone semicolons produce no clauses, not empty ones.
    EXPECT_TRUE(ParseLines({"", "  ", ";;"}).clauses.empty());
}

TEST(ParseDriver, NumbersClausesAndGivesThemTheirKindAndLine) {
    DriverRun run = ParseLines({"x = 1; say x", "here:", "  nop", "do i = 1 to 3", "end"});
    ASSERT_TRUE(run.ok) << run.report;
    const int kinds[] = {kKindAssignment, kKindSay, kKindLabel, kKindNop, kKindDo, kKindEnd};
    const int lines[] = {1, 1, 2, 3, 4, 5};
    ASSERT_EQ(run.clauses.size(), 6u);
    for (size_t i = 0; i < run.clauses.size(); ++i) {
        EXPECT_EQ(run.clauses[i].number, static_cast<int>(i));
        EXPECT_EQ(run.clauses[i].kind, kinds[i]) << i;
        EXPECT_EQ(run.clauses[i].line, lines[i]) << i;
    }
    EXPECT_EQ(PostfixForm(run.clauses[0].expression), "1");
}

TEST(ParseDriver, ReportsTheFirstSyntaxErrorAndKeepsTheClausesBeforeIt) {
    DriverRun run = ParseLines({"say 1", "say 2", "say (3", "say 4"});
    EXPECT_FALSE(run.ok);
    // The two good clauses and the faulty one are kept, and "say 4" is not parsed.
    ASSERT_EQ(run.clauses.size(), 3u);
    EXPECT_EQ(run.clauses[2].syntaxError, 36);
    // The statement "say (3" is six characters long, so offset 6, counted from 0, is its end,
    // where the missing bracket is noticed.
    const std::string expected =
        "Error 36 Unmatched \"(\" (or \"[\")in expression (SYNTAX)\n"
        "Error occurred in statement# 3\n"
        "Statement source: say (3\n"
        "Error detected at line 3 offset 6\n";
    EXPECT_EQ(run.report.substr(0, expected.size()), expected);
}

TEST(ParseDriver, NamesTheSourceContextWhenGiven) {
    Value context("INTERPRET");
    DriverRun run = ParseLines({"say 1, 2"}, &context);
    EXPECT_FALSE(run.ok);
    // The newlines on both sides make sure the context stands on a line of its own.
    EXPECT_NE(run.report.find("\nSource context: INTERPRET\n"), std::string::npos) << run.report;
}

TEST(ParseDriver, NamesTheCurrentActivationWhenThereIsOne) {
    EXPECT_EQ(ParseLines({"say )"}).report.find("Statement context: "), std::string::npos);
    // Constructing the activation is enough to make it the current one; the same source parsed
    // just before had no context line.
    TestActivation activation("MAIN");
    DriverRun run = ParseLines({"say )"});
    EXPECT_NE(run.report.find("\nStatement context: (none), procedure: MAIN\n"), std::string::npos)
        << run.report;
}

TEST(ParseDriver, ReportsNestingBeyondTheLimitAsControlStackFull) {
    // Ten brackets more than the depth limit, so the nesting limit is met before the missing
    // closing brackets matter.
    std::string line = "say " + std::string(kMaxExpressionDepth + 10, '(') + "1";
    DriverRun run = ParseLines({Value(line)});
    EXPECT_FALSE(run.ok);
    // 38 characters cover the first line, its newline and the E of the next, so the report is
    // known to go on.
    EXPECT_EQ(run.report.substr(0, 38), "Error 11 Control stack full (SYNTAX)\nE");
}

TEST(SyntaxReport, ShowsAnEmptyTextForAnUnknownErrorNumber) {
    Clause clause(0, kKindNop);
    clause.syntaxError = 70;
    clause.line = 4;
    testing::internal::CaptureStderr();
    WriteSyntaxReport(clause, nullptr);
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "Error 70  (SYNTAX)\nError occurred in statement# 4\nStatement source: \n");
}

}  // namespace
