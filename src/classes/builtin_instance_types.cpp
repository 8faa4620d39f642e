#include "classes/builtin_instance_types.h"

#include "classes/builtin_dispatch.h"
#include "collections/list_family.h"
#include "collections/ordered_families.h"
#include "collections/vector_family.h"
#include "system/context_vector.h"
#include "system/exception_class.h"

namespace {

using Constructor = Instance* (*)(ClassDefinition* classObject);

template <typename T>
Instance* Construct(ClassDefinition* classObject) {
    return new T(classObject);
}

struct InstanceTypeRow {
    BuiltinClassId id;
    Constructor construct;
};

// One row per id whose instance type exists; a class built on another type's storage names its
// own type here (a STACK is a vector, a QUEUE a list).
constexpr InstanceTypeRow kInstanceTypes[] = {
    {kAggregateClass, &Construct<Instance>},
    {kContextVectorClass, &Construct<ContextVectorClassInstance>},
    {kExceptionClass, &Construct<ExceptionClassInstance>},
    {kListClass, &Construct<ListClassInstance>},
    {kOrderedVectorClass, &Construct<OrderedVectorClassInstance>},
    {kQueueClass, &Construct<QueueClassInstance>},
    {kSetClass, &Construct<SetClassInstance>},
    {kStackClass, &Construct<StackClassInstance>},
    {kVectorClass, &Construct<VectorClassInstance>},
};

}  // namespace

Instance* ConstructBuiltinInstance(BuiltinClassId id, ClassDefinition* classObject) {
    for (const InstanceTypeRow& row : kInstanceTypes) {
        if (row.id == id) return row.construct(classObject);
    }
    if (!HasClassObject(id)) return new Instance(classObject);
    return new UnavailableClassInstance(classObject);
}

void UnavailableClassInstance::InvokeMethod(Value& result, const Value& name, ValueList& args) {
    DispatchUnhandledName(*this, result, name, args);
}
