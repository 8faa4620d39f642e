// The run loop: the interpreter's inner loop over the clauses of one activation, its blocks with
// CATCH and FINALLY sections, SIGNAL jumps and the halt check.
#include <algorithm>
#include <array>
#include <optional>
#include <stdexcept>
#include <utility>

#include "builtins/error_texts.h"
#include "engine/block_structure.h"
#include "engine/debugger.h"
#include "engine/instruction_table.h"
#include "engine/routine_calls.h"
#include "engine/run_loop_support.h"
#include "engine/startup.h"
#include "platform/clock.h"
#include "platform/error_stream.h"
#include "source/loop_control.h"

namespace {

const Value kResultName("RESULT");
constexpr const char kMissingReturn[] = "A RETURN or EXIT statement is missing";
constexpr const char kLabelInInterpret[] = "Labels are not permitted within the interpreted character string";

// The SYNTAX slot is the last trap slot; the others follow the condition numbers 0 to 5.
constexpr int kSyntaxSlot = kTrapSlotCount - 1;
// A saved trap keeps its state and its mode in one number.
constexpr int kModeShift = 8;

inline bool TracesLabels(const ActivationContext& a) {
    return a.Traces(kAttendTraceLabels);
}
inline bool TracesClauses(const ActivationContext& a) {
    return a.Traces(kAttendTraceClauses);
}
inline bool TracesResults(const ActivationContext& a) {
    return a.Traces(kAttendTraceResults);
}

void WriteTraceLine(Value& line) {
    line.Append('\n');
    ErrorStreamWrite(line.view());
}

// "%4u *-* LABEL :" for a label clause, or a plain line number for a SIGNAL's target.
void WriteLabelTrace(std::string_view lineText, const Value& label) {
    Value line(lineText);
    line.Append(" *-* ");
    line.Append(label.view());
    line.Append(" :");
    WriteTraceLine(line);
}

void WriteSignalTrace(int targetLine, const Value& label) {
    WriteLabelTrace(Format("%d", targetLine - 1).view(), label);
}

bool IsEndClosedBlock(int kind) {
    return BlockRoleOf(kind) == BlockRole::EndBlock;
}

}  // namespace

// --- Blocks --------------------------------------------------------------------------------

void ProcedureActivation::EnterBlock(Clause& block) {
    if (!activeBlocks.empty() && activeBlocks.back().clause == &block) return;
    if (IsActiveBlock(&block)) LeaveBlocksTo(block);
    // Each trap is kept whole (state, mode and label), the SYNTAX trap included, so that leaving
    // the block gives back exactly what the program had set.
    EnteredBlock& entered = activeBlocks.emplace_back();
    entered.clause = &block;
    for (int slot = 0; slot < kTrapSlotCount; ++slot) {
        const ConditionTrap& trap = traps[static_cast<size_t>(slot)];
        entered.trapStates[static_cast<size_t>(slot)] = trap.state | (trap.mode << kModeShift);
        entered.trapLabels[static_cast<size_t>(slot)] = trap.label;
    }
    for (int index : block.handlerIndices) {
        const Clause& handler = (*body.clauses)[static_cast<size_t>(index)];
        if (handler.kind == kKindFinally) {
            entered.finallyPending = 1;
        } else {
            SetTrapState(handler.condition, kTrapOn);
            SetTrapOn(handler.condition, EmptyValue);
        }
    }
}

bool ProcedureActivation::IsActiveBlock(const Clause* clause) const {
    return std::any_of(activeBlocks.begin(), activeBlocks.end(),
                       [clause](const EnteredBlock& entered) { return entered.clause == clause; });
}

bool ProcedureActivation::HasPendingFinally() const {
    return PendingFinallyBlock() != nullptr;
}

Clause* ProcedureActivation::PendingFinallyBlock() const {
    for (auto it = activeBlocks.rbegin(); it != activeBlocks.rend(); ++it) {
        if (it->finallyPending) return it->clause;
    }
    return nullptr;
}

void ProcedureActivation::LeaveBlocksTo(Clause& block) {
    if (!IsActiveBlock(&block)) return;
    while (!activeBlocks.empty()) {
        EnteredBlock& left = activeBlocks.back();
        for (int slot = 0; slot < kTrapSlotCount; ++slot) {
            ConditionTrap& trap = traps[static_cast<size_t>(slot)];
            const int saved = left.trapStates[static_cast<size_t>(slot)];
            trap.state = saved & ((1 << kModeShift) - 1);
            trap.mode = saved >> kModeShift;
            trap.label = std::move(left.trapLabels[static_cast<size_t>(slot)]);
        }
        const bool wasBlock = left.clause == &block;
        activeBlocks.pop_back();
        if (wasBlock) return;
    }
}

void ProcedureActivation::LeaveBlocksOutside(int index) {
    const ProcedureBody& structure = body.Structure();
    while (!activeBlocks.empty()) {
        Clause& block = *activeBlocks.back().clause;
        const int end = structure.BlockEndOf(block.number);
        if (end >= 0 && index >= block.number && index <= end) return;
        LeaveBlocksTo(block);
    }
}

void ProcedureActivation::ResetLoopsBetween(Clause& leaving, Clause& loop) {
    if (!body.clauses) return;
    ClauseVector& clauses = *body.clauses;
    const int count = static_cast<int>(clauses.size());
    const int loopIndex = loop.number;
    const int leavingIndex = leaving.number;
    if (loopIndex < 0 || loopIndex >= count) return;
    for (int i = std::min(leavingIndex, count) - 1; i > loopIndex; --i) {
        const Clause& clause = clauses[static_cast<size_t>(i)];
        if (clause.loopControl && static_cast<size_t>(clause.stateSlot) < loopStates.size())
            loopStates[static_cast<size_t>(clause.stateSlot)].Reset();
    }
    if (leavingIndex >= 0 && leavingIndex < count &&
        clauses[static_cast<size_t>(leavingIndex)].kind == kKindLeave && loop.loopControl &&
        static_cast<size_t>(loop.stateSlot) < loopStates.size()) {
        loopStates[static_cast<size_t>(loop.stateSlot)].Reset();
    }
}

void ProcedureActivation::ResetLoops() {
    for (LoopState& loop : loopStates) loop.Reset();
}

void ProcedureActivation::GrowLoopStates(const Clause& loop) {
    // Every clause that runs has been through the block-structure pass, which numbers the loops.
    if (loop.stateSlot < 0) throw std::logic_error("a loop clause without its state slot");
    loopStates.resize(static_cast<size_t>(loop.stateSlot) + 1);
}

void ProcedureActivation::GrowOpenSelects(const Clause& select) {
    if (select.stateSlot < 0) throw std::logic_error("a SELECT clause without its state slot");
    openSelects.resize(static_cast<size_t>(select.stateSlot) + 1, 0);
}

void ProcedureActivation::CheckHalt() {
    if (!TakeHaltRequest()) return;
    RaiseCondition(kConditionHalt, kErrorProgramInterrupted, Value("Program halted."));
}

// --- The loop ------------------------------------------------------------------------------

namespace {

// The first clause of an activation started at a label (and the PROCEDURE run there).
int StartAtLabel(ProcedureActivation& activation, const Value& label) {
    ClauseVector& clauses = *activation.body.clauses;
    const int count = static_cast<int>(clauses.size());
    const int found = LocateLabel(activation.body, label);
    // A method begins where the class's method index puts it (past its METHOD clause when it has
    // one) and works on variables of its own, whatever follows its label.
    if (activation.methodClass) return found;
    if (found < 0 || found >= count) {
        activation.sharesCallerVariables = 1;
        return found < 0 ? -1 : count;
    }
    Clause& first = clauses[static_cast<size_t>(found)];
    if (first.kind == kKindProcedure) {
        const bool stopAfter =
            found + 1 < count && activation.StopTest(clauses[static_cast<size_t>(found + 1)], false);
        if (stopAfter || TracesLabels(activation)) WriteLabelTrace(first.LineNumberText(), label);
        activation.clauseIndex = found;
        activation.currentClause = &first;
        activation.currentLine = first.line;
        // Outside the loop's error handling: a bad EXPOSE list is the caller's error.
        InstructionTable[kKindProcedure].execute(activation, first);
        return found + 1;
    }
    if (first.kind == kKindMethod) return found + 1;
    activation.sharesCallerVariables = 1;
    return found;
}

// A program whose block structure is broken does not run: its errors are listed instead.
int ListStructureErrors(const ProcedureActivation& activation) {
    int first = 0;
    const Value sourceName = SourceDisplayName(activation.source);
    for (const Clause& clause : *activation.body.clauses) {
        if (clause.syntaxError == 0) continue;
        if (first == 0) first = clause.syntaxError;
        Value line = Format("Error %d : %s (SYNTAX)\n", clause.syntaxError, ErrorTextFor(clause.syntaxError));
        line.Append(Format("Error occurred in statement# %d\n", clause.line).view());
        line.Append("Statement source: ");
        clause.SourceText(line);
        line.Append("\nStatement context: ");
        line.Append(sourceName.view());
        line.Append(", procedure: ");
        line.Append(activation.name.view());
        line.Append('\n');
        ErrorStreamWrite(line.view());
    }
    return first;
}

// Passing the END of an entered block that is no counted loop leaves it, so that the traps of
// its CATCH sections do not outlive it.
void LeaveBlockAtEnd(ProcedureActivation& activation, int endIndex) {
    for (auto it = activation.activeBlocks.rbegin(); it != activation.activeBlocks.rend(); ++it) {
        Clause* block = it->clause;
        if (block->loopControl) continue;
        const int end = activation.body.Structure().BlockEndOf(block->number);
        if (end >= 0 && end == endIndex) {
            activation.LeaveBlocksTo(*block);
            return;
        }
    }
}

ExecutorException LabelNotFound(const Value& label) {
    return ExecutorException(kConditionSyntax, kErrorLabelNotFound,
                             Format("Label '%s' was not found", label.c_str()));
}

// CALL ON or SIGNAL ON executed while its trap is DELAYED: the waiting condition is delivered.
void DeliverDelayedCondition(ProcedureActivation& activation, const Clause& clause) {
    if (clause.kind == kKindCall) {
        CallTrapLabel(activation, clause.condition, activation.TrapLabel(clause.condition),
                      !activation.calledAsFunction);
    } else {
        activation.SetPendingSignal(activation.TrapLabel(clause.condition));
    }
}

// A clause's result is kept only for its trace line; forgetting it at once releases a share of
// the value (a variable's text may then be changed in place). Most clauses already hold the nil
// value's own text (`nilText`), which needs no assignment.
inline void ForgetResult(Clause& clause, const char* nilText = NilValue.data()) {
    if (clause.result.data() != nilText) clause.result = NilValue;
}

// END: a SELECT none of whose WHENs held is an error here; passing the END of an entered block
// leaves it. Most ENDs close a loop or a plain DO outside any entered block, and do neither.
void PassEndSlowly(ProcedureActivation& activation, const Clause& clause, int index) {
    if (clause.closesSelect) {
        const int select = EnclosingBlockOf(activation.body, index, true);
        if (select >= 0 && activation.IsSelectOpen((*activation.body.clauses)[static_cast<size_t>(select)]))
            throw ExecutorException(kConditionSyntax, kErrorWhenOrOtherwiseExpected, "");
    }
    if (!activation.activeBlocks.empty()) LeaveBlockAtEnd(activation, index);
}
inline void PassEnd(ProcedureActivation& activation, const Clause& clause, int index) {
    if (clause.closesSelect || !activation.activeBlocks.empty()) PassEndSlowly(activation, clause, index);
}

// --- The next clause ---

// Where the run goes on after a clause whose row answered `holds`: its nextIndex when it holds,
// its skipIndex when not; a loop with CATCH or FINALLY sections that ends leaves its block first.
// On the quiet path a clause that holds may go straight past a loop's plain END to the loop's
// DO (quietNext), which is all that END would do while no block is entered. Running out of the
// clauses inside a block is error 14.
inline int NextIndex(ProcedureActivation& activation, Clause& clause, bool holds, bool quiet) {
    int next;
    if (holds) {
        next = quiet && activation.activeBlocks.empty() ? clause.quietNext : clause.nextIndex;
    } else {
        if ((clause.kind == kKindDo || clause.kind == kKindLoop) && !clause.handlerIndices.empty())
            activation.LeaveBlocksTo(clause);
        next = clause.skipIndex;
    }
    if (static_cast<size_t>(next) >= activation.body.clauses->size() && activation.body.hasOpenBlocks)
        throw ExecutorException(kConditionSyntax, kErrorIncompleteBlock, "");
    return next;
}

// --- The quiet path ---
// Most clauses of most runs write no trace line, meet no stop of the debugger and no waiting
// SIGNAL target: for them the run loop's only work is to run the row and choose the successor.
// The quiet path does just that, clause after clause, while the attention word is clear, and
// gives anything else back to Run.

inline bool IsQuiet(const ProcedureActivation& activation) {
    return ((activation.attention() | ProcessAttentionBits()) & kAttendLeaveQuietPath) == 0;
}

// What Run does with a clause of each kind, as far as the quiet path is concerned. Kept in the
// clause (quietRole) once decided, so 0 stands for a role not decided yet.
enum QuietRole : unsigned char {
    kUndecided,
    kFullPath,            // needs Run's own handling (labels, sections, routine heads, stops)
    kRunRow,              // runs its row
    kRunRowUnlessTrapOn,  // CALL ON and SIGNAL ON may deliver a delayed condition: full path
    kRunRowIfLoop,        // DO and LOOP: a plain block only jumps on to its first clause
    kJumpNext,            // END: on to nextIndex without running a row
    kJumpSkip,            // ELSE: over its instruction
};

constexpr QuietRole kQuietRoles[kInstructionRowCount] = {
#define ZAV_QUIET_ROLE(kind, keyword, parse, execute, block, quiet) k##quiet,
    ZAV_INSTRUCTION_LIST(ZAV_QUIET_ROLE)
#undef ZAV_QUIET_ROLE
};

// The clause's role on the quiet path: kFullPath for one with an error to report or a block to
// enter, else kRunRow or a jump. What it rests on (the kind, the error, the handlers, the option,
// the loop) is fixed once the block structure is known; the run loop forgets the role where it
// marks an error in a clause later.
QuietRole DecideQuietRole(const Clause& clause) {
    const auto kind = static_cast<unsigned>(clause.kind);
    if (kind >= kInstructionRowCount || clause.syntaxError != 0 || !clause.handlerIndices.empty())
        return kFullPath;
    const QuietRole role = kQuietRoles[kind];
    if (role == kRunRowUnlessTrapOn) return clause.option == kOptionTrapOn ? kFullPath : kRunRow;
    if (role == kRunRowIfLoop) return clause.loopControl ? kRunRow : kJumpNext;
    return role;
}
// Where the quiet path goes on from a clause that holds: its successor, or, where that is the
// plain END of a loop, the loop's DO, which is all that END would do on the quiet path (no
// SELECT is closed there). Passing an END also leaves entered blocks; the run loop goes by the
// END itself while any block is entered.
int DecideQuietNext(Clause* first, unsigned count, const Clause& clause) {
    const int next = clause.nextIndex;
    if (static_cast<unsigned>(next) >= count) return next;
    const Clause& end = first[next];
    if (end.kind != kKindEnd || end.closesSelect || DecideQuietRole(end) != kJumpNext) return next;
    const int loop = end.nextIndex;
    if (static_cast<unsigned>(loop) >= count || first[loop].kind != kKindDo || !first[loop].loopControl)
        return next;
    return loop;
}

inline QuietRole QuietRoleOf(Clause* first, unsigned count, Clause& clause) {
    if (clause.quietRole == kUndecided) {
        clause.quietNext = DecideQuietNext(first, count, clause);
        clause.quietRole = DecideQuietRole(clause);
    }
    return static_cast<QuietRole>(clause.quietRole);
}

// A clause found in a wrong place at run time is an error from now on. The quiet path may go
// past an END without looking at it, so every clause decides its way on again.
void MarkRunTimeError(ClauseVector& clauses, Clause& clause, int error) {
    if (clause.syntaxError != 0) return;
    clause.syntaxError = error;
    clause.quietRole = kUndecided;
    if (clause.kind == kKindEnd) {
        for (Clause& each : clauses) each.quietRole = kUndecided;
    }
}

// How a stretch of the quiet path ended.
enum class QuietEnd {
    kNothingRun,  // the clause at `next` needs the full path; nothing was done
    kRunOn,       // the clauses before `next` are done; Run decides how the one at `next` runs
    kHandOver,    // `current` has run (its answer in `answer`); Run finishes it
};

// Runs clauses from `next` while they and the activation stay quiet. `current` is set to the
// clause that was run last, or that threw, so that Run finishes it or its handler reports the
// error with the right clause; `next` is that clause's index until it has run, as on the full
// path. Both are written only when the stretch ends, not at every clause.
QuietEnd RunQuietClauses(ProcedureActivation& activation, int& next, Clause*& current, bool& answer) {
    ClauseVector& clauses = *activation.body.clauses;
    // A running body's clauses stay where they are: no clause adds to them or moves them.
    Clause* const first = clauses.data();
    const auto count = static_cast<unsigned>(clauses.size());
    const InstructionRow* const rows = InstructionTable;
    const char* const nilText = NilValue.data();
    QuietEnd progress = QuietEnd::kNothingRun;
    activation.clauseMayStop = 0;  // no stop is possible while the path is quiet
    int at = next;
    try {
        for (;;) {
            if (static_cast<unsigned>(at) >= count) break;
            Clause& clause = first[at];
            const QuietRole role = QuietRoleOf(first, count, clause);
            if (role == kFullPath) break;
            activation.clauseIndex = at;
            activation.currentClause = &clause;
            activation.currentLine = clause.line;
            if (role != kRunRow) {
                // A halt is taken on the full path, which raises it after the jump.
                if (ProcessAttentionBits() & kAttendHalt) break;
                if (role == kJumpNext && clause.kind == kKindEnd) PassEnd(activation, clause, at);
                at = role == kJumpSkip ? clause.skipIndex : clause.nextIndex;
                progress = QuietEnd::kRunOn;
                continue;
            }

            // The first DATE or TIME of the clause reads the clock; most clauses never do.
            activation.clauseClock = 0;
            const bool holds = rows[clause.kind].execute(activation, clause);
            // The clause may have switched trace on, signalled, ended the run or met a halt.
            if (!IsQuiet(activation)) {
                answer = holds;
                current = &clause;
                next = at;
                return QuietEnd::kHandOver;
            }
            ForgetResult(clause, nilText);
            at = NextIndex(activation, clause, holds, true);
            progress = QuietEnd::kRunOn;
        }
    } catch (...) {
        // The clause at `at` failed: Run's handler deals with it.
        current = first + at;
        next = at;
        throw;
    }
    next = at;
    return progress;
}

// --- The full path ---
// Run's own state while it walks the clauses.
struct RunState {
    int next = 0;             // the index of the clause the next pass begins at
    bool fellThrough = true;  // no RETURN or EXIT ended the activation (yet)
    // A FINALLY section is running; it ends where the run leaves [finallyStart, finallyEnd).
    bool finallyRun = false;
    int finallyStart = -1;
    int finallyEnd = -1;
    std::optional<ExecutorException> objection;  // a program objection to hand to the caller
    // The clause of this pass and what its entry found: a debugger stop, a SIGNAL target waiting
    // before it ran (the pass then announces the target), a jump that runs no row.
    Clause* clause = nullptr;
    bool stop = false;
    bool labelWasPending = false;
    bool jumped = false;
};

// How a phase of a pass ends.
enum class PassOutcome {
    kGoOn,       // the pass goes on to its next phase
    kNextPass,   // the next pass begins at once at run.next
    kEndRun,     // the loop ends; the run ends as its end says
    kReturnNil,  // the run answers "->nil<-" at once (the debugger ended the program)
    kReturn,     // the run answers `result` at once (an error report)
};

// Entering the clause at run.next: a FINALLY section that ends, CATCH sections passed over, a
// stored syntax error, a block entered, the debugger's stop, the trace lines, and the kinds the
// run loop treats itself (FINALLY, labels, ELSE, METHOD, PROCEDURE, END, a plain DO).
PassOutcome EnterClause(ProcedureActivation& activation, RunState& run, bool inRange) {
    ClauseVector& clauses = *activation.body.clauses;
    Clause& clause = *run.clause;
    const int kind = clause.kind;
    if (run.finallyRun && (!inRange || run.next < run.finallyStart || run.next >= run.finallyEnd)) {
        run.finallyRun = false;
        if (activation.HasPendingFinally()) throw FinallyException();
        activation.SetEnded(true);
        return PassOutcome::kEndRun;
    }
    activation.clauseIndex = run.next;
    activation.currentClause = &clause;
    if (kind == kKindCatch) {
        run.next = clause.skipIndex;
        return PassOutcome::kNextPass;
    }
    if (clause.syntaxError) {
        throw ExecutorException(kConditionSyntax, clause.syntaxError, EmptyValue, clause.ErrorToken());
    }
    if (!clause.handlerIndices.empty()) activation.EnterBlock(clause);

    // Most runs never stop: the full test only where a stop is possible at all.
    run.stop =
        !activation.isDebuggerEvaluation &&
        (kind == kKindDebugBreak || (ProcessAttentionBits() & (kAttendStepping | kAttendBreakpoints))) &&
        activation.StopTest(clause, true);
    activation.clauseMayStop = run.stop ? 1 : 0;
    run.labelWasPending = activation.HasPendingSignal();
    if (run.stop || TracesLabels(activation)) {
        if (run.labelWasPending) {
            WriteSignalTrace(clause.line, activation.PendingSignalLabel());
        } else if (kind == kKindLabel) {
            WriteLabelTrace(clause.LineNumberText(), clause.name);
        } else if (kind != kKindElse && (run.stop || TracesClauses(activation))) {
            Value line(clause.LineNumberText());
            line.Append(" *-* ");
            clause.SourceText(line);
            WriteTraceLine(line);
        }
    }

    switch (kind) {
        case kKindFinally: {
            int block = EnclosingBlockOf(activation.body, run.next, false);
            while (block >= 0 && !IsEndClosedBlock(clauses[static_cast<size_t>(block)].kind))
                block = EnclosingBlockOf(activation.body, block, false);
            if (block >= 0) activation.LeaveBlocksTo(clauses[static_cast<size_t>(block)]);
            if (run.finallyRun) {
                run.finallyStart = run.next;
                run.finallyEnd = clause.finallyNextIndex;
            }
            run.next = clause.nextIndex;
            return PassOutcome::kNextPass;
        }
        case kKindLabel:
            if (activation.isInterpret)
                throw ExecutorException(kConditionSyntax, kErrorInterpretation, kLabelInInterpret);
            break;
        case kKindElse:
            run.jumped = true;
            run.next = clause.skipIndex;
            break;
        case kKindMethod:
            throw ExecutorException(kConditionSyntax, kErrorUnexpectedProcedure, kMissingReturn);
        case kKindProcedure:
            if (run.next != 0 || !activation.isTopLevel)
                throw ExecutorException(kConditionSyntax, kErrorUnexpectedProcedure, kMissingReturn);
            break;
        case kKindEnd:
            PassEnd(activation, clause, run.next);
            run.jumped = true;
            run.next = clause.nextIndex;
            break;
        case kKindDo:
        case kKindLoop:
            if (!clause.loopControl) {
                run.jumped = true;
                run.next = clause.nextIndex;
            }
            break;
        default:
            break;
    }

    activation.currentLine = clause.line;
    if (!run.jumped && !run.labelWasPending && Switches.altDebug &&
        (activation.InteractiveTrace() || run.stop) && !activation.DebuggerPrompt(clause)) {
        return PassOutcome::kReturnNil;
    }
    return PassOutcome::kGoOn;
}

// Whether the pass runs the clause's row: not for a jump, nor while a SIGNAL target waits.
inline bool RunsRow(const RunState& run) {
    return !run.jumped && !run.labelWasPending;
}

// Finishing the clause that ran (or whose row the pass did not run): its result's trace line, a
// delayed condition delivered, the halt check, the interactive pause, and the choice of the next
// clause.
PassOutcome FinishClause(ProcedureActivation& activation, RunState& run, bool answer) {
    Clause& clause = *run.clause;
    const int kind = clause.kind;
    if (RunsRow(run)) {
        if (kind != kKindTrace && (run.stop || TracesResults(activation)) && !clause.result.IsNil()) {
            Value line(clause.LineNumberText());
            line.Append(" >>> \"");
            clause.ResultTraceText(line);
            line.Append('"');
            WriteTraceLine(line);
        }
        if ((kind == kKindCall || kind == kKindSignal) && clause.option == kOptionTrapOn &&
            activation.TrapState(clause.condition) == kTrapDelayed) {
            DeliverDelayedCondition(activation, clause);
        }
    }

    activation.CheckHalt();

    if (activation.InteractiveTrace() && !activation.IsEnded() && kind != kKindInterpret &&
        (run.labelWasPending || !activation.HasPendingSignal()) && !Switches.altDebug &&
        !activation.DebuggerPrompt(clause)) {
        return PassOutcome::kReturnNil;
    }
    ForgetResult(clause);

    if (run.labelWasPending) {
        // The target has been announced; the next pass runs it.
        activation.ClearPendingSignal();
        return PassOutcome::kNextPass;
    }
    if (run.jumped) return PassOutcome::kNextPass;
    if (activation.IsEnded()) {
        run.fellThrough = false;
        if (activation.HasPendingFinally()) throw FinallyException();
        return PassOutcome::kEndRun;
    }
    run.next = NextIndex(activation, clause, answer, false);
    return PassOutcome::kGoOn;
}

// The activation ends while FINALLY sections are owed: the innermost runs now, in finally-run
// mode. Interpreted text hands the sections to the routine that owes them.
PassOutcome StartFinally(ProcedureActivation& activation, RunState& run) {
    run.fellThrough = false;
    if (activation.isInterpret) {
        for (ActivationContext* a = activation.caller; a; a = a->caller) {
            auto* owner = AsProcedure(a);
            if (owner && owner->HasPendingFinally()) throw FinallyException();
            if (!a->isInterpret) break;
        }
        activation.SetEnded(true);
        return PassOutcome::kEndRun;
    }
    Clause* block = activation.PendingFinallyBlock();
    if (!block) {
        activation.SetEnded(true);
        return PassOutcome::kEndRun;
    }
    // Left now, so that each pending section runs once whatever its clauses do.
    activation.LeaveBlocksTo(*block);
    run.next = block->handlerIndices.back();
    run.finallyRun = true;
    run.finallyStart = run.next;
    run.finallyEnd = (*activation.body.clauses)[static_cast<size_t>(run.next)].finallyNextIndex;
    activation.SetEnded(false);
    return PassOutcome::kGoOn;
}

// A SIGNAL jump: interpreted text hands it to the routine that runs it; otherwise every loop
// starts afresh, the label is looked up (a missing one is error 16, or the SYNTAX trap's label),
// the blocks the jump leaves give back their traps, and a target inside a block is marked.
PassOutcome TakeSignalJump(ProcedureActivation& activation, RunState& run, Value& result) {
    ClauseVector& clauses = *activation.body.clauses;
    const int count = static_cast<int>(clauses.size());
    Clause& clause = *run.clause;
    if (activation.isInterpret) {
        if (auto* owner = AsProcedure(activation.caller))
            owner->SetPendingSignal(activation.PendingSignalLabel());
        activation.ClearPendingSignal();
        activation.SetEnded(true);
        return PassOutcome::kEndRun;
    }
    activation.ResetLoops();
    const Value label = activation.PendingSignalLabel();
    int target = LocateLabel(activation.body, label);
    if (target < 0 && clause.kind == kKindSignal) {
        bool takenByCallOn = false;
        std::optional<Value> syntaxLabel = activation.TakeTrap(kConditionSyntax, takenByCallOn, true);
        if (syntaxLabel && !syntaxLabel->empty()) {
            target = LocateLabel(activation.body, *syntaxLabel);
            if (target >= 0) {
                activation.SetPendingSignal(*syntaxLabel);
                NoteTakenCondition(activation, LabelNotFound(label), clause, false);
            }
        }
    }
    if (target < 0) {
        activation.ClearPendingSignal();
        activation.ReportError(result, clause, LabelNotFound(label));
        return PassOutcome::kReturn;
    }
    if (!activation.activeBlocks.empty()) activation.LeaveBlocksOutside(target);
    if (target < count) {
        Clause& targetClause = clauses[static_cast<size_t>(target)];
        if (run.stop || TracesLabels(activation))
            WriteSignalTrace(targetClause.line, activation.PendingSignalLabel());
        const int block = EnclosingBlockOf(activation.body, target, true);
        if (block >= 0) {
            const int end = activation.body.Structure().BlockEndOf(block);
            if (end >= 0) {
                Clause& endClause = clauses[static_cast<size_t>(end)];
                MarkRunTimeError(clauses, endClause, kErrorUnmatchedEnd);
            }
            MarkRunTimeError(clauses, targetClause, kErrorInterpretation);
        }
    } else {
        activation.ClearPendingSignal();
    }
    run.next = target;
    return PassOutcome::kGoOn;
}

// The end of a run: a kept program objection goes to the caller; running off the end of the
// clauses ends the program as EXIT does; otherwise the answer is RESULT.
Value& EndRun(ProcedureActivation& activation, RunState& run, Value& result) {
    if (run.objection && activation.caller) throw *run.objection;
    if (run.fellThrough && !activation.isInterpret) {
        activation.DropVariable(kResultName);
        activation.EndProgram(NilValue);
        result = NilValue;
        return result;
    }
    if (activation.handsBackResult) {
        activation.handsBackResult = 0;
        result = std::move(activation.handedBackResult);
        return result;
    }
    // One lookup where no trace line shows the fetch.
    if (!CurrentActivation || !CurrentActivation->Traces(kAttendTraceIntermediates)) {
        const Value* found = activation.SimpleVariableSlot(kResultName.view());
        result = found ? *found : NilValue;
    } else if (activation.HasVariableValue(kResultName)) {
        activation.FetchVariable(result, kResultName);
    } else {
        result = NilValue;
    }
    return result;
}

// A body whose block structure is broken runs nothing; a program's run answers its first error.
Value& RefuseBrokenStructure(ProcedureActivation& activation, Value& result) {
    const int first = ListStructureErrors(activation);
    result = NilValue;
    if (activation.isTopLevel && first != 0) {
        // The program did not run: the first error's number is its result, and so the exit
        // code, as for a program that cannot be parsed.
        result = Format("%d", first);
        for (ActivationContext* a = &activation; a; a = a->caller) {
            a->SetEnded(true);
            if (a != &activation) a->AssignVariable(kResultName, result);
        }
    }
    return result;
}

}  // namespace

Value& ProcedureActivation::Run(Value& result, const Value& startLabel) {
    if (!body.clauses) {
        result = NilValue;
        return result;
    }
    if (!body.structureOk) return RefuseBrokenStructure(*this, result);
    ClauseVector& clauses = *body.clauses;
    const int count = static_cast<int>(clauses.size());

    RunState run;
    run.next = startLabel.empty() ? 0 : StartAtLabel(*this, startLabel);
    const InstructionRow* const rows = InstructionTable;

    for (;;) {
        const bool inRange = run.next >= 0 && run.next < count;
        if (!inRange && !run.finallyRun) break;
        run.clause = &clauses[static_cast<size_t>(inRange ? run.next : clauseIndex)];
        run.stop = false;
        run.labelWasPending = false;
        run.jumped = false;
        bool toFinally = false;
        try {
            bool answer = true;
            bool ranQuietly = false;
            if (!run.finallyRun && IsQuiet(*this)) {
                const QuietEnd end = RunQuietClauses(*this, run.next, run.clause, answer);
                if (end == QuietEnd::kRunOn) continue;
                ranQuietly = end == QuietEnd::kHandOver;
            }
            if (!ranQuietly) {
                const PassOutcome entered = EnterClause(*this, run, inRange);
                if (entered == PassOutcome::kNextPass) continue;
                if (entered == PassOutcome::kEndRun) break;
                if (entered == PassOutcome::kReturnNil) return result = NilValue;
                if (RunsRow(run)) {
                    // The first DATE or TIME of the clause reads the clock; most clauses never do.
                    clauseClock = 0;
                    answer = rows[run.clause->kind].execute(*this, *run.clause);
                }
            }
            const PassOutcome finished = FinishClause(*this, run, answer);
            if (finished == PassOutcome::kNextPass) continue;
            if (finished == PassOutcome::kEndRun) break;
            if (finished == PassOutcome::kReturnNil) return result = NilValue;
        } catch (ExecutorException& error) {
            const ErrorOutcome outcome =
                HandleRunError(*this, error, *run.clause, run.next, result, run.objection);
            if (outcome == ErrorOutcome::kReturn) return result;
            if (outcome == ErrorOutcome::kEndRun) break;
            toFinally = outcome == ErrorOutcome::kRunFinally;
        } catch (FinallyException&) {
            toFinally = true;
        } catch (...) {
            FailUnexpectedly();
        }
        if (toFinally && StartFinally(*this, run) == PassOutcome::kEndRun) break;
        if (HasPendingSignal()) {
            const PassOutcome jumped = TakeSignalJump(*this, run, result);
            if (jumped == PassOutcome::kEndRun) break;
            if (jumped == PassOutcome::kReturn) return result;
        }
        if (traceSuppressCount_ > 0) SetTraceSuppressCount(traceSuppressCount_ - 1);
    }
    return EndRun(*this, run, result);
}
