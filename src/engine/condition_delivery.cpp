// Raising conditions, CALL ON handlers, the run loop's error handler and the error report.
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>

#include "builtins/error_texts.h"
#include "builtins/stream_table.h"
#include "engine/block_structure.h"
#include "engine/instruction_table.h"
#include "engine/routine_calls.h"
#include "engine/run_loop_support.h"
#include "engine/session.h"
#include "platform/error_stream.h"
#include "system/exception_class.h"

namespace {

const Value kResultName("RESULT");
const Value kSiglName("SIGL");
const Value kRcName("RC");

Value LineText(int number) {
    return Format("%d", number);
}

void WriteLine(Value& line) {
    if (line.empty() || line[line.size() - 1] != '\n') line.Append('\n');
    ErrorStreamWrite(line.view());
}

// A CATCH for the condition, OBJECTION also taking the program's own objections.
bool CatchTakes(const Clause& handler, int condition) {
    return handler.condition == condition ||
           (handler.condition == kConditionObjection && condition == kConditionProgramObjection);
}

// The CATCH or FINALLY clause of an enclosing block that takes the error, or -1. A section's own
// block does not take what the section raises again, except through a FINALLY that follows it;
// otherwise a failing CATCH section would catch itself for ever.
int FindTakingHandler(ProcedureActivation& activation, int failing, int condition) {
    ClauseVector& clauses = *activation.body.clauses;
    int fromSection = -1;
    for (int b = EnclosingBlockOf(activation.body, failing, false); b >= 0;
         b = EnclosingBlockOf(activation.body, b, false)) {
        Clause& block = clauses[static_cast<size_t>(b)];
        if (BlockRoleOf(block.kind) == BlockRole::Section) {
            fromSection = b;
            continue;
        }
        if (block.handlerIndices.empty()) continue;
        for (int h : block.handlerIndices) {
            const Clause& handler = clauses[static_cast<size_t>(h)];
            if (fromSection >= 0) {
                if (h > fromSection && handler.kind == kKindFinally) return h;
                continue;
            }
            if (handler.kind == kKindFinally) return h;
            if (handler.kind == kKindCatch && CatchTakes(handler, condition)) return h;
        }
        fromSection = -1;
    }
    return -1;
}

// The code that a SIGNAL ON label is looked up in; null when it is not to be found.
ProcedureActivation* SignalTargetOf(ProcedureActivation& activation) {
    if (!activation.isInterpret) return &activation;
    if (activation.isDebuggerEvaluation) return nullptr;
    for (ActivationContext* a = activation.caller; a; a = a->caller) {
        if (!a->isInterpret) return AsProcedure(a);
    }
    return nullptr;
}

}  // namespace

int EnclosingBlockOf(const ProcedureBody& body, int index, bool passHandlers) {
    int block = index;
    for (;;) {
        const std::vector<int>& enclosing = body.Structure().enclosingBlocks;
        if (block < 0 || static_cast<size_t>(block) >= enclosing.size()) return -1;
        block = enclosing[static_cast<size_t>(block)];
        if (block < 0 || !passHandlers) return block;
        const int kind = (*body.clauses)[static_cast<size_t>(block)].kind;
        if (BlockRoleOf(kind) != BlockRole::Section) return block;
    }
}

Value ConditionDescription(const ProcedureActivation& activation, int line, const Clause* clause) {
    Value text;
    if (clause) clause->SourceText(text);
    const Value sourceName = SourceDisplayName(activation.source);
    return Format("%s #%u. %s (%s)", activation.name.c_str(), static_cast<unsigned>(line), text.c_str(),
                  sourceName.c_str());
}

void ProcedureActivation::RaiseCondition(int condition, int errorNumber, const Value& text,
                                         const Token* extra) {
    // The trap may run clauses of this activation, which must see the RESULT of its RETURN.
    SettleHandedBackResult();
    bool takenByCallOn = false;
    std::optional<Value> label = TakeTrap(condition, takenByCallOn, false);
    if (takenByCallOn && label) {
        // An empty answer: the handler of this slot is running and the condition waits for it.
        if (label->empty()) return;
        const Clause* clause = nullptr;
        if (body.clauses && clauseIndex >= 0 && clauseIndex < static_cast<int>(body.clauses->size()))
            clause = &(*body.clauses)[static_cast<size_t>(clauseIndex)];
        conditionInfo.reset();
        conditionInfo =
            std::make_unique<ConditionInfo>(condition, Value(ErrorTextFor(errorNumber)), text, Value("CALL"),
                                            ConditionDescription(*this, currentLine, clause));
        AssignVariable(kSiglName, LineText(currentLine));
        PerformTrap(condition, *label);
        return;
    }
    throw ExecutorException(condition, errorNumber, text, extra);
}

void CallTrapLabel(ProcedureActivation& activation, int condition, const Value& label, bool restoreResult) {
    Value callLabel = label;
    for (;;) {
        const bool hadResult = activation.HasVariableValue(kResultName);
        Value kept;
        if (hadResult) activation.FetchVariable(kept, kResultName);
        ValueList noArguments;
        Value routineResult;
        activation.CallRoutine(routineResult, callLabel, noArguments, false, -1);
        Session->ClearCurrentCondition();
        if (activation.IsEnded()) {
            // The handler ended the program (EXIT, or an error report): its value travels up.
            activation.SetResult(routineResult);
        } else if (restoreResult) {
            if (hadResult) {
                activation.AssignVariable(kResultName, kept);
            } else {
                activation.DropVariable(kResultName);
            }
        }
        if (activation.TrapState(condition) == kTrapOff) return;
        ConditionTrap queued;
        if (!activation.TakePendingCondition(condition, queued)) break;
        callLabel = queued.LabelOrName();
    }
    activation.SetTrapState(condition, kTrapOn);
}

void ProcedureActivation::PerformTrap(int condition, const Value& label) {
    CallTrapLabel(*this, condition, label, true);
}

Value& ProcedureActivation::ReportError(Value& result, const Clause& clause, const ExecutorException& error) {
    Value line = Format("Error %d : %s (%s)", error.errorNumber, ErrorTextFor(error.errorNumber),
                        ConditionName(error.category));
    WriteLine(line);
    if (!error.text.empty()) {
        line = "Information: ";
        line.Append(error.text.view());
        WriteLine(line);
    }
    line = "Error occurred in statement# ";
    line.Append(LineText(clause.line).view());
    WriteLine(line);
    line = "Statement source: ";
    clause.SourceText(line);
    WriteLine(line);
    line = "Statement context: ";
    line.Append(SourceDisplayName(source).view());
    line.Append(", procedure: ");
    line.Append(name.view());
    WriteLine(line);
    if (error.extra) {
        Value location;
        line = error.extra->LocationText(location);
        WriteLine(line);
    }
    MarkEnded(true, true);
    result = LineText(error.errorNumber);
    // Every activation gets the number: a caller that called the failing routine as a function
    // would otherwise end with a RESULT of its own and hide the error from the exit code.
    for (ActivationContext* a = this; a; a = a->caller) a->AssignVariable(kResultName, result);
    return result;
}

void NoteTakenCondition(ProcedureActivation& activation, const ExecutorException& error, const Clause& clause,
                        bool takenByCallOn) {
    activation.conditionInfo.reset();
    activation.conditionInfo = std::make_unique<ConditionInfo>(
        error.category, Value(ErrorTextFor(error.errorNumber)), error.text,
        Value(takenByCallOn ? "CALL" : "SIGNAL"), ConditionDescription(activation, clause.line, &clause));
    // Every error handler reads the error's number from RC (ERRORTEXT(RC) and the like).
    if (error.category == kConditionSyntax) activation.AssignVariable(kRcName, LineText(error.errorNumber));
}

ErrorOutcome HandleRunError(ProcedureActivation& activation, ExecutorException& error, Clause& clause,
                            int& next, Value& result, std::optional<ExecutorException>& objection) {
    // EXIT inside a function call: the value goes up to the program's caller, after the
    // FINALLY sections that this activation still owes.
    if (error.category == kConditionExitFromFunction) {
        if (!activation.calledAsFunction) activation.SetResult(error.text);
        ActivationContext* program = &activation;
        if (!activation.isTopLevel) {
            program = nullptr;
            for (ActivationContext* a = activation.caller; a; a = a->caller) {
                ProcedureActivation* p = AsProcedure(a);
                if (p && p->isTopLevel) {
                    program = p;
                    break;
                }
            }
        }
        if (program && program->caller) {
            ProcedureActivation* above = AsProcedure(program->caller);
            if (above && !above->calledAsFunction) above->SetResult(error.text);
        }
        // Its callers have ended too: once the sections have run, each of them ends in turn.
        if (!activation.isInterpret && activation.HasPendingFinally()) return ErrorOutcome::kRunFinally;
        if (activation.isTopLevel) {
            result = error.text;
            return ErrorOutcome::kReturn;
        }
        throw ExecutorException(kConditionExitFromFunction, kErrorNone, error.text);
    }

    // Text typed at the debugger prompt: its errors go back to the prompt, which reports them in
    // one line; they neither end the program nor reach its traps or blocks.
    if (activation.isInterpret && activation.isDebuggerEvaluation) throw;

    if (activation.isInterpret) {
        // The interpreting routine's blocks may hold a CATCH for it; the text's own are not
        // searched.
        for (ActivationContext* a = activation.caller; a; a = a->caller) {
            ProcedureActivation* p = AsProcedure(a);
            if (p && !p->activeBlocks.empty()) throw ExecutorException(error);
            if (!a->isInterpret) break;
        }
    } else {
        if (error.detail.empty()) error.detail = ConditionDescription(activation, clause.line, &clause);
        const int taking = FindTakingHandler(activation, clause.number, error.category);
        if (taking >= 0) {
            const Clause& handler = (*activation.body.clauses)[static_cast<size_t>(taking)];
            if (!handler.secondName.empty())
                activation.AssignVariable(handler.secondName, NewCaughtException(error));
            // A FINALLY runs from its own clause, a CATCH from its section's first clause.
            next = handler.kind == kKindFinally ? taking : handler.nextIndex;
            return ErrorOutcome::kGoOn;
        }
    }

    activation.AssignVariable(kSiglName, LineText(clause.line));
    bool takenByCallOn = false;
    std::optional<Value> label = activation.TakeTrap(error.category, takenByCallOn, true);
    if (label && !label->empty()) {
        NoteTakenCondition(activation, error, clause, takenByCallOn);
        if (takenByCallOn) {
            activation.PerformTrap(error.category, *label);
            next = clause.nextIndex;
            return ErrorOutcome::kGoOn;
        }
        ProcedureActivation* code = SignalTargetOf(activation);
        if (code && LocateLabel(code->body, *label) >= 0) {
            activation.SetPendingSignal(*label);
            next = clause.nextIndex;
            return ErrorOutcome::kGoOn;
        }
        activation.ReportError(result, clause, error);
        return ErrorOutcome::kReturn;
    }
    if (error.category == kConditionProgramObjection) {
        if (activation.caller) {
            objection = error;
            return ErrorOutcome::kEndRun;
        }
        activation.ReportError(result, clause, error);
        return ErrorOutcome::kReturn;
    }
    if (label) {
        // The trap was never set, or the condition waits for its running handler.
        next = clause.nextIndex;
        return ErrorOutcome::kGoOn;
    }
    activation.ReportError(result, clause, error);
    return ErrorOutcome::kReturn;
}

void FailUnexpectedly() noexcept {
    ErrorStreamWrite("An unexpected error occurred\n");
    // Buffered program output would be lost by the immediate exit.
    CloseAllStreamsBestEffort();
    std::fflush(nullptr);
    std::_Exit(99);
}
