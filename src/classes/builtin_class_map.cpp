#include "classes/builtin_class_map.h"

// The built-in class objects come with their instance types; until then the map stays empty and
// every name that no class file answers is error 51.
void FillBuiltinClassMap(ClassMap&) {}
