// Routine calls (built-in, internal, external), INTERPRET, method invocation, and the end of the
// top-level program.
#include "engine/routine_calls.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "builtins/builtin_table.h"
#include "builtins/stream_table.h"
#include "classes/class_registry.h"
#include "classes/instance.h"
#include "classes/method_invocation.h"
#include "engine/activation.h"
#include "engine/debugger.h"
#include "engine/evaluate.h"
#include "engine/instruction_table.h"
#include "engine/parse_driver.h"
#include "engine/program_search.h"
#include "engine/session.h"
#include "engine/startup.h"
#include "platform/error_stream.h"
#include "source/loop_control.h"
#include "source/scanner.h"
#include "source/source_file.h"
#include "values/numeric.h"

namespace {

const Value kResultName("RESULT");
const Value kSiglName("SIGL");
const Value kInterpretContext("INTERPRET");

bool TracesCalls(const ActivationContext& activation) {
    return activation.Traces(kAttendTraceLabels);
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

namespace {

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
        activation->SetEnded(true);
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

// The end of the run: every class still loaded is finalized, then the instances that outlive the
// program (held by each other, or by a class's STATIC pool) end in number order with their
// TERMINATE methods, and only then are the streams closed, so that whatever those methods write
// still reaches its file.
void EndTopLevelRun() {
    FinalizeAllClasses();
    DestroyInstanceTable();
    CloseAllStreamsAndPools();
}

// The texts of line numbers for SIGL. The calls of a loop come from the same few lines again and
// again: the texts of the last lines are kept, each in the slot of its line's low bits, so that
// the calls from one line share one text. Empty slots name no line (-1); they need no
// construction at run time.
struct LineText {
    int line = -1;
    Value text;
};
constexpr size_t kLineTextSlots = 16;
std::array<LineText, kLineTextSlots> RecentLineTexts;

const Value& LineNumberValue(int line) {
    LineText& slot = RecentLineTexts[static_cast<size_t>(line) & (kLineTextSlots - 1)];
    if (slot.line != line) [[unlikely]] {
        slot.text = Int64ToText(line);
        slot.line = line;
    }
    return slot.text;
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
    if (asFunction && result.IsNil() && !IsEnded())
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
    // The routine runs this activation's clauses with running state of its own, so that it finds
    // every loop and SELECT fresh and leaves this activation's as they are.
    ReusedActivationLease lease(StartInternalRoutine(*this, label, &argumentList, asFunction));
    ProcedureActivation& routine = lease.activation();
    routine.body.startLabel = &label;
    routine.body.startTarget = target;
    routine.callerStoresResult = callerStoresResult ? 1 : 0;
    routine.Run(result, label);
    return result;
}

// Nothing that a routine's run would do beside its RETURN can show: no trace line (the routine
// would trace as its caller does), no stop of the debugger, no halt, no trace switches of its
// own; and its activation would have room.
bool ProcedureActivation::RunsUnseen(const Value& label) const {
    // A suppression count would run out during the routine's run, so a TRACE letter that shows
    // labels counts whatever the count.
    return (attention_ & (kAttendTraceLabels | kAttendInteractive)) == 0 &&
           (ProcessAttentionBits() & (kAttendHalt | kAttendStepping | kAttendBreakpoints)) == 0 &&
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

namespace {

// A program that the reading in parts refused is read whole, as its reports need it. Answers 0,
// the number of a bad token or an operator error, or -1 after a syntax error.
int ReadWholeSource(SourceFile& source, std::vector<Clause>& clauses, const Value& path) {
    TokenVector tokens;
    if (const int error = ReadSourceTokens(source, tokens)) return error;
    return ParseClauses(tokens, clauses, &path) ? 0 : -1;
}

}  // namespace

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
    OwnedClauses owned;
    const int readError = ParseSourceInParts(*source, owned.clauses) ? 0 : ReadWholeSource(*source, owned.clauses, path);
    if (readError > 0) {
        result = Format("%d", readError);
        EndCallersWithResult(callerActivation, result);
        if (topLevel) EndTopLevelRun();
        return result;
    }
    if (readError < 0) {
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
        // A program file that a method calls is plain procedure code, not the method's.
        std::optional<OutsideMethodsScope> outsideMethods;
        if (CurrentClassContext()) outsideMethods.emplace();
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
                                                 ValueList& argumentList, ClassDefinition* startClass,
                                                 bool fromBase) {
    // A method runs in an activation of its own, with running state of its own: nothing of this
    // one's is kept.
    if (startClass && methodName == kInitializeMethod) instance->MarkInitializedAt(startClass);
    instance->CallMethod(result, methodName, argumentList, startClass, fromBase);
    return result;
}
