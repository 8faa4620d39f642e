// The method map of a built-in instance type: upper-case name to member body, built once from a
// table of rows, one hash lookup a call.
#pragma once

#include <initializer_list>
#include <string_view>
#include <unordered_map>

#include "values/value.h"

template <typename T>
class MethodMap {
  public:
    using Body = void (T::*)(Value& result, ValueList& args);
    struct Row {
        std::string_view name;  // upper case
        Body body;
    };

    MethodMap(std::initializer_list<Row> rows) {
        for (const Row& row : rows) map_.emplace(row.name, row.body);
    }
    // Runs the name's body on the instance; false, with nothing run, for a name without a row.
    bool Run(T& instance, Value& result, const Value& name, ValueList& args) const {
        const auto row = map_.find(name.view());
        if (row == map_.end()) return false;
        (instance.*(row->second))(result, args);
        return true;
    }

  private:
    std::unordered_map<std::string_view, Body> map_;
};
