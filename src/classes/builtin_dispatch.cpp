/*
 * Settles a method call for which a built-in instance's dispatcher has no body: it ends in a
 * universal method's answer, a raised error or the base dispatch.
 */
#include "classes/builtin_dispatch.h"

#include "classes/builtin_class.h"
#include "classes/builtin_methods.h"
#include "classes/instance.h"
#include "classes/method_invocation.h"

void AnswerUnavailableMethod(Instance& instance, Value& result, const Value& name, ValueList& args) {
    if (IsUniversalMethod(name)) {
        CallUniversalMethod(result, name, args, instance);
        return;
    }
    const BuiltinClass* top = TopBuiltinClass(instance);
    RaiseMethodNotAvailable(name, top ? top->name : instance.className);
}

void DispatchUnhandledName(Instance& instance, Value& result, const Value& name, ValueList& args) {
    const BuiltinClass* top = TopBuiltinClass(instance);
    if (top && top->DefinesMethod(name)) {
        AnswerUnavailableMethod(instance, result, name, args);
        return;
    }
    // The qualified call bypasses the virtual override, which would lead straight back here.
    instance.Instance::InvokeMethod(result, name, args);
}
