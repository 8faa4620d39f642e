// The execute handlers of the instruction rows, with the ExecuteHandler signature: true lets
// the run loop take the clause's nextIndex, false its skipIndex.
#pragma once

#include "source/clause.h"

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
