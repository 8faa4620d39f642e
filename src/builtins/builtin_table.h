// The built-in functions: one sorted table of upper-case names and bodies, looked up once per
// call site when a program is read, and the call through a row found that way.
#pragma once

#include "builtins/builtin_bodies.h"
#include "builtins/builtin_lookup.h"
#include "builtins/quick_bodies.h"
#include "values/value.h"

struct BuiltinFunctionRow {
    const char* name;  // upper case
    BuiltinBody handler;
    QuickBody quick = nullptr;  // the body for the common call forms, where there is one
};

extern const BuiltinFunctionRow BuiltinFunctionTable[kBuiltinFunctionCount];

// Runs the body of a row that FindBuiltinFunction answered; the body's exceptions pass through.
Value& CallBuiltinFunction(Value& result, int row, ValueList& args);
