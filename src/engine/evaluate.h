// Expression evaluation: runs the postfix lists that expression parsing leaves in a clause
// with one operand stack and answers the value of the expression.
//
// The evaluation cursor (the position of the next token of a list) lives in the frame of the
// outermost evaluation of the list and is handed down to the nested evaluations of its
// arguments and indexes, which continue where the outer one stands. Code that runs meanwhile
// (a function, a method, an INITIALIZE, a GETAT) evaluates its own lists with cursors of its
// own, so nothing it does can move ours: saving and restoring around every such call is built
// in. Only the steps of a CALL argument list carry the cursor from one call to the next.
//
// How each list is taken (its shape, each token's form, the calls the quick way takes) was
// decided when the list was parsed (source/expression_plan.h), and its constants resolved then
// into the tokens' values, so that an evaluation pushes a constant's shared text without copying
// or allocating.
#pragma once

#include "source/clause.h"
#include "values/value.h"

// The value that ends a CALL argument list.
extern const Value NoMoreArguments;  // "->nomore<-"

// Evaluates `list` from the cursor. stopAtComma is argument mode: the evaluation ends at a ","
// (or in front of the call token that ends an argument). With an argument counter (and
// stopAtComma) the call is one step of a CALL argument list: the counter goes up by one, the
// first step starts at the list's first token and each further step where the last one ended;
// an empty step answers NilValue, and NoMoreArguments once the list is exhausted. terminator
// '[' evaluates an index expression up to its "[" token. Every other evaluation starts at the
// first token. Malformed lists throw SYNTAX 49 "Invalid expression condition".
Value& EvaluateExpression(Value& result, TokenQueue& list, bool stopAtComma = false,
                          int* argumentCounter = nullptr, char terminator = 0, int depth = 0);

class ActivationContext;

// The assignment "v = a op b" of two operands at hand (constants, or variables that are set)
// and an arithmetic operator or a non-strict comparison, with v a simple variable that is set:
// the result is written straight into v's stored value, its text reused where v alone holds it.
// False, changing nothing, whenever the general way must run the clause: a result shown by
// trace, an operand that is no number for the fast arithmetic, anything unusual.
bool TryAssignInPlace(Clause& clause, ActivationContext& activation);

// The assignment "v = f(...)" of a built-in call the quick way takes, with v a simple variable
// that is set: the result is written straight over v's stored value, whose text is reused where
// v alone holds it. False, changing nothing, where the general way must run the clause.
bool TryQuickCallAssignment(Clause& clause, ActivationContext& activation);

// A CALL's argument list that is one constant or one set variable, with nothing traced: its
// value into argument, read where it stands. False, with nothing done, where the argument loop
// must run (more than one token, an unset variable, trace, an ended activation).
bool TakeLoneArgument(TokenQueue& list, Value& argument);
