// The instance types of CHARACTERVECTOR, WIDECHARACTERVECTOR, PATTERN, PATTERNMATCH and MATH:
// each holds its storage and puts its class's method dispatcher in InvokeMethod; the method
// bodies are the textmath libraries'. A name a dispatcher does not hold goes on through
// DispatchUnhandledName (the universal methods, a user class's, else error 54).
#pragma once

#include <cstdint>
#include <string>

#include "classes/instance.h"
#include "textmath/character_vectors.h"
#include "textmath/pattern_methods.h"

class CharacterVectorClassInstance : public Instance {
  public:
    explicit CharacterVectorClassInstance(ClassDefinition* classObject) : Instance(classObject) {}
    void InvokeMethod(Value& result, const Value& name, ValueList& args) override;

    std::string bytes;
};

class WideCharacterVectorClassInstance : public Instance {
  public:
    explicit WideCharacterVectorClassInstance(ClassDefinition* classObject) : Instance(classObject) {}
    void InvokeMethod(Value& result, const Value& name, ValueList& args) override;

    WideUnits units;
};

class PatternClassInstance : public Instance {
  public:
    explicit PatternClassInstance(ClassDefinition* classObject) : Instance(classObject) {}
    // INITIALIZE, SEARCH and TOSTRING.
    void InvokeMethod(Value& result, const Value& name, ValueList& args) override;

    PatternState pattern;
};

class PatternMatchClassInstance : public Instance {
  public:
    explicit PatternMatchClassInstance(ClassDefinition* classObject) : Instance(classObject) {}
    // OFFSET, WIDTH, TOSTRING and SEGMENTS.
    void InvokeMethod(Value& result, const Value& name, ValueList& args) override;

    // The PATTERN whose search made the match: it reports that pattern's latest search. A match
    // made for a segment has none and reports the offset and text of its own.
    Value pattern;
    int64_t offset = 0;
    std::string text;

  private:
    // A new VECTOR of one match per segment of the pattern's latest search, each with an offset
    // and a text of its own; empty without a pattern.
    void Segments(Value& result, const PatternClassInstance* source);
};

class MathClassInstance : public Instance {
  public:
    explicit MathClassInstance(ClassDefinition* classObject) : Instance(classObject) {}
    // The MATH methods; a name MATH lists without a body answers "".
    void InvokeMethod(Value& result, const Value& name, ValueList& args) override;
};
