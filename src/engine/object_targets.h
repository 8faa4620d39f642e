// The three operations that join the expression evaluator to the class framework: instance
// creation ("^^"), a method of the running instance (prefix "^"), and a method of a target value
// (infix "~", with SELF, BASE and PARENT naming the running instance and a plain function call
// when the target is no instance).
#pragma once

#include "values/value.h"

// A Value naming the new instance of the class named by className. Class loading errors pass
// through (SYNTAX 51 "Class: %s" for an unknown class).
Value& CreateObject(Value& result, const Value& className, ValueList& arguments);

// The method of the instance whose method is running; "SELF" names that instance itself.
// Outside every method: SYNTAX 54, raised through the current activation.
Value& InvokeClassContextMethod(Value& result, const Value& methodName, ValueList& arguments);

// target~method(arguments). A target naming an instance invokes the method on it (SYNTAX 52 when
// the instance has gone); SELF, BASE and PARENT (any case) mean the running instance, the search
// starting at the running class (BASE and PARENT: from its base). Any other target, and SELF
// outside every method, calls the method name as written as a function with the target as its
// first argument, using builtinIndex as the built-in row (negative: none).
Value& ResolveMethodTarget(Value& result, const Value& target, const Value& methodName, ValueList& arguments,
                           int builtinIndex);

class ProcedureActivation;

// The current activation when it runs clauses (every activation the interpreter builds does);
// null when there is none.
ProcedureActivation* CurrentProcedureActivation();

// Raises the condition through the current activation, so that its traps see it; throws it as
// an ExecutorException when no activation runs. Returns when a CALL ON trap took it in place.
void RaiseInCurrentProcedure(int condition, int errorNumber, const Value& text);

// ProcedureActivation::CallRoutine of the current activation; with no activation only a
// built-in row can answer (else SYNTAX 43). A built-in row with an unquoted name is called at
// once, as the routine search would.
Value& CallRoutineByName(Value& result, const Value& name, ValueList& arguments, bool asFunction,
                         int builtinIndex);
