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

}  // namespace

bool ExecuteCall(Clause& clause) {
    if (IsTrapForm(clause)) {
        SetUpTrap(clause, kTrapCallOn);
        return true;
    }
    ArgumentListLease lease;
    ValueList& arguments = lease.list();
    EvaluateClauseArguments(clause, arguments);
    ProcedureActivation& activation = RunningActivation();
    if (activation.ended) return true;
    Value returned;
    activation.CallRoutine(returned, clause.name, arguments, false, clause.builtinIndex);
    const bool returnedNothing = returned.IsNil();
    // A routine run as a function keeps its RESULT for its own return value.
    if (!activation.calledAsFunction) {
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

bool ExecuteSignal(Clause& clause) {
    if (IsTrapForm(clause)) {
        SetUpTrap(clause, kTrapSignalOn);
        return true;
    }
    ProcedureActivation& activation = RunningActivation();
    activation.AssignVariable(kSiglName, Format("%d", activation.currentLine));
    Value target = clause.name.empty() ? EvaluateClause(clause).ToUpper() : clause.name;
    clause.result = target;
    activation.pendingSignalLabel = TrimBlanks(target);
    return true;
}
