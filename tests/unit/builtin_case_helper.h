// Tables of built-in function calls: arguments in, the answer or the error out.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "builtins/builtin_bodies.h"
#include "builtins/builtin_table.h"
#include "values/exception.h"
#include "values/value.h"

// An omitted argument, as the evaluator passes it.
inline const std::string kOmitted = "->nil<-";

// The function is picked by its body and not by name; the label serves the failure messages alone.
struct BuiltinCase {
    const char* label;
    BuiltinBody body;
    std::vector<std::string> args;
    std::string expected;
};

// The text is compared whole, so it must be the complete message with its inserts filled in.
struct BuiltinErrorCase {
    const char* label;
    BuiltinBody body;
    std::vector<std::string> args;
    int errorNumber;
    std::string text;
};

// An omitted argument keeps its place in the list as NilValue, so the arguments after it stay at
// their positions.
inline ValueList MakeArguments(const std::vector<std::string>& args) {
    ValueList list;
    for (const std::string& a : args) list.push_back(a == kOmitted ? NilValue : Value(a));
    return list;
}

// Runs the built-in whose body is `body` through its row, as a program's call does: its arguments
// are checked first.
inline void CallThroughRow(BuiltinBody body, Value& result, ValueList& args) {
    // The first row with this body is used. Without one, the failure is recorded but nothing is
    // thrown, and the result stays as the caller passed it.
    for (int row = 0; row < kBuiltinFunctionCount; ++row) {
        if (BuiltinFunctionTable[row].body == body) {
            CallBuiltinFunction(result, row, args);
            return;
        }
    }
    ADD_FAILURE() << "no row has this body";
}

inline void ExpectResults(const std::vector<BuiltinCase>& cases) {
    for (const BuiltinCase& c : cases) {
        ValueList args = MakeArguments(c.args);
        Value result;
        try {
            CallThroughRow(c.body, result, args);
        } catch (const ExecutorException& e) {
            // The error is reported and the next case still runs, so one run shows the failures of
            // the whole table.
            ADD_FAILURE() << c.label << ": error " << e.errorNumber << " " << e.text.str();
            continue;
        }
        EXPECT_EQ(result.str(), c.expected) << c.label;
        // An instance id of 0 means that the answer is plain text and refers to no object.
        EXPECT_EQ(result.instanceId, 0u) << c.label;
    }
}

inline void ExpectErrors(const std::vector<BuiltinErrorCase>& cases) {
    for (const BuiltinErrorCase& c : cases) {
        ValueList args = MakeArguments(c.args);
        Value result;
        try {
            CallThroughRow(c.body, result, args);
            // Reached only when the call returned normally, which is itself the failure here.
            ADD_FAILURE() << c.label << ": no error, answer " << result.str();
        } catch (const ExecutorException& e) {
            EXPECT_EQ(e.category, kConditionSyntax) << c.label;
            EXPECT_EQ(e.errorNumber, c.errorNumber) << c.label;
            EXPECT_EQ(e.text.str(), c.text) << c.label;
        }
    }
}
