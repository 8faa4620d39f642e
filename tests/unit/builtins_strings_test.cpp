/*
 * Runs the string builtins on tables in which a row holds a label, a function, its argument texts
 * and the expected answer. ExpectResults takes rows that end in a result text, ExpectErrors rows
 * that end in an error number and the full message. Two tests call the functions directly with a
 * result Value and a ValueList instead, because they look at byteStringMark or at the argument
 * after the call, which a row of texts cannot express.
 */
#include <string>

#include "builtin_case_helper.h"

using namespace std::string_literals;

// Odd amounts lean to the right. CENTER of "abc" to 8 has five blanks to place, two before and
// three after, and cutting "abcde" to 2 drops one byte in front and two behind, leaving "bc".
// JUSTIFY gives its later gaps the surplus: "a b c d" to 9 has five pads for three gaps, shared
// out as 1, 2 and 2.
TEST(StringEditingBuiltins, AnswerAsTheirTablesSay) {
    // Stands for an argument left out before a later one. INSERT without a position but with
    // length 3 answers as it does for position 0: "x" and two blanks go in front of "abc".
    const std::string o = kOmitted;
    // Two rows are easy to misread. With an empty first text ABBREV answers 1 for "x" when the
    // length is 0, yet 0 when the length is left out. INSERT at 5 with length 6 pads twice: "abc"
    // grows by two dashes to reach position 5, then "123" by three to fill its six places.
    ExpectResults({
        {"abbrev prefix", BuiltinAbbrev, {"Print", "Pri"}, "1"},
        {"abbrev case", BuiltinAbbrev, {"Print", "PRI"}, "0"},
        {"abbrev too short", BuiltinAbbrev, {"Print", "Pri", "4"}, "0"},
        {"abbrev empty", BuiltinAbbrev, {"Print", ""}, "1"},
        {"abbrev empty info length 0", BuiltinAbbrev, {"", "x", "0"}, "1"},
        {"abbrev empty info", BuiltinAbbrev, {"", "x"}, "0"},
        {"abbrev longer", BuiltinAbbrev, {"Pr", "Pri"}, "0"},
        {"center pads", BuiltinCenter, {"abc", "8"}, "  abc   "},
        {"center cuts", BuiltinCenter, {"abcde", "2"}, "bc"},
        {"center zero", BuiltinCenter, {"abc", "0"}, ""},
        {"centre pad", BuiltinCenter, {"ab", "4", "*"}, "*ab*"},
        {"center same", BuiltinCenter, {"abc", "3"}, "abc"},
        {"copies none", BuiltinCopies, {"ab", "0"}, ""},
        {"copies three", BuiltinCopies, {"ab", "3"}, "ababab"},
        {"delstr middle", BuiltinDelStr, {"abcde", "2", "2"}, "ade"},
        {"delstr past end", BuiltinDelStr, {"abc", "4"}, "abc"},
        {"delstr rest", BuiltinDelStr, {"abcd", "2"}, "a"},
        {"delstr zero", BuiltinDelStr, {"abc", "2", "0"}, "abc"},
        {"delstr long length", BuiltinDelStr, {"abc", "2", "9"}, "a"},
        {"insert two", BuiltinInsert, {"abc", "def"}, "abcdef"},
        {"insert padded", BuiltinInsert, {"123", "abc", "5", "6", "-"}, "abc--123---"},
        {"insert never shortens", BuiltinInsert, {"abcdef", "xy", "1", "2"}, "xabcdefy"},
        {"insert at 0", BuiltinInsert, {"x", "abc", "0"}, "xabc"},
        {"insert n omitted", BuiltinInsert, {"x", "abc", o, "3"}, "x  abc"},
        {"justify spreads", BuiltinJustify, {"The blue sky", "14"}, "The  blue  sky"},
        {"justify drops", BuiltinJustify, {"The blue sky", "8"}, "The blue"},
        {"justify first too long", BuiltinJustify, {"abcdefgh", "3"}, "   "},
        {"justify one word", BuiltinJustify, {"one", "6", "."}, "one..."},
        {"justify remainder last", BuiltinJustify, {"a b c", "8"}, "a  b   c"},
        {"justify pad in gaps", BuiltinJustify, {"a b c d", "9", "+"}, "a+b++c++d"},
        {"justify tabs", BuiltinJustify, {"  a\tb ", "4"}, "a  b"},
        {"left pads", BuiltinLeft, {"abc", "5", "."}, "abc.."},
        {"left cuts", BuiltinLeft, {"abcde", "2"}, "ab"},
        {"length empty", BuiltinLength, {""}, "0"},
        {"length nul", BuiltinLength, {"a\0b"s}, "3"},
    });
}

// Ranges that run past the end are cut to the text, so LOWER of "ABC" from 2 for 9 changes two
// letters. The byte \xe9 must come through UPPER as it is, whatever a national code page would
// make of it.
TEST(CaseSubstringStripBuiltins, AnswerAsTheirTablesSay) {
    const std::string o = kOmitted;
    // An OVERLAY length pads the new text but does not cut it: "wxyz" with length 1 still replaces
    // four bytes. Position 0 acts as 1 there. SUBSTR past the end depends on the length: from 5
    // for 2 gives two blanks, while from 4 with none given there is no rest and the answer is
    // empty.
    ExpectResults({
        {"upper range", BuiltinUpper, {"abcdef", "2", "3"}, "aBCDef"},
        {"upper past end", BuiltinUpper, {"abc", "5"}, "abc"},
        {"upper national bytes stay", BuiltinUpper, {"a\xe9z"}, "A\xe9Z"},
        {"lower all", BuiltinLower, {"ABC"}, "abc"},
        {"lower zero length", BuiltinLower, {"ABC", "2", "0"}, "ABC"},
        {"lower long length", BuiltinLower, {"ABC", "2", "9"}, "Abc"},
        {"overlay two", BuiltinOverlay, {"xy", "abcdef"}, "xycdef"},
        {"overlay at 3", BuiltinOverlay, {"xy", "abcdef", "3"}, "abxyef"},
        {"overlay past end", BuiltinOverlay, {"xy", "ab", "5", o, "."}, "ab..xy"},
        {"overlay padded new", BuiltinOverlay, {"x", "abc", "2", "3", "+"}, "ax++"},
        {"overlay never shortens", BuiltinOverlay, {"wxyz", "abcdef", "2", "1"}, "awxyzf"},
        {"overlay longer new", BuiltinOverlay, {"abcdef", "xy"}, "abcdef"},
        {"overlay n zero", BuiltinOverlay, {"x", "abc", "0"}, "xbc"},
        {"reverse", BuiltinReverse, {"abc"}, "cba"},
        {"reverse empty", BuiltinReverse, {""}, ""},
        {"right pads", BuiltinRight, {"abc", "5", "."}, "..abc"},
        {"right cuts", BuiltinRight, {"abcde", "2"}, "de"},
        {"substr rest", BuiltinSubstr, {"abc", "2"}, "bc"},
        {"substr pad", BuiltinSubstr, {"abc", "2", "4", "."}, "bc.."},
        {"substr past end", BuiltinSubstr, {"abc", "5", "2"}, "  "},
        {"substr at end", BuiltinSubstr, {"abc", "4"}, ""},
        {"strip both", BuiltinStrip, {"  ab  "}, "ab"},
        {"strip trailing", BuiltinStrip, {"  ab  ", "t"}, "  ab"},
        {"strip char", BuiltinStrip, {"xxabxx", o, "x"}, "ab"},
        {"strip tabs with blanks", BuiltinStrip, {" \tab\t"}, "ab"},
        {"strip option word", BuiltinStrip, {"xxab", "Leading", "x"}, "ab"},
        {"strip only char", BuiltinStrip, {"xxx", o, "x"}, ""},
    });
}

// The s suffix keeps the bytes behind a \0; a plain literal turned into a string would stop at it,
// and the rows would test shorter texts. Overlaying "x" on "ab\0cd" has to replace one byte and
// keep the four after it.
TEST(StringBuiltins, NulBytesAreOrdinaryBytes) {
    ExpectResults({
        {"overlay two keeps tail after nul", BuiltinOverlay, {"x", "ab\0cd"s}, "xb\0cd"s},
        {"overlay at nul", BuiltinOverlay, {"\0"s, "abc", "2"}, "a\0c"s},
        {"insert nul", BuiltinInsert, {"\0"s, "ab", "1"}, "a\0b"s},
        {"center nul", BuiltinCenter, {"\0\0"s, "4"}, " \0\0 "s},
        {"substr over nul", BuiltinSubstr, {"a\0bc"s, "2", "2"}, "\0b"s},
        {"strip nul char", BuiltinStrip, {"\0a\0"s, "B", "\0"s}, "a"},
        {"reverse nul", BuiltinReverse, {"a\0b"s}, "b\0a"s},
        {"upper after nul", BuiltinUpper, {"a\0b"s}, "A\0B"s},
        {"delstr after nul", BuiltinDelStr, {"a\0bc"s, "3", "1"}, "a\0c"s},
        {"abbrev nul", BuiltinAbbrev, {"a\0b"s, "a\0"s}, "1"},
    });
}

// SUBSTR from 1 and LEFT for 2 both cover the whole two-byte text, so nothing is cut or padded,
// and still their results must come out with mark 0.
TEST(StringBuiltins, ResultsArePlainTexts) {
    Value marked("\x01\x02", 2);
    // Set before the argument lists are built from this value, so that the arguments carry the
    // mark as well.
    marked.byteStringMark = 1;
    ValueList args{marked, Value("1")};
    Value result;
    BuiltinSubstr(result, args);
    EXPECT_EQ(result.byteStringMark, 0);
    ValueList leftArgs{marked, Value("2")};
    BuiltinLeft(result, leftArgs);
    EXPECT_EQ(result.byteStringMark, 0);
    // CENTER hands back its argument itself when there is nothing to cut or pad.
    ValueList centerArgs{marked, Value("2")};
    // The result comes in with mark 0 from the LEFT call, so a 1 afterwards has to come from the
    // argument.
    BuiltinCenter(result, centerArgs);
    EXPECT_EQ(result.byteStringMark, 1);
}

// Reversing the bytes where they lie would leave "cba" in the argument, and also in original if
// the two share one text, so both are compared after the call.
TEST(StringBuiltins, ReverseLeavesItsArgumentAlone) {
    Value original("abc");
    ValueList args{original};
    Value result;
    BuiltinReverse(result, args);
    EXPECT_EQ(result, "cba");
    EXPECT_EQ(original, "abc");
    EXPECT_EQ(args[0], "abc");
}

// Messages are compared in full, so their endings count: the one for a missing argument ends in a
// blank, the ones that quote a value end in a newline. Argument numbers start at 1, and the
// expected count is worded in the singular for REVERSE.
TEST(StringBuiltins, ArgumentErrorsNameTheFunction) {
    const std::string o = kOmitted;
    // An omitted argument and an empty one differ: STRIP accepts the missing option but refuses ""
    // as its pad character. A count too large for COPIES gets the wording CENTER uses for -1,
    // although 99999999999 is not negative.
    ExpectErrors({
        {"abbrev too many",
         BuiltinAbbrev,
         {"a", "b", "1", "x"},
         40,
         "Too many arguments for function ABBREV. 3 arguments are expected."},
        {"abbrev missing", BuiltinAbbrev, {"a"}, 40, "Required argument #2 is missing for function ABBREV. "},
        {"abbrev length",
         BuiltinAbbrev,
         {"a", "b", "x"},
         40,
         "ABBREV argument 3 is invalid. Whole number is required.\nArgument value: x\n"},
        {"centre reports center",
         BuiltinCenter,
         {"a", "-1"},
         40,
         "CENTER argument 2 is invalid. A non-negative whole number is required.\nArgument value: -1\n"},
        {"center pad",
         BuiltinCenter,
         {"a", "3", "ab"},
         40,
         "CENTER argument 3 is invalid. Argument should be a single pad character.\nArgument value: ab\n"},
        {"delstr zero",
         BuiltinDelStr,
         {"abc", "0"},
         40,
         "DELSTR argument 2 is invalid. A positive whole number is required.\nArgument value: 0\n"},
        {"justify missing length",
         BuiltinJustify,
         {"a"},
         40,
         "Required argument #2 is missing for function JUSTIFY. "},
        {"substr fraction",
         BuiltinSubstr,
         {"abc", "1.5"},
         40,
         "SUBSTR argument 2 is invalid. A positive whole number is required.\nArgument value: 1.5\n"},
        {"strip option",
         BuiltinStrip,
         {"a", "x"},
         40,
         "STRIP argument 2 is invalid. Invalid option setting.\nArgument value: x\n"},
        {"strip char",
         BuiltinStrip,
         {"a", o, ""},
         40,
         "STRIP argument 3 is invalid. Argument should be a single pad character.\nArgument value: \n"},
        {"upper start",
         BuiltinUpper,
         {"a", "0"},
         40,
         "UPPER argument 2 is invalid. A positive whole number is required.\nArgument value: 0\n"},
        {"length none", BuiltinLength, {}, 40, "Required argument #1 is missing for function LENGTH. "},
        {"reverse too many",
         BuiltinReverse,
         {"a", "b"},
         40,
         "Too many arguments for function REVERSE. 1 argument is expected."},
        {"copies huge",
         BuiltinCopies,
         {"a", "99999999999"},
         40,
         "COPIES argument 2 is invalid. A non-negative whole number is required.\nArgument value: "
         "99999999999\n"},
    });
}
