/*
 * Tests run the bodies of BITAND, BITOR and BITXOR on raw byte strings, giving them two operands
 * and an optional pad byte. ExpectResults compares returned bytes and ExpectErrors compares an
 * error number and text, each from a table of labelled cases.
 */
#include <string>

#include "builtin_case_helper.h"

using namespace std::string_literals;

// Bytes pair up from the left. Without a pad the longer operand's tail is copied: 12 34 AND F0
// gives 10 34. With a pad the shorter one is extended: 0F 0F XOR FF with pad 01 gives F0 0E.
TEST(BitBuiltins, CombineBytewiseAndKeepTheLongerTail) {
    const std::string o = kOmitted;
    // The s suffix keeps NUL bytes that a plain literal would lose, so a NUL pad stays one byte
    // long and differs from the empty pad.
    ExpectResults({
        {"and", BuiltinBitAnd, {"\x73", "\x27"}, "\x23"},
        {"or", BuiltinBitOr, {"\x15", "\x24"}, "\x35"},
        {"xor", BuiltinBitXor, {"\x12", "\x22"}, "\x30"},
        {"and alone", BuiltinBitAnd, {"\x12"}, "\x12"},
        {"and shorter second", BuiltinBitAnd, {"\x12\x34", "\xF0"}, "\x10\x34"},
        {"or shorter second", BuiltinBitOr, {"\x12\x34", "\xF0"}, "\xF2\x34"},
        {"xor shorter first", BuiltinBitXor, {"\xF0", "\x12\x34"}, "\xE2\x34"},
        {"and shorter first", BuiltinBitAnd, {"\xF0", "\x12\x34"}, "\x10\x34"},
        {"and pad only", BuiltinBitAnd, {"\x11\x11", o, "\xF0"}, "\x10\x10"},
        {"or pad extends first", BuiltinBitOr, {"\x12", "\x0F\x0F", "\xF0"}, "\x1F\xFF"},
        {"xor pad extends second", BuiltinBitXor, {"\x0F\x0F", "\xFF", "\x01"}, "\xF0\x0E"},
        {"empty pad is no pad", BuiltinBitAnd, {"\x12\x56", "\x34", ""}, "\x10\x56"},
        {"empty first", BuiltinBitOr, {"", "\x01"}, "\x01"},
        {"nul bytes", BuiltinBitOr, {"\0\0"s, "\0\x01"s}, "\0\x01"s},
        {"nul pad", BuiltinBitAnd, {"\xFF\xFF", "\x0F", "\0"s}, "\x0F\0"s},
    });
}

TEST(BitBuiltins, LongPadIsRefusedWithItsValueLine) {
    const std::string o = kOmitted;
    // An omitted second operand still counts as a position, so the pad is reported as argument 3.
    // The refused value is shown whole, NUL bytes included.
    ExpectErrors({
        {"bitand",
         BuiltinBitAnd,
         {"\x12", "\x34", "ab"},
         40,
         "BITAND argument 3 is invalid. Invalid pad character.\nArgument value: ab\n"},
        {"bitor",
         BuiltinBitOr,
         {"a", o, "xyz"},
         40,
         "BITOR argument 3 is invalid. Invalid pad character.\nArgument value: xyz\n"},
        {"bitxor nul",
         BuiltinBitXor,
         {"a", "b", "\0\0"s},
         40,
         "BITXOR argument 3 is invalid. Invalid pad character.\nArgument value: \0\0\n"s},
        {"bitand missing", BuiltinBitAnd, {}, 40, "Required argument #1 is missing for function BITAND. "},
        {"bitxor too many",
         BuiltinBitXor,
         {"a", "b", "c", "d"},
         40,
         "Too many arguments for function BITXOR. 3 arguments are expected."},
    });
}
