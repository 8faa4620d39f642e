// The execute handlers of the simple instructions: SAY, PUSH, QUEUE, EXIT, RETURN, INTERPRET,
// IF, WHEN, SELECT, DROP, PROCEDURE, UPPER, ITERATE, LEAVE, commands, object statements and the
// diagnostic rows.
#include <string_view>
#include <utility>
#include <vector>

#include "builtins/stream_table.h"
#include "engine/activation.h"
#include "engine/block_structure.h"
#include "engine/execute_handlers.h"
#include "engine/execute_support.h"
#include "engine/session.h"
#include "engine/variable_cache.h"
#include "platform/error_stream.h"
#include "source/clause.h"
#include "values/decimal_fast.h"
#include "values/exception.h"
#include "values/numeric.h"
#include "values/operators.h"
#include "values/value.h"
#include "values/whole_numbers.h"

namespace {

const Value kResultName("RESULT");
const Value kTrueValue("1");
const Value kFalseValue("0");

bool NamesResult(const std::vector<Value>* names) {
    if (names) {
        for (const Value& name : *names) {
            if (name.view() == kResultName.view()) return true;
        }
    }
    return false;
}

// Inside a method RESULT may be one of the class's LOCAL, SHARED or STATIC names, whose pools
// outlive the RETURN; any other name is the activation's own there too. Most classes declare no
// such name at all, which the lists tell without the pool choice.
bool ResultInOwnPool(ProcedureActivation& activation) {
    const ClassContext* context = MethodContextStacks::TopClassContext();
    if (!context) return true;
    if (!NamesResult(context->localNames) && !NamesResult(context->sharedNames) &&
        !NamesResult(context->staticNames))
        return true;
    return &activation.SimplePoolFor(kResultName.view()) == &activation.simplePool;
}

// A PROCEDURE routine's RESULT lives in its own pool, which no clause reads after its RETURN
// unless a FINALLY section is still to run, or a trace line would show the assignment.
bool ReturnsStraightToCaller(ProcedureActivation& activation) {
    return !activation.isTopLevel && !activation.isInterpret && !activation.sharesCallerVariables &&
           activation.exposedNames.empty() && !TracesVariableLines(activation) &&
           !activation.HasPendingFinally() && ResultInOwnPool(activation);
}

// RESULT as EXIT or RETURN leaves it: the value, or dropped when there is none.
void StoreResult(ProcedureActivation& activation, bool hasValue, const Value& value) {
    if (hasValue) {
        activation.AssignRemembered(&ActivationContext::resultSlot, kResultName, value);
    } else {
        activation.DropVariable(kResultName);
    }
}

// The routine's run ends here, after the FINALLY sections still owed.
bool EndRoutine(ProcedureActivation& activation) {
    activation.MarkEnded(false, false);
    if (activation.HasPendingFinally()) throw FinallyException();
    return true;
}

bool Diagnostic(const char* line) {
    ErrorStreamWrite(line);
    return true;
}

// IF and WHEN conditions are most often a variable compared with a number (k = 0, n < 4).
// Where both are numbers that the readings kept with their texts can order, the answer is the
// one the evaluation would give through the same readings, found without it: the evaluation's
// own comparison of two plain numbers, with nothing traced, nothing run and no NOVALUE to
// raise. Answers 1 or 0, or -1 where the evaluation must decide.
int KeptComparison(Clause& clause) {
    TokenQueue& list = clause.expression;
    if (list.size() != 3) return -1;
    const int code = list[2].operatorCode;
    if (code < static_cast<int>(OperatorCode::Equal) || code > static_cast<int>(OperatorCode::LessOrEqual))
        return -1;
    // A constant that begins with a digit: a number, or a text no reading orders (a string that
    // names bytes is left to the evaluation).
    const Value& constant = list[1].value;
    if (list[1].form != TokenForm::kConstant || constant.empty() || constant[0] < '0' || constant[0] > '9' ||
        constant.byteStringMark != 0)
        return -1;
    ActivationContext& activation = *CurrentActivation;
    if (activation.IsEnded() || TracesVariableLines(activation)) return -1;
    const Value* value = CachedSimpleSlot(activation, list[0].variable, list[0].text);
    if (!value || value->instanceId != 0 || value->byteStringMark != 0) return -1;
    int order = 0;
    int64_t x = 0;
    int64_t y = 0;
    if (NumericFuzz == 0 && ReadWholeNumber(*value, x) && ReadWholeNumber(constant, y)) {
        order = x < y ? -1 : x > y ? 1 : 0;
    } else if (!TryFastOrder(*value, constant, order)) {
        return -1;
    }
    return ComparisonHolds(code, order);
}

// LEAVE and ITERATE: the loops between the clause and its target start afresh, and the blocks
// that the jump leaves give back their traps.
void ResetLoopsOnTheWay(ProcedureActivation& activation, Clause& clause) {
    if (!activation.body.clauses || clause.target < 0 ||
        static_cast<size_t>(clause.target) >= activation.body.clauses->size())
        return;
    activation.ResetLoopsBetween(clause, (*activation.body.clauses)[static_cast<size_t>(clause.target)]);
    if (!activation.activeBlocks.empty()) activation.LeaveBlocksOutside(clause.nextIndex);
}

}  // namespace

bool ExecuteNothing(ProcedureActivation&, Clause&) {
    return true;
}

bool ExecuteCatch(ProcedureActivation&, Clause&) {
    return Diagnostic("catch instruction\n");
}
bool ExecuteClass(ProcedureActivation&, Clause&) {
    return Diagnostic("class instruction\n");
}
bool ExecuteFinally(ProcedureActivation&, Clause&) {
    return Diagnostic("finally instruction\n");
}

bool ExecuteSay(ProcedureActivation& activation, Clause& clause) {
    Value value = EvaluateClause(clause);
    if (activation.IsEnded()) return true;
    WriteDefaultOutputLine(value);
    clause.result = value;
    return true;
}

bool ExecutePush(ProcedureActivation& activation, Clause& clause) {
    Value value = EvaluateClause(clause);
    if (activation.IsEnded()) return true;
    Session->PushLine(value);
    clause.result = value;
    return true;
}

bool ExecuteQueue(ProcedureActivation& activation, Clause& clause) {
    Value value = EvaluateClause(clause);
    if (activation.IsEnded()) return true;
    Session->QueueLine(value);
    clause.result = value;
    return true;
}

bool ExecuteExit(ProcedureActivation& activation, Clause& clause) {
    const bool hasValue = !clause.expression.empty();
    Value value = hasValue ? EvaluateClause(clause) : NilValue;
    clause.result = value;
    StoreResult(activation, hasValue, value);
    activation.EndProgram(value);
    if (activation.HasPendingFinally()) throw FinallyException();
    return true;
}

// RETURN hands its value straight to the end of the routine's run wherever it can, so that the
// run need not look RESULT up again, nor set it where its caller sets it anyway.
bool ExecuteReturn(ProcedureActivation& activation, Clause& clause) {
    const bool hasValue = !clause.expression.empty();
    Value value = hasValue ? EvaluateClause(clause) : NilValue;
    // Kept only for the trace line or the debugger stop that shows it, as for an assignment.
    if (ClauseResultShown(activation)) clause.result = value;
    if (ReturnsStraightToCaller(activation) || activation.ReturnsToStoringCaller()) {
        activation.HandBackResult(value);
    } else {
        StoreResult(activation, hasValue, value);
        // The end of the run reads RESULT as just set, unless a trace line shows that fetch.
        if (!activation.isTopLevel && !activation.isInterpret && !TracesVariableLines(activation) &&
            (activation.activeBlocks.empty() || !activation.HasPendingFinally()))
            activation.HandBackStoredResult(value);
    }
    return EndRoutine(activation);
}

bool ExecuteInterpret(ProcedureActivation& activation, Clause& clause) {
    if (clause.expression.empty())
        throw ExecutorException(kConditionSyntax, kErrorStringOrSymbolExpected, "");
    Value value = EvaluateClause(clause);
    if (activation.IsEnded()) return true;
    if (!value.empty()) activation.Interpret(value);
    return true;
}

// IF and WHEN share the row handler; the value is tested byte for byte, so " 1" is refused.
bool ExecuteIf(ProcedureActivation& activation, Clause& clause) {
    const int kept = KeptComparison(clause);
    if (kept >= 0) {
        // The result is kept only for a trace line or a stop to show.
        if (ClauseResultShown(*CurrentActivation)) clause.result = kept ? kTrueValue : kFalseValue;
        return kept != 0;
    }
    Value value = EvaluateClause(clause);
    if (activation.IsEnded()) return true;
    const bool isTrue = value.view() == "1";
    if (!isTrue && value.view() != "0") throw ExecutorException(kConditionSyntax, kErrorLogicalValue, "");
    clause.result = std::move(value);
    return isTrue;
}

// A WHEN that holds tells its SELECT, whose END would otherwise find that none held.
bool ExecuteWhen(ProcedureActivation& activation, Clause& clause) {
    const bool holds = ExecuteIf(activation, clause);
    if (holds && clause.selectClause >= 0) {
        ClauseVector* clauses = activation.body.clauses;
        if (clauses && static_cast<size_t>(clause.selectClause) < clauses->size())
            activation.CloseSelect((*clauses)[static_cast<size_t>(clause.selectClause)]);
    }
    return holds;
}

bool ExecuteSelect(ProcedureActivation& activation, Clause& clause) {
    activation.OpenSelect(clause);
    return true;
}

bool ExecuteDrop(ProcedureActivation& activation, Clause& clause) {
    clause.ApplyVariableList(activation);
    return true;
}

bool ExecuteProcedure(ProcedureActivation& activation, Clause& clause) {
    if (clause.option == kOptionExposeAll) {
        activation.sharesCallerVariables = 1;
    } else {
        clause.ApplyVariableList(activation);
    }
    return true;
}

bool ExecuteUpper(ProcedureActivation& activation, Clause& clause) {
    for (const Value& name : clause.variableNames) {
        Value value;
        activation.FetchVariable(value, name);
        activation.AssignVariable(name, value.ToUpper());
    }
    return true;
}

bool ExecuteIterate(ProcedureActivation& activation, Clause& clause) {
    ResetLoopsOnTheWay(activation, clause);
    return true;
}

bool ExecuteLeave(ProcedureActivation& activation, Clause& clause) {
    ResetLoopsOnTheWay(activation, clause);
    return true;
}

bool ExecuteCommand(ProcedureActivation& activation, Clause& clause) {
    Value command = EvaluateClause(clause);
    if (activation.IsEnded()) return true;
    Value code;
    ExecuteHostCommand(code, nullptr, command);
    clause.result = code;
    return true;
}

// Evaluated for its method calls and instance creations, even in an ended activation.
bool ExecuteObjectStatement(ProcedureActivation&, Clause& clause) {
    clause.result = EvaluateClause(clause);
    return true;
}
