// CHARACTERVECTOR and WIDECHARACTERVECTOR: a byte string and a string of 16-bit units that a
// program edits in place by 1-based position, and their conversions into each other, through
// the network byte order on request.
//
// The method bodies work on the storage alone; what they need of the class framework (the
// instance itself as a result, the wide vector an argument names, a new wide vector) comes
// through a TextVectorHost that the class's dispatcher supplies. Argument errors are SYNTAX 40
// from the argument checker, ranges SYNTAX 59, and an argument of the wrong class OBJECTION 52
// when that trap is on, else SYNTAX 52.
#pragma once

#include <string>
#include <string_view>

#include "values/value.h"

// The units of a wide vector, in order.
using WideUnits = std::u16string;

// The 16-bit conversions between the host's byte order and the network's (high byte first);
// each is its own inverse.
char16_t HostToNetworkUnit(char16_t unit);
inline char16_t NetworkToHostUnit(char16_t unit) {
    return HostToNetworkUnit(unit);
}

// A unit as one narrow character: the byte of a unit from 1 to 255; "" for 0 and for any unit
// above 255, which has no narrow character.
Value NarrowUnitText(char16_t unit);
// Two bytes per unit, the high byte first: the string form of a wide vector.
Value WideUnitsToBytes(const WideUnits& units);

// What a method argument that should be a wide vector names.
struct WideVectorArgument {
    // The units of a live WIDECHARACTERVECTOR instance (or of a class derived from it).
    const WideUnits* units = nullptr;
    // Of a live instance of any other class: its class name. Both empty: no live instance.
    Value otherClassName;
};

class TextVectorHost {
  public:
    virtual ~TextVectorHost() = default;
    // A Value naming the instance the method runs on.
    virtual Value Self() = 0;
    virtual WideVectorArgument FindWideVector(const Value& argument) = 0;
    // A Value naming a new wide vector that holds the units; no INITIALIZE runs. A
    // CHARACTERVECTOR makes a WIDECHARACTERVECTOR, a wide vector one of its own class.
    virtual Value NewWideVector(WideUnits units) = 0;
};

// One method of a dispatcher's table (its layout is the implementation's).
template <class Units>
struct TextVectorMethod;
using CharacterVectorMethod = TextVectorMethod<std::string>;
using WideCharacterVectorMethod = TextVectorMethod<WideUnits>;

// The methods by upper-cased name; null for a name the class's dispatcher does not hold
// (WIDECHARACTERVECTOR holds no INITIALIZE: the name goes on along the lineage).
const CharacterVectorMethod* FindCharacterVectorMethod(std::string_view upperName);
const WideCharacterVectorMethod* FindWideCharacterVectorMethod(std::string_view upperName);

// The argument check under the method's own name, then the body over the instance's storage.
void InvokeCharacterVectorMethod(const CharacterVectorMethod& method, std::string& bytes, Value& result,
                                 const ValueList& args, TextVectorHost& host);
void InvokeWideCharacterVectorMethod(const WideCharacterVectorMethod& method, WideUnits& units, Value& result,
                                     const ValueList& args, TextVectorHost& host);

inline constexpr const char kNotAWideVectorText[] =
    "%s note, the argument instance's class %s is not a WideCharacterVector";
