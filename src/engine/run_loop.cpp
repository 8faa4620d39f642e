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

// The trace letters that show labels, and so every clause too: one bit each, from 'A'.
constexpr uint32_t kLabelTraceLetters =
    1u << ('A' - 'A') | 1u << ('I' - 'A') | 1u << ('L' - 'A') | 1u << ('R' - 'A');

inline bool TracesLabels(const ActivationContext& a) {
    if (a.traceSuppressCount > 0) return false;
    const unsigned offset = static_cast<unsigned char>(a.traceLetter) - unsigned{'A'};
    return offset < 32 && ((kLabelTraceLetters >> offset) & 1u) != 0;
}
inline bool TracesClauses(const ActivationContext& a) {
    if (a.traceSuppressCount > 0) return false;
    const char letter = a.traceLetter;
    return letter == 'A' || letter == 'I' || letter == 'R';
}
inline bool TracesResults(const ActivationContext& a) {
    return a.traceSuppressCount <= 0 && (a.traceLetter == 'I' || a.traceLetter == 'R');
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
    const std::map<int, int>& ends = body.Structure().blockEnds;
    while (!activeBlocks.empty()) {
        Clause& block = *activeBlocks.back().clause;
        auto end = ends.find(block.number);
        if (end != ends.end() && index >= block.number && index <= end->second) return;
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
    if (!HaltRequested) return;
    HaltRequested = 0;
    RaiseCondition(kConditionHalt, kErrorProgramInterrupted, Value("Program halted."));
}

// --- The loop ------------------------------------------------------------------------------

namespace {

// The first clause of an activation started at a label (and the PROCEDURE run there).
int StartAtLabel(ProcedureActivation& activation, const Value& label) {
    ClauseVector& clauses = *activation.body.clauses;
    const int count = static_cast<int>(clauses.size());
    const int found = LocateLabel(activation.body, label);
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
        const std::map<int, int>& ends = activation.body.Structure().blockEnds;
        auto end = ends.find(block->number);
        if (end != ends.end() && end->second == endIndex) {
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
        activation.pendingSignalLabel = activation.TrapLabel(clause.condition);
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

// --- The quiet path ---
// Most clauses of most runs write no trace line, meet no stop of the debugger and no waiting
// SIGNAL target: for them the run loop's only work is to run the row and choose the successor.
// The quiet path does just that, clause after clause, and gives anything else back to Run.

// The trace letters that show every clause (as TracesLabels asks), one flag per byte value, so
// that the quiet test reads the setting with one load.
constexpr std::array<unsigned char, 256> BusyTraceLetters() {
    std::array<unsigned char, 256> busy{};
    for (unsigned letter = 'A'; letter < 'A' + 32; ++letter)
        busy[letter] = static_cast<unsigned char>((kLabelTraceLetters >> (letter - 'A')) & 1u);
    return busy;
}
constexpr std::array<unsigned char, 256> kBusyTraceLetters = BusyTraceLetters();

// What IsQuiet asks beyond the activation's trace and end state: no halt, debugger step or
// breakpoint and no SIGNAL target waiting.
inline bool NothingElseWaits(const ProcedureActivation& activation) {
    const unsigned global = static_cast<unsigned>(HaltRequested) |
                            static_cast<unsigned>(AnyBreakpointsSet()) |
                            static_cast<unsigned>(DebugStepLevel > 0);
    return (global == 0) & activation.pendingSignalLabel.empty();
}

// Nothing about the activation can make the next clause do more than run: no trace line (nor
// the end of a suppression of them), no prompt or stop, no SIGNAL target and no halt waiting,
// and the run goes on. The tests are joined without branches: all of them hold nearly always.
inline bool IsQuiet(const ProcedureActivation& activation) {
    const unsigned flags = static_cast<unsigned>(activation.ended) |
                           kBusyTraceLetters[static_cast<unsigned char>(activation.traceLetter)] |
                           static_cast<unsigned>(activation.interactiveTrace);
    return (flags == 0) & (activation.traceSuppressCount <= 0) & NothingElseWaits(activation);
}

// IsQuiet after a clause of a stretch that began quiet with the activation's state word
// `quietWord`: the same fields unchanged, and nothing else waiting.
inline bool StaysQuiet(const ProcedureActivation& activation, uint64_t quietWord) {
    return (QuietStateWord(activation) == quietWord) & NothingElseWaits(activation);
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
    // Run calls here only while IsQuiet holds: the state word as it is now is a quiet one.
    const uint64_t quietWord = QuietStateWord(activation);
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
                if (HaltRequested) break;
                if (role == kJumpNext && clause.kind == kKindEnd) PassEnd(activation, clause, at);
                at = role == kJumpSkip ? clause.skipIndex : clause.nextIndex;
                progress = QuietEnd::kRunOn;
                continue;
            }

            const int kind = clause.kind;
            // The first DATE or TIME of the clause reads the clock; most clauses never do.
            activation.clauseClock = 0;
            const bool holds = rows[kind].execute(activation, clause);
            // The clause may have switched trace on, signalled, ended the run or met a halt.
            if (!StaysQuiet(activation, quietWord)) {
                answer = holds;
                current = &clause;
                next = at;
                return QuietEnd::kHandOver;
            }
            ForgetResult(clause, nilText);
            int following = holds ? clause.quietNext : clause.skipIndex;
            if (holds && following != clause.nextIndex && !activation.activeBlocks.empty())
                following = clause.nextIndex;
            if (static_cast<unsigned>(following) >= count && activation.body.hasOpenBlocks)
                throw ExecutorException(kConditionSyntax, kErrorIncompleteBlock, "");
            at = following;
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

}  // namespace

Value& ProcedureActivation::Run(Value& result, const Value& startLabel) {
    if (!body.clauses) {
        result = NilValue;
        return result;
    }
    ClauseVector& clauses = *body.clauses;
    const int count = static_cast<int>(clauses.size());

    if (!body.structureOk) {
        const int first = ListStructureErrors(*this);
        result = NilValue;
        if (isTopLevel && first != 0) {
            // The program did not run: the first error's number is its result, and so the exit
            // code, as for a program that cannot be parsed.
            result = Format("%d", first);
            for (ActivationContext* a = this; a; a = a->caller) {
                a->ended = 1;
                if (a != this) a->AssignVariable(kResultName, result);
            }
        }
        return result;
    }

    int next = startLabel.empty() ? 0 : StartAtLabel(*this, startLabel);
    bool fellThrough = true;
    bool finallyRun = false;
    int finallyStart = -1;
    int finallyEnd = -1;
    std::optional<ExecutorException> objection;
    bool toFinally = false;  // the activation ends: its pending FINALLY sections run first
    const InstructionRow* const rows = InstructionTable;

    for (;;) {
        const bool inRange = next >= 0 && next < count;
        if (!inRange && !finallyRun) break;
        Clause* clause = &clauses[static_cast<size_t>(inRange ? next : clauseIndex)];
        bool stop = false;
        bool labelWasPending = false;
        try {
            bool answer = true;
            bool jumped = false;
            bool ranQuietly = false;
            if (!finallyRun && IsQuiet(*this)) {
                const QuietEnd end = RunQuietClauses(*this, next, clause, answer);
                if (end == QuietEnd::kRunOn) continue;
                ranQuietly = end == QuietEnd::kHandOver;
            }
            const int kind = clause->kind;
            if (!ranQuietly) {
                // A running FINALLY section ends where the run leaves its clauses.
                if (finallyRun && (!inRange || next < finallyStart || next >= finallyEnd)) {
                    finallyRun = false;
                    if (HasPendingFinally()) throw FinallyException();
                    ended = 1;
                    break;
                }
                clauseIndex = next;
                currentClause = clause;
                if (kind == kKindCatch) {
                    next = clause->skipIndex;
                    continue;
                }
                if (clause->syntaxError) {
                    throw ExecutorException(kConditionSyntax, clause->syntaxError, EmptyValue,
                                            clause->ErrorToken());
                }
                if (!clause->handlerIndices.empty()) EnterBlock(*clause);

                // Most runs never stop: the full test only where a stop is possible at all.
                stop = !isDebuggerEvaluation &&
                       (kind == kKindDebugBreak || DebugStepLevel > 0 || AnyBreakpointsSet()) &&
                       StopTest(*clause, true);
                clauseMayStop = stop ? 1 : 0;
                labelWasPending = !pendingSignalLabel.empty();
                if (stop || TracesLabels(*this)) {
                    if (labelWasPending) {
                        WriteSignalTrace(clause->line, pendingSignalLabel);
                    } else if (kind == kKindLabel) {
                        WriteLabelTrace(clause->LineNumberText(), clause->name);
                    } else if (kind != kKindElse && (stop || TracesClauses(*this))) {
                        Value line(clause->LineNumberText());
                        line.Append(" *-* ");
                        clause->SourceText(line);
                        WriteTraceLine(line);
                    }
                }

                switch (kind) {
                    case kKindFinally: {
                        int block = EnclosingBlockOf(body, next, false);
                        while (block >= 0 && !IsEndClosedBlock(clauses[static_cast<size_t>(block)].kind))
                            block = EnclosingBlockOf(body, block, false);
                        if (block >= 0) LeaveBlocksTo(clauses[static_cast<size_t>(block)]);
                        if (finallyRun) {
                            finallyStart = next;
                            finallyEnd = clause->finallyNextIndex;
                        }
                        next = clause->nextIndex;
                        continue;
                    }
                    case kKindLabel:
                        if (isInterpret)
                            throw ExecutorException(kConditionSyntax, kErrorInterpretation,
                                                    kLabelInInterpret);
                        break;
                    case kKindElse:
                        jumped = true;
                        next = clause->skipIndex;
                        break;
                    case kKindMethod:
                        throw ExecutorException(kConditionSyntax, kErrorUnexpectedProcedure, kMissingReturn);
                    case kKindProcedure:
                        if (next != 0 || !isTopLevel)
                            throw ExecutorException(kConditionSyntax, kErrorUnexpectedProcedure,
                                                    kMissingReturn);
                        break;
                    case kKindEnd:
                        PassEnd(*this, *clause, next);
                        jumped = true;
                        next = clause->nextIndex;
                        break;
                    case kKindDo:
                    case kKindLoop:
                        if (!clause->loopControl) {
                            jumped = true;
                            next = clause->nextIndex;
                        }
                        break;
                    default:
                        break;
                }

                currentLine = clause->line;
                if (!jumped && !labelWasPending) {
                    if (Switches.altDebug && (interactiveTrace || stop) && !DebuggerPrompt(*clause)) {
                        result = NilValue;
                        return result;
                    }
                    // The first DATE or TIME of the clause reads the clock; most clauses never do.
                    clauseClock = 0;
                    answer = rows[kind].execute(*this, *clause);
                }
            }

            if (!jumped && !labelWasPending) {
                if (kind != kKindTrace && (stop || TracesResults(*this)) && !clause->result.IsNil()) {
                    Value line(clause->LineNumberText());
                    line.Append(" >>> \"");
                    clause->ResultTraceText(line);
                    line.Append('"');
                    WriteTraceLine(line);
                }
                if ((kind == kKindCall || kind == kKindSignal) && clause->option == kOptionTrapOn &&
                    TrapState(clause->condition) == kTrapDelayed) {
                    DeliverDelayedCondition(*this, *clause);
                }
            }

            CheckHalt();

            if (interactiveTrace && !ended && kind != kKindInterpret &&
                (labelWasPending || pendingSignalLabel.empty()) && !Switches.altDebug &&
                !DebuggerPrompt(*clause)) {
                result = NilValue;
                return result;
            }
            ForgetResult(*clause);

            if (labelWasPending) {
                // The target has been announced; the next pass runs it.
                pendingSignalLabel.Clear();
                continue;
            }
            if (jumped) continue;
            if (ended) {
                fellThrough = false;
                if (HasPendingFinally()) throw FinallyException();
                break;
            }
            if (!answer && (kind == kKindDo || kind == kKindLoop) && !clause->handlerIndices.empty()) {
                LeaveBlocksTo(*clause);
                next = clause->skipIndex;
            } else {
                next = answer ? clause->nextIndex : clause->skipIndex;
            }
            if ((next < 0 || next >= count) && body.hasOpenBlocks)
                throw ExecutorException(kConditionSyntax, kErrorIncompleteBlock, "");
        } catch (ExecutorException& error) {
            const ErrorOutcome outcome = HandleRunError(*this, error, *clause, next, result, objection);
            if (outcome == ErrorOutcome::kReturn) return result;
            if (outcome == ErrorOutcome::kEndRun) break;
            toFinally = outcome == ErrorOutcome::kRunFinally;
        } catch (FinallyException&) {
            toFinally = true;
        } catch (...) {
            FailUnexpectedly();
        }
        if (toFinally) {
            // Only an ending activation goes to its FINALLY sections.
            toFinally = false;
            fellThrough = false;
            if (isInterpret) {
                for (ActivationContext* a = caller; a; a = a->caller) {
                    auto* owner = AsProcedure(a);
                    if (owner && owner->HasPendingFinally()) throw FinallyException();
                    if (!a->isInterpret) break;
                }
                ended = 1;
                break;
            }
            Clause* block = PendingFinallyBlock();
            if (!block) {
                ended = 1;
                break;
            }
            // Left now, so that each pending section runs once whatever its clauses do.
            LeaveBlocksTo(*block);
            next = block->handlerIndices.back();
            finallyRun = true;
            finallyStart = next;
            finallyEnd = clauses[static_cast<size_t>(next)].finallyNextIndex;
            ended = 0;
        }

        // A SIGNAL jump.
        if (!pendingSignalLabel.empty()) {
            if (isInterpret) {
                if (auto* owner = AsProcedure(caller)) owner->pendingSignalLabel = pendingSignalLabel;
                pendingSignalLabel.Clear();
                ended = 1;
                break;
            }
            ResetLoops();
            const Value label = pendingSignalLabel;
            int target = LocateLabel(body, label);
            if (target < 0 && clause->kind == kKindSignal) {
                bool takenByCallOn = false;
                std::optional<Value> syntaxLabel = TakeTrap(kConditionSyntax, takenByCallOn, true);
                if (syntaxLabel && !syntaxLabel->empty()) {
                    target = LocateLabel(body, *syntaxLabel);
                    if (target >= 0) {
                        pendingSignalLabel = *syntaxLabel;
                        NoteTakenCondition(*this, LabelNotFound(label), *clause, false);
                    }
                }
            }
            if (target < 0) {
                pendingSignalLabel.Clear();
                return ReportError(result, *clause, LabelNotFound(label));
            }
            if (!activeBlocks.empty()) LeaveBlocksOutside(target);
            if (target < count) {
                Clause& targetClause = clauses[static_cast<size_t>(target)];
                if (stop || TracesLabels(*this)) WriteSignalTrace(targetClause.line, pendingSignalLabel);
                const int block = EnclosingBlockOf(body, target, true);
                if (block >= 0) {
                    const std::map<int, int>& ends = body.Structure().blockEnds;
                    auto end = ends.find(block);
                    if (end != ends.end()) {
                        Clause& endClause = clauses[static_cast<size_t>(end->second)];
                        MarkRunTimeError(clauses, endClause, kErrorUnmatchedEnd);
                    }
                    MarkRunTimeError(clauses, targetClause, kErrorInterpretation);
                }
            } else {
                pendingSignalLabel.Clear();
            }
            next = target;
        }
        if (traceSuppressCount > 0) --traceSuppressCount;
    }

    if (objection && caller) throw *objection;
    if (fellThrough && !isInterpret) {
        // Running off the end of the clauses ends the program as EXIT does.
        DropVariable(kResultName);
        EndProgram(NilValue);
        result = NilValue;
        return result;
    }
    if (handsBackResult) {
        handsBackResult = 0;
        result = std::move(handedBackResult);
        return result;
    }
    // One lookup where no trace line shows the fetch.
    if (!CurrentActivation || CurrentActivation->traceSuppressCount >= 1 ||
        CurrentActivation->traceLetter != 'I') {
        const Value* found = SimpleVariableSlot(kResultName.view());
        result = found ? *found : NilValue;
    } else if (HasVariableValue(kResultName)) {
        FetchVariable(result, kResultName);
    } else {
        result = NilValue;
    }
    return result;
}
