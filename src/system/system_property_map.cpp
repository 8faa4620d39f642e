/*
 * Keeps a map's entries in step with the process environment, which has the last word: a store
 * writes the variable and reads it back through the lookup, and the lookup puts or erases the
 * entry by what it found. INITIALIZE and GETINDICES both copy the whole environment in and differ
 * in what they answer.
 */
#include "system/system_property_map.h"

#include <optional>

#include "builtins/builtin_support.h"
#include "platform/environment.h"

namespace {

// The arguments are left alone here; MAP's own INITIALIZE has already been given them.
SystemAnswer Initialize(PropertyMapState& map, const ValueList&) {
    CopyEnvironment(map.entries);
    return TextAnswer(Value());
}

SystemAnswer GetIndices(PropertyMapState& map, const ValueList& args) {
    CheckNoArguments(Format("%s^GetIndices", map.className.c_str()), args);
    SystemAnswer answer;
    answer.kind = SystemAnswer::kNameSet;
    answer.items = CopyEnvironment(map.entries);
    return answer;
}

constexpr SystemMethod<PropertyMapState> kPropertyMapMethods[] = {
    {"GETINDICES", GetIndices},
    {"INITIALIZE", Initialize},
};

}  // namespace

void StoreVariable(PropertyEntries& entries, const Value& name, const Value& value) {
    // Refusals change nothing; the lookup then shows what the environment holds.
    if (value.empty()) {
        platform::UnsetEnvironmentVariable(name.str());
    } else {
        platform::SetEnvironmentVariable(name.str(), value.str());
    }
    LookupVariable(entries, name);
}

Value LookupVariable(PropertyEntries& entries, const Value& name) {
    const std::optional<std::string> text = platform::GetEnvironmentVariable(name.str());
    // A present but empty text passes this test and keeps its entry.
    if (!text) {
        entries.Erase(name);
        return Value();
    }
    Value found(*text);
    entries.Put(name, found);
    return found;
}

std::vector<std::string> CopyEnvironment(PropertyEntries& entries) {
    std::vector<std::string> names;
    for (const platform::EnvironmentEntry& entry : platform::EnvironmentEntries()) {
        entries.Put(Value(entry.name), Value(entry.value));
        names.push_back(entry.name);
    }
    // The names are gathered from the environment, not from the map's keys, and need this sort to
    // be in listing order.
    SortForListing(names);
    return names;
}

const SystemMethod<PropertyMapState>* FindPropertyMapMethod(std::string_view upperName) {
    return FindSystemMethod(kPropertyMapMethods, upperName);
}

bool AnswersItself(std::string_view upperName) {
    return upperName == "ADDMAP" || upperName == "COPYMAP";
}
