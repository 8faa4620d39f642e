/*
 * Turns a clause's expressions into values for the execute handlers, trying the direct read of a
 * lone argument before the full evaluation where a whole clause is concerned.
 */
#include "engine/execute_support.h"

#include <stdexcept>
#include <string_view>

#include "engine/evaluate.h"

void NoRunningActivation() {
    throw std::logic_error("a clause ran outside a procedure activation");
}

Value EvaluateClause(Clause& clause) {
    Value value;
    // A lone constant or set variable is read where it stands, as for a CALL's argument.
    if (!clause.expression.empty() && !TakeLoneArgument(clause.expression, value))
        EvaluateExpression(value, clause.expression);
    return value;
}

Value EvaluateClauseList(Clause&, TokenQueue& list) {
    Value value;
    EvaluateExpression(value, list);
    return value;
}

void EvaluateClauseArguments(Clause& clause, ValueList& arguments) {
    if (clause.expression.empty()) return;
    Value lone;
    if (TakeLoneArgument(clause.expression, lone)) {
        arguments.push_back(std::move(lone));
        return;
    }
    // Carried from one call to the next, so that each evaluation continues with the following
    // argument.
    int counter = 0;
    while (true) {
        Value argument;
        EvaluateExpression(argument, clause.expression, true, &counter);
        // The end marker is recognised by its text and must be tested before the push, or it would
        // become an argument.
        if (argument.view() == NoMoreArguments.view()) break;
        arguments.push_back(std::move(argument));
    }
}

Value TrimBlanks(const Value& text) {
    // Only blanks go, not tabs: "  a b " gives "a b", and all blanks give the empty text.
    std::string_view view = text.view();
    while (!view.empty() && view.front() == ' ') view.remove_prefix(1);
    while (!view.empty() && view.back() == ' ') view.remove_suffix(1);
    return Value(view);
}
