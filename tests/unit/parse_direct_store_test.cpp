// The common way of PARSE writes a part over its variable's remembered text, shares a whole
// source and leaves an empty variable alone; an activation with exposed names takes the general
// way. Run after run, both must leave the same variables.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "activation_test_support.h"
#include "engine/parse_template.h"
#include "source/clause.h"

namespace {

class ParseDirectStoreTest : public ActivationFixture {};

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
    }
    return seen;
}

TEST_F(ParseDirectStoreTest, StoresOverRememberedVariablesAgreeWithTheGeneralWay) {
    const Case cases[] = {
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

}  // namespace
