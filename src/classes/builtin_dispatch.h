// How the dispatcher of a built-in instance type ends for a name its own map does not hold.
#pragma once

#include "values/value.h"

class Instance;

// A name that the built-in class at the top of the instance's lineage registers is one whose body
// has not been written for this type: SYNTAX 43 naming it, never a second trip through the
// lineage dispatch (which would find the same class and come back here). Any other name goes
// to the lineage dispatch: the user classes' methods, the universal methods, else error 54.
void DispatchUnhandledName(Instance& instance, Value& result, const Value& name, ValueList& args);
