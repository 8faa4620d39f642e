// The execute handlers of the instruction rows, with the ExecuteHandler signature: true lets
// the run loop take the clause's nextIndex, false its skipIndex.
#pragma once

#include "source/clause.h"
#include "values/value.h"

class InterpreterSession;
class ProcedureActivation;

// The rows that do nothing at run time (DEBUGBREAK, ELSE, END, LOCAL, METHOD, NOP, OPTIONS,
// OTHERWISE, SHARED, STATIC, THEN, label).
bool ExecuteNothing(Clause& clause);

bool ExecuteAddress(Clause& clause);
bool ExecuteArg(Clause& clause);
bool ExecuteCall(Clause& clause);
bool ExecuteCatch(Clause& clause);
bool ExecuteClass(Clause& clause);
bool ExecuteDo(Clause& clause);
bool ExecuteDrop(Clause& clause);
bool ExecuteExit(Clause& clause);
bool ExecuteFinally(Clause& clause);
bool ExecuteIf(Clause& clause);
bool ExecuteInterpret(Clause& clause);
bool ExecuteIterate(Clause& clause);
bool ExecuteLeave(Clause& clause);
bool ExecuteLoop(Clause& clause);
bool ExecuteNumeric(Clause& clause);
bool ExecuteParse(Clause& clause);
bool ExecuteProcedure(Clause& clause);
bool ExecutePull(Clause& clause);
bool ExecutePush(Clause& clause);
bool ExecuteQueue(Clause& clause);
bool ExecuteReturn(Clause& clause);
bool ExecuteSay(Clause& clause);
bool ExecuteSelect(Clause& clause);
bool ExecuteSignal(Clause& clause);
bool ExecuteTrace(Clause& clause);
bool ExecuteUpper(Clause& clause);
bool ExecuteWhen(Clause& clause);
bool ExecuteAssignment(Clause& clause);
bool ExecuteCommand(Clause& clause);
bool ExecuteObjectStatement(Clause& clause);

// --- What the handlers share with the run loop and the rest of the engine -------------------

// SELECT state belongs to the activation running the SELECT, not to the shared clause, so that a
// routine that runs the same SELECT while recursing leaves its caller's untouched. Open: entered
// and no WHEN taken yet; the run loop closes it when a WHEN is taken and tests it at the END.
void OpenSelect(ProcedureActivation& activation, Clause& select);
void CloseSelect(ProcedureActivation& activation, Clause& select);
bool IsSelectOpen(const ProcedureActivation& activation, const Clause& select);
// Drops the activation's SELECT state; for its destructor.
void ForgetSelects(const ProcedureActivation& activation);

// The ADDRESS pair of the session. Setting makes the old current name the previous one; both
// answer the new current name.
Value SetAddressEnvironment(InterpreterSession& session, const Value& environment);
Value SwapAddressEnvironments(InterpreterSession& session);

// Runs a command in the environment (null: the session's current one); the result is the
// return code as decimal text, which RC also receives.
Value& ExecuteHostCommand(Value& result, const Value* environment, const Value& command);
