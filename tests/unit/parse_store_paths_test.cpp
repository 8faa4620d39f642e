// PARSE stores the simple variables of an activation's own pool without the general lookup; an
// activation with exposed names takes the general way. Both must leave the same variables.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "activation_test_support.h"
#include "engine/parse_template.h"
#include "source/clause.h"

namespace {

class ParseStorePathsTest : public ActivationFixture {};

struct Case {
    const char* templateText;
    std::vector<const char*> sources;  // applied in turn, the variables kept between runs
    std::vector<const char*> names;    // compared after every run
};

// The values of the names after each run, as "NAME=value" lines.
std::string RunCase(const Case& c, bool generalWay) {
    TestActivation activation;
    if (generalWay) activation.exposedNames.push_back(Value("UNUSED"));
    // A text shared with a variable the template sets must stay as it was in the other.
    activation.AssignVariable(Value("A"), Value("before"));
    activation.AssignVariable(Value("KEEP"), Fetch(activation, "A"));
    Clause clause;
    clause.templateText = Value(c.templateText);
    const ParseTemplate& parseTemplate = PreparedTemplate(clause, false);
    std::string seen;
    for (const char* text : c.sources) {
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
    };
    for (const Case& c : cases) {
        EXPECT_EQ(RunCase(c, false), RunCase(c, true)) << c.templateText;
    }
}

TEST_F(ParseStorePathsTest, AVariableSetInPlaceLeavesItsSharedTextAlone) {
    const Case c{"a b", {"first second", "third fourth"}, {"A", "B"}};
    EXPECT_EQ(RunCase(c, false),
              "A=first\nB=second\nKEEP=before\n"
              "A=third\nB=fourth\nKEEP=before\n");
}

}  // namespace
