// The environment side of the SYSTEMPROPERTYMAP class, a MAP whose entries are the process's
// environment variables: reading an entry reads the variable, storing one sets it, removing one
// unsets it. The map itself (its storage, rendering, the methods it shares with MAP) is MAP's;
// the class framework hands this side the map's entries through PropertyEntries, and calls the
// store and lookup hooks where MAP stores and looks up.
//
// Variable names are case-sensitive on Linux: the map's keys are kept in the order of
// ListsBefore (names that differ only in case stand together but stay two entries), never in an
// order that would take PATH and Path for one key.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "system/system_methods.h"
#include "values/value.h"

// The entries of one property map, as its MAP storage keeps them.
class PropertyEntries {
  public:
    virtual ~PropertyEntries() = default;
    virtual void Put(const Value& name, const Value& value) = 0;
    virtual void Erase(const Value& name) = 0;
};

// The store hook, called after ADD, SETAT and REMOVEAT changed the entry (REMOVEAT passes the
// empty value): sets the variable, an empty value unsetting it, then brings the entry in line.
// A name the environment refuses (empty, or holding "=" or a NUL byte, which would set another
// variable) changes no variable, so its entry goes.
void StoreVariable(PropertyEntries& entries, const Value& name, const Value& value);
// The lookup, as GETAT asks it: the variable's text, its entry made or updated to hold it; for a
// variable that is not set, the empty text, and the entry goes.
Value LookupVariable(PropertyEntries& entries, const Value& name);
// Every variable of the environment into the entries, straight (no hook); the names, in
// ListsBefore order.
std::vector<std::string> CopyEnvironment(PropertyEntries& entries);

// What a property map's own methods work on.
struct PropertyMapState {
    PropertyEntries& entries;
    Value className;  // the instance's class name, for the labels shared with subclasses
};

// INITIALIZE (run after MAP's own INITIALIZE, with the map's ordering set) and GETINDICES.
// ADDMAP and COPYMAP answer the instance and do nothing (AnswersItself); every other name is MAP's.
const SystemMethod<PropertyMapState>* FindPropertyMapMethod(std::string_view upperName);
bool AnswersItself(std::string_view upperName);
