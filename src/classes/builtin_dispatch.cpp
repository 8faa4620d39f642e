#include "classes/builtin_dispatch.h"

#include "classes/builtin_methods.h"
#include "classes/instance.h"

void DispatchUnhandledName(Instance& instance, Value& result, const Value& name, ValueList& args) {
    instance.Instance::InvokeMethod(result, name, args);
}
