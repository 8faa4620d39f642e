/*
 * Bisects the sorted table to turn a name into a row number, which callers then use to run the
 * function or query its row.
 */
#include "builtins/builtin_table.h"

#include <string_view>
#include <utility>

int FindBuiltinFunction(const Value& name) {
    const Value upper = name.ToUpper();
    int low = 0;
    int high = kBuiltinFunctionCount - 1;
    while (high >= low) {
        const int middle = (low + high) / 2;
        // string_view compares as unsigned bytes (char_traits<char>::compare uses memcmp order).
        const int order = upper.view().compare(BuiltinFunctionTable[middle].name);
        if (order == 0) return middle;
        if (order < 0) {
            high = middle - 1;
        } else {
            low = middle + 1;
        }
    }
    return -1;
}

Value& CallBuiltinFunction(Value& result, int row, ValueList& args) {
    // A separate answer lets `result` be one of `args`, and leaves it unchanged if the check or
    // the body throws.
    Value answer;
    RunBuiltinFunction(answer, row, args);
    result = std::move(answer);
    return result;
}

bool BuiltinHasQuickBody(int row) {
    // The range test comes first so that -1 never indexes the table.
    return row >= 0 && row < kBuiltinFunctionCount && BuiltinFunctionTable[row].quick != nullptr;
}
