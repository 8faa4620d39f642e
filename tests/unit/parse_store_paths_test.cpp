// PARSE stores the simple variables of an activation's own pool without the general lookup; an
// activation with exposed names takes the general way. Both must leave the same variables.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "activation_test_support.h"
#include "classes/instance.h"
#include "engine/parse_template.h"
#include "source/clause.h"

namespace {

class ParseStorePathsTest : public ActivationFixture {};

struct Case {
    const char* templateText;
    std::vector<std::string> sources;  // applied in turn, the variables kept between runs
    std::vector<const char*> names;    // compared after every run
    bool upper = false;
};

// The values of the names after each run, as "NAME=value" lines.
std::string RunCase(const Case& c, bool generalWay) {
    TestActivation activation;
    if (generalWay) activation.exposedNames.push_back(Value("UNUSED"));
    // A text shared with a variable the template sets must stay as it was in the other.
    activation.AssignVariable(Value("A"), Value("before"));
    activation.AssignVariable(Value("KEEP"), Fetch(activation, "A"));
    activation.AssignVariable(Value("B"), Value("two"));
    Clause clause;
    clause.templateText = Value(c.templateText);
    const ParseTemplate& parseTemplate = PreparedTemplate(clause, c.upper);
    std::string seen;
    for (const std::string& text : c.sources) {
        const Value source(text);
        parseTemplate.Apply(&source, 1, clause);
        for (const char* name : c.names)
            seen += std::string(name) + "=" + Fetch(activation, name).str() + "\n";
        seen += "KEEP=" + Fetch(activation, "KEEP").str() + "\n";
    }
    return seen;
}

TEST_F(ParseStorePathsTest, OwnPoolStoresAgreeWithTheGeneralWay) {
    const Case cases[] = {
        {"a b . c", {"one two three four five", "x y", "longer words than before here", ""}, {"A", "B", "C"}},
        {"a", {"whole source", "w", "whole source again"}, {"A"}},
        {"a a b", {"p q r", "s t u"}, {"A", "B"}},
        {"a ':' b 3 c", {"ab:cdef", "x:y", "no colon"}, {"A", "B", "C"}},
        {"a +2 b -1 c", {"abcdef", "a"}, {"A", "B", "C"}},
        {"x.1 a y", {"m n o", "p q r"}, {"X.1", "A", "Y"}},
        {"a b . c", {"one Two three fOUR", "\xE9t\xE9 x y z"}, {"A", "B", "C"}, true},
        {"a 'B' c", {"abc", "ABC", "aBc"}, {"A", "C"}, true},
        {"a (keep) b", {"x before y", "no match"}, {"A", "B"}},
        {"a =(keep) b", {"abcdefghij", "xy"}, {"A", "B"}},
        {"a, b c", {"p q", "r s"}, {"A", "B", "C"}},
        // Empty parts over empty and over set variables, whole sources between them.
        {"a b", {"x", "x y", "", "", "x", "whole text"}, {"A", "B"}},
        {"a b", {"Whole", "x Y", ""}, {"A", "B"}, true},
        // A pattern variable read where it is stored, and then assigned by the same template.
        {"a (b) b c", {"one two", "p two q", "none here"}, {"A", "B", "C"}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(RunCase(c, false), RunCase(c, true)) << c.templateText;
    }
}

// Parts of every length from none to well past a machine word, each written over the part of
// another length the run before left.
TEST_F(ParseStorePathsTest, PartsOfEveryLengthAgreeWithTheGeneralWay) {
    // Every byte of a word differs from its neighbours, so a byte copied to the wrong place shows.
    auto word = [](size_t length, char first) {
        std::string text;
        for (size_t i = 0; i < length; ++i) text += static_cast<char>(first + i % 26);
        return text + " ";
    };
    std::string shortFirst;
    std::string longFirst;
    for (size_t length = 0; length <= 20; ++length) {
        shortFirst += word(length, 'a');
        longFirst += word(20 - length, 'A');
    }
    const Case words{"w0 w1 w2 w3 w4 w5 w6 w7 w8 w9 w10 w11 w12 w13 w14 w15 w16 w17 w18 w19 w20 rest",
                     {shortFirst, longFirst, shortFirst},
                     {"W0", "W1", "W4", "W7", "W8", "W9", "W12", "W15", "W16", "W17", "W20", "REST"}};
    EXPECT_EQ(RunCase(words, false), RunCase(words, true));
    Case upperWords = words;
    upperWords.upper = true;
    EXPECT_EQ(RunCase(upperWords, false), RunCase(upperWords, true));
}

// PARSE UPPER with no search folds the parts as it copies them, several bytes at a time: every
// length, with the bytes on both sides of each letter range and above 0x7F, must fold as a-z only.
TEST_F(ParseStorePathsTest, UpperFoldsOnlyLettersWhateverThePartLength) {
    const std::string bytes = "`az{@AZ[\x7F\x80\xE1\xFA\xC1mQ09_";
    TestActivation activation;
    Clause clause;
    clause.templateText = Value("x");
    const ParseTemplate& parseTemplate = PreparedTemplate(clause, true);
    for (size_t length = 0; length <= 2 * bytes.size(); ++length) {
        std::string text;
        for (size_t i = 0; i < length; ++i) text += bytes[(i * 7 + length) % bytes.size()];
        std::string expected = text;
        for (char& c : expected) {
            if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
        }
        for (int run = 0; run < 2; ++run) {  // added, then written in place
            const Value source(text);
            parseTemplate.Apply(&source, 1, clause);
            EXPECT_EQ(Fetch(activation, "X").str(), expected) << length << " run " << run;
        }
    }
}

TEST_F(ParseStorePathsTest, AVariableNamingAnInstanceTakesPlainText) {
    for (const bool generalWay : {false, true}) {
        TestActivation activation;
        if (generalWay) activation.exposedNames.push_back(Value("UNUSED"));
        activation.AssignVariable(Value("A"), Value(CreateInstance(nullptr)));
        Clause clause;
        clause.templateText = Value("a b");
        const Value source("first second");
        PreparedTemplate(clause, false).Apply(&source, 1, clause);
        EXPECT_EQ(Fetch(activation, "A").instanceId, 0u) << generalWay;
        EXPECT_EQ(Fetch(activation, "A").str(), "first") << generalWay;
    }
}

// PARSE VAR takes the variable's value straight from the pool, and leaves the rest to the
// caller: an unset or compound source, or one the general lookup must find.
TEST_F(ParseStorePathsTest, ParseVarFromThePoolAgreesWithTheGeneralWay) {
    struct VarCase {
        const char* templateText;
        const char* source;  // the value of S
        const char* expected;
    };
    const VarCase cases[] = {
        {"a b", "x y z", "A=x B=y z S=x y z"},
        {"s t", "x y z", "A=before S=x T=y z"},
        {"a s", "one two", "A=one S=two"},
    };
    for (const VarCase& c : cases) {
        std::string seen[2];
        for (const bool generalWay : {false, true}) {
            TestActivation activation;
            if (generalWay) activation.exposedNames.push_back(Value("UNUSED"));
            activation.AssignVariable(Value("A"), Value("before"));
            activation.AssignVariable(Value("S"), Value(c.source));
            Clause clause;
            clause.templateText = Value(c.templateText);
            const ParseTemplate& parseTemplate = PreparedTemplate(clause, false);
            const bool direct = parseTemplate.ApplyToVariable(Value("s"));
            EXPECT_EQ(direct, !generalWay) << c.templateText;
            if (!direct) {
                const Value source = Fetch(activation, "S");
                parseTemplate.Apply(&source, 1, clause);
            }
            for (const char* name : {"A", "B", "S", "T"}) {
                if (!activation.HasVariableValue(Value(name))) continue;
                if (!seen[generalWay].empty()) seen[generalWay] += " ";
                seen[generalWay] += std::string(name) + "=" + Fetch(activation, name).str();
            }
        }
        EXPECT_EQ(seen[0], seen[1]) << c.templateText;
        EXPECT_EQ(seen[0], c.expected) << c.templateText;
    }
    TestActivation activation;
    activation.AssignVariable(Value("C.1"), Value("x"));
    for (const char* name : {"unset", "c.1"}) {
        Clause clause;
        clause.templateText = Value("a");
        EXPECT_FALSE(PreparedTemplate(clause, false).ApplyToVariable(Value(name))) << name;
    }
    EXPECT_FALSE(activation.HasVariableValue(Value("A")));
}

TEST_F(ParseStorePathsTest, AVariableSetInPlaceLeavesItsSharedTextAlone) {
    const Case c{"a b", {"first second", "third fourth"}, {"A", "B"}};
    EXPECT_EQ(RunCase(c, false),
              "A=first\nB=second\nKEEP=before\n"
              "A=third\nB=fourth\nKEEP=before\n");
}

}  // namespace
