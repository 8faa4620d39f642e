// Bodies for the commonest built-in calls, taken when every argument is given and at hand: they
// read the arguments where they stand (no argument list is built), check them with the few tests
// that the common forms pass, and write the answer straight into the result. Anything else (an
// argument count or form they do not take, and so every argument the general checker refuses)
// answers false with the result untouched, and the general body does the call with its messages.
#pragma once

#include <cstdint>

#include "values/value.h"

struct QuickArguments {
    static constexpr int kMost = 4;
    const Value* items[kMost];
    int count = 0;
    const Value& operator[](int index) const { return *items[index]; }
};

// The arguments are plain texts (no instance), and none of them is `result` itself. A text
// argument holding the omitted-argument text (a variable may hold "->nil<-") is omitted for the
// general checker, which reports it as missing or takes its default: the bodies leave such a
// call to it.
using QuickBody = bool (*)(Value& result, const QuickArguments& args);

bool QuickCopies(Value& result, const QuickArguments& args);
bool QuickLeft(Value& result, const QuickArguments& args);
bool QuickLength(Value& result, const QuickArguments& args);
bool QuickPos(Value& result, const QuickArguments& args);
bool QuickRight(Value& result, const QuickArguments& args);
bool QuickStrip(Value& result, const QuickArguments& args);
bool QuickSubstr(Value& result, const QuickArguments& args);
bool QuickWord(Value& result, const QuickArguments& args);
bool QuickWords(Value& result, const QuickArguments& args);
