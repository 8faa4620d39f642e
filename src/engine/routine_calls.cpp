// Routine calls (built-in, internal, external), INTERPRET, method invocation, and the end of the
// top-level program.
#include "engine/routine_calls.h"

#include <array>
#include <string>
#include <vector>

#include "builtins/builtin_table.h"
#include "builtins/stream_table.h"
#include "classes/instance.h"
#include "engine/activation.h"
#include "engine/parse_driver.h"
#include "engine/program_search.h"
#include "engine/session.h"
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

// The running state that a routine sharing the caller's clauses could change: every loop (each
// running field of its loop control), every SELECT's flag and the saved traps of the caller's
// entered blocks. Kept for the call and put back when it ends, normally or not, so that the
// callee never changes its caller's loops and blocks.
class SharedClauseState {
  public:
    explicit SharedClauseState(ProcedureActivation& caller) {
        if (caller.body.clauses) {
            for (Clause& clause : *caller.body.clauses) {
                if (LoopControl* control = clause.loopControl) {
                    loops_.push_back(LoopState{control, control->forever, control->passCount,
                                               control->controlName, control->controlValue, control->toValue,
                                               control->byValue, control->forValue, control->forCountdown,
                                               control->repeatCountdown});
                    control->Reset();
                } else if (clause.kind == kKindSelect) {
                    selects_.push_back(SelectState{&clause, clause.selectFlag});
                }
            }
        }
        for (Clause* block : caller.activeBlocks) {
            blocks_.push_back(
                BlockState{block, block->savedTrapStates, block->savedTrapLabels, block->finallyPending});
        }
    }
    ~SharedClauseState() {
        for (LoopState& state : loops_) {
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
        for (const SelectState& state : selects_) state.clause->selectFlag = state.flag;
        for (BlockState& state : blocks_) {
            state.clause->savedTrapStates = state.trapStates;
            state.clause->savedTrapLabels = std::move(state.trapLabels);
            state.clause->finallyPending = state.finallyPending;
        }
    }
    SharedClauseState(const SharedClauseState&) = delete;
    SharedClauseState& operator=(const SharedClauseState&) = delete;

  private:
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
    struct SelectState {
        Clause* clause;
        unsigned char flag;
    };
    struct BlockState {
        Clause* clause;
        std::array<int, 7> trapStates;
        std::array<Value, 8> trapLabels;
        unsigned char finallyPending;
    };
    std::vector<LoopState> loops_;
    std::vector<SelectState> selects_;
    std::vector<BlockState> blocks_;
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

void SetVariableOrDrop(ActivationContext& activation, const Value& name, const Value& value) {
    if (value.IsNil()) {
        activation.DropVariable(name);
    } else {
        activation.AssignVariable(name, value);
    }
}

}  // namespace

int LocateLabel(ProcedureBody& body, const Value& name) {
    const int found = body.FindLabel(name);
    if (found >= 0 || !body.clauses) return found;
    // FindLabel leaves out a label with no clause after it; it still exists.
    const Value upper = name.ToUpper();
    for (const Clause& clause : *body.clauses) {
        if (clause.kind == kKindLabel && clause.name == upper) return static_cast<int>(body.clauses->size());
    }
    return -1;
}

Value& ProcedureActivation::CallRoutine(Value& result, const Value& routineName, ValueList& argumentList,
                                        bool asFunction, int builtinIndex) {
    const bool quoted = !routineName.empty() && (routineName[0] == '\'' || routineName[0] == '"');
    Value literalName;
    Value path;
    if (quoted) {
        literalName = routineName;
        literalName.ResolveLiteral();
        LocateSourceFile(literalName, path, false);
    }
    if (path.empty() && builtinIndex >= 0) return CallBuiltinFunction(result, builtinIndex, argumentList);

    ProcedureActivation* anchor = this;
    while (anchor->isInterpret) {
        ProcedureActivation* next = AsProcedure(anchor->caller);
        if (!next) break;
        anchor = next;
    }
    if (isInterpret && caller) {
        const int line = AsProcedure(caller) ? AsProcedure(caller)->currentLine : 0;
        caller->AssignVariable(kSiglName, Int64ToText(line));
    } else {
        AssignVariable(kSiglName, Int64ToText(currentLine));
    }

    if (quoted) {
        CallExternalRoutine(result, path.empty() ? literalName : path, argumentList, asFunction, true);
    } else if (LocateLabel(anchor->body, routineName) >= 0) {
        anchor->CallInternalRoutine(result, routineName.ToUpper(), argumentList, asFunction);
    } else {
        CallExternalRoutine(result, routineName, argumentList, asFunction, true);
    }
    // An EXIT inside the function ended this activation too: the evaluator ends the clause, so
    // the missing value is no error.
    if (asFunction && result.IsNil() && !ended) throw ExecutorException(kConditionSyntax, 45, "");
    return result;
}

Value& ProcedureActivation::CallInternalRoutine(Value& result, const Value& label, ValueList& argumentList,
                                                bool asFunction) {
    if (TracesCalls(*this)) WriteCallTrace(label, "internal", asFunction ? "function" : "subroutine");
    SharedClauseState kept(*this);
    ProcedureActivation routine(InternalRoutineTag{}, *this, label, &argumentList, asFunction);
    routine.Run(result, label);
    return result;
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
            procedure->RaiseCondition(kConditionSyntax, 43, text);
            result = NilValue;  // taken in place by a CALL ON handler
            return result;
        }
        throw ExecutorException(kConditionSyntax, 43, text);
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
        if (e.errorNumber == 45) e.errorNumber = 44;
        // The token it names belongs to clauses that are gone once the exception leaves.
        e.extra = nullptr;
        if (topLevel) EndTopLevelRun();
        throw;
    }
    if (topLevel) {
        EndTopLevelRun();
    } else {
        SetVariableOrDrop(*callerActivation, kResultName, result);
    }
    return result;
}

void ProcedureActivation::Interpret(const Value& text) {
    SourceFile textSource(text);
    TokenVector tokens;
    tokens.reserve(1000);
    if (ReadSourceTokens(textSource, tokens) != 0) {
        Value message("The contents of the interpret expression is invalid.\nThe expression value is:\n  ");
        message.Append(text.view());
        throw ExecutorException(kConditionSyntax, 35, message);
    }
    OwnedClauses owned;
    if (!ParseClauses(tokens, owned.clauses, &kInterpretContext)) {
        throw ExecutorException(kConditionSyntax, 35, SyntaxMessage(text));
    }
    try {
        ProcedureActivation interpreted(InterpretTag{}, *this, &owned.clauses);
        Value ignored;
        interpreted.Run(ignored);
        // A text whose blocks do not match has only listed its errors; it must not pass for done.
        if (!interpreted.body.structureOk) throw ExecutorException(kConditionSyntax, 35, SyntaxMessage(text));
    } catch (ExecutorException& e) {
        if (e.errorNumber == 45) e.errorNumber = 44;
        e.extra = nullptr;
        throw;
    }
}

Value& ProcedureActivation::InvokeInstanceMethod(Value& result, Instance* instance, const Value& methodName,
                                                 ValueList& argumentList, ClassDefinition*, bool) {
    // The start class and the from-base choice need the class framework's method lookup; until
    // it exists the instance's own dispatch serves every invocation.
    SharedClauseState kept(*this);
    instance->InvokeMethod(result, methodName.ToUpper(), argumentList);
    return result;
}
