/*
 * Checks how literal text is normalised, decoded and resolved. The first two tests rewrite a Value
 * in place and compare it with the normal form, the third decodes literals into bytes behind text
 * already in the output, and the last two resolve symbols, plain strings and byte literals, for
 * their value and mark or for the error raised. In all of them rejected input must leave the Value
 * as it was.
 */
#include "values/literals.h"

#include <gtest/gtest.h>

#include <string>

#include "values/exception.h"

namespace {
struct NormalCase {
    std::string in;
    bool valid;
    std::string out;  // the normal form, or the unchanged text when invalid
};
}  // namespace

// Blanks split the digits into groups, and only the first may hold an odd count, which a leading
// zero then evens out. So 'a bc'X becomes '0ABC'X, while 'ab c'X fails because its later group has
// one digit.
TEST(HexLiterals, NormaliseToJoinedUpperCaseEvenDigits) {
    const NormalCase cases[] = {
        {"'abc'X", true, "'0ABC'X"},
        {"'ABC'x", true, "'0ABC'X"},
        {"'0a bc'X", true, "'0ABC'X"},
        {"'a bc'X", true, "'0ABC'X"},
        {"\"ff\"x", true, "'FF'X"},
        {"'a\tbc  de'X", true, "'0ABCDE'X"},
        {"''X", true, "''X"},
        {"'12 '", true, "'12'X"},
        {"'ab c'X", false, "'ab c'X"},
        {"'ab,cd'X", false, "'ab,cd'X"},
        {"'abg'X", false, "'abg'X"},
        {"'ab''cd'X", false, "'ab''cd'X"},
        {"'ab'cd'X", false, "'ab'cd'X"},
        // A blank right after the quote makes an empty first group.
        {"' abc'X", false, "' abc'X"},
        {"' ab'X", true, "'AB'X"},
        {"abc", false, "abc"},
        {"", false, ""},
    };
    for (const auto& c : cases) {
        Value text(c.in);
        // The call rewrites its argument, so the next check on the same Value covers both the
        // rewriting and, for a rejected text, that nothing was touched.
        EXPECT_EQ(NormalizeHexLiteral(text), c.valid) << c.in;
        EXPECT_EQ(text, c.out) << c.in;
    }
}

// Groups after the first need exactly four digits, so a last group of one or five fails. Nothing
// is padded here: '101 1111'B keeps its seven digits.
TEST(BinaryLiterals, NormaliseToJoinedDigitsWithLaterGroupsOfFour) {
    const NormalCase cases[] = {
        {"'1'B", true, "'1'B"},
        {"'1 0000 0001'b", true, "'100000001'B"},
        {"'101 1111'B", true, "'1011111'B"},
        {"''B", true, "''B"},
        {"'11111111 1'B", false, "'11111111 1'B"},
        {"'1111 11111'B", false, "'1111 11111'B"},
        {"'102'B", false, "'102'B"},
        {"'0101''1'B", false, "'0101''1'B"},
        {"'0101 11'", false, "'0101 11'"},
    };
    for (const auto& c : cases) {
        Value text(c.in);
        EXPECT_EQ(NormalizeBinaryLiteral(text), c.valid) << c.in;
        EXPECT_EQ(text, c.out) << c.in;
    }
}

// Digits are filled up with zeros on the left to whole bytes: the nine bits of '1 0000 0001'B give
// 00000001 00000001, two bytes.
TEST(LiteralBytes, HexAndBitStringsBecomeBytes) {
    const struct {
        std::string literal;
        bool valid;
        // One expected value starts with a zero byte, so it is built with an explicit length; a
        // plain literal would end there.
        std::string bytes;
    } cases[] = {
        {"'abc'X", true, "\x0A\xBC"},
        {"'0a bc'x", true, "\x0A\xBC"},
        {"'00 ff'X", true, std::string("\x00\xFF", 2)},
        {"''X", true, ""},
        {"'ab c'X", false, ""},
        {"'abc'", false, ""},  // not a hexadecimal literal at all
        {"'1'B", true, "\x01"},
        {"'1 0000 0001'B", true, "\x01\x01"},
        {"'01000001 01000010'b", true, "AB"},
        {"''B", true, ""},
        {"'1111 11111'B", false, ""},
    };
    for (const auto& c : cases) {
        const char suffix = c.literal.back();
        const bool hex = suffix == 'X' || suffix == 'x' || suffix == '\'';
        // The text put in beforehand shows that decoding appends to the output and that a failed
        // decoding adds nothing.
        Value out("<");
        const bool valid =
            hex ? HexLiteralToBytes(out, Value(c.literal)) : BinaryLiteralToBytes(out, Value(c.literal));
        EXPECT_EQ(valid, c.valid) << c.literal;
        EXPECT_EQ(out, "<" + c.bytes) << c.literal;
    }
}

// A doubled quote shrinks to one only when it is the enclosing kind, so "it''s" keeps both
// apostrophes. Symbols are raised to upper case for a-z alone, leaving \xE4 as it is. The mark is
// 1 for byte literals, even the empty ''X.
TEST(LiteralResolution, QuotedSymbolAndByteLiteralsTakeTheirValues) {
    const struct {
        std::string literal, value;
        int mark;
    } cases[] = {
        {"", "", 0},
        {"abc", "ABC", 0},
        {"a1.\xe4x", "A1.\xe4X", 0},
        {"'abc'", "abc", 0},
        {"\"abc\"", "abc", 0},
        {"''", "", 0},
        {"'it''s'", "it's", 0},
        {"\"say \"\"hi\"\"\"", "say \"hi\"", 0},
        {"\"it''s\"", "it''s", 0},
        {"'a\"\"b'", "a\"\"b", 0},
        {"'''", "'", 0},
        {"'abc\"", "'abc\"", 0},  // mismatched quotes stay as they are
        {"'", "'", 0},
        {"'4142'X", "AB", 1},
        {"'41 42'x", "AB", 1},
        {"''X", "", 1},
        {"'01000001'B", "A", 1},
        {"\"1\"b", "\x01", 1},
        {"'ab'Y", "'ab'Y", 0},
    };
    for (const auto& c : cases) {
        Value v(c.literal);
        v.ResolveLiteral();
        EXPECT_EQ(v, c.value) << c.literal;
        EXPECT_EQ(v.byteStringMark, c.mark) << c.literal;
    }
}

// The error text is the literal exactly as written, and the Value must still hold it after the
// throw.
TEST(LiteralResolution, InvalidByteLiteralsAreError15WithTheirText) {
    const char* cases[] = {"'ab c'X", "'ab,cd'X", "'xyz'X", "'1111 11111'B", "'2'b"};
    for (const char* literal : cases) {
        Value v(literal);
        try {
            v.ResolveLiteral();
            ADD_FAILURE() << literal << " resolved";
        } catch (const ExecutorException& e) {
            EXPECT_EQ(e.category, kConditionSyntax) << literal;
            EXPECT_EQ(e.errorNumber, 15) << literal;
            EXPECT_EQ(e.text, literal);
        }
        EXPECT_EQ(v, literal);
    }
}
