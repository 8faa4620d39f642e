// Placeholders for the built-in functions whose bodies are not written yet. A program that
// calls one gets a plain error 43 naming the function instead of a crash; each line goes away
// when the real body lands in its own file.
#include "builtins/builtin_bodies.h"
#include "values/exception.h"

namespace {

[[noreturn]] void ThrowUnimplemented(const char* name) {
    throw ExecutorException(kConditionSyntax, 43, Value("Built-in function not available: ") + name);
}

}  // namespace

void BuiltinAbbrev(Value&, ValueList&) {
    ThrowUnimplemented("ABBREV");
}
void BuiltinAbs(Value&, ValueList&) {
    ThrowUnimplemented("ABS");
}
void BuiltinAddress(Value&, ValueList&) {
    ThrowUnimplemented("ADDRESS");
}
void BuiltinArg(Value&, ValueList&) {
    ThrowUnimplemented("ARG");
}
void BuiltinB2X(Value&, ValueList&) {
    ThrowUnimplemented("B2X");
}
void BuiltinBitAnd(Value&, ValueList&) {
    ThrowUnimplemented("BITAND");
}
void BuiltinBitOr(Value&, ValueList&) {
    ThrowUnimplemented("BITOR");
}
void BuiltinBitXor(Value&, ValueList&) {
    ThrowUnimplemented("BITXOR");
}
void BuiltinC2D(Value&, ValueList&) {
    ThrowUnimplemented("C2D");
}
void BuiltinC2X(Value&, ValueList&) {
    ThrowUnimplemented("C2X");
}
void BuiltinCenter(Value&, ValueList&) {
    ThrowUnimplemented("CENTER");
}
void BuiltinChangeStr(Value&, ValueList&) {
    ThrowUnimplemented("CHANGESTR");
}
void BuiltinCharIn(Value&, ValueList&) {
    ThrowUnimplemented("CHARIN");
}
void BuiltinCharOut(Value&, ValueList&) {
    ThrowUnimplemented("CHAROUT");
}
void BuiltinChars(Value&, ValueList&) {
    ThrowUnimplemented("CHARS");
}
void BuiltinCompare(Value&, ValueList&) {
    ThrowUnimplemented("COMPARE");
}
void BuiltinCondition(Value&, ValueList&) {
    ThrowUnimplemented("CONDITION");
}
void BuiltinCopies(Value&, ValueList&) {
    ThrowUnimplemented("COPIES");
}
void BuiltinCountStr(Value&, ValueList&) {
    ThrowUnimplemented("COUNTSTR");
}
void BuiltinD2C(Value&, ValueList&) {
    ThrowUnimplemented("D2C");
}
void BuiltinD2X(Value&, ValueList&) {
    ThrowUnimplemented("D2X");
}
void BuiltinDataType(Value&, ValueList&) {
    ThrowUnimplemented("DATATYPE");
}
void BuiltinDate(Value&, ValueList&) {
    ThrowUnimplemented("DATE");
}
void BuiltinDelStr(Value&, ValueList&) {
    ThrowUnimplemented("DELSTR");
}
void BuiltinDelWord(Value&, ValueList&) {
    ThrowUnimplemented("DELWORD");
}
void BuiltinDigits(Value&, ValueList&) {
    ThrowUnimplemented("DIGITS");
}
void BuiltinExists(Value&, ValueList&) {
    ThrowUnimplemented("EXISTS");
}
void BuiltinFind(Value&, ValueList&) {
    ThrowUnimplemented("FIND");
}
void BuiltinForm(Value&, ValueList&) {
    ThrowUnimplemented("FORM");
}
void BuiltinFormat(Value&, ValueList&) {
    ThrowUnimplemented("FORMAT");
}
void BuiltinFuzz(Value&, ValueList&) {
    ThrowUnimplemented("FUZZ");
}
void BuiltinIndex(Value&, ValueList&) {
    ThrowUnimplemented("INDEX");
}
void BuiltinInsert(Value&, ValueList&) {
    ThrowUnimplemented("INSERT");
}
void BuiltinJustify(Value&, ValueList&) {
    ThrowUnimplemented("JUSTIFY");
}
void BuiltinLastPos(Value&, ValueList&) {
    ThrowUnimplemented("LASTPOS");
}
void BuiltinLeft(Value&, ValueList&) {
    ThrowUnimplemented("LEFT");
}
void BuiltinLength(Value&, ValueList&) {
    ThrowUnimplemented("LENGTH");
}
void BuiltinLineIn(Value&, ValueList&) {
    ThrowUnimplemented("LINEIN");
}
void BuiltinLineOut(Value&, ValueList&) {
    ThrowUnimplemented("LINEOUT");
}
void BuiltinLines(Value&, ValueList&) {
    ThrowUnimplemented("LINES");
}
void BuiltinLineSize(Value&, ValueList&) {
    ThrowUnimplemented("LINESIZE");
}
void BuiltinLower(Value&, ValueList&) {
    ThrowUnimplemented("LOWER");
}
void BuiltinMax(Value&, ValueList&) {
    ThrowUnimplemented("MAX");
}
void BuiltinMin(Value&, ValueList&) {
    ThrowUnimplemented("MIN");
}
void BuiltinNap(Value&, ValueList&) {
    ThrowUnimplemented("NAP");
}
void BuiltinOverlay(Value&, ValueList&) {
    ThrowUnimplemented("OVERLAY");
}
void BuiltinPos(Value&, ValueList&) {
    ThrowUnimplemented("POS");
}
void BuiltinQualify(Value&, ValueList&) {
    ThrowUnimplemented("QUALIFY");
}
void BuiltinQueued(Value&, ValueList&) {
    ThrowUnimplemented("QUEUED");
}
void BuiltinRaiseObjection(Value&, ValueList&) {
    ThrowUnimplemented("RAISEOBJECTION");
}
void BuiltinRandom(Value&, ValueList&) {
    ThrowUnimplemented("RANDOM");
}
void BuiltinReverse(Value&, ValueList&) {
    ThrowUnimplemented("REVERSE");
}
void BuiltinRight(Value&, ValueList&) {
    ThrowUnimplemented("RIGHT");
}
void BuiltinScrSize(Value&, ValueList&) {
    ThrowUnimplemented("SCRSIZE");
}
void BuiltinSign(Value&, ValueList&) {
    ThrowUnimplemented("SIGN");
}
void BuiltinSourceLine(Value&, ValueList&) {
    ThrowUnimplemented("SOURCELINE");
}
void BuiltinSpace(Value&, ValueList&) {
    ThrowUnimplemented("SPACE");
}
void BuiltinSplit(Value&, ValueList&) {
    ThrowUnimplemented("SPLIT");
}
void BuiltinSquareRoot(Value&, ValueList&) {
    ThrowUnimplemented("SQUAREROOT");
}
void BuiltinStream(Value&, ValueList&) {
    ThrowUnimplemented("STREAM");
}
void BuiltinStrip(Value&, ValueList&) {
    ThrowUnimplemented("STRIP");
}
void BuiltinSubstr(Value&, ValueList&) {
    ThrowUnimplemented("SUBSTR");
}
void BuiltinSubWord(Value&, ValueList&) {
    ThrowUnimplemented("SUBWORD");
}
void BuiltinSymbol(Value&, ValueList&) {
    ThrowUnimplemented("SYMBOL");
}
void BuiltinTime(Value&, ValueList&) {
    ThrowUnimplemented("TIME");
}
void BuiltinTrace(Value&, ValueList&) {
    ThrowUnimplemented("TRACE");
}
void BuiltinTranslate(Value&, ValueList&) {
    ThrowUnimplemented("TRANSLATE");
}
void BuiltinTrunc(Value&, ValueList&) {
    ThrowUnimplemented("TRUNC");
}
void BuiltinUpper(Value&, ValueList&) {
    ThrowUnimplemented("UPPER");
}
void BuiltinUserId(Value&, ValueList&) {
    ThrowUnimplemented("USERID");
}
void BuiltinValue(Value&, ValueList&) {
    ThrowUnimplemented("VALUE");
}
void BuiltinVerify(Value&, ValueList&) {
    ThrowUnimplemented("VERIFY");
}
void BuiltinWord(Value&, ValueList&) {
    ThrowUnimplemented("WORD");
}
void BuiltinWordIndex(Value&, ValueList&) {
    ThrowUnimplemented("WORDINDEX");
}
void BuiltinWordLength(Value&, ValueList&) {
    ThrowUnimplemented("WORDLENGTH");
}
void BuiltinWordPos(Value&, ValueList&) {
    ThrowUnimplemented("WORDPOS");
}
void BuiltinWords(Value&, ValueList&) {
    ThrowUnimplemented("WORDS");
}
void BuiltinX2B(Value&, ValueList&) {
    ThrowUnimplemented("X2B");
}
void BuiltinX2C(Value&, ValueList&) {
    ThrowUnimplemented("X2C");
}
void BuiltinX2D(Value&, ValueList&) {
    ThrowUnimplemented("X2D");
}
void BuiltinXRange(Value&, ValueList&) {
    ThrowUnimplemented("XRANGE");
}
