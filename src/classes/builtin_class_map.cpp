/*
 * Turns the rows of the class-name table into class objects owned by the map, one per name.
 */
#include "classes/builtin_class_map.h"

#include <memory>

#include "classes/builtin_class.h"

void FillBuiltinClassMap(ClassMap& map) {
    for (const BuiltinClassName& row : BuiltinClassIds()) {
        if (!HasClassObject(row.id)) continue;
        const Value name(row.name);
        map.emplace(name, std::make_unique<BuiltinClass>(name));
    }
}
