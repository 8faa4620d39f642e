/*
 * Looks up the message text of an error number for ERRORTEXT and throws a syntax exception when
 * the number is outside 0 to 99.
 */
#include "builtins/error_texts.h"

#include <cstdint>

#include "builtins/builtin_bodies.h"
#include "values/arguments.h"
#include "values/exception.h"

void BuiltinErrorText(Value& result, ValueList& args) {
    const int32_t number = WholeNumberArgument(args[0]);
    if (number < 0 || number > 99) {
        throw ExecutorException(
            kConditionSyntax, kErrorInvalidWholeNumber,
            Format("The ERRORTEXT index must be between 0 and 99 inclusive. The argument value is: %d",
                   number));
    }
    // A number past the end of the table gives an empty text.
    result = Value(number < kErrorTextCount ? ErrorTextTable[number] : "");
}
