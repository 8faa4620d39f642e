#include "builtins/builtin_table.h"

#include <string_view>
#include <utility>

#include "builtins/builtin_bodies.h"

// Sorted by unsigned byte comparison of the names, so "X2B", "X2C" and "X2D" come before
// "XRANGE"; FindBuiltinFunction bisects it.
const BuiltinFunctionRow BuiltinFunctionTable[kBuiltinFunctionCount] = {
    {"ABBREV", BuiltinAbbrev},
    {"ABS", BuiltinAbs},
    {"ADDRESS", BuiltinAddress},
    {"ARG", BuiltinArg},
    {"B2X", BuiltinB2X},
    {"BITAND", BuiltinBitAnd},
    {"BITOR", BuiltinBitOr},
    {"BITXOR", BuiltinBitXor},
    {"C2D", BuiltinC2D},
    {"C2X", BuiltinC2X},
    {"CENTER", BuiltinCenter},
    {"CENTRE", BuiltinCenter},
    {"CHANGESTR", BuiltinChangeStr},
    {"CHARIN", BuiltinCharIn},
    {"CHAROUT", BuiltinCharOut},
    {"CHARS", BuiltinChars},
    {"COMPARE", BuiltinCompare},
    {"CONDITION", BuiltinCondition},
    {"COPIES", BuiltinCopies, QuickCopies},
    {"COUNTSTR", BuiltinCountStr},
    {"D2C", BuiltinD2C},
    {"D2X", BuiltinD2X},
    {"DATATYPE", BuiltinDataType},
    {"DATE", BuiltinDate},
    {"DELSTR", BuiltinDelStr},
    {"DELWORD", BuiltinDelWord},
    {"DIGITS", BuiltinDigits},
    {"ERRORTEXT", BuiltinErrorText},
    {"EXISTS", BuiltinExists},
    {"FIND", BuiltinFind},
    {"FORM", BuiltinForm},
    {"FORMAT", BuiltinFormat},
    {"FUZZ", BuiltinFuzz},
    {"INDEX", BuiltinIndex},
    {"INSERT", BuiltinInsert},
    {"JUSTIFY", BuiltinJustify},
    {"LASTPOS", BuiltinLastPos},
    {"LEFT", BuiltinLeft, QuickLeft},
    {"LENGTH", BuiltinLength, QuickLength},
    {"LINEIN", BuiltinLineIn},
    {"LINEOUT", BuiltinLineOut},
    {"LINES", BuiltinLines},
    {"LINESIZE", BuiltinLineSize},
    {"LOWER", BuiltinLower},
    {"MAX", BuiltinMax},
    {"MIN", BuiltinMin},
    {"NAP", BuiltinNap},
    {"OVERLAY", BuiltinOverlay},
    {"POS", BuiltinPos, QuickPos},
    {"QUALIFY", BuiltinQualify},
    {"QUEUED", BuiltinQueued},
    {"RAISEOBJECTION", BuiltinRaiseObjection},
    {"RANDOM", BuiltinRandom},
    {"REVERSE", BuiltinReverse},
    {"RIGHT", BuiltinRight, QuickRight},
    {"SCRSIZE", BuiltinScrSize},
    {"SIGN", BuiltinSign},
    {"SOURCELINE", BuiltinSourceLine},
    {"SPACE", BuiltinSpace},
    {"SPLIT", BuiltinSplit},
    {"SQUAREROOT", BuiltinSquareRoot},
    {"STREAM", BuiltinStream},
    {"STRIP", BuiltinStrip, QuickStrip},
    {"SUBSTR", BuiltinSubstr, QuickSubstr},
    {"SUBWORD", BuiltinSubWord},
    {"SYMBOL", BuiltinSymbol},
    {"TIME", BuiltinTime},
    {"TRACE", BuiltinTrace},
    {"TRANSLATE", BuiltinTranslate},
    {"TRUNC", BuiltinTrunc},
    {"UPPER", BuiltinUpper},
    {"USERID", BuiltinUserId},
    {"VALUE", BuiltinValue},
    {"VERIFY", BuiltinVerify},
    {"WORD", BuiltinWord, QuickWord},
    {"WORDINDEX", BuiltinWordIndex},
    {"WORDLENGTH", BuiltinWordLength},
    {"WORDPOS", BuiltinWordPos},
    {"WORDS", BuiltinWords, QuickWords},
    {"X2B", BuiltinX2B},
    {"X2C", BuiltinX2C},
    {"X2D", BuiltinX2D},
    {"XRANGE", BuiltinXRange},
};

int FindBuiltinFunction(const Value& name) {
    const Value upper = name.ToUpper();
    int low = 0;
    int high = kBuiltinFunctionCount - 1;
    while (high >= low) {
        const int middle = (low + high) / 2;
        const std::string_view rowName = BuiltinFunctionTable[middle].name;
        // string_view compares as unsigned bytes (char_traits<char>::compare uses memcmp order).
        const int order = upper.view().compare(rowName);
        if (order == 0) return middle;
        if (order < 0) {
            high = middle - 1;
        } else {
            low = middle + 1;
        }
    }
    return -1;
}

Value& CallBuiltinFunction(Value& result, int row, ValueList& args) {
    Value answer;
    BuiltinFunctionTable[row].handler(answer, args);
    result = std::move(answer);
    return result;
}
