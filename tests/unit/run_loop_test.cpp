// The run loop's block bookkeeping and label lookup, on parsed programs.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "activation_test_support.h"
#include "clause_test_support.h"
#include "engine/activation.h"
#include "engine/instruction_table.h"
#include "engine/parse_driver.h"
#include "engine/routine_calls.h"
#include "source/loop_control.h"

namespace {

// Cuts the text at each newline and keeps whatever follows the last one as a line of its own, even
// when it is empty: "nop\n" gives "nop" and "", and an empty text gives one empty line.
std::vector<Value> SplitLines(const std::string& text) {
    std::vector<Value> lines;
    size_t start = 0;
    for (;;) {
        const size_t end = text.find('\n', start);
        lines.emplace_back(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
        if (end == std::string::npos) return lines;
        start = end + 1;
    }
}

// Owns the clauses that the activations in these tests run on. An activation is handed a pointer
// to the clause vector, so the program is declared before it and, as locals are destroyed in
// reverse order, outlives it.
struct ParsedProgram {
    explicit ParsedProgram(const std::string& text) {
        TokenVector tokens = ResolvedTokens(SplitLines(text));
        // EXPECT records a failed parse and lets the test go on; the ASSERT form returns from its
        // function and cannot be used in a constructor.
        EXPECT_TRUE(ParseClauses(tokens, clauses, nullptr));
    }
    // The loop controls are released here because the clause vector still exists in the destructor
    // body; it is destroyed just after.
    ~ParsedProgram() { DeleteLoopControls(clauses); }
    // Answers the number of the first clause of that kind, or -1. The tests use the answer
    // directly as an index into clauses, so the kind has to occur in the program they parse.
    int IndexOfKind(int kind) const {
        for (const Clause& clause : clauses)
            if (clause.kind == kind) return clause.number;
        return -1;
    }
    ClauseVector clauses;
};

class RunLoopBlocks : public ActivationFixture {};

// NOVALUE is set to CALL ON and SYNTAX to SIGNAL ON before the block is entered. Inside, NOVALUE
// reads as SIGNAL ON, so bringing back its state without its mode would fail the checks at the
// end.
TEST_F(RunLoopBlocks, LeavingACatchBlockRestoresEveryTrapWithItsModeAndLabel) {
    ParsedProgram program(
        "do\n"
        "  nop\n"
        "catch syntax\n"
        "  nop\n"
        "catch novalue\n"
        "  nop\n"
        "end\n");
    ProcedureActivation activation(ExternalProgramTag{}, Value("TEST"), &program.clauses, nullptr, false);
    ASSERT_TRUE(activation.body.structureOk);
    activation.GetTrap(kConditionNovalue)->SetState(kTrapOn);
    // The labels are given in lower case and read back in upper case: "myhandler" is expected
    // later as "MYHANDLER".
    activation.GetTrap(kConditionNovalue)->TurnOn(Value("myhandler"), kTrapCallOn);
    activation.GetTrap(kConditionSyntax)->SetState(kTrapOn);
    activation.GetTrap(kConditionSyntax)->TurnOn(Value("oops"), kTrapSignalOn);

    Clause& block = program.clauses[static_cast<size_t>(program.IndexOfKind(kKindDo))];
    activation.EnterBlock(block);
    // Inside the block the CATCH sections own their conditions as SIGNAL ON traps.
    EXPECT_EQ(activation.GetTrap(kConditionNovalue)->mode, kTrapSignalOn);
    EXPECT_EQ(activation.TrapLabel(kConditionSyntax), "SYNTAX");
    EXPECT_TRUE(activation.IsActiveBlock(&block));

    // The block named is itself left, not just the blocks inside it, which is why it is no longer
    // active afterwards.
    activation.LeaveBlocksTo(block);
    EXPECT_FALSE(activation.IsActiveBlock(&block));
    const ConditionTrap* novalue = activation.GetTrap(kConditionNovalue);
    EXPECT_EQ(novalue->state, kTrapOn);
    EXPECT_EQ(novalue->mode, kTrapCallOn);
    EXPECT_EQ(novalue->label, "MYHANDLER");
    const ConditionTrap* syntax = activation.GetTrap(kConditionSyntax);
    EXPECT_EQ(syntax->state, kTrapOn);
    EXPECT_EQ(syntax->mode, kTrapSignalOn);
    EXPECT_EQ(syntax->label, "OOPS");
    // A trap that was never set stays never set.
    EXPECT_EQ(activation.GetTrap(kConditionError)->mode, kTrapNotSet);
}

TEST_F(RunLoopBlocks, AFinallyIsPendingOnlyWhileItsBlockIsEntered) {
    ParsedProgram program(
        "do\n"
        "  nop\n"
        "finally\n"
        "  nop\n"
        "end\n");
    ProcedureActivation activation(ExternalProgramTag{}, Value("TEST"), &program.clauses, nullptr, false);
    Clause& block = program.clauses[static_cast<size_t>(program.IndexOfKind(kKindDo))];
    EXPECT_FALSE(activation.HasPendingFinally());
    activation.EnterBlock(block);
    activation.EnterBlock(block);  // entering the innermost block again changes nothing
    EXPECT_EQ(activation.activeBlocks.size(), 1u);
    EXPECT_TRUE(activation.HasPendingFinally());
    // One leave is enough after two enters, because the second enter added no entry to
    // activeBlocks.
    activation.LeaveBlocksTo(block);
    EXPECT_FALSE(activation.HasPendingFinally());
    EXPECT_TRUE(activation.activeBlocks.empty());
}

// LEAVE starts afresh the loops it passes and the loop it leaves, ITERATE only those it passes; the
// loops of the activation's caller, which runs the same clauses, keep their passes.
TEST_F(RunLoopBlocks, LeaveAndIterateResetTheLoopsOfTheirOwnActivation) {
    // Clause 0 is the outer loop, clause 1 the inner loop and clause 2 the LEAVE; the indexes
    // below rely on that order.
    ParsedProgram program("do 2; do 3; leave; end; end");
    ProcedureActivation activation(ExternalProgramTag{}, Value("TEST"), &program.clauses, nullptr, false);
    ClauseVector& clauses = program.clauses;
    for (int i : {0, 1}) activation.LoopStateOf(clauses[static_cast<size_t>(i)]).passCount = 2;
    // Both activations share one clause vector, so the pass counts have to be kept per activation.
    // The count of 5 would be lost if they were stored in the clauses.
    ProcedureActivation other(ExternalProgramTag{}, Value("OTHER"), &program.clauses, nullptr, false);
    other.LoopStateOf(clauses[1]).passCount = 5;
    // Leaving the inner loop: clause 1 goes from 2 passes to 0, while the outer loop, which still
    // runs, stays at 2.
    activation.ResetLoopsBetween(clauses[2], clauses[1]);
    EXPECT_EQ(activation.LoopStateOf(clauses[1]).passCount, 0);
    EXPECT_EQ(activation.LoopStateOf(clauses[0]).passCount, 2);
    EXPECT_EQ(other.LoopStateOf(clauses[1]).passCount, 5);
    // The inner count was just reset, so it is raised again; otherwise the next check for 0 would
    // hold without any reset.
    activation.LoopStateOf(clauses[1]).passCount = 2;
    // The same clause is turned into an ITERATE in place and aimed at the outer loop. The inner
    // loop is passed and drops to 0, the outer one is continued and keeps its 2.
    clauses[2].kind = kKindIterate;
    activation.ResetLoopsBetween(clauses[2], clauses[0]);
    EXPECT_EQ(activation.LoopStateOf(clauses[1]).passCount, 0);
    EXPECT_EQ(activation.LoopStateOf(clauses[0]).passCount, 2);
}

// The lookup ignores case, so "LAST" finds "last:". Both trailing labels answer the clause count,
// one past the last index, which stays distinct from the -1 of a label that does not exist.
TEST_F(RunLoopBlocks, ALabelWithOnlyLabelsAfterItExistsAsTheEndOfTheCode) {
    ParsedProgram program(
        "nop\n"
        "middle:\n"
        "nop\n"
        "last:\n"
        "final:\n");
    ProcedureActivation activation(ExternalProgramTag{}, Value("TEST"), &program.clauses, nullptr, false);
    const int count = static_cast<int>(program.clauses.size());
    EXPECT_EQ(LocateLabel(activation.body, Value("middle")), 2);
    EXPECT_EQ(LocateLabel(activation.body, Value("LAST")), count);
    EXPECT_EQ(LocateLabel(activation.body, Value("final")), count);
    EXPECT_EQ(LocateLabel(activation.body, Value("absent")), -1);
}

// The report counts statements from one, so clause 0 is statement 1. It also writes the clause
// back from its tokens rather than quoting the line: "x = 'abc' + 1" comes out as "x ='abc'+1".
TEST_F(RunLoopBlocks, TheErrorReportNamesTheErrorTheClauseAndTheProcedure) {
    ParsedProgram program("x = 'abc' + 1\n");
    Value result;
    // Result and report are declared outside the inner scope so that they are checked once the
    // activation is gone; the error number 41 has to survive it.
    std::string report;
    {
        ProcedureActivation activation(ExternalProgramTag{}, Value("PROG"), &program.clauses, nullptr, false);
        ExecutorException error(kConditionSyntax, 41, Value("Value: [abc]"));
        testing::internal::CaptureStderr();
        activation.ReportError(result, program.clauses[0], error);
        report = testing::internal::GetCapturedStderr();
        EXPECT_TRUE(activation.IsEnded());
        EXPECT_EQ(Fetch(activation, "RESULT"), "41");
    }
    EXPECT_EQ(result, "41");
    EXPECT_EQ(report,
              "Error 41 : Bad arithmetic conversion (SYNTAX)\n"
              "Information: Value: [abc]\n"
              "Error occurred in statement# 1\n"
              "Statement source: x ='abc'+1\n"
              "Statement context: (none), procedure: PROG\n");
}

// With an empty error text the Information line is left out altogether, and the other lines keep
// their form and order.
TEST_F(RunLoopBlocks, TheErrorReportWritesInformationOnlyForAText) {
    ParsedProgram program("nop\n");
    ProcedureActivation activation(ExternalProgramTag{}, Value("PROG"), &program.clauses, nullptr, false);
    Value result;
    testing::internal::CaptureStderr();
    activation.ReportError(result, program.clauses[0], ExecutorException(kConditionHalt, 4, ""));
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "Error 4 : Program interrupted (HALT)\n"
              "Error occurred in statement# 1\n"
              "Statement source: nop\n"
              "Statement context: (none), procedure: PROG\n");
}

}  // namespace
