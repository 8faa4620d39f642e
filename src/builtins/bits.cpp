// BITAND, BITOR and BITXOR. Both strings are combined byte by byte, which gives exactly the
// bit-by-bit combination (eight bits per byte, the pad repeating every eight bits) without
// spreading every bit into a byte of its own.
#include <string_view>

#include "builtins/builtin_bodies.h"
#include "builtins/builtin_support.h"
#include "values/arguments.h"
#include "values/exception.h"

namespace {

enum class BitOperator { kAnd, kOr, kXor };

unsigned char Combine(BitOperator op, unsigned char a, unsigned char b) {
    switch (op) {
        case BitOperator::kAnd:
            return a & b;
        case BitOperator::kOr:
            return a | b;
        case BitOperator::kXor:
            return a ^ b;
    }
    return a;
}

// The byte that leaves the other operand unchanged.
unsigned char Neutral(BitOperator op) {
    return op == BitOperator::kAnd ? 0xFF : 0x00;
}

void RunBitFunction(const Value& name, BitOperator op, Value& result, const ValueList& args) {
    const std::string_view b = IsGivenAt(args, 1) ? args[1].view() : std::string_view();
    bool hasPad = false;
    unsigned char pad = 0;
    if (IsGivenAt(args, 2)) {
        CheckPadArgument(name, 3, args[2]);
        // An empty pad acts as no pad.
        if (!args[2].empty()) {
            hasPad = true;
            pad = args[2].ByteAt(0);
        }
    }
    Value combined(args[0].view());
    const size_t aSize = combined.size();
    // Without a pad the combination stops at the end of the shorter string and the rest of
    // the longer one is kept; with one the shorter string is extended with the pad.
    const size_t common = hasPad ? aSize : std::min(aSize, b.size());
    unsigned char* bytes = reinterpret_cast<unsigned char*>(combined.MutableData());
    for (size_t i = 0; i < common; ++i) {
        const unsigned char partner = i < b.size() ? static_cast<unsigned char>(b[i]) : pad;
        bytes[i] = Combine(op, bytes[i], partner);
    }
    if (b.size() > aSize) {
        const unsigned char q = hasPad ? pad : Neutral(op);
        combined.Reserve(b.size());
        for (size_t i = aSize; i < b.size(); ++i)
            combined.Append(static_cast<char>(Combine(op, static_cast<unsigned char>(b[i]), q)));
    }
    result = std::move(combined);
}

}  // namespace

void CheckPadArgument(const Value& functionName, int position, const Value& argument) {
    if (argument.size() <= 1) return;
    Value text;
    FormatArgumentError(functionName.view(), position, nullptr, "Invalid pad character", text);
    // Appended as bytes: the value line shows the whole argument, NUL bytes included.
    text.Append("\nArgument value: ");
    text.Append(argument.view());
    text.Append("\n");
    throw ExecutorException(kConditionSyntax, kErrorIncorrectCall, text);
}

void BuiltinBitAnd(Value& result, ValueList& args) {
    static const Value name("BITAND");
    RunBitFunction(name, BitOperator::kAnd, result, args);
}

void BuiltinBitOr(Value& result, ValueList& args) {
    static const Value name("BITOR");
    RunBitFunction(name, BitOperator::kOr, result, args);
}

void BuiltinBitXor(Value& result, ValueList& args) {
    static const Value name("BITXOR");
    RunBitFunction(name, BitOperator::kXor, result, args);
}
