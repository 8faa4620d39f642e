// The instance factory: which instance type a class's instances are.
#pragma once

class ClassDefinition;
class Instance;

// Allocates and constructs a new, unregistered instance of the class; runs no method. The type
// is chosen by the class at the top of the lineage: a plain Instance when it is a user class,
// the built-in instance type of its class id when it is a built-in class. Every constructor in
// the chain is given classObject itself, so number, class name, lineage flags and level pools
// are those of the class asked for.
Instance* ConstructInstance(ClassDefinition* classObject);
