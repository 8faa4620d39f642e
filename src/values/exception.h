// The interpreter's one error object, thrown by value and caught by reference.
#pragma once

#include <string_view>

#include "values/error_numbers.h"
#include "values/value.h"

class Token;

// Condition numbers carried in ExecutorException::category.
enum Condition : int {
    kConditionError = 0,
    kConditionFailure = 1,
    kConditionHalt = 2,
    kConditionNovalue = 3,
    kConditionNotready = 4,
    kConditionObjection = 5,         // raised by the interpreter
    kConditionProgramObjection = 6,  // raised by the program's RAISEOBJECTION
    kConditionSyntax = 7,
    kConditionExitFromFunction = 99,  // not a REXX condition: an EXIT inside a function call
};

inline constexpr int kConditionCount = 8;  // numbers 0 to 7

// "ERROR" ... "SYNTAX"; "ConditionName?" for a number outside 0 to 7.
const char* ConditionName(int condition);
// The first condition whose name equals the text without regard to case ("OBJECTION" is 5);
// -1 for any other text.
int ConditionIndex(std::string_view name);

class ExecutorException {
  public:
    ExecutorException(int condition, int error, const char* text, const Token* token = nullptr)
        : category(condition), errorNumber(error), text(text), extra(token) {}
    ExecutorException(int condition, int error, const Value& text, const Token* token = nullptr)
        : category(condition), errorNumber(error), text(text), extra(token) {}
    ExecutorException(const ExecutorException&) = default;
    ExecutorException& operator=(const ExecutorException&) = default;

    int category = 0;
    int errorNumber = 0;
    Value text;
    Value detail;
    const Token* extra = nullptr;  // the token where the error was found; not owned
};

// Thrown inside the run loop to reach a pending FINALLY section.
class FinallyException {};
