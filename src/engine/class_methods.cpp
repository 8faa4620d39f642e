/*
 * Runs one class method by leasing an activation, pointing it at a known clause index and letting
 * Run fill the caller's result.
 */
#include "engine/class_methods.h"

#include "classes/class_definition.h"
#include "engine/activation.h"

Value& RunClassMethodClauses(Value& result, ClassDefinition& cls, const Value& methodName, int entry,
                             ValueList& args) {
    // Answered before an activation is leased, so nothing runs.
    if (entry < 0) {
        result = NilValue;
        return result;
    }
    ReusedActivationLease lease(ProcedureActivation::StartClassMethod(cls, methodName, &args));
    ProcedureActivation& method = lease.activation();
    // The run starts at the entry without looking the label up.
    method.body.startLabel = &methodName;
    // Set before Run, like startLabel, which borrows the caller's methodName for the run.
    method.body.startTarget = entry;
    return method.Run(result, methodName);
}
