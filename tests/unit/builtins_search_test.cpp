/*
 * Checks the built-ins that search, compare and translate strings, mostly by running tables of
 * arguments against expected answers or error texts. CHANGESTR and COUNTSTR take haystack and
 * needle in an order chosen by a global switch, so their tests hold a guard object that sets the
 * switch before the table runs and puts it back afterwards. Many rows contain zero bytes, because
 * strings here are bounded by their length and not by a terminator. The last test computes its
 * expected answers itself, scanning for each needle from each start and comparing POS with the
 * result.
 */
#include <string>

#include "builtin_case_helper.h"
#include "engine/startup.h"

using namespace std::string_literals;

namespace {

// CHANGESTR and COUNTSTR read the start-up switch on every call; each test puts it back.
class AnsiOrder {
  public:
    // The old value is taken in the initialiser, before the body overwrites the switch; the
    // destructor then restores it even when a built-in throws.
    explicit AnsiOrder(bool on) : saved_(Switches.ansiFunctions) { Switches.ansiFunctions = on; }
    ~AnsiOrder() { Switches.ansiFunctions = saved_; }

  private:
    bool saved_;
};

}  // namespace

TEST(SearchBuiltins, DefaultOrderTakesTheHaystackFirst) {
    // The guard needs a name: an unnamed temporary would be destroyed at the end of this
    // statement, and the table would run under the old order.
    AnsiOrder order(false);
    // Matches are taken from left to right and do not overlap: "aaa" with "aa" changed to "b"
    // gives "ba", and "aaaa" holds "aa" twice, not three times. An empty needle matches nothing.
    // The s suffix keeps the zero bytes, where a plain literal would end at the first one.
    ExpectResults({
        {"changestr", BuiltinChangeStr, {"abcabc", "b", "XY"}, "aXYcaXYc"},
        {"changestr empty needle", BuiltinChangeStr, {"abc", "", "x"}, "abc"},
        {"changestr overlapping", BuiltinChangeStr, {"aaa", "aa", "b"}, "ba"},
        {"countstr", BuiltinCountStr, {"aaaa", "aa"}, "2"},
        {"countstr empty needle", BuiltinCountStr, {"abc", ""}, "0"},
        {"changestr nul needle", BuiltinChangeStr, {"a\0b\0"s, "\0"s, "-"}, "a-b-"},
        {"changestr past nul", BuiltinChangeStr, {"x\0x"s, "x", "y"}, "y\0y"s},
        {"countstr nul", BuiltinCountStr, {"\0a\0a"s, "\0a"s}, "2"},
        {"countstr after nul", BuiltinCountStr, {"a\0aa"s, "a"}, "3"},
    });
}

TEST(SearchBuiltins, AnsiOrderTakesTheNeedleFirst) {
    // The first two arguments change places and the answers stay the same; the replacement text
    // remains third in both orders.
    AnsiOrder order(true);
    ExpectResults({
        {"changestr", BuiltinChangeStr, {"b", "abcabc", "XY"}, "aXYcaXYc"},
        {"countstr", BuiltinCountStr, {"aa", "aaaa"}, "2"},
    });
}

TEST(SearchBuiltins, CompareIndexAndLastPos) {
    // COMPARE pads the shorter string, with blanks unless told otherwise, and answers 0 or the
    // first differing position counted from 1: "abcx" against "abc" gives 4. INDEX takes the
    // haystack first, LASTPOS the needle. For LASTPOS the whole match must end at or before the
    // start, so "bc" from 6 is found at 5, covering 5 and 6.
    ExpectResults({
        {"compare padded", BuiltinCompare, {"abc", "abc  "}, "0"},
        {"compare differs", BuiltinCompare, {"abc", "abd"}, "3"},
        {"compare pad", BuiltinCompare, {"ab-", "ab", "-"}, "0"},
        {"compare empty", BuiltinCompare, {"", "x"}, "1"},
        {"compare longer first", BuiltinCompare, {"abcx", "abc"}, "4"},
        {"compare nul", BuiltinCompare, {"a\0b"s, "a\0c"s}, "3"},
        {"index", BuiltinIndex, {"abcabc", "c"}, "3"},
        {"index start", BuiltinIndex, {"abcabc", "c", "4"}, "6"},
        {"index none", BuiltinIndex, {"abc", "x"}, "0"},
        {"index longer", BuiltinIndex, {"abc", "abcd"}, "0"},
        {"index start past", BuiltinIndex, {"abc", "c", "10"}, "0"},
        {"index empty", BuiltinIndex, {"abc", ""}, "0"},
        {"index past nul", BuiltinIndex, {"a\0bc"s, "c"}, "4"},
        {"lastpos", BuiltinLastPos, {"c", "abcabc"}, "6"},
        {"lastpos start", BuiltinLastPos, {"c", "abcabc", "5"}, "3"},
        {"lastpos start at fit", BuiltinLastPos, {"bc", "abcabc", "6"}, "5"},
        {"lastpos empty haystack", BuiltinLastPos, {"x", ""}, "0"},
        {"lastpos empty needle", BuiltinLastPos, {"", "abc"}, "0"},
        {"lastpos start 1", BuiltinLastPos, {"a", "abca", "1"}, "1"},
        {"lastpos before nul", BuiltinLastPos, {"a", "a\0b"s}, "1"},
    });
}

TEST(SearchBuiltins, PosVerifyTranslateAndXRange) {
    const std::string o = kOmitted;
    // TRANSLATE pairs its tables by position. With output "x" and input "ab", b has no partner and
    // becomes the pad, a blank. If an input byte is repeated, its first entry wins. With no input
    // table the byte value is the index, so \x01 picks the B of "AB" and \x02 falls past the end.
    // VERIFY answers the first byte outside the reference, or with M the first inside it. XRANGE
    // wraps from \xFF to zero.
    ExpectResults({
        {"pos", BuiltinPos, {"b", "abcb"}, "2"},
        {"pos start", BuiltinPos, {"b", "abcb", "3"}, "4"},
        {"pos empty", BuiltinPos, {"", "abc"}, "0"},
        {"pos longer", BuiltinPos, {"abcd", "abc"}, "0"},
        {"pos start past", BuiltinPos, {"c", "abc", "4"}, "0"},
        {"pos past nul", BuiltinPos, {"b", "\0\0b"s}, "3"},
        {"verify all in", BuiltinVerify, {"123", "0123456789"}, "0"},
        {"verify nomatch", BuiltinVerify, {"1a3", "0123456789"}, "2"},
        {"verify match", BuiltinVerify, {"1a3", "0123456789", "M"}, "1"},
        {"verify match none", BuiltinVerify, {"abc", "xyz", "M"}, "0"},
        {"verify empty string", BuiltinVerify, {"", "x"}, "0"},
        {"verify empty reference", BuiltinVerify, {"abc", ""}, "1"},
        {"verify empty reference match", BuiltinVerify, {"abc", "", "M"}, "0"},
        {"verify start past", BuiltinVerify, {"abc", "abc", "N", "5"}, "0"},
        {"verify start", BuiltinVerify, {"aab", "a", "n", "2"}, "3"},
        {"verify nul reference", BuiltinVerify, {"a\0b"s, "a\0"s}, "3"},
        {"translate upper", BuiltinTranslate, {"abc"}, "ABC"},
        {"translate tables", BuiltinTranslate, {"abcd", "xy", "ab"}, "xycd"},
        {"translate empty out", BuiltinTranslate, {"abcd", "", "ab", "."}, "..cd"},
        {"translate short out", BuiltinTranslate, {"abc", "x", "ab"}, "x c"},
        {"translate first wins", BuiltinTranslate, {"aba", "xy", "aa"}, "xbx"},
        {"translate empty", BuiltinTranslate, {"", "x", "y"}, ""},
        {"translate default in", BuiltinTranslate, {"\x01\x02", "AB"}, "B "},
        {"translate nul", BuiltinTranslate, {"a\0b"s, "-", "\0"s}, "a-b"},
        {"translate omitted out", BuiltinTranslate, {"abc", o, "b"}, "a c"},
        {"xrange", BuiltinXRange, {"a", "e"}, "abcde"},
        {"xrange wraps", BuiltinXRange, {"\xFE", "\x01"}, "\xFE\xFF\0\x01"s},
        {"xrange one", BuiltinXRange, {"a", "a"}, "a"},
        {"xrange end only", BuiltinXRange, {o, "\x02"}, "\0\x01\x02"s},
    });
    ValueList none;
    Value all;
    BuiltinXRange(all, none);
    // An ASSERT, so the loop does not index past a result that is too short. Each byte is compared
    // with an unsigned index, so ByteAt has to give values from 128 up as positive numbers.
    ASSERT_EQ(all.size(), 256u);
    for (size_t i = 0; i < 256; ++i) EXPECT_EQ(all.ByteAt(i), i);
}

TEST(SearchBuiltins, ArgumentErrorsNameTheFunction) {
    // The argument number in a message is its position in the call, whatever its role. A pad must
    // be exactly one byte, so both an empty string and "dd" are refused; omitting it is the way to
    // get the default.
    ExpectErrors({
        {"index start",
         BuiltinIndex,
         {"a", "b", "0"},
         40,
         "INDEX argument 3 is invalid. A positive whole number is required.\nArgument value: 0\n"},
        {"compare pad",
         BuiltinCompare,
         {"a", "b", ""},
         40,
         "COMPARE argument 3 is invalid. Argument should be a single pad character.\nArgument value: \n"},
        {"verify option",
         BuiltinVerify,
         {"a", "b", "X"},
         40,
         "VERIFY argument 3 is invalid. Invalid option setting.\nArgument value: X\n"},
        {"xrange char",
         BuiltinXRange,
         {"ab"},
         40,
         "XRANGE argument 1 is invalid. Argument should be a single character.\nArgument value: ab\n"},
        {"changestr missing",
         BuiltinChangeStr,
         {"a", "b"},
         40,
         "Required argument #3 is missing for function CHANGESTR. "},
        {"countstr too many",
         BuiltinCountStr,
         {"a", "b", "c"},
         40,
         "Too many arguments for function COUNTSTR. 2 arguments are expected."},
        {"translate pad",
         BuiltinTranslate,
         {"a", "b", "c", "dd"},
         40,
         "TRANSLATE argument 4 is invalid. Argument should be a single pad character.\nArgument value: dd\n"},
    });
}

// POS hands long needles to the library's substring search; every start and needle length
// must find what a plain scan finds.
TEST(SearchBuiltins, PosAgreesWithAPlainScanForEveryStart) {
    // Repeated beginnings such as "abcab" before "abcabd" produce partial matches that a faulty
    // search could skip over, and the zero bytes would stop one that looks for a terminator.
    const std::string haystack = "abcab\0abcabd\0\0abcabcd ab"s;
    const std::vector<std::string> needles = {"a",     "ab",         "abc",     "abca", "\0"s,
                                              "\0ab"s, "b\0abcabd"s, "abcd ab", "zz"};
    for (const std::string& needle : needles) {
        // Runs two past the haystack's length: the 24 bytes give starts 1 to 26, and those beyond
        // the end must answer 0 and not fail.
        for (size_t start = 1; start <= haystack.size() + 2; ++start) {
            size_t expected = 0;
            // The bound is written as a sum because sizes are unsigned: subtracting a needle
            // longer than the haystack would wrap to a huge value. When nothing fits, the loop
            // does not run and `expected` stays 0.
            for (size_t i = start - 1; i + needle.size() <= haystack.size(); ++i) {
                if (haystack.compare(i, needle.size(), needle) == 0) {
                    expected = i + 1;
                    break;
                }
            }
            ValueList args{Value(needle), Value(haystack), Value(std::to_string(start))};
            Value result;
            BuiltinPos(result, args);
            // A failure prints the needle's length and not its text, since some needles contain
            // zero bytes.
            EXPECT_EQ(result.str(), std::to_string(expected)) << needle.size() << " " << start;
        }
    }
}
