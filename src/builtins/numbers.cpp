// The numeric built-ins: thin layers over the decimal arithmetic, and RANDOM with a generator
// of its own.
#include <cstdint>

#include "builtins/builtin_bodies.h"
#include "builtins/builtin_support.h"
#include "platform/clock.h"
#include "values/arguments.h"
#include "values/decimal.h"
#include "values/exception.h"
#include "values/format.h"
#include "values/numeric.h"

namespace {

// Shared body of MAX and MIN. Every argument is checked before anything is compared, so one bad
// argument anywhere ends the call, and the error names its position counted from 1.
Value& Extreme(Value& result, ValueList& args, const char* functionName, bool wantMax) {
    if (args.empty())
        throw ExecutorException(kConditionSyntax, kErrorIncorrectCall, "At least one argument is required");
    ValueList numbers;
    numbers.reserve(args.size());
    for (size_t i = 0; i < args.size(); ++i) {
        if (!IsNumber(args[i].view())) {
            Value text;
            FormatArgumentError(functionName, static_cast<int>(i + 1), args[i].c_str(), "Invalid number",
                                text);
            throw ExecutorException(kConditionSyntax, kErrorIncorrectCall, text);
        }
        // Compared without their blanks, so that ' 3 ' and '3' are the same number.
        numbers.push_back(NormalizeNumberText(args[i].view()));
    }
    const Value chosen = wantMax ? NumberMax(numbers, false) : NumberMin(numbers, false);
    // Adding zero gives the chosen number under the NUMERIC settings in force.
    return NumberAdd(result, chosen.view(), "0", true);
}

// RANDOM's generator: private to RANDOM, seeded once from the tick count unless a program
// gives a seed.
uint32_t randomState = 0;
// A separate flag, because 0 is also a valid state: a program may give 0 as its seed.
bool randomSeeded = false;

// Steps the state modulo 2^32 and returns 15 of its upper bits, 0 to 32767. From state 0 the next
// state is 2531011, which gives 38.
uint32_t DrawRandom() {
    randomState = randomState * 214013u + 2531011u;
    return (randomState >> 16) & 32767u;
}

}  // namespace

void BuiltinAbs(Value& result, ValueList& args) {
    // The digits stay as written: no rounding to DIGITS.
    result = NumberAbs(args[0].view());
}

void BuiltinDigits(Value& result, ValueList&) {
    result = IntegerToValue(GetNumericDigits());
}

void BuiltinForm(Value& result, ValueList&) {
    result = NumericFormName();
}

void BuiltinFuzz(Value& result, ValueList&) {
    result = IntegerToValue(GetNumericFuzz());
}

void BuiltinFormat(Value& result, ValueList& args) {
    // -1 is the fallback for each width the caller leaves out, which keeps it distinct from an
    // explicit 0.
    const int before = WholeNumberAt(args, 1, -1);
    const int after = WholeNumberAt(args, 2, -1);
    const int expp = WholeNumberAt(args, 3, -1);
    const int expt = WholeNumberAt(args, 4, -1);
    Value formatted;
    NumberFormat(formatted, args[0].view(), before, after, expp, expt);
    result = std::move(formatted);
}

void BuiltinMax(Value& result, ValueList& args) {
    // Worked out in a local, so an exception from Extreme leaves result as it was.
    Value answer;
    Extreme(answer, args, "MAX", true);
    result = std::move(answer);
}

void BuiltinMin(Value& result, ValueList& args) {
    Value answer;
    Extreme(answer, args, "MIN", false);
    result = std::move(answer);
}

void BuiltinSign(Value& result, ValueList& args) {
    result = NumberSign(args[0].view());
}

void BuiltinTrunc(Value& result, ValueList& args) {
    Value truncated;
    NumberTrunc(truncated, args[0].view(), WholeNumberAt(args, 1, 0));
    result = std::move(truncated);
}

void BuiltinSquareRoot(Value& result, ValueList& args) {
    Value root;
    NumberSquareRoot(root, args[0].view());
    result = std::move(root);
}

// A single argument is the upper bound; with two or more the first is the lower bound. A bound
// left out keeps its default, 0 or 999.
void BuiltinRandom(Value& result, ValueList& args) {
    int64_t low = 0;
    int64_t high = 999;
    if (args.size() == 1) {
        if (IsGivenAt(args, 0)) high = TextToInt64(args[0].view());
    } else if (args.size() >= 2) {
        if (IsGivenAt(args, 0)) low = TextToInt64(args[0].view());
        if (IsGivenAt(args, 1)) high = TextToInt64(args[1].view());
    }
    // Reversed bounds answer 0 before the seed is looked at, so a seed given in such a call is not
    // stored.
    if (high < low) {
        result = "0";
        return;
    }
    const int64_t range = high - low;
    if (range > 100000) {
        Value text;
        FormatString(text, "%lld exceeds %lld by more than 100000", static_cast<long long>(high),
                     static_cast<long long>(low));
        throw ExecutorException(kConditionSyntax, kErrorInvalidWholeNumber, text);
    }
    if (IsGivenAt(args, 2)) {
        // Only the low 32 bits of the seed count, so 4294967296 starts the same sequence as 0.
        randomState = static_cast<uint32_t>(TextToInt64(args[2].view()));
        randomSeeded = true;
    } else if (!randomSeeded) {
        randomState = platform::CurrentClock().Ticks();
        randomSeeded = true;
    }
    uint32_t d = DrawRandom();
    // One draw reaches only 32767, so a wider range multiplies two. The largest product, 32767 *
    // 32767 = 1073676289, still fits in 32 bits.
    if (range >= 32768) d *= DrawRandom();
    // The + 1 makes the upper bound reachable. With bounds 5 and 10 and seed 0, the draw is 38, 38
    // % 6 is 2, and the answer is 7.
    result = Int64ToText(static_cast<int64_t>(d % static_cast<uint32_t>(range + 1)) + low);
}
