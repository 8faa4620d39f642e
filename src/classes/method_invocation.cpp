#include "classes/method_invocation.h"

#include "classes/class_definition.h"
#include "classes/instance.h"
#include "engine/activation.h"
#include "source/object_targets.h"

Value& InvokeFromCurrentActivation(Value& result, Instance& instance, const Value& name, ValueList& args,
                                   ClassDefinition* startClass, bool fromBase) {
    if (ProcedureActivation* activation = CurrentProcedureActivation())
        return activation->InvokeInstanceMethod(result, &instance, name, args, startClass, fromBase);
    if (startClass && name == kInitializeMethod) instance.MarkInitializedAt(startClass);
    instance.CallMethod(result, name, args, startClass, fromBase);
    return result;
}
