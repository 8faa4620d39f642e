// The method tables of the system classes are rows that begin with the method's upper-case name;
// a class has few, so its dispatcher finds a name by walking them.
#pragma once

#include <span>
#include <string_view>

template <typename Row>
const Row* FindMethodRow(std::span<const Row> rows, std::string_view upperName) {
    for (const Row& row : rows) {
        if (upperName == row.name) return &row;
    }
    return nullptr;
}
