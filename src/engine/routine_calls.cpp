// Routine calls (built-in, internal, external), INTERPRET, method invocation, and the end of the
// top-level program.
#include "engine/routine_calls.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "builtins/builtin_table.h"
#include "builtins/stream_table.h"
#include "classes/instance.h"
#include "engine/activation.h"
#include "engine/debugger.h"
#include "engine/evaluate.h"
#include "engine/parse_driver.h"
#include "engine/program_search.h"
#include "engine/session.h"
#include "engine/startup.h"
#include "platform/error_stream.h"
#include "source/instruction_table.h"
#include "source/loop_control.h"
#include "source/scanner.h"
#include "source/source_file.h"
#include "values/numeric.h"

namespace {

const Value kResultName("RESULT");
const Value kSiglName("SIGL");
const Value kInterpretContext("INTERPRET");

bool TracesCalls(const ActivationContext& activation) {
    if (activation.traceSuppressCount > 0) return false;
    const char letter = activation.traceLetter;
    return letter == 'A' || letter == 'I' || letter == 'R' || letter == 'L';
}

void WriteCallTrace(const Value& routine, const char* kind, const char* how) {
    Value line("      *-* ");
    line.Append(routine.view());
    line.Append(" (");
    line.Append(kind);
    line.Append(" procedure/");
    line.Append(how);
    line.Append(")\n");
    ErrorStreamWrite(line.view());
}

}  // namespace

// The running state that a routine sharing the caller's clauses could change: every running loop
// (each field of its loop control), every SELECT's flag and the saved traps of the caller's
// entered blocks. Kept for the call and put back when it ends, normally or not, so that the
// callee never changes its caller's loops and blocks.
//
// A loop whose next pass is its first (passCount 0) starts afresh whatever its other fields
// hold, so only running loops are kept; one that the callee leaves running is reset at the end.
// Calls nest, so the kept states of all calls share three stacks that are never given back.
//
// Most routines are a few clauses that neither run a loop, a SELECT or a block nor jump: for
// them nothing is kept unless text typed at the debugger prompt (which may do anything) runs in
// the routine; see Defer.
class SharedClauseState {
  public:
    explicit SharedClauseState(ProcedureActivation& caller) : caller_(&caller) {}
    ~SharedClauseState() {
        if (kept_) PutBackAll();
    }
    SharedClauseState(const SharedClauseState&) = delete;
    SharedClauseState& operator=(const SharedClauseState&) = delete;

    // Keeps the caller's state now. Out of line, like PutBackAll, so that the frame of every call
    // of a recursion does not hold their locals.
    [[gnu::noinline]] void Keep() {
        kept_ = 1;
        loopBase_ = static_cast<uint32_t>(Loops().size());
        flagBase_ = static_cast<uint32_t>(Flags().size());
        blockBase_ = static_cast<uint32_t>(Blocks().size());
        if (caller_->body.clauses) Keep(caller_->body.StatefulClauses());
        for (Clause* block : caller_->activeBlocks) {
            Blocks().push_back(
                BlockState{block, block->savedTrapStates, block->savedTrapLabels, block->finallyPending});
        }
    }
    // For a routine that leaves the shared state alone: nothing is kept while the routine runs
    // only its own clauses, since it reads and changes none of that state; until it ends, the
    // caller's state is the state. Text that the debugger runs in the routine may change it, so
    // the state is kept before such text runs (KeepBeforeTextRuns). The routine names this
    // record until it finishes, which is before the record goes.
    void Defer(ProcedureActivation& routine) { routine.deferredSharedState = this; }
    // Only the innermost routine can run text: a routine whose state was deferred keeps that
    // state before it does.
    static void KeepBeforeTextRuns(ProcedureActivation& routine) {
        SharedClauseState* deferred = routine.deferredSharedState;
        if (deferred && !deferred->kept_) deferred->Keep();
    }

  private:
    [[gnu::noinline]] void PutBackAll() {
        if (caller_->body.clauses) PutBack(caller_->body.StatefulClauses());
        std::vector<BlockState>& blocks = Blocks();
        for (size_t i = blockBase_; i < blocks.size(); ++i) {
            BlockState& state = blocks[i];
            state.clause->savedTrapStates = state.trapStates;
            state.clause->savedTrapLabels = std::move(state.trapLabels);
            state.clause->finallyPending = state.finallyPending;
        }
        blocks.resize(blockBase_);
        Loops().resize(loopBase_);
        Flags().resize(flagBase_);
    }

    struct LoopState {
        LoopControl* control;
        int forever;
        int passCount;
        Value controlName;
        Value controlValue;
        Value toValue;
        Value byValue;
        Value forValue;
        int forCountdown;
        int repeatCountdown;
    };
    struct BlockState {
        Clause* clause;
        std::array<int, 7> trapStates;
        std::array<Value, 8> trapLabels;
        unsigned char finallyPending;
    };
    static std::vector<LoopState>& Loops() { return keptLoops_; }
    static std::vector<unsigned char>& Flags() { return keptFlags_; }
    static std::vector<BlockState>& Blocks() { return keptBlocks_; }

    static void Keep(const std::vector<Clause*>& stateful) {
        std::vector<LoopState>& loops = Loops();
        std::vector<unsigned char>& flags = Flags();
        for (Clause* clause : stateful) {
            LoopControl* control = clause->loopControl;
            if (!control) {
                flags.push_back(clause->selectFlag);
            } else if (control->passCount != 0) {
                // Moved out, not copied: the fields left empty are all rewritten by a first pass.
                LoopState& kept = loops.emplace_back();
                kept.control = control;
                kept.forever = control->forever;
                kept.passCount = control->passCount;
                kept.controlName = std::move(control->controlName);
                kept.controlValue = std::move(control->controlValue);
                kept.toValue = std::move(control->toValue);
                kept.byValue = std::move(control->byValue);
                kept.forValue = std::move(control->forValue);
                kept.forCountdown = control->forCountdown;
                kept.repeatCountdown = control->repeatCountdown;
                control->Reset();
            }
        }
    }
    void PutBack(const std::vector<Clause*>& stateful) {
        std::vector<LoopState>& loops = Loops();
        const std::vector<unsigned char>& flags = Flags();
        size_t loop = loopBase_;
        size_t flag = flagBase_;
        for (Clause* clause : stateful) {
            LoopControl* control = clause->loopControl;
            if (!control) {
                clause->selectFlag = flags[flag++];
            } else if (loop < loops.size() && loops[loop].control == control) {
                Restore(loops[loop++]);
            } else if (control->passCount != 0) {
                control->Reset();
            }
        }
    }
    static void Restore(LoopState& state) {
        LoopControl& control = *state.control;
        control.forever = state.forever;
        control.passCount = state.passCount;
        control.controlName = std::move(state.controlName);
        control.controlValue = std::move(state.controlValue);
        control.toValue = std::move(state.toValue);
        control.byValue = std::move(state.byValue);
        control.forValue = std::move(state.forValue);
        control.forCountdown = state.forCountdown;
        control.repeatCountdown = state.repeatCountdown;
    }

    static std::vector<LoopState> keptLoops_;
    static std::vector<unsigned char> keptFlags_;
    static std::vector<BlockState> keptBlocks_;

    // Small: one of these lies in the frame of every call of a recursion.
    ProcedureActivation* caller_;
    uint32_t loopBase_ = 0;
    uint32_t flagBase_ = 0;
    uint32_t blockBase_ = 0;
    uint8_t kept_ = 0;
};

std::vector<SharedClauseState::LoopState> SharedClauseState::keptLoops_;
std::vector<unsigned char> SharedClauseState::keptFlags_;
std::vector<SharedClauseState::BlockState> SharedClauseState::keptBlocks_;

namespace {

// Whether a routine that starts at clause `first` leaves the shared running state alone: outside
// every block, it runs within a few clauses, none of which runs a loop, a SELECT or a block,
// jumps, sets a trap or runs text, up to a RETURN or EXIT that is no THEN or ELSE instruction,
// or to the end of the code. (Its calls keep the state for themselves.)
[[gnu::noinline]] bool LeavesSharedStateAlone(const ClauseVector& clauses, int first) {
    constexpr int kMostScanned = 12;
    const int count = static_cast<int>(clauses.size());
    if (first >= count) return true;
    if (clauses[static_cast<size_t>(first)].depth != 0) return false;
    const int stop = std::min(count, first + kMostScanned);
    int previous = -1;
    for (int i = first; i < stop; ++i) {
        const Clause& clause = clauses[static_cast<size_t>(i)];
        switch (clause.kind) {
            case kKindReturn:
            case kKindExit:
                if (previous != kKindThen && previous != kKindElse) return true;
                break;
            case kKindCall:
                if (clause.option == kOptionTrapOn || clause.option == kOptionTrapOff) return false;
                break;
            case kKindLabel:
                continue;
            case kKindAssignment:
            case kKindParse:
            case kKindArg:
            case kKindPull:
            case kKindSay:
            case kKindNop:
            case kKindDrop:
            case kKindProcedure:
            case kKindNumeric:
            case kKindPush:
            case kKindQueue:
            case kKindIf:
            case kKindThen:
            case kKindElse:
                break;
            default:
                return false;
        }
        previous = clause.kind;
    }
    return stop == count;
}

// LeavesSharedStateAlone's answer for a routine start, found once: the clauses and their
// nesting are fixed once the activation that owns them is built.
bool StartLeavesSharedStateAlone(ProcedureBody& body, int first) {
    ProcedureBody& owner = body.Structure();
    const ClauseVector& clauses = *body.clauses;
    std::vector<uint8_t>& known = owner.routineStartAnswers;
    const size_t at = static_cast<size_t>(first);
    if (first < 0 || at >= clauses.size()) return LeavesSharedStateAlone(clauses, first);
    if (known.size() != clauses.size()) known.assign(clauses.size(), ProcedureBody::kNotAsked);
    uint8_t& answer = known[at];
    if (answer == ProcedureBody::kNotAsked) {
        answer =
            LeavesSharedStateAlone(clauses, first) ? ProcedureBody::kLeavesAlone : ProcedureBody::kTouches;
    }
    return answer == ProcedureBody::kLeavesAlone;
}

// The activation of one internal routine call, from its start to its end, also when the
// routine ends by an exception.
class RoutineLease {
  public:
    RoutineLease(ProcedureActivation& caller, const Value& label, ValueList* arguments, bool asFunction)
        : routine_(&ProcedureActivation::StartInternalRoutine(caller, label, arguments, asFunction)) {}
    ~RoutineLease() { ProcedureActivation::FinishInternalRoutine(*routine_); }
    RoutineLease(const RoutineLease&) = delete;
    RoutineLease& operator=(const RoutineLease&) = delete;
    ProcedureActivation& routine() { return *routine_; }

  private:
    ProcedureActivation* routine_;
};

// The clause vector of one program file or INTERPRET text: its loop controls go with it.
class OwnedClauses {
  public:
    OwnedClauses() { clauses.reserve(200); }
    ~OwnedClauses() { DeleteLoopControls(clauses); }
    OwnedClauses(const OwnedClauses&) = delete;
    OwnedClauses& operator=(const OwnedClauses&) = delete;
    ClauseVector clauses;
};

// A program that could not be read or parsed ends every activation that called it; the error
// number becomes each one's RESULT, so that it reaches the top as the exit code.
void EndCallersWithResult(ActivationContext* from, const Value& text) {
    for (ActivationContext* activation = from; activation; activation = activation->caller) {
        activation->ended = 1;
        activation->AssignVariable(kResultName, text);
    }
}

// The program's name: its base name up to the first dot ("a/b/prog.x.rex" is "prog").
Value ProgramNameOf(const Value& path) {
    std::string_view text = path.view();
    const size_t slash = text.find_last_of('/');
    if (slash != std::string_view::npos) text.remove_prefix(slash + 1);
    const size_t dot = text.find('.');
    if (dot != std::string_view::npos) text = text.substr(0, dot);
    return Value(text);
}

Value SyntaxMessage(const Value& text) {
    Value message("The syntax of the interpret expression is invalid.\nThe expression value is:\n  ");
    message.Append(text.view());
    return message;
}

// User classes come with the class framework; until then there is nothing to finalize.
void FinalizeUserClasses() {}

void EndTopLevelRun() {
    FinalizeUserClasses();
    CloseAllStreamsAndPools();
}

// The text of a line number for SIGL. Calls in a loop come from the same line again and again;
// the text of the last one is kept, so that they share it.
const Value& LineNumberValue(int line) {
    static int lastLine = 0;
    static Value lastText = Int64ToText(0);
    if (line != lastLine) {
        lastText = Int64ToText(line);
        lastLine = line;
    }
    return lastText;
}

// Out of line: most calls that answer at once leave RESULT to their caller.
[[gnu::noinline]] void StoreResult(ActivationContext& activation, const Value& value) {
    activation.AssignRemembered(&ActivationContext::resultSlot, kResultName, value);
}

}  // namespace

int LocateLabel(ProcedureBody& body, const Value& name) {
    if (&name == body.startLabel) return body.startTarget;
    return body.LabelTarget(name);
}

Value& ProcedureActivation::CallRoutine(Value& result, const Value& routineName, ValueList& argumentList,
                                        bool asFunction, int builtinIndex) {
    const bool quoted = !routineName.empty() && (routineName[0] == '\'' || routineName[0] == '"');
    if (quoted) return CallQuotedRoutine(result, routineName, argumentList, asFunction, builtinIndex);
    if (builtinIndex >= 0) return CallBuiltinFunction(result, builtinIndex, argumentList);

    ProcedureActivation* anchor = this;
    while (anchor->isInterpret) {
        ProcedureActivation* next = AsProcedure(anchor->caller);
        if (!next) break;
        anchor = next;
    }
    if (const LabelLookup& label = anchor->body.LookUpLabel(routineName); label.target >= 0) {
        // A copy: the routine's own calls may reuse the remembered entry.
        const Value upperName = label.upperName;
        const int target = label.target;
        if (asFunction && anchor == this && AnswersAtOnce(result, upperName, target, false)) return result;
        AssignCallerSigl();
        anchor->CallInternalRoutine(result, upperName, target, argumentList, asFunction);
    } else {
        AssignCallerSigl();
        CallExternalRoutine(result, routineName, argumentList, asFunction, true);
    }
    return CheckFunctionResult(result, asFunction);
}

void ProcedureActivation::AssignCallerSigl() {
    if (isInterpret && caller) {
        const int line = AsProcedure(caller) ? AsProcedure(caller)->currentLine : 0;
        caller->AssignVariable(kSiglName, LineNumberValue(line));
    } else {
        AssignRemembered(&ActivationContext::siglSlot, kSiglName, LineNumberValue(currentLine));
    }
}

Value& ProcedureActivation::CheckFunctionResult(Value& result, bool asFunction) {
    // An EXIT inside the function ended this activation too: the evaluator ends the clause, so
    // the missing value is no error.
    if (asFunction && result.IsNil() && !ended)
        throw ExecutorException(kConditionSyntax, kErrorNoDataOnReturn, "");
    return result;
}

// A quoted name runs the program file it names, or else the built-in function or the external
// routine of that name.
Value& ProcedureActivation::CallQuotedRoutine(Value& result, const Value& routineName,
                                              ValueList& argumentList, bool asFunction, int builtinIndex) {
    Value literalName = routineName;
    literalName.ResolveLiteral();
    Value path;
    LocateSourceFile(literalName, path, false);
    if (path.empty() && builtinIndex >= 0) return CallBuiltinFunction(result, builtinIndex, argumentList);
    AssignCallerSigl();
    CallExternalRoutine(result, path.empty() ? literalName : path, argumentList, asFunction, true);
    return CheckFunctionResult(result, asFunction);
}

void ProcedureActivation::SettleHandedBackResult() {
    if (!handsBackResult) return;
    const bool stored = handsBackResult == kHandsBackStored;
    handsBackResult = kNoHandBack;
    if (!stored) SetResult(handedBackResult);
    handedBackResult = NilValue;
}

Value& ProcedureActivation::CallInternalRoutine(Value& result, const Value& label, int target,
                                                ValueList& argumentList, bool asFunction) {
    return RunInternalRoutine(result, label, target, argumentList, asFunction, false);
}

Value& ProcedureActivation::RunInternalRoutine(Value& result, const Value& label, int target,
                                               ValueList& argumentList, bool asFunction,
                                               bool callerStoresResult) {
    if (TracesCalls(*this)) WriteCallTrace(label, "internal", asFunction ? "function" : "subroutine");
    SharedClauseState kept(*this);
    const bool keep = !body.clauses || !StartLeavesSharedStateAlone(body, target);
    if (keep) kept.Keep();
    // Finished before `kept` puts the caller's state back, as a local activation would be.
    RoutineLease lease(*this, label, &argumentList, asFunction);
    ProcedureActivation& routine = lease.routine();
    routine.body.startLabel = &label;
    routine.body.startTarget = target;
    routine.callerStoresResult = callerStoresResult ? 1 : 0;
    if (!keep) kept.Defer(routine);
    routine.Run(result, label);
    return result;
}

// Nothing that a routine's run would do beside its RETURN can show: no trace line (the routine
// would trace as its caller does), no stop of the debugger, no halt, no trace switches of its
// own; and its activation would have room.
bool ProcedureActivation::RunsUnseen(const Value& label) const {
    const char letter = traceLetter;
    const bool tracing = letter == 'A' || letter == 'I' || letter == 'R' || letter == 'L';
    return !tracing && !interactiveTrace && !HaltRequested && DebugStepLevel <= 0 && !AnyBreakpointsSet() &&
           !Switches.traceLocal && !TraceSwitchesMayApply(label) && RoomForAnotherActivation();
}

bool ProcedureActivation::AnswerAtOnce(Value& result, const Value& label, Clause& first,
                                       bool callerStoresResult) {
    const bool hasValue = !first.expression.empty();
    // A function that returns nothing is an error, which its run reports.
    if (first.syntaxError != 0 || first.depth != 0 || (!hasValue && !callerStoresResult) || isInterpret ||
        CurrentActivation != this || !RunsUnseen(label))
        return false;
    // The routine's RETURN may read SIGL, which the call sets first.
    AssignCallerSigl();
    if (!hasValue) {
        result = NilValue;
        return true;
    }
    // A variable is read in the pool that the routine would share with this activation.
    if (!TakeLoneArgument(first.expression, result)) return false;
    // Where the call leaves RESULT alone, the RETURN sets it in that shared pool.
    if (!callerStoresResult) StoreResult(*this, result);
    return true;
}

Value& ProcedureActivation::CallKnownLabel(Value& result, const Value& label, int target,
                                           ValueList& argumentList, bool callerStoresResult) {
    AssignCallerSigl();
    return RunInternalRoutine(result, label, target, argumentList, false, callerStoresResult);
}

Value& CallExternalRoutine(Value& result, const Value& name, ValueList& arguments, bool asFunction,
                           bool search) {
    ActivationContext* const callerActivation = CurrentActivation;
    const bool topLevel = callerActivation == nullptr;
    if (callerActivation && TracesCalls(*callerActivation)) {
        WriteCallTrace(name, "external", search ? (asFunction ? "function" : "subroutine") : "command");
    }

    Value path;
    if (!search) {
        path = name;
    } else if (!LocateSourceFile(name, path, false)) {
        const Value text =
            Format("Could not find: %s  (or source file does not begin with a comment)", name.c_str());
        if (ProcedureActivation* procedure = AsProcedure(callerActivation)) {
            procedure->RaiseCondition(kConditionSyntax, kErrorRoutineNotFound, text);
            result = NilValue;  // taken in place by a CALL ON handler
            return result;
        }
        throw ExecutorException(kConditionSyntax, kErrorRoutineNotFound, text);
    }

    SourceFile* source = Session->GetSourceFile(path);
    TokenVector tokens;
    tokens.reserve(2000);
    if (const int error = ReadSourceTokens(*source, tokens)) {
        result = Format("%d", error);
        EndCallersWithResult(callerActivation, result);
        if (topLevel) EndTopLevelRun();
        return result;
    }
    OwnedClauses owned;
    if (!ParseClauses(tokens, owned.clauses, &path)) {
        result = "1";
        if (callerActivation) {
            EndCallersWithResult(callerActivation, result);
        } else {
            Value line("Statement context: ");
            line.Append(source->name.view());
            line.Append('\n');
            ErrorStreamWrite(line.view());
            EndTopLevelRun();
        }
        return result;
    }

    try {
        ProcedureActivation program(ExternalProgramTag{}, ProgramNameOf(path), &owned.clauses, &arguments,
                                    asFunction);
        program.source = source;
        program.Run(result);
        if (topLevel) {
            // Instances held by the program's variables are released before classes finalize.
            program.simplePool.Clear();
            program.compoundPool.Clear();
            program.stemDefaultPool.Clear();
        }
    } catch (ExecutorException& e) {
        if (e.errorNumber == kErrorNoDataOnReturn) e.errorNumber = kErrorNoDataReturned;
        // The token it names belongs to clauses that are gone once the exception leaves.
        e.extra = nullptr;
        if (topLevel) EndTopLevelRun();
        throw;
    }
    if (topLevel) {
        EndTopLevelRun();
    } else {
        callerActivation->SetResult(result);
    }
    return result;
}

void ProcedureActivation::Interpret(const Value& text) {
    ProcedureActivation* routine = this;
    while (routine->isInterpret && AsProcedure(routine->caller)) routine = AsProcedure(routine->caller);
    SharedClauseState::KeepBeforeTextRuns(*routine);
    SourceFile textSource(text);
    TokenVector tokens;
    tokens.reserve(1000);
    if (ReadSourceTokens(textSource, tokens) != 0) {
        Value message("The contents of the interpret expression is invalid.\nThe expression value is:\n  ");
        message.Append(text.view());
        throw ExecutorException(kConditionSyntax, kErrorInvalidExpression, message);
    }
    OwnedClauses owned;
    if (!ParseClauses(tokens, owned.clauses, &kInterpretContext)) {
        throw ExecutorException(kConditionSyntax, kErrorInvalidExpression, SyntaxMessage(text));
    }
    try {
        ProcedureActivation interpreted(InterpretTag{}, *this, &owned.clauses);
        Value ignored;
        interpreted.Run(ignored);
        // A text whose blocks do not match has only listed its errors; it must not pass for done.
        if (!interpreted.body.structureOk)
            throw ExecutorException(kConditionSyntax, kErrorInvalidExpression, SyntaxMessage(text));
    } catch (ExecutorException& e) {
        if (e.errorNumber == kErrorNoDataOnReturn) e.errorNumber = kErrorNoDataReturned;
        e.extra = nullptr;
        throw;
    }
}

Value& ProcedureActivation::InvokeInstanceMethod(Value& result, Instance* instance, const Value& methodName,
                                                 ValueList& argumentList, ClassDefinition*, bool) {
    // The start class and the from-base choice need the class framework's method lookup; until
    // it exists the instance's own dispatch serves every invocation.
    SharedClauseState kept(*this);
    kept.Keep();
    instance->InvokeMethod(result, methodName.ToUpper(), argumentList);
    return result;
}
