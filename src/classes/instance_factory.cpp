/*
 * Follows the baseClass links to the root of the lineage, whose kind decides the C++ type; a null
 * class also yields a plain Instance.
 */
#include "classes/instance_factory.h"

#include "classes/builtin_class.h"
#include "classes/builtin_instance_types.h"

Instance* ConstructInstance(ClassDefinition* classObject) {
    ClassDefinition* top = classObject;
    while (top && top->baseClass) top = top->baseClass;
    if (!top || !top->IsBuiltin()) return new Instance(classObject);
    return ConstructBuiltinInstance(static_cast<BuiltinClass*>(top)->classId, classObject);
}
