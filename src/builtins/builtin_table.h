// The built-in functions: one sorted table whose rows declare each function once, with its
// name, its formal arguments, its body and its quick body. The scanner and CALL find a name's
// row once when a program is read (builtins/builtin_lookup.h); a call runs the row's argument
// check, then its body, which reads its arguments as checked.
#pragma once

#include <cstddef>
#include <iterator>
#include <string_view>

#include "builtins/builtin_bodies.h"
#include "builtins/builtin_lookup.h"
#include "builtins/quick_bodies.h"
#include "values/arguments.h"
#include "values/value.h"

// The formal arguments of the rows. Rows of one shape share a table.
namespace builtin_arguments {

inline constexpr ArgumentSpec kOneString[] = {{1, kArgAny, kRequired}};
inline constexpr ArgumentSpec kOneNumber[] = {{1, kArgNumber, kRequired}};
inline constexpr ArgumentSpec kTwoStrings[] = {{1, kArgAny, kRequired}, {2, kArgAny, kRequired}};
inline constexpr ArgumentSpec kThreeStrings[] = {
    {1, kArgAny, kRequired}, {2, kArgAny, kRequired}, {3, kArgAny, kRequired}};
inline constexpr ArgumentSpec kAbbrev[] = {
    {1, kArgAny, kRequired}, {2, kArgAny, kRequired}, {3, kArgWholeNumber, kOptional}};
inline constexpr ArgumentSpec kArg[] = {{1, kArgPositiveWholeNumber, kOptional},
                                        {2, kArgAny, kNeedsPrevious, "EO"}};
// SPLIT (string, delimiter): the delimiter holds at least one character.
inline constexpr ArgumentSpec kSplit[] = {{1, kArgAny, kRequired}, {2, kArgNonEmptyString, kRequired}};
inline constexpr ArgumentSpec kB2X[] = {{1, kArgBinaryString, kRequired}};
// The pad is checked by the body: an empty one stands for none.
inline constexpr ArgumentSpec kBits[] = {
    {1, kArgAny, kRequired}, {2, kArgAny, kOptional}, {3, kArgAny, kOptional}};
// C2D and X2D (string, n).
inline constexpr ArgumentSpec kStringAndLength[] = {{1, kArgAny, kRequired},
                                                    {2, kArgNonNegativeWholeNumber, kOptional}};
// CENTER, JUSTIFY, LEFT and RIGHT (string, length, pad).
inline constexpr ArgumentSpec kLengthPad[] = {
    {1, kArgAny, kRequired}, {2, kArgNonNegativeWholeNumber, kRequired}, {3, kArgPadCharacter, kOptional}};
// CHARIN and LINEIN (name, start, count).
inline constexpr ArgumentSpec kRead[] = {{1, kArgAny, kOptional},
                                         {2, kArgPositiveWholeNumber, kOptional},
                                         {3, kArgNonNegativeWholeNumber, kOptional}};
inline constexpr ArgumentSpec kCharOut[] = {
    {1, kArgAny, kOptional}, {2, kArgAny, kOptional}, {3, kArgNonNegativeWholeNumber, kOptional}};
inline constexpr ArgumentSpec kLineOut[] = {
    {1, kArgAny, kOptional}, {2, kArgAny, kOptional}, {3, kArgPositiveWholeNumber, kOptional}};
// CHARS, LINES and QUALIFY (name), TRACE (setting).
inline constexpr ArgumentSpec kOptionalString[] = {{1, kArgAny, kOptional}};
inline constexpr ArgumentSpec kCompare[] = {
    {1, kArgAny, kRequired}, {2, kArgAny, kRequired}, {3, kArgPadCharacter, kOptional}};
inline constexpr ArgumentSpec kCondition[] = {{1, kArgAny, kOptional, "CDIS"}};
inline constexpr ArgumentSpec kCopies[] = {{1, kArgAny, kRequired},
                                           {2, kArgNonNegativeWholeNumber, kRequired}};
// D2C and D2X (number, n).
inline constexpr ArgumentSpec kFromDecimal[] = {{1, kArgWholeNumber, kRequired},
                                                {2, kArgNonNegativeWholeNumber, kOptional}};
inline constexpr ArgumentSpec kDataType[] = {{1, kArgAny, kRequired}, {2, kArgAny, kOptional, "ABILMNSUWX"}};
inline constexpr ArgumentSpec kDate[] = {{1, kArgAny, kOptional, "BDEMNOSUW"}};
// DELSTR, DELWORD and SUBWORD (string, n, length).
inline constexpr ArgumentSpec kStringFromPosition[] = {{1, kArgAny, kRequired},
                                                       {2, kArgPositiveWholeNumber, kRequired},
                                                       {3, kArgNonNegativeWholeNumber, kOptional}};
inline constexpr ArgumentSpec kErrorText[] = {{1, kArgNonNegativeWholeNumber, kRequired}};
inline constexpr ArgumentSpec kExists[] = {{1, kArgNonBlankString, kRequired},
                                           {2, kArgNonBlankString, kRequired}};
inline constexpr ArgumentSpec kFormat[] = {{1, kArgAny, kRequired},
                                           {2, kArgNonNegativeWholeNumber, kOptional},
                                           {3, kArgNonNegativeWholeNumber, kOptional},
                                           {4, kArgNonNegativeWholeNumber, kOptional},
                                           {5, kArgNonNegativeWholeNumber, kOptional}};
// INDEX (haystack, needle, start), LASTPOS and POS (needle, haystack, start), WORDPOS.
inline constexpr ArgumentSpec kSearch[] = {
    {1, kArgAny, kRequired}, {2, kArgAny, kRequired}, {3, kArgPositiveWholeNumber, kOptional}};
// INSERT and OVERLAY (new, target, n, length, pad).
inline constexpr ArgumentSpec kInsert[] = {{1, kArgAny, kRequired},
                                           {2, kArgAny, kRequired},
                                           {3, kArgNonNegativeWholeNumber, kOptional},
                                           {4, kArgNonNegativeWholeNumber, kOptional},
                                           {5, kArgPadCharacter, kOptional}};
// LOWER and UPPER (string, n, length).
inline constexpr ArgumentSpec kCase[] = {{1, kArgAny, kRequired},
                                         {2, kArgPositiveWholeNumber, kOptional},
                                         {3, kArgNonNegativeWholeNumber, kOptional}};
// NAP (milliseconds), SQUAREROOT (number).
inline constexpr ArgumentSpec kNonNegativeNumber[] = {{1, kArgNonNegativeNumber, kRequired}};
inline constexpr ArgumentSpec kRaiseObjection[] = {{1, kArgNonBlankString, kRequired},
                                                   {2, kArgAny, kOptional}};
inline constexpr ArgumentSpec kRandom[] = {{1, kArgNonNegativeWholeNumber, kOptional},
                                           {2, kArgNonNegativeWholeNumber, kOptional},
                                           {3, kArgNonNegativeWholeNumber, kOptional}};
inline constexpr ArgumentSpec kSourceLine[] = {{1, kArgPositiveWholeNumber, kOptional}};
inline constexpr ArgumentSpec kSpace[] = {
    {1, kArgAny, kRequired}, {2, kArgNonNegativeWholeNumber, kOptional}, {3, kArgPadCharacter, kOptional}};
inline constexpr ArgumentSpec kStream[] = {
    {1, kArgAny, kRequired}, {2, kArgAny, kOptional, "CDS"}, {3, kArgAny, kNeedsPrevious}};
inline constexpr ArgumentSpec kStrip[] = {
    {1, kArgAny, kRequired}, {2, kArgAny, kOptional, "LTB"}, {3, kArgPadCharacter, kOptional}};
inline constexpr ArgumentSpec kSubstr[] = {{1, kArgAny, kRequired},
                                           {2, kArgPositiveWholeNumber, kRequired},
                                           {3, kArgNonNegativeWholeNumber, kOptional},
                                           {4, kArgPadCharacter, kOptional}};
inline constexpr ArgumentSpec kTime[] = {{1, kArgAny, kOptional, "CEHLMNRS"}};
inline constexpr ArgumentSpec kTranslate[] = {{1, kArgAny, kRequired},
                                              {2, kArgAny, kOptional},
                                              {3, kArgAny, kOptional},
                                              {4, kArgPadCharacter, kOptional}};
inline constexpr ArgumentSpec kTrunc[] = {{1, kArgNumber, kRequired},
                                          {2, kArgNonNegativeWholeNumber, kOptional}};
inline constexpr ArgumentSpec kValue[] = {
    {1, kArgAny, kRequired}, {2, kArgAny, kOptional}, {3, kArgAny, kOptional}};
inline constexpr ArgumentSpec kVerify[] = {{1, kArgAny, kRequired},
                                           {2, kArgAny, kRequired},
                                           {3, kArgAny, kOptional, "NM"},
                                           {4, kArgPositiveWholeNumber, kOptional}};
// WORD, WORDINDEX and WORDLENGTH (string, n).
inline constexpr ArgumentSpec kWordNumber[] = {{1, kArgAny, kRequired},
                                               {2, kArgPositiveWholeNumber, kRequired}};
inline constexpr ArgumentSpec kX2B[] = {{1, kArgHexString, kRequired}};
inline constexpr ArgumentSpec kXRange[] = {{1, kArgCharacter, kOptional}, {2, kArgCharacter, kOptional}};

}  // namespace builtin_arguments

struct BuiltinFunctionRow {
    std::string_view name;  // upper case
    BuiltinBody body;
    QuickBody quick = nullptr;  // the body for the common call forms, where there is one
    // The formal arguments that a call is checked against before the body runs (none: the
    // function takes no argument).
    const ArgumentSpec* arguments = nullptr;
    int argumentCount = 0;
    // MAX and MIN take any number of numbers: their bodies check them.
    bool checksItsArguments = false;
    // The name that argument errors show, where it is not the row's own (CENTRE's are CENTER's).
    std::string_view label = {};

    constexpr std::string_view Label() const { return label.empty() ? name : label; }
};

namespace builtin_table_detail {

template <size_t N>
constexpr BuiltinFunctionRow Row(std::string_view name, BuiltinBody body, const ArgumentSpec (&arguments)[N],
                                 QuickBody quick = nullptr) {
    return BuiltinFunctionRow{name, body, quick, arguments, static_cast<int>(N), false, {}};
}
constexpr BuiltinFunctionRow NoArguments(std::string_view name, BuiltinBody body) {
    return BuiltinFunctionRow{name, body, nullptr, nullptr, 0, false, {}};
}
constexpr BuiltinFunctionRow ChecksItsArguments(std::string_view name, BuiltinBody body) {
    return BuiltinFunctionRow{name, body, nullptr, nullptr, 0, true, {}};
}
constexpr BuiltinFunctionRow Labelled(BuiltinFunctionRow row, std::string_view label) {
    row.label = label;
    return row;
}

}  // namespace builtin_table_detail

// Sorted by unsigned byte comparison of the names, so "X2B", "X2C" and "X2D" come before
// "XRANGE"; FindBuiltinFunction bisects it, and a compile-time check holds it to that order.
inline constexpr BuiltinFunctionRow BuiltinFunctionTable[] = {
// clang-format off
#define ZAV_ARGS builtin_arguments
#define ZAV_ROW builtin_table_detail::Row
    ZAV_ROW("ABBREV", BuiltinAbbrev, ZAV_ARGS::kAbbrev),
    ZAV_ROW("ABS", BuiltinAbs, ZAV_ARGS::kOneNumber),
    builtin_table_detail::NoArguments("ADDRESS", BuiltinAddress),
    ZAV_ROW("ARG", BuiltinArg, ZAV_ARGS::kArg),
    ZAV_ROW("B2X", BuiltinB2X, ZAV_ARGS::kB2X),
    ZAV_ROW("BITAND", BuiltinBitAnd, ZAV_ARGS::kBits),
    ZAV_ROW("BITOR", BuiltinBitOr, ZAV_ARGS::kBits),
    ZAV_ROW("BITXOR", BuiltinBitXor, ZAV_ARGS::kBits),
    ZAV_ROW("C2D", BuiltinC2D, ZAV_ARGS::kStringAndLength),
    ZAV_ROW("C2X", BuiltinC2X, ZAV_ARGS::kOneString),
    ZAV_ROW("CENTER", BuiltinCenter, ZAV_ARGS::kLengthPad),
    builtin_table_detail::Labelled(ZAV_ROW("CENTRE", BuiltinCenter, ZAV_ARGS::kLengthPad), "CENTER"),
    ZAV_ROW("CHANGESTR", BuiltinChangeStr, ZAV_ARGS::kThreeStrings),
    ZAV_ROW("CHARIN", BuiltinCharIn, ZAV_ARGS::kRead),
    ZAV_ROW("CHAROUT", BuiltinCharOut, ZAV_ARGS::kCharOut),
    ZAV_ROW("CHARS", BuiltinChars, ZAV_ARGS::kOptionalString),
    ZAV_ROW("COMPARE", BuiltinCompare, ZAV_ARGS::kCompare),
    ZAV_ROW("CONDITION", BuiltinCondition, ZAV_ARGS::kCondition),
    ZAV_ROW("COPIES", BuiltinCopies, ZAV_ARGS::kCopies, QuickCopies),
    ZAV_ROW("COUNTSTR", BuiltinCountStr, ZAV_ARGS::kTwoStrings),
    ZAV_ROW("D2C", BuiltinD2C, ZAV_ARGS::kFromDecimal),
    ZAV_ROW("D2X", BuiltinD2X, ZAV_ARGS::kFromDecimal),
    ZAV_ROW("DATATYPE", BuiltinDataType, ZAV_ARGS::kDataType),
    ZAV_ROW("DATE", BuiltinDate, ZAV_ARGS::kDate),
    ZAV_ROW("DELSTR", BuiltinDelStr, ZAV_ARGS::kStringFromPosition),
    ZAV_ROW("DELWORD", BuiltinDelWord, ZAV_ARGS::kStringFromPosition),
    builtin_table_detail::NoArguments("DIGITS", BuiltinDigits),
    ZAV_ROW("ERRORTEXT", BuiltinErrorText, ZAV_ARGS::kErrorText),
    ZAV_ROW("EXISTS", BuiltinExists, ZAV_ARGS::kExists),
    ZAV_ROW("FIND", BuiltinFind, ZAV_ARGS::kTwoStrings),
    builtin_table_detail::NoArguments("FORM", BuiltinForm),
    ZAV_ROW("FORMAT", BuiltinFormat, ZAV_ARGS::kFormat),
    builtin_table_detail::NoArguments("FUZZ", BuiltinFuzz),
    ZAV_ROW("INDEX", BuiltinIndex, ZAV_ARGS::kSearch),
    ZAV_ROW("INSERT", BuiltinInsert, ZAV_ARGS::kInsert),
    ZAV_ROW("JUSTIFY", BuiltinJustify, ZAV_ARGS::kLengthPad),
    ZAV_ROW("LASTPOS", BuiltinLastPos, ZAV_ARGS::kSearch),
    ZAV_ROW("LEFT", BuiltinLeft, ZAV_ARGS::kLengthPad, QuickLeft),
    ZAV_ROW("LENGTH", BuiltinLength, ZAV_ARGS::kOneString, QuickLength),
    ZAV_ROW("LINEIN", BuiltinLineIn, ZAV_ARGS::kRead),
    ZAV_ROW("LINEOUT", BuiltinLineOut, ZAV_ARGS::kLineOut),
    ZAV_ROW("LINES", BuiltinLines, ZAV_ARGS::kOptionalString),
    builtin_table_detail::NoArguments("LINESIZE", BuiltinLineSize),
    ZAV_ROW("LOWER", BuiltinLower, ZAV_ARGS::kCase),
    builtin_table_detail::ChecksItsArguments("MAX", BuiltinMax),
    builtin_table_detail::ChecksItsArguments("MIN", BuiltinMin),
    ZAV_ROW("NAP", BuiltinNap, ZAV_ARGS::kNonNegativeNumber),
    ZAV_ROW("OVERLAY", BuiltinOverlay, ZAV_ARGS::kInsert),
    ZAV_ROW("POS", BuiltinPos, ZAV_ARGS::kSearch, QuickPos),
    ZAV_ROW("QUALIFY", BuiltinQualify, ZAV_ARGS::kOptionalString),
    builtin_table_detail::NoArguments("QUEUED", BuiltinQueued),
    ZAV_ROW("RAISEOBJECTION", BuiltinRaiseObjection, ZAV_ARGS::kRaiseObjection),
    ZAV_ROW("RANDOM", BuiltinRandom, ZAV_ARGS::kRandom),
    ZAV_ROW("REVERSE", BuiltinReverse, ZAV_ARGS::kOneString),
    ZAV_ROW("RIGHT", BuiltinRight, ZAV_ARGS::kLengthPad, QuickRight),
    builtin_table_detail::NoArguments("SCRSIZE", BuiltinScrSize),
    ZAV_ROW("SIGN", BuiltinSign, ZAV_ARGS::kOneNumber),
    ZAV_ROW("SOURCELINE", BuiltinSourceLine, ZAV_ARGS::kSourceLine),
    ZAV_ROW("SPACE", BuiltinSpace, ZAV_ARGS::kSpace),
    ZAV_ROW("SPLIT", BuiltinSplit, ZAV_ARGS::kSplit),
    ZAV_ROW("SQUAREROOT", BuiltinSquareRoot, ZAV_ARGS::kNonNegativeNumber),
    ZAV_ROW("STREAM", BuiltinStream, ZAV_ARGS::kStream),
    ZAV_ROW("STRIP", BuiltinStrip, ZAV_ARGS::kStrip, QuickStrip),
    ZAV_ROW("SUBSTR", BuiltinSubstr, ZAV_ARGS::kSubstr, QuickSubstr),
    ZAV_ROW("SUBWORD", BuiltinSubWord, ZAV_ARGS::kStringFromPosition),
    ZAV_ROW("SYMBOL", BuiltinSymbol, ZAV_ARGS::kOneString),
    ZAV_ROW("TIME", BuiltinTime, ZAV_ARGS::kTime),
    ZAV_ROW("TRACE", BuiltinTrace, ZAV_ARGS::kOptionalString),
    ZAV_ROW("TRANSLATE", BuiltinTranslate, ZAV_ARGS::kTranslate),
    ZAV_ROW("TRUNC", BuiltinTrunc, ZAV_ARGS::kTrunc),
    ZAV_ROW("UPPER", BuiltinUpper, ZAV_ARGS::kCase),
    builtin_table_detail::NoArguments("USERID", BuiltinUserId),
    ZAV_ROW("VALUE", BuiltinValue, ZAV_ARGS::kValue),
    ZAV_ROW("VERIFY", BuiltinVerify, ZAV_ARGS::kVerify),
    ZAV_ROW("WORD", BuiltinWord, ZAV_ARGS::kWordNumber, QuickWord),
    ZAV_ROW("WORDINDEX", BuiltinWordIndex, ZAV_ARGS::kWordNumber),
    ZAV_ROW("WORDLENGTH", BuiltinWordLength, ZAV_ARGS::kWordNumber),
    ZAV_ROW("WORDPOS", BuiltinWordPos, ZAV_ARGS::kSearch),
    ZAV_ROW("WORDS", BuiltinWords, ZAV_ARGS::kOneString, QuickWords),
    ZAV_ROW("X2B", BuiltinX2B, ZAV_ARGS::kX2B),
    ZAV_ROW("X2C", BuiltinX2C, ZAV_ARGS::kOneString),
    ZAV_ROW("X2D", BuiltinX2D, ZAV_ARGS::kStringAndLength),
    ZAV_ROW("XRANGE", BuiltinXRange, ZAV_ARGS::kXRange),
#undef ZAV_ROW
#undef ZAV_ARGS
    // clang-format on
};

inline constexpr int kBuiltinFunctionCount = static_cast<int>(std::size(BuiltinFunctionTable));

namespace builtin_table_detail {
constexpr bool SortedByBytes() {
    for (size_t row = 1; row < std::size(BuiltinFunctionTable); ++row) {
        // string_view compares as unsigned bytes.
        if (!(BuiltinFunctionTable[row - 1].name < BuiltinFunctionTable[row].name)) return false;
    }
    return true;
}
}  // namespace builtin_table_detail
static_assert(builtin_table_detail::SortedByBytes(), "the built-in rows must be in ascending byte order");

// The row of a name known when the interpreter is built; for code that calls a built-in itself.
constexpr int BuiltinRowNamed(std::string_view name) {
    for (int row = 0; row < kBuiltinFunctionCount; ++row) {
        if (BuiltinFunctionTable[row].name == name) return row;
    }
    return -1;
}

// Checks the arguments against the row's formal arguments; errors leave as SYNTAX 40.
inline void CheckBuiltinArguments(const BuiltinFunctionRow& row, const ValueList& args) {
    if (!row.checksItsArguments) CheckArgumentList(row.Label(), row.arguments, row.argumentCount, args);
}

// Runs a row that FindBuiltinFunction answered: the argument check, then the body, straight into
// `result`, which must be no argument; the body's exceptions pass through.
inline void RunBuiltinFunction(Value& result, int row, ValueList& args) {
    const BuiltinFunctionRow& function = BuiltinFunctionTable[row];
    CheckBuiltinArguments(function, args);
    function.body(result, args);
}

// RunBuiltinFunction into a result of its own, which then becomes `result`.
Value& CallBuiltinFunction(Value& result, int row, ValueList& args);
