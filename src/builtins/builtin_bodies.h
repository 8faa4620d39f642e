// The bodies of the built-in functions, one per row of the built-in function table (CENTER and
// CENTRE share one). Each takes the argument list in source order (an omitted argument is
// NilValue), already checked against its row's formal arguments (builtins/builtin_table.h), and
// leaves its answer in `result`; errors are thrown as ExecutorException or raised through the
// current activation.
#pragma once

#include "values/value.h"

using BuiltinBody = void (*)(Value& result, ValueList& args);

// The row asks only for a whole number as third argument, not a non-negative one, so the sign is
// left to this body.
void BuiltinAbbrev(Value& result, ValueList& args);
void BuiltinAbs(Value& result, ValueList& args);
void BuiltinAddress(Value& result, ValueList& args);
void BuiltinArg(Value& result, ValueList& args);
void BuiltinB2X(Value& result, ValueList& args);
// Without a pad the tail of the longer string is kept: '0F'x with 'FF33'x gives '0F33'x. With pad
// '00'x the tail is combined too, giving '0F00'x.
void BuiltinBitAnd(Value& result, ValueList& args);
// An omitted second string counts as empty, so a pad is then applied to every byte of the first:
// '11'x with pad 'F0'x gives 'F1'x.
void BuiltinBitOr(Value& result, ValueList& args);
void BuiltinBitXor(Value& result, ValueList& args);
void BuiltinC2D(Value& result, ValueList& args);
void BuiltinC2X(Value& result, ValueList& args);
void BuiltinCenter(Value& result, ValueList& args);
// The row accepts any three strings, so an empty search string gets past the check and has to be
// dealt with here.
void BuiltinChangeStr(Value& result, ValueList& args);
void BuiltinCharIn(Value& result, ValueList& args);
void BuiltinCharOut(Value& result, ValueList& args);
void BuiltinChars(Value& result, ValueList& args);
void BuiltinCompare(Value& result, ValueList& args);
void BuiltinCondition(Value& result, ValueList& args);
void BuiltinCopies(Value& result, ValueList& args);
void BuiltinCountStr(Value& result, ValueList& args);
void BuiltinD2C(Value& result, ValueList& args);
void BuiltinD2X(Value& result, ValueList& args);
void BuiltinDataType(Value& result, ValueList& args);
void BuiltinDate(Value& result, ValueList& args);
void BuiltinDelStr(Value& result, ValueList& args);
void BuiltinDelWord(Value& result, ValueList& args);
void BuiltinDigits(Value& result, ValueList& args);
void BuiltinErrorText(Value& result, ValueList& args);
void BuiltinExists(Value& result, ValueList& args);
void BuiltinFind(Value& result, ValueList& args);
void BuiltinForm(Value& result, ValueList& args);
// The first argument is declared as any string, unlike that of ABS or TRUNC, so the row does not
// establish that it is a number.
void BuiltinFormat(Value& result, ValueList& args);
void BuiltinFuzz(Value& result, ValueList& args);
// Takes its two strings in the opposite order to BuiltinPos. Both share one argument table, so the
// check cannot notice a swapped pair.
void BuiltinIndex(Value& result, ValueList& args);
void BuiltinInsert(Value& result, ValueList& args);
void BuiltinJustify(Value& result, ValueList& args);
void BuiltinLastPos(Value& result, ValueList& args);
void BuiltinLeft(Value& result, ValueList& args);
void BuiltinLength(Value& result, ValueList& args);
void BuiltinLineIn(Value& result, ValueList& args);
void BuiltinLineOut(Value& result, ValueList& args);
void BuiltinLines(Value& result, ValueList& args);
void BuiltinLineSize(Value& result, ValueList& args);
void BuiltinLower(Value& result, ValueList& args);
// The row lists no formal arguments and the shared check is skipped, so this body and BuiltinMin
// receive the list unchecked, including its length.
void BuiltinMax(Value& result, ValueList& args);
void BuiltinMin(Value& result, ValueList& args);
void BuiltinNap(Value& result, ValueList& args);
// Shares its argument table with BuiltinInsert, so a position of 0 passes the check here as well.
void BuiltinOverlay(Value& result, ValueList& args);
void BuiltinPos(Value& result, ValueList& args);
void BuiltinQualify(Value& result, ValueList& args);
void BuiltinQueued(Value& result, ValueList& args);
void BuiltinRaiseObjection(Value& result, ValueList& args);
void BuiltinRandom(Value& result, ValueList& args);
void BuiltinReverse(Value& result, ValueList& args);
void BuiltinRight(Value& result, ValueList& args);
void BuiltinScrSize(Value& result, ValueList& args);
void BuiltinSign(Value& result, ValueList& args);
void BuiltinSourceLine(Value& result, ValueList& args);
void BuiltinSpace(Value& result, ValueList& args);
void BuiltinSplit(Value& result, ValueList& args);
void BuiltinSquareRoot(Value& result, ValueList& args);
void BuiltinStream(Value& result, ValueList& args);
void BuiltinStrip(Value& result, ValueList& args);
// The position is at least 1 by the time this runs, but the length may be 0 or omitted, and these
// are different cases.
void BuiltinSubstr(Value& result, ValueList& args);
void BuiltinSubWord(Value& result, ValueList& args);
void BuiltinSymbol(Value& result, ValueList& args);
void BuiltinTime(Value& result, ValueList& args);
void BuiltinTrace(Value& result, ValueList& args);
void BuiltinTranslate(Value& result, ValueList& args);
void BuiltinTrunc(Value& result, ValueList& args);
void BuiltinUpper(Value& result, ValueList& args);
void BuiltinUserId(Value& result, ValueList& args);
void BuiltinValue(Value& result, ValueList& args);
void BuiltinVerify(Value& result, ValueList& args);
void BuiltinWord(Value& result, ValueList& args);
void BuiltinWordIndex(Value& result, ValueList& args);
void BuiltinWordLength(Value& result, ValueList& args);
void BuiltinWordPos(Value& result, ValueList& args);
void BuiltinWords(Value& result, ValueList& args);
void BuiltinX2B(Value& result, ValueList& args);
// The row takes any string here, while BuiltinX2B has its argument checked as hexadecimal
// beforehand. BuiltinX2D is in the same position as this one.
void BuiltinX2C(Value& result, ValueList& args);
void BuiltinX2D(Value& result, ValueList& args);
void BuiltinXRange(Value& result, ValueList& args);
