// The registry of classes as the interpreter core sees it: finding a class by name, and the
// class context of the method that is running.
#pragma once

#include "values/value.h"

class ClassDefinition;
class Instance;

// The class object for the name: a class source file found by the program search in class
// mode wins over a built-in class of the same name; a user class is loaded and prepared on
// first use; otherwise the built-in class of the upper-cased name. A name that is neither is
// SYNTAX 51 "Class: %s" with the name as given.
//
// No user or built-in class exists yet, so every name is answered with error 51 until the
// class framework fills the registry.
ClassDefinition* FindOrLoadClass(const Value& className);

// The instance whose method is running, or null outside every method.
Instance* CurrentInstance();
// The class whose method is running, or null outside every method.
ClassDefinition* CurrentClassContext();
