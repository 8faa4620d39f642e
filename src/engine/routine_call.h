// The routine-call entry that the expression evaluator uses for function calls by name and for
// the plain-value form of "~" ('abc'~reverse()).
//
// The entry is ProcedureActivation::CallRoutine (result, routine name, arguments, called as a
// function, built-in row or a negative value), declared with the rest of the activation in
// engine/activation.h: a quoted name that names a program file runs it; a name with a
// built-in row runs the built-in function; otherwise a label of the running code runs as an
// internal routine, and failing that the program search runs an external routine (error 43
// when none is found). A function that returns no value is error 45.
#pragma once

#include "engine/activation.h"
