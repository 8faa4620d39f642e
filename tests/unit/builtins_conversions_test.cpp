/*
 * Tests drive the conversions between characters, hexadecimal, binary and decimal by calling their
 * bodies directly. Most cases go through the table helpers; those that need a marked byte string
 * or a look at the state afterwards build a ValueList by hand. Decimal results and limits depend
 * on the global NumericDigits, so tests that rely on it set it first through a scope object that
 * puts the old value back.
 */
#include <string>

#include "builtin_case_helper.h"
#include "values/numeric.h"

using namespace std::string_literals;

namespace {

// Holds NumericDigits at a chosen value for one scope. The destructor restores it also when a
// fatal check returns early, so a setting does not leak into the next test. Objects may be nested,
// since each saves what it found and they are destroyed in reverse order.
class DigitsSetting {
  public:
    // The old value is saved in the initializer list, before the body overwrites the global.
    explicit DigitsSetting(int digits) : saved_(NumericDigits) { NumericDigits = digits; }
    ~DigitsSetting() { NumericDigits = saved_; }

  private:
    int saved_;
};

}  // namespace

// B2X fills up to whole bytes: 1 0101 is read as 0001 0101 and gives 15, and 111 gives 07. X2B
// adds no such filling, so f gives just 1111. X2C puts a zero before an odd first digit, so 141
// becomes the bytes 01 41.
TEST(ConversionBuiltins, ToAndFromHexadecimalAndBits) {
    ExpectResults({
        {"c2x", BuiltinC2X, {"Ab"}, "4162"},
        {"c2x empty", BuiltinC2X, {""}, ""},
        {"c2x nul", BuiltinC2X, {"\0\xFF"s}, "00FF"},
        {"b2x", BuiltinB2X, {"11000011"}, "C3"},
        {"b2x whole bytes", BuiltinB2X, {"111"}, "07"},
        {"b2x one bit", BuiltinB2X, {"1"}, "01"},
        {"b2x groups", BuiltinB2X, {"1 0101"}, "15"},
        {"b2x empty", BuiltinB2X, {""}, ""},
        {"b2x nine bits", BuiltinB2X, {"1 0000 0000"}, "0100"},
        {"x2b", BuiltinX2B, {"C3"}, "11000011"},
        {"x2b odd", BuiltinX2B, {"f"}, "1111"},
        {"x2b groups", BuiltinX2B, {"0F 1A"}, "0000111100011010"},
        {"x2b empty", BuiltinX2B, {""}, ""},
        {"x2c", BuiltinX2C, {"4142"}, "AB"},
        {"x2c odd",
         BuiltinX2C,
         {"141"},
         "\x01"
         "A"},
        {"x2c groups", BuiltinX2C, {"41 42"}, "AB"},
        {"x2c empty", BuiltinX2C, {""}, ""},
        {"x2c nul", BuiltinX2C, {"00 00"}, "\0\0"s},
    });
}

TEST(ConversionBuiltins, BinaryArgumentWithTheByteStringMarkIsReadAsItsBytes) {
    Value marked("01");  // bytes that themselves spell a binary string
    // With the mark set, the characters 0 and 1 count as the bytes 30 and 31 and give 3031; read
    // as binary digits they would give 01.
    marked.byteStringMark = 1;
    ValueList args{marked};
    Value result;
    BuiltinB2X(result, args);
    EXPECT_EQ(result, "3031");
}

// Without a length C2D and X2D read an unsigned number. With a length they keep that many
// rightmost bytes or digits and take the top bit of that field as the sign: F00 in 3 digits is
// 3840 - 4096 = -256, but in 4 digits it is 0F00, which is 3840.
TEST(ConversionBuiltins, ToAndFromDecimal) {
    // Nine digits make 3B9AC9FF, which is 999999999, the largest X2D result that fits. C2D without
    // a length is exact beyond that: eight FF bytes give a number of 20 digits.
    DigitsSetting digits(9);
    // A negative D2X result without a length takes whole bytes with room for the sign: -128 fits
    // in 80, while -129 needs FF7F. A length then pads with F or cuts on the left, so -256 is FF00
    // and its last two digits are 00.
    ExpectResults({
        {"c2d empty", BuiltinC2D, {""}, "0"},
        {"c2d ff", BuiltinC2D, {"\xFF"}, "255"},
        {"c2d 0100", BuiltinC2D, {"\x01\x00"s}, "256"},
        {"c2d signed", BuiltinC2D, {"\xFF", "1"}, "-1"},
        {"c2d zero length", BuiltinC2D, {"\xFF", "0"}, "0"},
        {"c2d rightmost", BuiltinC2D, {"\x12\x00\x80"s, "2"}, "128"},
        {"c2d eight bytes unlimited", BuiltinC2D, {std::string(8, '\xFF')}, "18446744073709551615"},
        {"c2d nine bytes exact", BuiltinC2D, {"\x01"s + std::string(8, '\0')}, "18446744073709551616"},
        {"c2d twelve bytes exact", BuiltinC2D, {std::string(12, '\xFF')}, "79228162514264337593543950335"},
        {"c2d leading zero bytes", BuiltinC2D, {std::string(10, '\0')}, "0"},
        {"d2x", BuiltinD2X, {"255"}, "FF"},
        {"d2x padded", BuiltinD2X, {"255", "4"}, "00FF"},
        {"d2x cut", BuiltinD2X, {"4095", "2"}, "FF"},
        {"d2x zero", BuiltinD2X, {"0"}, "0"},
        {"d2x zero padded", BuiltinD2X, {"0", "3"}, "000"},
        {"d2x length zero", BuiltinD2X, {"7", "0"}, ""},
        {"d2x blanks", BuiltinD2X, {" 255 "}, "FF"},
        {"d2x fraction", BuiltinD2X, {"255.0"}, "FF"},
        {"d2x minus one", BuiltinD2X, {"-1"}, "FF"},
        {"d2x minus 128", BuiltinD2X, {"-128"}, "80"},
        {"d2x minus 129", BuiltinD2X, {"-129"}, "FF7F"},
        {"d2x minus 255", BuiltinD2X, {"-255"}, "FF01"},
        {"d2x minus padded", BuiltinD2X, {"-1", "4"}, "FFFF"},
        {"d2x minus cut", BuiltinD2X, {"-256", "2"}, "00"},
        {"d2c", BuiltinD2C, {"65"}, "A"},
        {"d2c padded", BuiltinD2C, {"65", "4"}, "\0\0\0A"s},
        {"d2c zero", BuiltinD2C, {"65", "0"}, ""},
        {"d2c minus", BuiltinD2C, {"-1"}, "\xFF"},
        {"d2c big", BuiltinD2C, {"256"}, "\x01\x00"s},
        {"x2d", BuiltinX2D, {"FF"}, "255"},
        {"x2d signed", BuiltinX2D, {"FF", "2"}, "-1"},
        {"x2d 81", BuiltinX2D, {"81", "2"}, "-127"},
        {"x2d F00 3", BuiltinX2D, {"F00", "3"}, "-256"},
        {"x2d 0F00 3", BuiltinX2D, {"0F00", "3"}, "-256"},
        {"x2d F00 4", BuiltinX2D, {"F00", "4"}, "3840"},
        {"x2d FF 4", BuiltinX2D, {"FF", "4"}, "255"},
        {"x2d n zero", BuiltinX2D, {"12", "0"}, "0"},
        {"x2d empty", BuiltinX2D, {""}, "0"},
        {"x2d digits limit", BuiltinX2D, {"3B9AC9FF"}, "999999999"},
        {"x2d long signed", BuiltinX2D, {std::string(18, 'F'), "18"}, "-1"},
        {"x2d long positive signed", BuiltinX2D, {std::string(15, '0') + "100", "18"}, "256"},
        {"x2d long cut", BuiltinX2D, {"123" + std::string(16, 'F'), "16"}, "-1"},
        {"x2d long positive", BuiltinX2D, {"0" + std::string(17, '0') + "7B"}, "123"},
        {"x2d long padded", BuiltinX2D, {std::string(17, '0') + "FF", "30"}, "255"},
        {"x2d 16 signed", BuiltinX2D, {std::string(16, 'F'), "16"}, "-1"},
    });
}

// These values are too wide for 64-bit arithmetic. The negative D2X result has 26 digits because
// it fills whole bytes; X2D reads it back from 25, as the leading E still has its top bit set.
TEST(ConversionBuiltins, WideNumbersUnderRaisedDigits) {
    DigitsSetting digits(30);
    ExpectResults({
        {"d2x 30 digits", BuiltinD2X, {"123456789012345678901234567890"}, "18EE90FF6C373E0EE4E3F0AD2"},
        {"d2x 30 digits negative",
         BuiltinD2X,
         {"-123456789012345678901234567890"},
         "FE7116F0093C8C1F11B1C0F52E"},
        {"d2x 19 digits", BuiltinD2X, {"9999999999999999999"}, "8AC7230489E7FFFF"},
        {"x2d back", BuiltinX2D, {"18EE90FF6C373E0EE4E3F0AD2"}, "123456789012345678901234567890"},
        {"x2d back negative",
         BuiltinX2D,
         {"E7116F0093C8C1F11B1C0F52E", "25"},
         "-123456789012345678901234567890"},
    });
    // The inner setting takes over from here and hands 30 back before the outer object restores
    // the original. Twenty digits leave room for both ends of the signed 64-bit range, which have
    // 19 digits each.
    DigitsSetting twenty(20);
    ExpectResults({
        {"x2d max signed", BuiltinX2D, {"7FFFFFFFFFFFFFFF"}, "9223372036854775807"},
        {"x2d min signed", BuiltinX2D, {"8000000000000000", "16"}, "-9223372036854775808"},
        {"x2d unsigned 32", BuiltinX2D, {"FFFFFFFF"}, "4294967295"},
    });
}

// Limits follow the nine digits set here. C2D takes a length of at most 4 and shows it as a
// number, so " 07 " is reported as 7. D2C counts its limit in hexadecimal digits, so a length of 5
// is reported as 10 against 8.
TEST(ConversionBuiltins, RangeAndHexErrorsCarryTheirTexts) {
    DigitsSetting digits(9);
    // C2D with a length reports an overlong result under the name X2D, whereas D2C reports a bad
    // number under its own. The printed length includes the minus sign: -2147483648 counts as 11.
    // Text that is not hexadecimal is error 15 for X2C and X2D but error 40 for X2B.
    ExpectErrors({
        {"c2d limit",
         BuiltinC2D,
         {"\xFF", "5"},
         26,
         "The C2D function supports up to 4 characters. The second argument value is: 5"},
        {"c2d limit written oddly",
         BuiltinC2D,
         {"\xFF", " 07 "},
         26,
         "The C2D function supports up to 4 characters. The second argument value is: 7"},
        {"c2d result too long",
         BuiltinC2D,
         {"\x7F\xFF\xFF\xFF", "4"},
         15,
         "X2D: length of result exceeds DIGITS (9)\n  result: 2147483647 (length: 10)"},
        {"d2c limit",
         BuiltinD2C,
         {"65", "5"},
         26,
         "D2C: The largest value of 'n' is 8. The requested value is 10"},
        {"x2d too long",
         BuiltinX2D,
         {"3B9ACA00"},
         15,
         "X2D: length of result exceeds DIGITS (9)\n  result: 1000000000 (length: 10)"},
        {"x2d too long unsigned",
         BuiltinX2D,
         {"FFFFFFFF"},
         15,
         "X2D: length of result exceeds DIGITS (9)\n  result: 4294967295 (length: 10)"},
        {"x2d too long negative",
         BuiltinX2D,
         {"80000000", "8"},
         15,
         "X2D: length of result exceeds DIGITS (9)\n  result: -2147483648 (length: 11)"},
        {"x2d not hex",
         BuiltinX2D,
         {"xyz"},
         15,
         "X2D: a hexadecimal literal value is required. The value is: xyz"},
        {"x2d odd group",
         BuiltinX2D,
         {"1 234"},
         15,
         "X2D: a hexadecimal literal value is required. The value is: 1 234"},
        {"x2c not hex",
         BuiltinX2C,
         {"xyz"},
         15,
         "X2C: a hexadecimal literal value is required. The value is: xyz"},
        {"x2c quote",
         BuiltinX2C,
         {"41'42"},
         15,
         "X2C: a hexadecimal literal value is required. The value is: 41'42"},
        {"x2b not hex",
         BuiltinX2B,
         {"xyz"},
         40,
         "X2B argument 1 is invalid. A hexadecimal string is required.\nArgument value: xyz\n"},
        {"x2b quote",
         BuiltinX2B,
         {"0F'zz"},
         40,
         "X2B argument 1 is invalid. A hexadecimal string is required.\nArgument value: 0F'zz\n"},
        {"b2x not binary",
         BuiltinB2X,
         {"102"},
         40,
         "B2X argument 1 is invalid. A binary string is required.\nArgument value: 102\n"},
        {"b2x quote",
         BuiltinB2X,
         {"1'x"},
         40,
         "B2X argument 1 is invalid. A binary string is required.\nArgument value: 1'x\n"},
        {"d2x not whole",
         BuiltinD2X,
         {"1.5"},
         40,
         "D2X argument 1 is invalid. Whole number is required.\nArgument value: 1.5\n"},
        {"d2x too many digits",
         BuiltinD2X,
         {"1234567890"},
         40,
         "D2X argument 1 is invalid. Whole number is required.\nArgument value: 1234567890\n"},
        {"d2c reports itself",
         BuiltinD2C,
         {"x"},
         40,
         "D2C argument 1 is invalid. Whole number is required.\nArgument value: x\n"},
        {"c2d length",
         BuiltinC2D,
         {"a", "-1"},
         40,
         "C2D argument 2 is invalid. A non-negative whole number is required.\nArgument value: -1\n"},
    });
}

TEST(ConversionBuiltins, X2DOfBytesThatAreNotHexShowsThemAsAHexLiteral) {
    // The explicit length gives a value of exactly one byte. It is a line feed, so the message
    // shows it in hexadecimal form instead of printing it.
    Value bytes("\x0A", 1);
    bytes.byteStringMark = 1;
    ValueList args{bytes};
    Value result;
    try {
        BuiltinX2D(result, args);
        // FAIL returns from the test, so a missing exception cannot pass unnoticed.
        FAIL() << "no error";
    } catch (const ExecutorException& e) {
        EXPECT_EQ(e.errorNumber, 15);
        EXPECT_EQ(e.text, "X2D: invalid argument. The value is: '0A'x");
    }
}

// Eighteen digits of F stand for a 72-bit field with all bits set, which is -1 as a signed number.
// The wide input must not leave NumericDigits changed for the program that made the call.
TEST(ConversionBuiltins, LongSignedHexKeepsTheProgramsDigits) {
    DigitsSetting digits(9);
    ValueList args{Value(std::string(18, 'F')), Value("18")};
    Value result;
    BuiltinX2D(result, args);
    EXPECT_EQ(result, "-1");
    EXPECT_EQ(NumericDigits, 9);
}
