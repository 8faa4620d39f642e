// The execute handlers of the instruction rows (source/instruction_list.h names each row's), with
// the ExecuteHandler signature: true lets the run loop take the clause's nextIndex, false its
// skipIndex.
#pragma once

#include "source/clause.h"
#include "source/instruction_list.h"
#include "values/value.h"

class InterpreterSession;
class ProcedureActivation;

#define ZAV_DECLARE_EXECUTE_HANDLER(kind, keyword, parse, execute, block, quiet) \
    bool execute(ProcedureActivation& activation, Clause& clause);
ZAV_INSTRUCTION_LIST(ZAV_DECLARE_EXECUTE_HANDLER)
#undef ZAV_DECLARE_EXECUTE_HANDLER

// --- What the handlers share with the run loop and the rest of the engine -------------------

// The ADDRESS pair of the session. Setting makes the old current name the previous one; both
// answer the new current name.
Value SetAddressEnvironment(InterpreterSession& session, const Value& environment);
Value SwapAddressEnvironments(InterpreterSession& session);

// Runs a command in the environment (null: the session's current one); the result is the
// return code as decimal text, which RC also receives.
Value& ExecuteHostCommand(Value& result, const Value* environment, const Value& command);
