// The MATH class's methods as one table for its dispatcher. Each row holds the method's
// upper-case name (as the dispatcher's map holds it), the name its argument errors show, its
// argument specifications and its body; the names MATH lists without a body have rows without
// one, which answer "". The dispatcher needs nothing else: for a name, FindMathMethod and then
// InvokeMathMethod, or "" when there is no row.
#pragma once

#include <cstddef>
#include <string_view>

#include "values/arguments.h"
#include "values/value.h"

struct MathMethod {
    const char* name;
    const char* checkerName;  // null for a name without a body
    const ArgumentSpec* specs;
    int specCount;
    Value (*body)(const ValueList& args);  // null: answers ""
};

// Every row, in the order the dispatcher's map is filled.
const MathMethod* MathMethodTable(size_t& count);
// The row of an upper-cased name, or null when MATH has no such method.
const MathMethod* FindMathMethod(std::string_view upperName);
// The argument check under the method's checker name (SYNTAX 40 on a fault, a method without
// arguments refusing any), then the body.
void InvokeMathMethod(const MathMethod& method, Value& result, const ValueList& args);
