// How the SOCKET and EXTERNALCLASS classes raise their own errors: as OBJECTION when the current
// activation traps it, else as SYNTAX. Returns when a CALL ON trap took the condition in place,
// so that the method goes on.
#pragma once

#include "engine/object_targets.h"
#include "values/arguments.h"
#include "values/exception.h"
#include "values/value.h"

inline void RaiseClassError(int errorNumber, const Value& text) {
    RaiseInCurrentProcedure(IsObjectionTrapOn() ? kConditionObjection : kConditionSyntax, errorNumber, text);
}
