#include "builtins/builtin_support.h"

#include <charconv>

#include "values/arguments.h"

const Value& ArgumentAt(const ValueList& args, size_t index) {
    return index < args.size() ? args[index] : NilValue;
}

bool IsGivenAt(const ValueList& args, size_t index) {
    return index < args.size() && IsArgumentGiven(args[index]);
}

int32_t WholeNumberAt(const ValueList& args, size_t index, int32_t fallback) {
    if (!IsGivenAt(args, index)) return fallback;
    return WholeNumberArgument(args[index]);
}

char PadAt(const ValueList& args, size_t index, char fallback) {
    if (!IsGivenAt(args, index) || args[index].empty()) return fallback;
    return args[index][0];
}

Value PlainText(const Value& value) {
    if (value.instanceId != 0) return Value(value.view());
    Value plain(value);
    plain.byteStringMark = 0;
    return plain;
}

Value CountToValue(size_t n) {
    char buffer[24];
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, n);
    (void)ec;
    return Value(std::string_view(buffer, static_cast<size_t>(end - buffer)));
}
