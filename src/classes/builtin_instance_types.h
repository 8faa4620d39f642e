// The instance types of the built-in classes, chosen by class id: what the instance factory
// builds when the class at the top of a lineage is built-in.
#pragma once

#include "classes/builtin_class_tables.h"
#include "classes/instance.h"

// A new, unregistered instance of the id's type for the class object (which may be a user class
// extending the built-in one); no method runs. AGGREGATE, and an id this build has no type for
// yet, get an instance without storage of its own (UnavailableClassInstance for the latter).
Instance* ConstructBuiltinInstance(BuiltinClassId id, ClassDefinition* classObject);

// An instance of a built-in class whose methods this build does not have: each name its class
// registers is SYNTAX 43 naming the method and the class (the universal methods aside), so that
// the lineage dispatch never hands such a name back and forth.
class UnavailableClassInstance : public Instance {
  public:
    using Instance::Instance;
    void InvokeMethod(Value& result, const Value& name, ValueList& args) override;
};
