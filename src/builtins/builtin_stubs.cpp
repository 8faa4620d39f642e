// Placeholders for the built-in functions whose bodies are not written yet. A program that
// calls one gets a plain error 43 naming the function instead of a crash; each line goes away
// when the real body lands in its own file.
#include "builtins/builtin_bodies.h"
#include "values/exception.h"

namespace {

[[noreturn]] void ThrowUnimplemented(const char* name) {
    throw ExecutorException(kConditionSyntax, kErrorRoutineNotFound,
                            Value("Built-in function not available: ") + name);
}

}  // namespace

void BuiltinSplit(Value&, ValueList&) {
    ThrowUnimplemented("SPLIT");
}
