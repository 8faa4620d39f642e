// The quick bodies of the commonest built-in calls must answer exactly what the general bodies
// answer, text and byte-string mark alike, and leave every call they do not take (every
// argument the general checker refuses among them) to the general body.
#include "builtins/quick_bodies.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "builtins/builtin_support.h"
#include "builtins/builtin_table.h"
#include "values/exception.h"
#include "values/numeric.h"

namespace {

struct QuickCase {
    const char* function;
    std::vector<std::string> args;
    bool taken;  // whether the quick body takes the call
};

// The general body's answer, or "error <number>".
std::string GeneralAnswer(int row, const std::vector<Value>& given, uint8_t& mark) {
    ValueList args;
    for (const Value& value : given) args.push_back(value);
    Value result;
    try {
        CallBuiltinFunction(result, row, args);
    } catch (const ExecutorException& error) {
        return "error " + std::to_string(error.errorNumber);
    }
    mark = result.byteStringMark;
    return result.str();
}

// Runs the call both ways and checks that a call the quick way takes gets the general body's
// text and mark (so never one the general body refuses), and that a call it leaves is left
// untouched. Answers whether the quick way took it.
bool CheckAgreement(const char* function, const std::vector<std::string>& texts, uint8_t argumentMark) {
    const int row = FindBuiltinFunction(Value(function));
    EXPECT_GE(row, 0) << function;
    if (row < 0) return false;
    const QuickBody quick = BuiltinFunctionTable[row].quick;
    EXPECT_NE(quick, nullptr) << function;
    if (!quick) return false;
    std::vector<Value> given;
    for (const std::string& text : texts) {
        given.emplace_back(text);
        given.back().byteStringMark = argumentMark;
    }
    QuickArguments args;
    for (const Value& value : given) args.items[args.count++] = &value;
    uint8_t generalMark = 0;
    const std::string general = GeneralAnswer(row, given, generalMark);
    Value result("untouched");
    result.byteStringMark = 1;
    const bool taken = quick(result, args);
    std::string label = function;
    for (const std::string& text : texts) label += " [" + text + "]";
    if (!taken) {
        EXPECT_EQ(result.str(), "untouched") << label;
        return false;
    }
    EXPECT_EQ(result.str(), general) << label;
    EXPECT_EQ(result.byteStringMark, generalMark) << label;
    return true;
}

void ExpectAgreement(const std::vector<QuickCase>& cases, uint8_t argumentMark) {
    for (const QuickCase& c : cases) {
        std::string label = c.function;
        for (const std::string& text : c.args) label += " [" + text + "]";
        EXPECT_EQ(CheckAgreement(c.function, c.args, argumentMark), c.taken) << label;
    }
}

const std::vector<QuickCase> kCases = {
    {"LENGTH", {"abc"}, true},
    {"LENGTH", {""}, true},
    {"LENGTH", {"a", "b"}, false},
    {"WORDS", {"  The quick  brown\tfox  "}, true},
    {"WORDS", {""}, true},
    {"WORD", {"  The quick brown fox jumps over the lazy dog  ", "7"}, true},
    {"WORD", {"a b c", "4"}, true},
    {"WORD", {"a\tb", "2"}, true},
    {"WORD", {"a b c", "0"}, false},
    {"WORD", {"a b c", "-1"}, false},
    {"WORD", {"a b c", "2.0"}, false},
    {"WORD", {"a b c", " 2"}, false},
    {"WORD", {"a b c", "+2"}, false},
    {"WORD", {"a b c", "0002"}, true},
    {"WORD", {"a b c", "1234567890"}, false},
    {"WORD", {"a b c"}, false},
    {"SUBSTR", {"hello", "2"}, true},
    {"SUBSTR", {"hello", "1"}, true},
    {"SUBSTR", {"hello", "6"}, true},
    {"SUBSTR", {"hello", "9", "2"}, true},
    {"SUBSTR", {"hello", "2", "3"}, true},
    {"SUBSTR", {"hello", "1", "5"}, true},
    {"SUBSTR", {"hello", "2", "0"}, true},
    {"SUBSTR", {"hello", "4", "5"}, true},
    {"SUBSTR", {"hello", "4", "5", "*"}, true},
    {"SUBSTR", {"hello", "4", "5", "**"}, false},
    {"SUBSTR", {"hello", "0"}, false},
    {"SUBSTR", {"hello", "1", "x"}, false},
    {"LEFT", {"abc", "1", " ", "x"}, false},
    {"LEFT", {"abc", "2"}, true},
    {"LEFT", {"abc", "3"}, true},
    {"LEFT", {"abc", "0"}, true},
    {"LEFT", {"abc", "5"}, true},
    {"LEFT", {"abc", "5", "."}, true},
    {"LEFT", {"abc", "5", ""}, false},
    {"LEFT", {"abc"}, false},
    {"RIGHT", {"abc", "2"}, true},
    {"RIGHT", {"abc", "3"}, true},
    {"RIGHT", {"abc", "5", "."}, true},
    {"RIGHT", {"abc", "-1"}, false},
    {"POS", {"b", "abcb"}, true},
    {"POS", {"b", "abcb", "3"}, true},
    {"POS", {"bc", "abc", "2"}, true},
    {"POS", {"bc", "abc", "3"}, true},
    {"POS", {"b", "abc", "9"}, true},
    {"POS", {"", "abc"}, true},
    {"POS", {"z", "abc"}, true},
    {"POS", {"b", "abc", "0"}, false},
    {"STRIP", {"  a b  "}, true},
    {"STRIP", {"\t a \t"}, true},
    {"STRIP", {"abc"}, true},
    {"STRIP", {""}, true},
    {"STRIP", {"  a  ", "L"}, true},
    {"STRIP", {"  a  ", "t"}, true},
    {"STRIP", {"xxaxx", "B", "x"}, true},
    {"STRIP", {"xxxx", "b", "x"}, true},
    {"STRIP", {"\t a \t", "B", " "}, true},
    {"STRIP", {"abc", "X"}, false},
    {"STRIP", {"abc", ""}, false},
    {"STRIP", {"abc", "B", "xy"}, false},
    {"COPIES", {"ab", "3"}, true},
    {"COPIES", {"x", "4"}, true},
    {"COPIES", {"ab", "0"}, true},
    {"COPIES", {"", "5"}, true},
    {"COPIES", {"ab", "x"}, false},
    {"COPIES", {"ab", "999999"}, false},
};

TEST(QuickBuiltinBodies, AgreeWithTheGeneralBodiesOnPlainTexts) {
    ExpectAgreement(kCases, 0);
}

// A marked argument: the general bodies answer plain texts, shared or not.
TEST(QuickBuiltinBodies, AgreeWithTheGeneralBodiesOnMarkedTexts) {
    ExpectAgreement(kCases, 1);
}

// Every kind of text in every argument position of each call form, the omitted-argument text
// (which a variable may hold) among them.
TEST(QuickBuiltinBodies, AgreeWithTheGeneralBodiesOnEveryKindOfArgument) {
    const std::string kinds[] = {NilValue.str(), "", " ", "abc", "a b  c", "\tx\t", "0", "1", "2", "3",
                                 "10", "-1", "+2", " 2", "2 ", "2.0", "2.5", "1E1", "0002", "100000",
                                 "1234567890", "x", "**", "L", "t", "B", "xy", std::string(200, 'w')};
    struct Form {
        const char* function;
        std::vector<std::string> args;
    };
    const Form forms[] = {
        {"LENGTH", {"abc"}},
        {"WORDS", {"a b"}},
        {"WORD", {"a b c", "2"}},
        {"SUBSTR", {"hello", "2"}},
        {"SUBSTR", {"hello", "2", "3"}},
        {"SUBSTR", {"hello", "2", "9", "*"}},
        {"LEFT", {"abc", "2"}},
        {"LEFT", {"abc", "5", "."}},
        {"RIGHT", {"abc", "2"}},
        {"RIGHT", {"abc", "5", "."}},
        {"POS", {"b", "abcb"}},
        {"POS", {"b", "abcb", "2"}},
        {"STRIP", {" a "}},
        {"STRIP", {" a ", "B"}},
        {"STRIP", {"xax", "B", "x"}},
        {"COPIES", {"ab", "3"}},
    };
    for (const uint8_t mark : {uint8_t{0}, uint8_t{1}}) {
        for (const Form& form : forms) {
            // The form itself is one the quick way takes, so each change below is what decides.
            EXPECT_TRUE(CheckAgreement(form.function, form.args, mark)) << form.function;
            for (size_t position = 0; position < form.args.size(); ++position) {
                for (const std::string& kind : kinds) {
                    std::vector<std::string> texts = form.args;
                    texts[position] = kind;
                    const bool taken = CheckAgreement(form.function, texts, mark);
                    if (kind == NilValue.str()) {
                        EXPECT_FALSE(taken) << form.function << " " << position;
                    }
                }
            }
        }
    }
}

TEST(QuickBuiltinBodies, LeaveCountsBeyondNumericDigitsToTheGeneralBody) {
    const int saved = NumericDigits;
    NumericDigits = 3;
    ExpectAgreement({{"SUBSTR", {"hello world", "1234"}, false}, {"SUBSTR", {"hello world", "123"}, true}},
                    0);
    NumericDigits = saved;
}

// The word counts and word starts, read eight bytes at a time, against a walk byte by byte,
// over texts of every length around the chunk sizes with blanks, tabs and NUL bytes anywhere.
TEST(WordScanning, AgreesWithAByteWiseWalk) {
    const char bytes[] = {' ', '\t', 'a', '\0', 'x', ' '};
    uint32_t seed = 12345;
    for (size_t length = 0; length <= 40; ++length) {
        for (int round = 0; round < 40; ++round) {
            std::string text;
            for (size_t i = 0; i < length; ++i) {
                seed = seed * 1103515245u + 12345u;
                text.push_back(bytes[(seed >> 16) % sizeof bytes]);
            }
            std::vector<size_t> starts;
            WordWalker walker(text);
            while (walker.Next()) starts.push_back(walker.wordStart());
            EXPECT_EQ(CountWords(text), static_cast<int64_t>(starts.size())) << length << " " << round;
            for (size_t n = 1; n <= starts.size() + 1; ++n) {
                const size_t expected = n <= starts.size() ? starts[n - 1] : std::string_view::npos;
                EXPECT_EQ(FindWordStart(text, static_cast<int64_t>(n)), expected)
                    << length << " " << round << " " << n;
            }
        }
    }
}

}  // namespace
