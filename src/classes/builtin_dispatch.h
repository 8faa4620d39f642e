// How the dispatcher of a built-in instance type ends for a name it has no body for.
#pragma once

#include "values/value.h"

class Instance;

// A name that the built-in class at the top of the instance's lineage registers but whose body
// this build lacks: a universal method answers as one, any other name is SYNTAX 43 naming it and
// the class. Never a second trip through the lineage dispatch, which would find the same class
// and come back here.
void AnswerUnavailableMethod(Instance& instance, Value& result, const Value& name, ValueList& args);
// A name the dispatcher's map does not hold: AnswerUnavailableMethod when the built-in class
// registers it; any other name goes to the lineage dispatch (the user classes' methods, the
// universal methods, else error 54).
void DispatchUnhandledName(Instance& instance, Value& result, const Value& name, ValueList& args);
