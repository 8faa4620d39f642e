// The method maps of the vector and list dispatchers: method name to generic body. A name whose
// body is not written yet has no body in its row and answers SYNTAX 43 naming it.
#pragma once

#include <string_view>
#include <unordered_map>

#include "values/value.h"

class AggregateClassInstance;

using AggregateMethod = void (AggregateClassInstance::*)(Value& result, ValueList& args);

struct SequenceMethodRow {
    std::string_view name;  // upper case
    AggregateMethod body;   // null: not available yet
};

// Name to body, built on first use; one hash lookup a call.
using SequenceMethodMap = std::unordered_map<std::string_view, AggregateMethod>;
const SequenceMethodMap& VectorMethods();
const SequenceMethodMap& ListMethods();

// Runs the body of the name's row on the instance; a name without a row ends in
// DispatchUnhandledName.
void DispatchSequenceMethod(const SequenceMethodMap& map, AggregateClassInstance& instance, Value& result,
                            const Value& name, ValueList& args);
