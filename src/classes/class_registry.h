// The registry of classes: finding a class by name (a class file along the program search wins
// over a built-in class), loading and preparing user classes, the class contexts of running
// methods, and the finalization at the end of the program.
#pragma once

#include <map>
#include <memory>
#include <vector>

#include "classes/class_definition.h"
#include "values/value.h"

class Instance;

// Class name -> class object; the map owns its objects.
using ClassMap = std::map<Value, std::unique_ptr<ClassDefinition>, NameOrder>;
// The user classes loaded and not unloaded, under their upper-cased base names.
ClassMap& UserClassMap();
// The built-in class objects under their names, made together on the first FindOrLoadClass and
// kept for the whole run (classes/builtin_class_map.h says what they answer).
ClassMap& BuiltinClassMap();

// The class object for the name or path: a class source file found by the program search in
// class mode wins over a built-in class of the same name; a user class is loaded and prepared
// on first use, and a later request whose name gives the same key (the base name, upper case)
// answers the class already loaded, whichever file it names. A name that is neither is
// SYNTAX 51 "Class: %s" with the name as given; a class whose preparation fails is forgotten
// again (a later request tries afresh) and its error passes on with "Class: %s\nSource file:
// %s" and what the preparation noted. Never answers null.
ClassDefinition* FindOrLoadClass(const Value& className);

// The class name of a name or path: what follows the last "/" or "\" (else what follows a drive
// prefix "X:"), cut before its first dot, upper-cased unless keepCase.
Value& ClassNameFromPath(Value& result, const Value& path, bool keepCase);

// Scans, parses, indexes and PREINITIALIZEs the class once; true when its errorNumber is 0.
bool PrepareClass(ClassDefinition* classObject);

// The end of the program: FINALIZE of every registered user class in name order, once each;
// then the registry forgets them without deleting them (their instances may still be alive).
void FinalizeAllClasses();

// The class whose method is running (the top of the class context stack), or null.
ClassDefinition* CurrentClassContext();
std::vector<ClassDefinition*>& ClassContextStack();
// The classes being prepared, innermost last.
std::vector<ClassDefinition*>& ClassUnderPreparation();

// CLASSUSECOUNT: the live instances of the user class that the one argument names (a name or a
// path), "0" when no such user class is loaded (built-in classes included).
Value& ClassUseCount(Value& result, ValueList& args);
