#include "classes/instance_factory.h"

#include "classes/instance.h"

// The built-in instance types come with the built-in class objects; until then every class,
// built-in at the top of its lineage or not, gets a plain instance.
Instance* ConstructInstance(ClassDefinition* classObject) {
    return new Instance(classObject);
}
