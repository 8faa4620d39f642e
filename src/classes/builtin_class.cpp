/*
 * Joins the built-in classes to the lineage dispatch: it answers from a class's table which method
 * names it knows, passes calls on to the instance, and finds or instantiates built-in classes by
 * name, filling the class map while it is still empty.
 */
#include "classes/builtin_class.h"

#include <stdexcept>

#include "classes/builtin_class_map.h"
#include "classes/instance.h"

// methodNames is looked up through classId, so classId must stay declared before it in the class.
BuiltinClass::BuiltinClass(const Value& className)
    : ClassDefinition(className),
      classId(BuiltinClassIdOf(className.view())),
      methodNames(&MethodNamesOf(classId)) {
    refcount = 1;
}

bool BuiltinClass::LookUpMethodName(const Value& name) const {
    const bool defined = methodNames->Contains(name.view());
    // A negative answer is kept as well, so a repeated question about an undefined name can also
    // skip the hash.
    asked_.Keep(name, defined);
    return defined;
}

Value& BuiltinClass::RunMethod(Value& result, const Value& name, ValueList& args, Instance* instance) {
    if (instance) {
        instance->InvokeMethod(result, name, args);
    } else {
        result.AssignText("");
    }
    return result;
}

const BuiltinClass* TopBuiltinClass(const Instance& instance) {
    const ClassDefinition* top = instance.classObject;
    if (!top) return nullptr;
    while (top->baseClass) top = top->baseClass;
    return top->IsBuiltin() ? static_cast<const BuiltinClass*>(top) : nullptr;
}

BuiltinClass& BuiltinClassObject(std::string_view upperName) {
    ClassMap& map = BuiltinClassMap();
    if (map.empty()) FillBuiltinClassMap(map);
    auto it = map.find(upperName);
    // Only the classes' own code asks, with names of the table.
    if (it == map.end()) throw std::logic_error("no built-in class of that name");
    return static_cast<BuiltinClass&>(*it->second);
}

Value NewBuiltinInstance(std::string_view upperName) {
    return Value(CreateInstance(&BuiltinClassObject(upperName)));
}
