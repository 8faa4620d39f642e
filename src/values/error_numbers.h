// The REXX error numbers that the interpreter raises, each declared once with its name and its
// message text. The names are what the code raises; the texts are ErrorTextTable, which
// ERRORTEXT, the condition descriptions and every error report read.
#pragma once

#include <array>
#include <cstddef>

// X(number, Name, text): kErrorName = number.
#define ZAV_ERROR_LIST(X)                                                                         \
    X(4, ProgramInterrupted, "Program interrupted")                                               \
    X(5, ResourcesExhausted, "Machine resources exhausted")                                       \
    X(6, UnmatchedRemarkOrQuote, "Unmatched \"/*\" or quote")                                     \
    X(7, WhenOrOtherwiseExpected, "WHEN or OTHERWISE expected")                                   \
    X(8, UnexpectedThenOrElse, "Unexpected THEN or ELSE")                                         \
    X(9, UnexpectedWhenOrOtherwise, "Unexpected WHEN or OTHERWISE")                               \
    X(10, UnmatchedEnd, "Unexpected or unmatched END")                                            \
    X(11, ControlStackFull, "Control stack full")                                                 \
    X(12, ClauseTooLong, "Clause too long")                                                       \
    X(13, InvalidCharacter, "Invalid character in program")                                       \
    X(14, IncompleteBlock, "Incomplete DO/SELECT/IF")                                             \
    X(15, InvalidHexOrBinary, "Invalid hexadecimal or binary string")                             \
    X(16, LabelNotFound, "Label not found")                                                       \
    X(17, UnexpectedProcedure, "Unexpected PROCEDURE (or METHOD)")                                \
    X(18, ThenExpected, "THEN expected")                                                          \
    X(19, StringOrSymbolExpected, "String or symbol expected")                                    \
    X(20, SymbolExpected, "Symbol expected")                                                      \
    X(21, InvalidDataOnEnd, "Invalid data on end of clause")                                      \
    X(22, InvalidCharacterString, "Invalid character string")                                     \
    X(23, InvalidDataString, "Invalid data string")                                               \
    X(24, InvalidTrace, "Invalid TRACE request")                                                  \
    X(25, InvalidSubKeyword, "Invalid sub-keyword found")                                         \
    X(26, InvalidWholeNumber, "Invalid whole number")                                             \
    X(27, InvalidDoSyntax, "Invalid DO syntax")                                                   \
    X(28, InvalidLeaveOrIterate, "Invalid LEAVE or ITERATE")                                      \
    X(29, EnvironmentName, "Environment name too long, or not found")                             \
    X(30, NameTooLong, "Name or string too long")                                                 \
    X(31, NameStartsWithNumberOrDot, "Name starts with number or \".\"")                          \
    X(33, InvalidExpressionResult, "Invalid expression result")                                   \
    X(34, LogicalValue, "Logical value not 0 or 1")                                               \
    X(35, InvalidExpression, "Invalid expression")                                                \
    X(36, UnmatchedParenthesis, "Unmatched \"(\" (or \"[\")in expression")                        \
    X(37, UnexpectedCommaOrParenthesis, "Unexpected \",\" or \")\" or \"]\"")                     \
    X(38, InvalidTemplate, "Invalid template or pattern")                                         \
    X(39, EvaluationStackOverflow, "Evaluation stack overflow (too many arguments)")              \
    X(40, IncorrectCall, "Incorrect call to routine")                                             \
    X(41, BadArithmeticConversion, "Bad arithmetic conversion")                                   \
    X(42, ArithmeticOverflow, "Arithmetic overflow/underflow")                                    \
    X(43, RoutineNotFound,                                                                        \
      "Routine (or method) not found (or source program does not begin with a comment)")          \
    X(44, NoDataReturned, "Function (or method) did not return data")                             \
    X(45, NoDataOnReturn, "No data specified on function RETURN")                                 \
    X(46, InvalidVariableReference, "Invalid variable reference")                                 \
    X(47, SourceAccess, "")                                                                       \
    X(48, SystemServiceFailure, "Failure in system service")                                      \
    X(49, Interpretation, "Interpretation error")                                                 \
    X(51, UnknownClass, "Unknown class (or class source file does not begin with a comment)")     \
    X(52, InvalidInstance, "Invalid instance")                                                    \
    X(53, UnknownInstance, "Unknown instance")                                                    \
    X(54, InvalidMethodInvocation, "Invalid method invocation")                                   \
    X(55, VariableUsageConflict, "Local, shared, or static variable usage conflict")              \
    X(56, InvalidCompoundDeclaration, "Invalid compound variable in local or shared instruction") \
    X(57, ClassPreinitialization, "Class pre-initialization error")                               \
    X(58, InstanceInitialization, "Instance initialization error")                                \
    X(59, IndexOutOfBounds, "Index out of bounds error")                                          \
    X(60, ProgramObjection, "Program raised objection")                                           \
    X(61, InvalidIndexing, "Invalid indexing expression")                                         \
    X(62, UnexpectedCatchOrFinally, "Unexpected catch or finally")

// Expands the list into one enumerator per entry, so kErrorSyntaxlike names need no second
// declaration. Numbers the list leaves out, such as 32 and 50, have no enumerator. The enum is
// unscoped over int, which lets its values pass straight into the int error number of
// ExecutorException.
enum ErrorNumber : int {
    // Written by hand because the list starts at 4. The table holds "" at this index, so looking
    // up its text is valid and gives an empty message.
    kErrorNone = 0,  // no error: the number an EXIT unwinding out of a function carries
// Pastes the entry's name onto kError, so X(42, ArithmeticOverflow, ...) becomes
// kErrorArithmeticOverflow = 42. The text argument is ignored here. The comma belongs to this
// macro because the list puts no separators between its entries, and an enum accepts the one left
// after the last.
#define ZAV_ERROR_NUMBER(number, name, text) kError##name = number,
    // A name used twice in the list fails to compile here, but a number used twice does not: both
    // names would share the value, and the table would keep the text of the later entry.
    ZAV_ERROR_LIST(ZAV_ERROR_NUMBER)
#undef ZAV_ERROR_NUMBER
};

// One more than the highest number in the list, 62, because the number itself is the index. An
// entry numbered 63 needs this raised as well; otherwise its store falls outside the array while
// the table is computed at compile time, and the build stops.
inline constexpr int kErrorTextCount = 63;

// The message texts indexed by error number 0 to 62; a number with no message holds "".
inline constexpr std::array<const char*, kErrorTextCount> ErrorTextTable = [] {
    // The braces start every slot as a null pointer, which a constant expression needs before the
    // slots can be read or assigned piecemeal.
    std::array<const char*, kErrorTextCount> texts{};
    // Runs before the list is applied, so numbers without an entry (1 to 3, 32 and 50) end as ""
    // and not as null. Readers can therefore use any slot as a C string without testing it. Done
    // after the list, it would wipe out the messages.
    for (const char*& text : texts) text = "";
// The same list now yields statements, hence the semicolon in place of the enum's comma. X(26,
// InvalidWholeNumber, ...) becomes texts[26] = "Invalid whole number"; and the name goes unused.
// Only pointers to string literals are stored, so the texts last for the whole run and nobody
// frees them.
#define ZAV_ERROR_TEXT(number, name, text) texts[number] = text;
    // Entries are placed by number, not by position, so their order in the list does not matter to
    // the table. Number 47 has an entry whose own text is "", and so reads like a number without a
    // message.
    ZAV_ERROR_LIST(ZAV_ERROR_TEXT)
#undef ZAV_ERROR_TEXT
    return texts;
}();

// The text of any error number: "" for a number outside the table.
constexpr const char* ErrorTextFor(int errorNumber) {
    // Both bounds are tested while the number is still a signed int: cast first, -1 would become a
    // huge index. 62 reads the last slot, and 63 already gives "". The result is never null, but
    // an empty text does not tell an unknown number from one listed without a message.
    return errorNumber < 0 || errorNumber >= kErrorTextCount
               ? ""
               : ErrorTextTable[static_cast<size_t>(errorNumber)];
}
