// What the execute handlers share: the activation running the clause and the evaluation of the
// clause's expressions.
#pragma once

#include "engine/activation.h"
#include "source/clause.h"
#include "values/value.h"

// The activation whose run loop called the handler. Only ProcedureActivations run clauses, so
// anything else here is an internal fault.
[[noreturn]] void NoRunningActivation();
inline ProcedureActivation& RunningActivation() {
    ProcedureActivation* activation = AsProcedure(CurrentActivation);
    if (!activation) [[unlikely]]
        NoRunningActivation();
    return *activation;
}

// The value of the clause's expression; the empty text when it has none.
Value EvaluateClause(Clause& clause);
// The value of one of the clause's other expression lists (an index or a container).
Value EvaluateClauseList(Clause& clause, TokenQueue& list);
// CALL: the argument values, omitted ones as NilValue.
void EvaluateClauseArguments(Clause& clause, ValueList& arguments);

// The text as a name: the same bytes with blanks taken off both ends.
Value TrimBlanks(const Value& text);
