/*
 * Turns condition numbers into names and back through one table, whose order must match the
 * Condition numbers.
 */
#include "values/exception.h"

#include "values/case_folding.h"

namespace {

constexpr const char* kConditionNames[kConditionCount] = {
    "ERROR", "FAILURE", "HALT", "NOVALUE", "NOTREADY", "OBJECTION", "OBJECTION", "SYNTAX",
};

}  // namespace

const char* ConditionName(int condition) {
    if (condition < 0 || condition >= kConditionCount) return "ConditionName?";
    return kConditionNames[condition];
}

int ConditionIndex(std::string_view name) {
    // Searching upwards makes "objection" give 5, so 6 is never returned.
    for (int i = 0; i < kConditionCount; ++i) {
        if (EqualsIgnoringCase(name, kConditionNames[i])) return i;
    }
    return -1;
}
