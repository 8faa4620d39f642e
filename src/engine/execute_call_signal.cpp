// CALL and SIGNAL: the routine call, the jump to a label, and the ON/OFF form that arms or
// disarms a condition trap.
#include <memory>
#include <vector>

#include "engine/activation.h"
#include "engine/conditions.h"
#include "engine/execute_handlers.h"
#include "engine/execute_support.h"
#include "source/clause.h"
#include "values/argument_lists.h"
#include "values/value.h"

namespace {

const Value kResultName("RESULT");
const Value kSiglName("SIGL");

bool IsTrapForm(const Clause& clause) {
    return clause.option == kOptionTrapOn || clause.option == kOptionTrapOff;
}

// The label stays empty when NAME was not given: the trap then stands for the condition's own
// name.
void SetUpTrap(const Clause& clause, int mode) {
    ConditionTrap* trap = RunningActivation().GetTrap(clause.condition);
    if (!trap) return;  // the parse refused every name that has no trap
    if (clause.option == kOptionTrapOff) {
        trap->SetState(kTrapOff);
        return;
    }
    trap->SetState(kTrapOn);
    trap->TurnOn(clause.secondName.empty() ? EmptyValue : clause.secondName, mode);
}

// Most routines that return nothing are called where RESULT has no value, and the drop would do
// nothing. Out of line: this lies on the path of every recursive CALL.
[[gnu::noinline]] void DropResult(ProcedureActivation& activation) {
    if (activation.SimpleVariableSlot(kResultName.view())) activation.DropVariable(kResultName);
}

// The CALL of a plain internal routine's label: its target is found once, since the labels of a
// clause vector never change, and kept with the label's upper-case name. Calls from INTERPRET
// text, quoted names, built-in and external routines take the general way.
int FindCallTarget(Clause& clause, ProcedureBody& body) {
    const Value& name = clause.name;
    if (clause.builtinIndex >= 0 || name.empty() || name[0] == '\'' || name[0] == '"') return -1;
    clause.callLabel = UpperName(name);
    return body.LabelTarget(clause.callLabel);
}

int KnownCallTarget(Clause& clause, ProcedureActivation& activation) {
    if (activation.isInterpret || !activation.body.clauses) return -1;
    ClauseVector& clauses = *activation.body.clauses;
    const auto at = static_cast<size_t>(clause.number);
    // Only a clause of the code this activation runs answers for its labels.
    if (at >= clauses.size() || &clauses[at] != &clause) return -1;
    if (clause.callTarget == -2) clause.callTarget = FindCallTarget(clause, activation.body);
    return clause.callTarget;
}

}  // namespace

bool ExecuteCall(ProcedureActivation& activation, Clause& clause) {
    if (IsTrapForm(clause)) {
        SetUpTrap(clause, kTrapCallOn);
        return true;
    }
    ArgumentListLease lease;
    ValueList& arguments = lease.list();
    EvaluateClauseArguments(clause, arguments);
    if (activation.IsEnded()) return true;
    Value returned;
    // A routine run as a function keeps its RESULT for its own return value.
    const bool storesResult = !activation.calledAsFunction;
    const int target = KnownCallTarget(clause, activation);
    if (target >= 0) {
        if (!activation.AnswersAtOnce(returned, clause.callLabel, target, storesResult))
            activation.CallKnownLabel(returned, clause.callLabel, target, arguments, storesResult);
    } else {
        activation.CallRoutine(returned, clause.name, arguments, false, clause.builtinIndex);
    }
    const bool returnedNothing = returned.IsNil();
    // A call that ended the program (an EXIT in the routine, or in a CALL ON handler that a
    // built-in's condition called) has left the program's value in RESULT already.
    if (storesResult && !activation.IsEnded()) {
        if (returnedNothing) {
            DropResult(activation);
        } else {
            activation.AssignRemembered(&ActivationContext::resultSlot, kResultName, returned);
        }
    }
    // Kept only for the trace line or the debugger stop that shows it, as for an assignment.
    if (ClauseResultShown(activation)) clause.result = returnedNothing ? EmptyValue : returned;
    return true;
}

bool ExecuteSignal(ProcedureActivation& activation, Clause& clause) {
    if (IsTrapForm(clause)) {
        SetUpTrap(clause, kTrapSignalOn);
        return true;
    }
    activation.AssignVariable(kSiglName, Format("%d", activation.currentLine));
    Value target = clause.name.empty() ? EvaluateClause(clause).ToUpper() : clause.name;
    clause.result = target;
    activation.SetPendingSignal(TrimBlanks(target));
    return true;
}
