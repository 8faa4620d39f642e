// A template read once and kept by its clause must act on every run as a freshly read one.
#include <gtest/gtest.h>

#include <string>

#include "activation_test_support.h"
#include "engine/parse_template.h"
#include "source/clause.h"
#include "values/exception.h"

namespace {

class TemplateReuseTest : public ActivationFixture {};

// Only stores the text. The reading happens in the first PreparedTemplate call, so a malformed
// text can be put in a clause without an error here.
Clause ClauseWithTemplate(const char* text) {
    Clause clause;
    clause.templateText = Value(text);
    return clause;
}

// Addresses are compared because equal results would not reveal a second reading. The copy is made
// after the template is prepared, so it must carry the same one along.
TEST_F(TemplateReuseTest, ClauseAndItsCopiesKeepOneTemplate) {
    TestActivation activation;
    Clause clause = ClauseWithTemplate("a b");
    const ParseTemplate& first = PreparedTemplate(clause, false);
    EXPECT_EQ(&PreparedTemplate(clause, false), &first);
    Clause copy(clause);
    EXPECT_EQ(&PreparedTemplate(copy, false), &first);
}

// A failed reading must leave nothing behind in the clause. If a partly read template stayed
// there, the second run could take it and miss the error.
TEST_F(TemplateReuseTest, MalformedTemplateFailsOnEveryRun) {
    TestActivation activation;
    Clause clause = ClauseWithTemplate("x (");
    for (int run = 0; run < 2; ++run) {
        EXPECT_THROW(PreparedTemplate(clause, false), ExecutorException) << "run " << run;
        EXPECT_EQ(clause.preparedTemplate, nullptr);
    }
}

// The clause is prepared before D and N have values, so both must be looked up inside Apply. In
// the first run the comma matches at position 2 and +2 leads to position 4, which leaves "y" for B
// and "z" for C. In the second run +3 leads to position 5, so B grows to "qr".
TEST_F(TemplateReuseTest, EachRunFetchesVariablePatternsAgain) {
    TestActivation activation;
    Clause clause = ClauseWithTemplate("a (d) b +(n) c");
    const ParseTemplate& parseTemplate = PreparedTemplate(clause, false);
    struct Run {
        const char* separator;
        const char* length;
        const char* source;
        const char* a;
        const char* b;
        const char* c;
    };
    const Run runs[] = {{",", "2", "x,yz", "x", "y", "z"}, {"-", "3", "p-qrs", "p", "qr", "s"}};
    for (const Run& run : runs) {
        activation.AssignVariable(Value("D"), Value(run.separator));
        activation.AssignVariable(Value("N"), Value(run.length));
        const Value source(run.source);
        parseTemplate.Apply(&source, 1, clause);
        EXPECT_EQ(Fetch(activation, "A").str(), run.a) << run.source;
        EXPECT_EQ(Fetch(activation, "B").str(), run.b) << run.source;
        EXPECT_EQ(Fetch(activation, "C").str(), run.c) << run.source;
    }
}

TEST_F(TemplateReuseTest, RunsInAnotherActivationAssignThere) {
    TestActivation outer("OUTER");
    Clause clause = ClauseWithTemplate("x y");
    const ParseTemplate& parseTemplate = PreparedTemplate(clause, false);
    parseTemplate.Apply({Value("1 2")}, clause);
    parseTemplate.Apply({Value("3 4")}, clause);  // the variables now exist: changed in place
    {
        // The inner activation is current until the block ends. A template that remembered where
        // it stored X and Y in the runs before would write "5 6" into the outer variables, and the
        // last two checks would fail.
        TestActivation inner("INNER");
        parseTemplate.Apply({Value("5 6")}, clause);
        EXPECT_EQ(Fetch(inner, "X").str(), "5");
        EXPECT_EQ(Fetch(inner, "Y").str(), "6");
    }
    EXPECT_EQ(Fetch(outer, "X").str(), "3");
    EXPECT_EQ(Fetch(outer, "Y").str(), "4");
}

TEST_F(TemplateReuseTest, PartsArePlainTextsWhateverTheSource) {
    TestActivation activation;
    Value bytes("ab");
    bytes.byteStringMark = 1;
    // A lone variable takes the whole source, the case where handing on the source value itself
    // would bring its mark along.
    ParseTemplate{Value("x"), false}.Apply({bytes}, Clause());
    EXPECT_EQ(Fetch(activation, "X").byteStringMark, 0);
    EXPECT_EQ(Fetch(activation, "X").str(), "ab");
}

TEST_F(TemplateReuseTest, UpperCasingAgreesForShortAndLongSources) {
    TestActivation activation;
    for (const size_t length : {size_t{3}, size_t{256}, size_t{257}, size_t{1000}}) {
        std::string text;
        for (size_t i = 0; i < length; ++i) text += static_cast<char>(i % 2 == 0 ? 'q' : '\xE9');
        // Position 2 cuts after the first byte, so X and Y together must give back the whole
        // upper-cased text, with the bytes above 0x7F treated just as ToUpper treats them.
        ParseTemplate{Value("x 2 y"), true}.Apply({Value(text)}, Clause());
        const Value expected = Value(text).ToUpper();
        EXPECT_EQ(Fetch(activation, "X").str(), expected.view().substr(0, 1)) << length;
        EXPECT_EQ(Fetch(activation, "Y").str(), expected.view().substr(1)) << length;
    }
}

}  // namespace
