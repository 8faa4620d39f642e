// Where the built-in class objects join the class registry.
//
// FindOrLoadClass turns to the built-in classes only when the program search finds no class
// file for the name (a class file always wins), and then looks the upper-cased name up in
// BuiltinClassMap (class_registry.h). The map is filled once, by FillBuiltinClassMap, on the first
// FindOrLoadClass of the run, and owns its objects for the rest of the run.
//
// A built-in class object derives from ClassDefinition and, under its upper-case name (the key it
// is registered under, also its `name`):
// - answers IsBuiltin() with true and has an empty `source` (LINEAGE shows an empty line for it);
// - answers DefinesMethod(name) from its own method-name table (upper-case names, compared
//   exactly). The lineage dispatch (Instance::DispatchInLineage) hands a name that the table holds
//   to the instance's virtual InvokeMethod, which is the dispatcher of the instance's built-in
//   type; a dispatcher sends the names it has no body for to the base Instance::InvokeMethod,
//   which goes on searching above that class instead of handing the name back again;
// - keeps depth 0 and no base class (a user class that extends it takes depth 1, and so on);
// - is counted by its instances (refcount) like any class, but is never unloaded: Dispose leaves
//   a class that UserClassMap does not hold alone, and Finalize may do nothing.
// The instances themselves are built by ConstructInstance (instance_factory.h), which chooses the
// instance type by the class at the top of the lineage, and registered by CreateInstance
// (instance_table.h); a Value that names the new instance must be made at once.
#pragma once

#include "classes/class_registry.h"

// Puts every built-in class object into the empty map, under its upper-case name.
void FillBuiltinClassMap(ClassMap& map);
