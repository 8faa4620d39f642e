// The block-structure pre-pass: the links it leaves are checked by walking them the way the run
// loop does, and its errors by where they are stored and whether the check stopped there.
#include "engine/block_structure.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "clause_test_support.h"
#include "engine/instruction_table.h"
#include "source/classify.h"
#include "source/loop_control.h"
#include "source/source_file.h"

namespace {

// A parsed program (clauses split at ";" and line ends) with the pre-pass run over it.
struct Program {
    // Text becomes a checked program in three steps: the text is cut into lines, the lines into
    // tokens, and the tokens into clauses by classifying and parsing at a moving cursor. The
    // pre-pass needs the full list, because its links run forwards as well as back.
    explicit Program(const std::string& text) {
        std::vector<Value> lines;
        size_t start = 0;
        for (;;) {
            // A text without a line end gives one line, and a line end at the very end of the text
            // gives a last, empty line.
            size_t end = text.find('\n', start);
            lines.emplace_back(
                text.substr(start, end == std::string::npos ? std::string::npos : end - start));
            if (end == std::string::npos) break;
            start = end + 1;
        }
        TokenVector tokens = ResolvedTokens(lines);
        size_t cursor = 0;
        while (cursor < tokens.size()) {
            int kind = ClassifyClause(tokens, cursor);
            // Stops at tokens that begin no clause, where the cursor would otherwise not move on.
            if (kind == kKindNoClause) break;
            // A clause's number is its index in the vector, so the links, which are indices, can
            // be compared with clause numbers.
            clauses.emplace_back(static_cast<int>(clauses.size()), kind);
            Clause& clause = clauses.back();
            // Kinds below kKeywordRowCount have one token stepped over before their parser runs.
            // The parsers of the other kinds start at the clause's first token.
            if (kind < kKeywordRowCount) ++cursor;
            InstructionTable[kind].parse(tokens, cursor, clause);
            clause.line = clause.tokens.empty() ? 0 : clause.tokens.front().line;
            // The pre-pass stores its own errors in this same field. Looking here, before it runs,
            // ensures that what FirstError finds later comes from the block check and not from a
            // parser.
            EXPECT_EQ(clause.syntaxError, 0) << text;
        }
        // The body points at this object's own vector, so a copied Program would still refer to
        // the clauses of the one it was copied from. Each test builds its Program in place.
        body.clauses = &clauses;
        sound = CheckBlockStructure(body);
    }
    // The body of a destructor runs before the members are destroyed, so the clauses are still
    // there when their loop controls are released.
    ~Program() { DeleteLoopControls(clauses); }

    // The first clause that holds an error: (index, number); (-1, 0) when none does.
    std::pair<int, int> FirstError() const {
        for (const Clause& clause : clauses) {
            if (clause.syntaxError) return {clause.number, clause.syntaxError};
        }
        return {-1, 0};
    }

    // Follows the links as the run loop does, with IF and WHEN conditions written as t or f and
    // repetition loops counted; answers the SAY texts in the order they run.
    std::string Walk() {
        std::string said;
        // Passes begun so far, by the index of the loop's first clause. Nested loops therefore
        // count apart.
        std::map<int, int> passes;
        int index = 0;
        // A walk ends at a negative link or at an index one past the last clause. The step count
        // also grows on the continue below, so a ring of links cannot escape the limit.
        for (int steps = 0; index >= 0 && index < static_cast<int>(clauses.size()); ++steps) {
            // Links that form a ring would hang the test. The marker makes the comparison fail
            // with the texts said so far instead.
            if (steps > 1000) return said + " <runaway>";
            Clause& clause = clauses[static_cast<size_t>(index)];
            bool answer = true;
            switch (clause.kind) {
                case kKindCatch:
                case kKindElse:
                    // Arriving here means that the section or branch before has run to its end, so
                    // the walk jumps over this one. A false IF must therefore link past the ELSE
                    // clause itself, or its branch would be skipped as well.
                    index = clause.skipIndex;
                    continue;
                case kKindIf:
                case kKindWhen:
                    // Any condition other than the single name t counts as false.
                    answer = PostfixForm(clause.expression) == "t";
                    break;
                case kKindSay:
                    if (!said.empty()) said += ' ';
                    said += PostfixForm(clause.expression);
                    break;
                case kKindDo:
                case kKindLoop:
                    // A plain DO has no loop control and goes straight on. For a loop, the repeat
                    // expression has to be a written number, since std::stoi throws on text that
                    // does not start with one; loops with a control variable are checked by their
                    // links instead.
                    if (clause.loopControl) {
                        int limit = std::stoi(PostfixForm(clause.loopControl->repeatExpression));
                        int& done = passes[index];
                        answer = done < limit;
                        // With "do 2" the count goes 0 to 1 and 1 to 2 on two true answers. The
                        // third arrival finds 2 < 2 false, takes skipIndex and sets the count back
                        // to 0, so an outer loop can enter this one afresh.
                        done = answer ? done + 1 : 0;
                    }
                    break;
                case kKindLeave:
                    // A loop that is left does not reach its own false answer, so its count is
                    // cleared here. Otherwise the next entry would go on from the old count.
                    // ITERATE needs no such case: its link leads on to the loop, which counts the
                    // pass.
                    passes[clause.target] = 0;
                    break;
                default:
                    break;
            }
            index = answer ? clause.nextIndex : clause.skipIndex;
        }
        return said;
    }

    std::vector<Clause> clauses;
    ProcedureBody body;
    bool sound = false;
};

// The expected text is the words of the SAY clauses that run, in order, with one space between
// them.
struct WalkCase {
    const char* program;
    const char* said;
};

// An ELSE belongs to the nearest IF that can still take one. In the fourth program the inner IF is
// false, so b is said; in the fifth the outer IF is false, and both the inner IF and its ELSE are
// passed over, leaving c.
TEST(BlockStructure, IfElseAndThenBlocksTakeTheirBranch) {
    const WalkCase cases[] = {
        {"if t then say a; else say b; say c", "a c"},
        {"if f then say a; else say b; say c", "b c"},
        {"if t then\n say a\nelse\n say b\nsay c", "a c"},
        {"if t then if f then say a; else say b; say c", "b c"},
        {"if f then if t then say a; else say b; say c", "c"},
        {"if t then if t then say a; else say b; else say c; say d", "a d"},
        {"if f then say a; else if t then say b; else say c; say d", "b d"},
        {"if f then say a; else if f then say b; else say c; say d", "c d"},
        {"if t then do; say a; say b; end; else say c; say d", "a b d"},
        {"if f then do; say a; say b; end; else do; say c; end; say d", "c d"},
        {"if f then say a; say b", "b"},
    };
    for (const WalkCase& c : cases) {
        Program program(c.program);
        EXPECT_TRUE(program.sound) << c.program;
        EXPECT_EQ(program.Walk(), c.said) << c.program;
    }
}

// Once a WHEN is true, the end of its branch must lead out of the SELECT, even if the branch did
// nothing. In the fourth program the inner IF is false, and still the second WHEN is not tried, so
// the answer is c alone. A loop as the branch must finish its passes before it goes out.
TEST(BlockStructure, SelectRunsOneBranch) {
    const WalkCase cases[] = {
        {"select; when f then say a; when t then say b; otherwise say c; end; say d", "b d"},
        {"select; when f then say a; when f then say b; otherwise; say c; say e; end; say d", "c e d"},
        {"select; when t then say a; when t then say b; end; say d", "a d"},
        {"select; when t then if f then say a; when t then say b; end; say c", "c"},
        {"select; when t then if t then say a; else say x; when t then say b; end; say c", "a c"},
        {"select; when t then do; say a; end; when t then say b; end; say c", "a c"},
        {"select; when t then do 2; say a; end; when t then say b; end; say c", "a a c"},
        {"select; when f then nop; otherwise select; when t then say i; end; end; say o", "i o"},
    };
    for (const WalkCase& c : cases) {
        Program program(c.program);
        EXPECT_TRUE(program.sound) << c.program;
        EXPECT_EQ(program.Walk(), c.said) << c.program;
    }
}

// LEAVE goes on after the loop's END, while ITERATE goes back to the loop for another pass. The
// nested case gives "i i o i i o" only if the inner count starts again from 0 on the second outer
// pass.
TEST(BlockStructure, LoopsLeaveAndIterate) {
    const WalkCase cases[] = {
        {"do 2; say a; end; say b", "a a b"},
        {"do 3; say a; if t then leave; say x; end; say b", "a b"},
        {"do 2; say a; if t then iterate; say x; end; say b", "a a b"},
        {"do 2; do 2; say i; end; say o; end", "i i o i i o"},
        {"if t then do 2; say a; end; else say b; say c", "a a c"},
    };
    for (const WalkCase& c : cases) {
        Program program(c.program);
        EXPECT_TRUE(program.sound) << c.program;
        EXPECT_EQ(program.Walk(), c.said) << c.program;
    }
    // The clauses are 0 do i, 1 do j, 2 leave i, 3 end j and 4 end i. Leaving by name must reach
    // past the inner loop to clause 0.
    Program named("do i = 1 to 3; do j = 1 to 2; leave i; end j; end i");
    ASSERT_TRUE(named.sound);
    EXPECT_EQ(named.clauses[2].target, 0);  // leave i
    // Leaving goes to the same place as a loop that has run out: 5, one past the last clause,
    // which ends the program.
    EXPECT_EQ(named.clauses[2].nextIndex, named.clauses[0].skipIndex);
    EXPECT_EQ(named.clauses[3].target, 1);  // end j
    EXPECT_EQ(named.clauses[0].skipIndex, 5);
    // The END of a loop leads back to the loop's first clause, where the next pass is decided.
    EXPECT_EQ(named.clauses[3].nextIndex, 1);
}

// The walk raises no condition, so no CATCH section runs and c and d stay unsaid. FINALLY runs
// once, after the last pass and not after each one: "do 2" with it gives "a a f z".
TEST(BlockStructure, CatchAndFinallySections) {
    const WalkCase cases[] = {
        {"do; say a; catch error; say c; finally; say f; end; say z", "a f z"},
        {"do; say a; catch error; say c; catch syntax; say d; end; say z", "a z"},
        {"do 2; say a; finally; say f; end; say z", "a a f z"},
        {"do 2; say a; catch error; say c; end; say z", "a a z"},
        {"do; say a; finally; if f then say x; end; say z", "a z"},
        {"do; say a; finally; do 2; say f; end; end; say z", "a f f z"},
    };
    for (const WalkCase& c : cases) {
        Program program(c.program);
        EXPECT_TRUE(program.sound) << c.program;
        EXPECT_EQ(program.Walk(), c.said) << c.program;
    }
    // The clauses are 0 do, 1 say a, 2 catch, 3 say c, 4 finally, 5 say f, 6 end and 7 say z. The
    // DO lists the CATCH and the FINALLY in source order, and the way on from FINALLY is the
    // clause after the END.
    Program links("do; say a; catch error; say c; finally; say f; end; say z");
    EXPECT_EQ(links.clauses[0].handlerIndices, (std::vector<int>{2, 4}));
    EXPECT_EQ(links.clauses[4].finallyNextIndex, 7);
    EXPECT_EQ(links.clauses[6].depth, 1);  // the END
    // A clause inside a section lies one deeper than the END, since the section counts as a block
    // within the DO.
    EXPECT_EQ(links.clauses[5].depth, 2);
}

// A DO has the depth outside its block and its END the depth inside, here 0 and 1. Clause 2 is
// enclosed by the IF, which is clause 1, and blockEnds links DO and END in both directions.
TEST(BlockStructure, DepthCountsTheOpenBlocks) {
    Program program("do; if t then; say a; end; say b");
    ASSERT_TRUE(program.sound);
    std::vector<int> depths;
    for (const Clause& clause : program.clauses) depths.push_back(clause.depth);
    EXPECT_EQ(depths, (std::vector<int>{0, 1, 2, 2, 1, 0}));
    EXPECT_EQ(program.body.enclosingBlocks[2], 1);
    EXPECT_EQ(program.body.blockEnds[0], 4);
    EXPECT_EQ(program.body.blockEnds[4], 0);
}

struct ErrorCase {
    const char* program;
    int clause;  // where the error is stored
    int error;
    // 's': the check stops at that clause, leaving the links of the clauses after it unset;
    // 'g': the check goes on past it; 'l': found by a later pass, after every clause was matched.
    char stage;
};

// One error number can come from different stages. A stray END is passed over with error 10, but
// an END naming the wrong loop stops the check with the same number; a DO as the last clause stops
// it with 14, while a loop left open gets its 14 from the later pass.
TEST(BlockStructure, ErrorsAreStoredAndSomeStopTheCheck) {
    const ErrorCase cases[] = {
        {"select; say a; end; say b", 1, 7, 's'},
        {"select; end", 0, 7, 'l'},
        {"else say a; say b", 0, 8, 'g'},
        {"then; say b", 0, 8, 's'},
        {"if t then; else; say b", 1, 8, 's'},
        {"if t then; when t then say b; say c", 2, 9, 's'},
        {"select; when t; say a; end", 2, 18, 's'},
        {"select; otherwise; say a; end", 1, 9, 'l'},
        {"end; say b", 0, 10, 'g'},
        {"do i = 1 to 2; end j; say b", 1, 10, 's'},
        {"say a; do", 1, 14, 's'},
        {"do i = 1 to 2; say a", 0, 14, 'l'},
        {"if t; say a; say b", 1, 18, 's'},
        {"say a; leave; say b", 1, 28, 's'},
        {"do 2; iterate j; end", 1, 28, 's'},
        {"catch error; say b", 0, 62, 's'},
        {"do; finally; catch error; end", 2, 62, 's'},
    };
    for (const ErrorCase& c : cases) {
        Program program(c.program);
        EXPECT_FALSE(program.sound) << c.program;
        auto [clause, error] = program.FirstError();
        EXPECT_EQ(clause, c.clause) << c.program;
        EXPECT_EQ(error, c.error) << c.program;
        const Clause& last = program.clauses.back();
        // The last clause shows how far linking got: -1 means the check did not reach it. When the
        // failing clause is itself the last one, as in "say a; do", it must already have its link,
        // so it goes to the other branch.
        if (c.stage == 's' && last.number > c.clause) {
            EXPECT_EQ(last.nextIndex, -1) << c.program;
        } else {
            EXPECT_EQ(last.nextIndex == -1, false) << c.program;
        }
    }
}

// A plain DO without an END passes the check and is only marked in the body, unlike the open "do i
// = 1 to 2" above, which is error 14.
TEST(BlockStructure, OpenBlocksAreLeftForTheRun) {
    Program program("do; say a");
    EXPECT_TRUE(program.sound);
    EXPECT_EQ(program.body.hasOpenBlocks, 1);
}

TEST(BlockStructure, NestingDeeperThanTheLimitIsControlStackFull) {
    std::string text;
    // Writes kMaxOpenBlocks + 1 blocks, so the first one too many has the index kMaxOpenBlocks.
    // The NOP after them keeps a DO from being the last clause, which has an error of its own.
    for (int i = 0; i <= kMaxOpenBlocks; ++i) text += "do; ";
    text += "nop";
    Program program(text);
    EXPECT_FALSE(program.sound);
    EXPECT_EQ(program.FirstError(), std::make_pair(kMaxOpenBlocks, 11));
}

// The stray END and the stray ELSE are both errors that the check goes past, which is why one
// summary can hold the two. A sound program gives an empty text.
TEST(BlockStructure, ValidationSummaryListsEachErroneousClause) {
    Program sound("say a");
    Value none;
    EXPECT_EQ(StatementErrorSummary(sound.clauses, none), "");

    Program broken("say a\nend\nelse say b");
    Value summary;
    StatementErrorSummary(broken.clauses, summary);
    EXPECT_EQ(summary,
              "Statement error summary\n"
              "  2. end\n"
              "    Error(10) Unexpected or unmatched END\n"
              "  3. else\n"
              "    Error(8) Unexpected THEN or ELSE\n");
}

// The clauses are 0 a:, 1 b:, 2 say 1, 3 A:, 4 say 2 and 5 last:. Case does not count and the
// first of two equal labels wins, so "a" gives 2 and not 4. A label with nothing after it answers
// -1, just as a missing one does.
TEST(Labels, FindTheFirstClauseAfterTheLabel) {
    Program program("a: b: say 1\nA: say 2\nlast:");
    EXPECT_EQ(program.body.FindLabel("a"), 2);
    EXPECT_EQ(program.body.FindLabel("B"), 2);
    EXPECT_EQ(program.body.FindLabel("last"), -1);
    EXPECT_EQ(program.body.FindLabel("missing"), -1);
}

// The lookups are remembered by the address of the name's text: more names than places, asked
// over and over in turns, by the very texts, by fresh copies and in other cases, from the body and
// from one that shares its structure, must each find their own label every time.
TEST(Labels, RememberedLookupsAnswerEachNameItsOwnLabel) {
    constexpr int kNames = 40;
    std::string text;
    for (int i = 0; i < kNames; ++i) text += "l" + std::to_string(i) + ": say " + std::to_string(i) + "\n";
    Program program(text);
    ProcedureBody sharing;
    sharing.ShareStructureOf(program.body);
    std::vector<Value> written, upper;
    for (int i = 0; i < kNames; ++i) {
        written.emplace_back("l" + std::to_string(i));
        upper.emplace_back("L" + std::to_string(i));
    }
    // Each line makes two clauses, the label at 2 * i and its SAY at 2 * i + 1, so l3 leads to
    // clause 7.
    const auto target = [](int i) { return 2 * i + 1; };
    for (int round = 0; round < 4; ++round) {
        // A few names asked often among the rest, as a loop calling many routines asks.
        for (int i = 0; i < kNames; ++i) {
            const int often = i % 5;
            ASSERT_EQ(program.body.LabelTarget(written[often]), target(often)) << often;
            ASSERT_EQ(program.body.LabelTarget(written[i]), target(i)) << i;
            ASSERT_EQ(sharing.LabelTarget(upper[i]), target(i)) << i;
            // This name lives only until the end of the statement, so a later name may come to lie
            // at its address and must not be given its label.
            ASSERT_EQ(program.body.LabelTarget(Value("l" + std::to_string(i))), target(i)) << i;
            ASSERT_EQ(program.body.LookUpLabel(written[i]).upperName, upper[i]);
        }
        // Two rounds run with lookups building up, then two more after they are dropped, and the
        // answers must be the same.
        if (round == 1) program.body.ForgetLookups();
    }
    // An unknown name must not disturb what is remembered for a known one, which is asked straight
    // after.
    EXPECT_EQ(program.body.LabelTarget(Value("nowhere")), -1);
    EXPECT_EQ(program.body.LabelTarget(written[3]), target(3));
}

// Loops and selects are numbered apart, each from 0 in source order, so both lists are 0, 1. The
// plain DO inside the second loop keeps no state and has -1, like the other clauses.
TEST(StateSlots, EveryLoopAndEverySelectHasItsOwn) {
    Program program(
        "do 2; select; when 1 then nop; otherwise nop; end; end\n"
        "do i = 1 to 3; do; nop; end; end; select; when 1 then nop; otherwise nop; end");
    std::vector<int> loops;
    std::vector<int> selects;
    for (const Clause& clause : program.clauses) {
        if (clause.loopControl) loops.push_back(clause.stateSlot);
        if (clause.kind == kKindSelect) selects.push_back(clause.stateSlot);
        if (!clause.loopControl && clause.kind != kKindSelect) {
            EXPECT_EQ(clause.stateSlot, -1) << clause.number;
        }
    }
    EXPECT_EQ(loops, (std::vector<int>{0, 1}));
    EXPECT_EQ(selects, (std::vector<int>{0, 1}));
    EXPECT_EQ(program.body.loopSlots, 2);
    EXPECT_EQ(program.body.selectSlots, 2);
}

TEST(Breakpoints, AreListedUpToTheLastLine) {
    Value none;
    EXPECT_EQ(ListBreakpoints(nullptr, none), "\nNo breakpoints are defined for (none)\n");
    SourceFile source;
    source.name = "prog.rex";
    source.lines = ValueList{"say 1", "say 2"};
    Value empty;
    EXPECT_EQ(ListBreakpoints(&source, empty), "\nNo breakpoints are defined for prog.rex\n");
    source.breakpoints = {2, 9};
    Value listing;
    EXPECT_EQ(ListBreakpoints(&source, listing),
              "\nThe following breakpoints are defined for prog.rex:\n #2 : say 2\n");
}

}  // namespace
