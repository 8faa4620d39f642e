// Calls into program files and the label lookup shared by routine calls and SIGNAL.
#pragma once

#include "engine/procedure_body.h"
#include "values/value.h"

// Runs a program file: the top-level program when no activation is current, else an external
// routine of the current activation. With `search` the name is looked for along ZAVPATH (error
// 43 when it is not found); without, it is the file's path. The file is loaded once per run
// and read and parsed again on every call. A caller's RESULT receives the result.
Value& CallExternalRoutine(Value& result, const Value& name, ValueList& arguments, bool asFunction,
                           bool search);

// The index of the first clause after the label, as ProcedureBody::FindLabel answers it, or the
// clause count for a label followed only by labels (reaching it is running off the end); -1
// when the code has no such label.
int LocateLabel(ProcedureBody& body, const Value& name);
