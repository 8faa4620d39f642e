// The one thing that reading a program asks of the built-in functions: the row of a name in
// their table, which the scanner keeps in each function-call token and CALL in its clause.
#pragma once

#include "values/value.h"

// The row of the name in any case (folded a-z only), or -1 when it names no built-in function.
int FindBuiltinFunction(const Value& name);
// Whether the row has a body for the common call forms (expression planning marks such calls).
bool BuiltinHasQuickBody(int row);
