// What clause parsing records in the class whose source is being prepared: the LOCAL, SHARED
// and STATIC declarations with the initial static pools, and the CLASS clause's base and
// EXPLICITLY flag. The class framework owns the real class objects; it pushes one of these for
// each class source it parses, loads the base as the CLASS clause names it, and takes the
// results over afterwards.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "values/value.h"

struct ClassPreparation {
    virtual ~ClassPreparation() = default;
    // The CLASS clause's EXTENDS, while the clause is parsed. The class framework loads the base
    // here, and its errors pass out of the parse; by default the name is only kept.
    virtual void Extends(const Value& baseName) { baseClassName = baseName; }

    Value name;
    std::vector<Value> localNames;  // upper-cased; stems keep their dot
    std::vector<Value> sharedNames;
    std::vector<Value> staticNames;
    std::map<std::string, Value> staticSimplePool;  // STATIC simple names, each starting as ""
    std::map<std::string, Value> staticStemPool;    // STATIC stems, keyed without their dot
    Value baseClassName;                            // CLASS EXTENDS, as the default Extends keeps it
    unsigned char initializeBaseExplicitly = 0;     // CLASS ... EXPLICITLY
};

// The classes whose sources are being parsed, innermost last. Empty while a program file or an
// INTERPRET text is parsed.
std::vector<ClassPreparation*>& ClassPreparationStack();
// The top of the stack, or null outside every class source.
ClassPreparation* CurrentClassPreparation();

// Pushes the class for the lifetime of the guard, popping it also when parsing throws.
class ClassPreparationScope {
  public:
    explicit ClassPreparationScope(ClassPreparation& preparation) {
        ClassPreparationStack().push_back(&preparation);
    }
    ~ClassPreparationScope() { ClassPreparationStack().pop_back(); }
    ClassPreparationScope(const ClassPreparationScope&) = delete;
    ClassPreparationScope& operator=(const ClassPreparationScope&) = delete;
};
