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

void BuiltinAbs(Value&, ValueList&) {
    ThrowUnimplemented("ABS");
}
void BuiltinAddress(Value&, ValueList&) {
    ThrowUnimplemented("ADDRESS");
}
void BuiltinArg(Value&, ValueList&) {
    ThrowUnimplemented("ARG");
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
void BuiltinCondition(Value&, ValueList&) {
    ThrowUnimplemented("CONDITION");
}
void BuiltinDataType(Value&, ValueList&) {
    ThrowUnimplemented("DATATYPE");
}
void BuiltinDate(Value&, ValueList&) {
    ThrowUnimplemented("DATE");
}
void BuiltinDigits(Value&, ValueList&) {
    ThrowUnimplemented("DIGITS");
}
void BuiltinExists(Value&, ValueList&) {
    ThrowUnimplemented("EXISTS");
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
void BuiltinMax(Value&, ValueList&) {
    ThrowUnimplemented("MAX");
}
void BuiltinMin(Value&, ValueList&) {
    ThrowUnimplemented("MIN");
}
void BuiltinNap(Value&, ValueList&) {
    ThrowUnimplemented("NAP");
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
void BuiltinScrSize(Value&, ValueList&) {
    ThrowUnimplemented("SCRSIZE");
}
void BuiltinSign(Value&, ValueList&) {
    ThrowUnimplemented("SIGN");
}
void BuiltinSourceLine(Value&, ValueList&) {
    ThrowUnimplemented("SOURCELINE");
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
void BuiltinSymbol(Value&, ValueList&) {
    ThrowUnimplemented("SYMBOL");
}
void BuiltinTime(Value&, ValueList&) {
    ThrowUnimplemented("TIME");
}
void BuiltinTrace(Value&, ValueList&) {
    ThrowUnimplemented("TRACE");
}
void BuiltinTrunc(Value&, ValueList&) {
    ThrowUnimplemented("TRUNC");
}
void BuiltinUserId(Value&, ValueList&) {
    ThrowUnimplemented("USERID");
}
void BuiltinValue(Value&, ValueList&) {
    ThrowUnimplemented("VALUE");
}
