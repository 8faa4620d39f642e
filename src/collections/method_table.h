// The dispatch of a built-in instance type by method name: a map from the upper-cased name to a
// member body, built once from a table of rows. A row without a body is a method the class
// registers whose body this build does not have yet.
#pragma once

#include <span>
#include <string_view>
#include <unordered_map>

#include "classes/builtin_dispatch.h"
#include "values/value.h"

template <typename Owner>
using MemberMethod = void (Owner::*)(Value& result, ValueList& args);

template <typename Owner>
struct MemberMethodRow {
    std::string_view name;  // upper case
    MemberMethod<Owner> body;
};

template <typename Owner>
using MemberMethodMap = std::unordered_map<std::string_view, MemberMethod<Owner>>;

// The rows of each table in turn; a base class's bodies serve the owner as its own.
template <typename Owner, typename... Bases>
MemberMethodMap<Owner> BuildMemberMethods(std::span<const MemberMethodRow<Owner>> own,
                                          std::span<const MemberMethodRow<Bases>>... inherited) {
    MemberMethodMap<Owner> map;
    for (const auto& row : own) map.emplace(row.name, row.body);
    (
        [&map](std::span<const MemberMethodRow<Bases>> rows) {
            for (const auto& row : rows) map.emplace(row.name, static_cast<MemberMethod<Owner>>(row.body));
        }(inherited),
        ...);
    return map;
}

// What a name without a row does: answer the empty text, or go on along the lineage.
enum class UnknownMethodName { kAnswerEmpty, kLineage };

template <typename Owner>
void DispatchMemberMethod(const MemberMethodMap<Owner>& map, Owner& instance, Value& result, const Value& name,
                          ValueList& args, UnknownMethodName unknown) {
    const auto row = map.find(name.view());
    if (row == map.end()) {
        if (unknown == UnknownMethodName::kLineage) {
            DispatchUnhandledName(instance, result, name, args);
        } else {
            result.AssignText("");
        }
        return;
    }
    if (!row->second) {
        AnswerUnavailableMethod(instance, result, name, args);
        return;
    }
    (instance.*(row->second))(result, args);
}
