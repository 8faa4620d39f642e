#include "builtins/error_texts.h"

#include <cstdint>

#include "builtins/builtin_bodies.h"
#include "values/arguments.h"
#include "values/exception.h"

const char* const ErrorTextTable[kErrorTextCount] = {
    "",
    "",
    "",
    "",
    "Program interrupted",
    "Machine resources exhausted",
    "Unmatched \"/*\" or quote",
    "WHEN or OTHERWISE expected",
    "Unexpected THEN or ELSE",
    "Unexpected WHEN or OTHERWISE",
    "Unexpected or unmatched END",
    "Control stack full",
    "Clause too long",
    "Invalid character in program",
    "Incomplete DO/SELECT/IF",
    "Invalid hexadecimal or binary string",
    "Label not found",
    "Unexpected PROCEDURE (or METHOD)",
    "THEN expected",
    "String or symbol expected",
    "Symbol expected",
    "Invalid data on end of clause",
    "Invalid character string",
    "Invalid data string",
    "Invalid TRACE request",
    "Invalid sub-keyword found",
    "Invalid whole number",
    "Invalid DO syntax",
    "Invalid LEAVE or ITERATE",
    "Environment name too long, or not found",
    "Name or string too long",
    "Name starts with number or \".\"",
    "",
    "Invalid expression result",
    "Logical value not 0 or 1",
    "Invalid expression",
    "Unmatched \"(\" (or \"[\")in expression",
    "Unexpected \",\" or \")\" or \"]\"",
    "Invalid template or pattern",
    "Evaluation stack overflow (too many arguments)",
    "Incorrect call to routine",
    "Bad arithmetic conversion",
    "Arithmetic overflow/underflow",
    "Routine (or method) not found (or source program does not begin with a comment)",
    "Function (or method) did not return data",
    "No data specified on function RETURN",
    "Invalid variable reference",
    "",
    "Failure in system service",
    "Interpretation error",
    "",
    "Unknown class (or class source file does not begin with a comment)",
    "Invalid instance",
    "Unknown instance",
    "Invalid method invocation",
    "Local, shared, or static variable usage conflict",
    "Invalid compound variable in local or shared instruction",
    "Class pre-initialization error",
    "Instance initialization error",
    "Index out of bounds error",
    "Program raised objection",
    "Invalid indexing expression",
    "Unexpected catch or finally",
};

const char* ErrorTextFor(int errorNumber) {
    if (errorNumber < 0 || errorNumber >= kErrorTextCount) return "";
    return ErrorTextTable[errorNumber];
}

void BuiltinErrorText(Value& result, ValueList& args) {
    static const ArgumentSpec specs[] = {{1, kArgNonNegativeWholeNumber, kRequired, nullptr, 0}};
    ArgumentChecker checker(Value("ERRORTEXT"), specs, 1);
    checker.Check(args);
    const int32_t number = WholeNumberArgument(args[0]);
    if (number < 0 || number > 99) {
        throw ExecutorException(
            kConditionSyntax, 26,
            Format("The ERRORTEXT index must be between 0 and 99 inclusive. The argument value is: %d",
                   number));
    }
    result = Value(number < kErrorTextCount ? ErrorTextTable[number] : "");
}
