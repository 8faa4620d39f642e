// The activation of a user-class method: the engine's side of ClassDefinition::RunMethod.
#pragma once

#include "values/value.h"

class ClassDefinition;

// Runs the class's clauses from `entry` (the method's first clause, as the class's method index
// gives it; -1 runs nothing) in a class-method activation named after the method, and answers
// the RETURN value (NilValue when there is none). The class and instance contexts are the
// caller's to push.
Value& RunClassMethodClauses(Value& result, ClassDefinition& cls, const Value& methodName, int entry,
                             ValueList& args);
