/*
 * Checks the word builtins first on tables of fixed cases, then on 400 generated texts. For the
 * generated ones NaiveWords splits the text byte by byte into start and length pairs, and the
 * expected answers are put together from those pairs and compared with what Call returns. Blanks
 * and tabs separate words; a nul or a newline is part of a word. The generator starts from a fixed
 * seed, so a failing round number names the same text on the next run.
 */
#include <string>
#include <utility>
#include <vector>

#include "builtin_case_helper.h"

using namespace std::string_literals;

// Word numbers and positions count from 1, and 0 means not found: in "  Now is" the second word
// starts at byte 7. SUBWORD keeps the spacing between the words it returns but drops what follows
// the last one.
TEST(WordBuiltins, AnswerAsTheirTablesSay) {
    // WORDPOS compares word by word, so " b\t c " is found in "a b  c" at word 2 although the
    // spacing differs, and "Th" does not match "This". FIND takes the text first and the phrase
    // second, the reverse of WORDPOS.
    ExpectResults({
        {"words empty", BuiltinWords, {""}, "0"},
        {"words blanks", BuiltinWords, {"   "}, "0"},
        {"words tab", BuiltinWords, {" a\tb  c "}, "3"},
        {"word", BuiltinWord, {"Now is the time", "3"}, "the"},
        {"word past", BuiltinWord, {"Now is", "5"}, ""},
        {"wordindex", BuiltinWordIndex, {"  Now is", "2"}, "7"},
        {"wordindex past", BuiltinWordIndex, {"Now", "2"}, "0"},
        {"wordlength", BuiltinWordLength, {"Now is the", "3"}, "3"},
        {"wordlength past", BuiltinWordLength, {"a", "2"}, "0"},
        {"subword", BuiltinSubWord, {"Now  is the  time", "2", "2"}, "is the"},
        {"subword inner spacing", BuiltinSubWord, {"Now  is   the time", "1", "3"}, "Now  is   the"},
        {"subword rest", BuiltinSubWord, {"a b c", "2"}, "b c"},
        {"subword zero", BuiltinSubWord, {"a b c", "2", "0"}, ""},
        {"subword past", BuiltinSubWord, {"a b", "5"}, ""},
        {"subword trailing", BuiltinSubWord, {" a\tb  ", "1"}, "a\tb"},
        {"subword long length", BuiltinSubWord, {"a b c", "2", "9"}, "b c"},
        {"space", BuiltinSpace, {"  Now  is   the "}, "Now is the"},
        {"space zero", BuiltinSpace, {"a b c", "0"}, "abc"},
        {"space pad", BuiltinSpace, {"a b", "2", "-"}, "a--b"},
        {"space empty", BuiltinSpace, {""}, ""},
        {"wordpos phrase", BuiltinWordPos, {"the time", "Now is the   time"}, "3"},
        {"wordpos start", BuiltinWordPos, {"the", "Now is the time", "4"}, "0"},
        {"wordpos second", BuiltinWordPos, {"is", "This is"}, "2"},
        {"wordpos word end", BuiltinWordPos, {"Th", "This is"}, "0"},
        {"wordpos empty", BuiltinWordPos, {"", "a b"}, "0"},
        {"wordpos start past", BuiltinWordPos, {"a", "a b", "3"}, "0"},
        {"wordpos spacing", BuiltinWordPos, {" b\t c ", "a b  c"}, "2"},
        {"find", BuiltinFind, {"now is the time", "the time"}, "3"},
        {"find none", BuiltinFind, {"now is", "later"}, "0"},
    });
}

// A lone nul is a word of one byte, which moves the numbers of the words behind it: in "\0 b" the
// "b" is word 2 at position 3.
TEST(WordBuiltins, NulBytesBelongToWords) {
    ExpectResults({
        {"words", BuiltinWords, {"a\0b c"s}, "2"},
        {"words after nul", BuiltinWords, {"\0 a b"s}, "3"},
        {"word", BuiltinWord, {"x a\0b"s, "2"}, "a\0b"s},
        {"wordindex", BuiltinWordIndex, {"\0 b"s, "2"}, "3"},
        {"subword", BuiltinSubWord, {"a \0 b"s, "2"}, "\0 b"s},
        {"wordpos", BuiltinWordPos, {"b", "a\0 b"s}, "2"},
        {"delword", BuiltinDelWord, {"\0 x y"s, "2", "1"}, "\0 y"s},
    });
}

// The words that stay are joined by single blanks, except that the spacing just before the deleted
// run stands as it was: "a   b  c d" from word 3 gives "a b" and two blanks. Starting one past the
// last word still rewrites the text, so "a  b" from 3 becomes "a b", while from 4 it comes back
// unchanged.
TEST(WordBuiltins, DelWordKeepsTheSpacingBeforeTheDeletedRun) {
    ExpectResults({
        {"rest", BuiltinDelWord, {"Now is the time", "2"}, "Now "},
        {"middle", BuiltinDelWord, {"Now is the time", "2", "2"}, "Now time"},
        {"past", BuiltinDelWord, {"Now is the time", "6"}, "Now is the time"},
        {"one past the last", BuiltinDelWord, {"a  b", "3"}, "a b"},
        {"two past the last", BuiltinDelWord, {"a  b", "4"}, "a  b"},
        {"first", BuiltinDelWord, {"a b c", "1", "1"}, "b c"},
        {"zero length", BuiltinDelWord, {"a b c", "2", "0"}, "a b c"},
        {"all", BuiltinDelWord, {"a   b  c", "1"}, ""},
        {"spacing after kept", BuiltinDelWord, {"a   b  c d", "3"}, "a b  "},
        {"leading blanks dropped", BuiltinDelWord, {"  a b c", "3", "1"}, "a b "},
        {"last word", BuiltinDelWord, {"a b c", "3", "1"}, "a b "},
        {"huge length", BuiltinDelWord, {"a b c", "2", "999999999"}, "a "},
    });
}

// Word numbers must be at least 1, while lengths may be 0, and the two messages say so
// differently. FIND must appear under its own name and accepts no start word, unlike WORDPOS.
TEST(WordBuiltins, ArgumentErrorsNameTheFunction) {
    ExpectErrors({
        {"word zero",
         BuiltinWord,
         {"a", "0"},
         40,
         "WORD argument 2 is invalid. A positive whole number is required.\nArgument value: 0\n"},
        {"subword length",
         BuiltinSubWord,
         {"a", "1", "-1"},
         40,
         "SUBWORD argument 3 is invalid. A non-negative whole number is required.\nArgument value: -1\n"},
        {"space pad",
         BuiltinSpace,
         {"a", "1", "--"},
         40,
         "SPACE argument 3 is invalid. Argument should be a single pad character.\nArgument value: --\n"},
        {"find reports itself",
         BuiltinFind,
         {"a"},
         40,
         "Required argument #2 is missing for function FIND. "},
        {"find too many",
         BuiltinFind,
         {"a", "b", "1"},
         40,
         "Too many arguments for function FIND. 2 arguments are expected."},
        {"delword n",
         BuiltinDelWord,
         {"a", "x"},
         40,
         "DELWORD argument 2 is invalid. A positive whole number is required.\nArgument value: x\n"},
        {"wordpos start",
         BuiltinWordPos,
         {"a", "b", "0"},
         40,
         "WORDPOS argument 3 is invalid. A positive whole number is required.\nArgument value: 0\n"},
    });
}

namespace {

// The plain word walk the functions must agree with, byte by byte.
std::vector<std::pair<size_t, size_t>> NaiveWords(const std::string& text) {
    // Starts count from 0 here, so callers add 1 for a builtin's position. The text " ab\tc" gives
    // the pairs (1, 2) and (4, 1).
    std::vector<std::pair<size_t, size_t>> words;
    size_t i = 0;
    while (i < text.size()) {
        while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
        // Trailing blanks end here; without the break they would add an empty word at the end of
        // the text.
        if (i == text.size()) break;
        const size_t start = i;
        while (i < text.size() && text[i] != ' ' && text[i] != '\t') ++i;
        words.emplace_back(start, i - start);
    }
    return words;
}

// Builds a new argument list and result for each call, so nothing is carried from one call to the
// next.
std::string Call(BuiltinBody body, std::vector<Value> values) {
    ValueList args;
    for (Value& v : values) args.push_back(v);
    Value result;
    body(result, args);
    return result.str();
}

}  // namespace

// Words are counted eight bytes at a time; texts whose words, blanks and tabs fall on every
// side of those boundaries must give what the plain walk gives.
TEST(WordBuiltins, WordsAcrossEveryChunkBoundaryAgreeWithThePlainWalk) {
    // The order matters: every third round draws from the first two entries alone, which gives
    // many short, repeated words. The other rounds use all eight, so the divisor below must not
    // exceed the array's size.
    const char alphabet[] = {'a', ' ', '\t', '\0', 'b', ' ', 'c', '\n'};
    uint32_t seed = 12345;
    for (int round = 0; round < 400; ++round) {
        std::string text;
        // Lengths run from 0 to 40, so the empty text and each multiple of eight up to 40 come up,
        // each length with both choices of alphabet.
        const size_t length = static_cast<size_t>(round % 41);
        for (size_t i = 0; i < length; ++i) {
            seed = seed * 1103515245u + 12345u;
            // Taken from the upper half because the lowest bit of seed flips at each step: used
            // directly, the two-letter rounds would strictly alternate.
            text += alphabet[(seed >> 16) % (round % 3 == 0 ? 2 : 8)];
        }
        const auto words = NaiveWords(text);
        const Value t(text);
        ASSERT_EQ(Call(BuiltinWords, {t}), std::to_string(words.size())) << round;
        // Goes one past the last word to check the answers for a word that does not exist; a text
        // without words still gets n = 1.
        for (size_t n = 1; n <= words.size() + 1; ++n) {
            const Value number(std::to_string(n));
            const bool exists = n <= words.size();
            EXPECT_EQ(Call(BuiltinWordIndex, {t, number}),
                      exists ? std::to_string(words[n - 1].first + 1) : "0")
                << round << " " << n;
            EXPECT_EQ(Call(BuiltinWord, {t, number}),
                      exists ? text.substr(words[n - 1].first, words[n - 1].second) : "")
                << round << " " << n;
        }
        std::string spaced;
        for (const auto& [start, size] : words) {
            // Testing for an empty string is enough to spot the first word, since NaiveWords
            // yields no empty ones.
            if (!spaced.empty()) spaced += ' ';
            spaced += text.substr(start, size);
        }
        EXPECT_EQ(Call(BuiltinSpace, {t}), spaced) << round;
        const auto wordAt = [&](size_t i) { return text.substr(words[i].first, words[i].second); };
        const auto joined = [&](size_t from, size_t to) {  // words [from, to), one blank apart
            std::string out;
            for (size_t i = from; i < to; ++i) out += (out.empty() ? "" : " ") + wordAt(i);
            return out;
        };
        for (size_t n = 1; n <= words.size() + 1; ++n) {
            const Value number(std::to_string(n));
            const bool exists = n <= words.size();
            // The blanks after word n - 1 as they stand, up to the next word or the end.
            std::string gap;
            // Word 1 has no word before it, so the gap stays empty and leading blanks are expected
            // to vanish.
            if (n > 1) {
                const size_t end = words[n - 2].first + words[n - 2].second;
                // For n one past the last word this takes the trailing blanks. If there are none,
                // end equals the text's size, which substr accepts and answers with an empty
                // string.
                gap = text.substr(end, exists ? words[n - 1].first - end : std::string::npos);
            }
            // In "a b  c d" deleting word 3 gives "a b", the two blanks, then "d". With a length
            // given, one past the last word leaves the text as it is.
            EXPECT_EQ(Call(BuiltinDelWord, {t, number, Value("1")}),
                      exists ? joined(0, n - 1) + gap + joined(n, words.size()) : text)
                << round << " " << n;
            // Without a length, one past the last word does rewrite: "a  b " from 3 becomes "a b
            // ". The text is expected back unchanged just when it has no words.
            EXPECT_EQ(Call(BuiltinDelWord, {t, number}),
                      exists || (n > 1 && n == words.size() + 1) ? joined(0, n - 1) + gap : text)
                << round << " " << n;
            // Word n and the next, a tab apart: found at the first pair of words equal to them at
            // or after the start word.
            if (n + 1 <= words.size()) {
                const Value phrase(wordAt(n - 1) + "\t " + wordAt(n));
                // Needs start to be at least 1, as start - 1 is unsigned. The answer may be
                // smaller than n when words repeat: in "a a a" the phrase built at n = 2 is found
                // at 1.
                const auto naivePos = [&](size_t start) {
                    for (size_t i = start - 1; i + 1 < words.size(); ++i)
                        if (wordAt(i) == wordAt(n - 1) && wordAt(i + 1) == wordAt(n)) return std::to_string(i + 1);
                    return std::string("0");
                };
                EXPECT_EQ(Call(BuiltinWordPos, {phrase, t}), naivePos(1)) << round << " " << n;
                EXPECT_EQ(Call(BuiltinWordPos, {phrase, t, number}), naivePos(n)) << round << " " << n;
                // Starts one to three words after n, so the pair at n itself no longer counts.
                // With three words, n = 2 and round % 3 = 2 the start is 5, the walk does not run,
                // and "0" is expected.
                const size_t later = n + 1 + round % 3;
                EXPECT_EQ(Call(BuiltinWordPos, {phrase, t, Value(std::to_string(later))}), naivePos(later))
                    << round << " " << n;
            }
        }
    }
}
