/*
 * Checks how resolved tokens turn into clauses. ClassifyClause picks the kind and moves the cursor
 * to the clause's first token, the keyword table maps words to kinds, and a Clause then collects
 * template text or variable names from the tokens that follow. Variable lists work in two stages:
 * CollectVariableList records names or an error while parsing, and ApplyVariableList later acts on
 * them in an activation. Class declarations also need a ClassPreparationScope in force. Blanks
 * count as tokens, so a cursor of 2 stands behind a keyword and its blank.
 */
#include "source/classify.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "activation_test_support.h"
#include "clause_test_support.h"
#include "engine/instruction_table.h"
#include "engine/startup.h"
#include "source/class_preparation.h"
#include "values/exception.h"

namespace {

// Sets the ZAV_PLUS switch for one test and puts it back afterwards.
class PlusSyntax {
  public:
    // The old value is taken in the initializer, before the body overwrites it. Two objects may be
    // alive in one test; they end in reverse order, so the outer one has the last word and
    // restores the original value.
    explicit PlusSyntax(bool on) : saved_(Switches.plusSyntax) { Switches.plusSyntax = on; }
    ~PlusSyntax() { Switches.plusSyntax = saved_; }

  private:
    bool saved_;
};

struct KindCase {
    const char* line;
    bool plus;
    int kind;
    const char* cursorText;  // the token the cursor is left at; null: not checked
};

// An "=" after the first word wins over a keyword, so "say = 2" is an assignment, but "==" is a
// comparison and leaves "x == 1" a system command. For "a[i] [j] = 2" the "=" is looked for behind
// the brackets; without it the clause is an object statement, even if a bracket is not closed. A
// "~" after a name makes an object statement too, but after a quoted text only 'self' does so
// here: 'go'~x is a command.
TEST(ClauseClassification, GivesEachClauseItsKind) {
    // A leading "!" forces a system command and is skipped, so "! x = 1" leaves the cursor at x.
    // Before "=" or ":" it is an ordinary name instead, and alone or before ";" it is dropped.
    // Empty clauses are passed over until a real one or the end is reached.
    const KindCase cases[] = {
        {"x = 1", false, kKindAssignment, "x"},
        {"x == 1", false, kKindSystemCommand, "x"},
        {"abc:", false, kKindLabel, "abc"},
        {"say = 2", false, kKindAssignment, "say"},
        {"say 'hi'", false, kKindSay, "say"},
        {"SaY x", false, kKindSay, nullptr},
        {"if(x) then nop", false, kKindIf, "if"},
        {"do i = 1 to 5", false, kKindDo, nullptr},
        {"'dir' /w", false, kKindSystemCommand, "'dir'"},
        {"a[i] = 1", false, kKindAssignment, nullptr},
        {"a[i] [j] = 2", false, kKindAssignment, nullptr},
        {"a[i]", false, kKindObjectStatement, nullptr},
        {"a[i", false, kKindObjectStatement, nullptr},
        {"obj~run", false, kKindObjectStatement, nullptr},
        {"^^vector", false, kKindObjectStatement, nullptr},
        {"upper x", true, kKindUpper, nullptr},
        {"upper x", false, kKindSystemCommand, nullptr},
        {"! dir", false, kKindSystemCommand, "dir"},
        {"! x = 1", false, kKindSystemCommand, "x"},
        {"! = 1", false, kKindAssignment, "!"},
        {"!:", false, kKindLabel, "!"},
        {"!; say 1", false, kKindSay, "say"},
        {"'self'~go", false, kKindObjectStatement, nullptr},
        {"'go'~x", false, kKindSystemCommand, nullptr},
        {"dir /w", false, kKindSystemCommand, "dir"},
        {"; ;  say x", false, kKindSay, "say"},
        {"", false, kKindNoClause, nullptr},
        {";", false, kKindNoClause, nullptr},
        {"!", false, kKindNoClause, nullptr},
    };
    for (const KindCase& c : cases) {
        PlusSyntax plus(c.plus);
        TokenVector tokens = ResolvedTokens({c.line});
        size_t cursor = 0;
        EXPECT_EQ(ClassifyClause(tokens, cursor), c.kind) << c.line;
        if (c.cursorText) {
            // A cursor at the end has no token to look at, so this must hold before the next line
            // indexes the vector.
            ASSERT_LT(cursor, tokens.size()) << c.line;
            EXPECT_EQ(tokens[cursor].text.str(), c.cursorText) << c.line;
        }
    }
}

// One cursor runs through all clauses, and each call first skips the separators that the clause
// before left behind. The caller has to move past the clause's own tokens, or the next call would
// classify the same clause again.
TEST(ClauseClassification, ClassifiesClausesOneAfterAnother) {
    TokenVector tokens = ResolvedTokens({"nop; say 1", "x = 2"});
    size_t cursor = 0;
    EXPECT_EQ(ClassifyClause(tokens, cursor), kKindNop);
    ++cursor;  // past the keyword, as the driver does; the ";" is left for the next call
    EXPECT_EQ(ClassifyClause(tokens, cursor), kKindSay);
    cursor += 3;  // say, blank, 1
    EXPECT_EQ(ClassifyClause(tokens, cursor), kKindAssignment);
    // Lines count from 1, and the clause from the second string keeps its own line number.
    EXPECT_EQ(tokens[cursor].line, 2);
}

// Words are matched whole and in any case, with -1 for no match. The label, assignment and object
// statement kinds are found by the shape of a clause, so their names must not work as keywords: a
// command called "label" would be misread otherwise.
TEST(InstructionKeywords, MatchInAnyCaseButNeverThePseudoKinds) {
    PlusSyntax plus(false);
    EXPECT_EQ(FindInstructionKeyword("say"), kKindSay);
    EXPECT_EQ(FindInstructionKeyword("ADDRESS"), kKindAddress);
    EXPECT_EQ(FindInstructionKeyword("When"), kKindWhen);
    EXPECT_EQ(FindInstructionKeyword("debugBreak"), kKindDebugBreak);
    EXPECT_EQ(FindInstructionKeyword("sayx"), -1);
    EXPECT_EQ(FindInstructionKeyword("x"), -1);
    EXPECT_EQ(FindInstructionKeyword(""), -1);
    EXPECT_EQ(FindInstructionKeyword("label"), -1);
    EXPECT_EQ(FindInstructionKeyword("assignment"), -1);
    EXPECT_EQ(FindInstructionKeyword("zavObjectStatement"), -1);
    EXPECT_EQ(FindInstructionKeyword("upper"), -1);
    // Nested inside the first switch on purpose: the same word changes from -1 to a keyword as
    // soon as the switch is on.
    PlusSyntax on(true);
    EXPECT_EQ(FindInstructionKeyword("upper"), kKindUpper);
}

// The order of the keyword rows is a compile-time check of the instruction list.
TEST(InstructionKeywords, EveryKeywordFindsItsOwnRow) {
    // A keyword's row number is also its kind, which is why the result is compared with the row
    // itself. A word listed twice would fail here, because both rows would get one answer.
    for (int row = 0; row < kKeywordRowCount; ++row) {
        // Needed for upper, which is found only while the switch is on.
        PlusSyntax on(true);
        EXPECT_EQ(FindInstructionKeyword(kInstructionKeywords[row]), row);
    }
}

// The template of a PARSE, ARG or PULL clause from its first template token.
std::string TemplateOf(const char* line, const char* firstWord, Clause* out = nullptr) {
    TokenVector tokens = ResolvedTokens({line});
    // Whole tokens are compared, so "a" passes over parse and var and stops at the variable
    // itself. If the word does not occur, the cursor ends behind the last token and nothing is
    // collected.
    size_t cursor = 0;
    while (cursor < tokens.size() && !tokens[cursor].TextIs(firstWord)) ++cursor;
    Clause clause(0, kKindParse);
    clause.CollectClauseTokens(tokens, cursor);
    EXPECT_EQ(cursor, tokens.size()) << line;  // past the end of the clause
    if (out) *out = clause;
    return clause.templateText.str();
}

// Template text is rebuilt from tokens, so quotes and blanks have to come back as written: a'x'b
// stays without blanks and a ',' b keeps both of its own. The signs of +3, -1 and =5 stay joined
// to their numbers.
TEST(TemplateCollection, RebuildsTheTemplateText) {
    EXPECT_EQ(TemplateOf("parse var s a +3 b", "a"), "a +3 b");
    EXPECT_EQ(TemplateOf("parse var s a =5 b -1 c", "a"), "a =5 b -1 c");
    EXPECT_EQ(TemplateOf("parse var s a'x'b", "a"), "a'x'b");
    EXPECT_EQ(TemplateOf("parse var s a ',' b", "a"), "a ',' b");
}

struct ListResult {
    int count;
    int error;
    std::string errorToken;
    std::vector<std::string> names;
};

// Everything the tests look at is copied out as plain strings and numbers, because the tokens and
// the clause end with this call.
ListResult CollectList(const char* line, int kind, bool allowParenthesised) {
    TokenVector tokens = ResolvedTokens({line});
    size_t cursor = 2;  // past the keyword and its blank
    Clause clause(0, kind);
    ListResult result;
    result.count = clause.CollectVariableList(tokens, cursor, allowParenthesised);
    result.error = clause.syntaxError;
    // Left empty when there is no error token, so an empty errorToken alone does not tell a
    // missing token from one without text.
    if (clause.ErrorToken()) result.errorToken = clause.ErrorToken()->text.str();
    for (const Value& name : clause.variableNames) result.names.push_back(name.str());
    return result;
}

// A parenthesised name is stored with its opening parenthesis and without the closing one: "(b"
// marks a variable whose value lists further names. Names keep the case of the source at this
// stage, and trailing dots stay.
TEST(VariableLists, CollectNamesAndParenthesisedIndirections) {
    ListResult drop = CollectList("drop a (b) c", kKindDrop, true);
    EXPECT_EQ(drop.count, 3);
    EXPECT_EQ(drop.error, 0);
    EXPECT_EQ(drop.names, (std::vector<std::string>{"a", "(b", "c"}));
    ListResult plain = CollectList("drop x. Y", kKindDrop, true);
    EXPECT_EQ(plain.names, (std::vector<std::string>{"x.", "Y"}));
}

// One bad name refuses the whole list: "drop a 1x" answers 0 although a was good. The error token
// is where reading stopped, so "(b c" reports the blank found in place of the closing parenthesis.
// Where indirection is not allowed, as for local, the "(" itself is refused.
TEST(VariableLists, RefuseBadNamesWithError46) {
    struct Case {
        const char* line;
        bool allowParenthesised;
        const char* errorToken;
    } const cases[] = {
        {"drop a 1x", true, "1x"},   {"drop .x", true, ".x"}, {"drop (1b)", true, "1b"},
        {"drop (b c", true, " "},    {"drop (b", true, ""},   {"local (b)", false, "("},
        {"drop a 'q'", true, "'q'"},
    };
    for (const Case& c : cases) {
        ListResult result =
            CollectList(c.line, c.line[0] == 'l' ? kKindLocal : kKindDrop, c.allowParenthesised);
        EXPECT_EQ(result.count, 0) << c.line;
        EXPECT_EQ(result.error, 46) << c.line;
        EXPECT_EQ(result.errorToken, c.errorToken) << c.line;
    }
}

// With no ClassPreparationScope in force the error is recorded in the clause, not thrown, and
// points at the first name.
TEST(VariableLists, ClassDeclarationsOutsideAClassAreASyntaxError) {
    ListResult result = CollectList("local x", kKindLocal, false);
    EXPECT_EQ(result.error, 55);
    EXPECT_EQ(result.errorToken, "x");
}

// The scope is how CollectVariableList finds cls, as no argument names it. The count covers the
// names read, not those added: "static s t. s" answers 3 but registers S once. The stem goes to
// its own pool under "T", without the dot.
TEST(VariableLists, RegisterClassDeclarations) {
    ClassPreparation cls;
    ClassPreparationScope scope(cls);
    EXPECT_EQ(CollectList("local x. Count", kKindLocal, false).count, 2);
    EXPECT_EQ(CollectList("shared total", kKindShared, false).count, 1);
    EXPECT_EQ(CollectList("static s t. s", kKindStatic, false).count, 3);
    EXPECT_EQ(cls.localNames, (std::vector<Value>{"X.", "COUNT"}));
    EXPECT_EQ(cls.sharedNames, (std::vector<Value>{"TOTAL"}));
    EXPECT_EQ(cls.staticNames, (std::vector<Value>{"S", "T."}));
    // Tested before the next line, since operator[] would create a missing entry and hide its
    // absence.
    ASSERT_EQ(cls.staticSimplePool.count("S"), 1u);
    EXPECT_EQ(cls.staticSimplePool["S"], "");
    EXPECT_EQ(cls.staticStemPool.count("T"), 1u);
    EXPECT_EQ(cls.staticSimplePool.count("T."), 0u);
}

// Answers the number of a thrown error, or 0 when nothing is thrown. The list result is ignored,
// so an error that was only recorded in the clause would also show as 0.
int DeclarationError(const char* line, int kind) {
    try {
        CollectList(line, kind, false);
    } catch (const ExecutorException& e) {
        EXPECT_EQ(e.category, kConditionSyntax);
        return e.errorNumber;
    }
    return 0;
}

// The order of the calls matters: "shared x" registers X, and only then do local and static clash
// with it. Case does not tell names apart, so "static X" fails as well. A compound name such as
// x.y cannot be declared and gives 56, and the text shows the symbol in upper case.
TEST(VariableLists, ThrowDeclarationConflictsToTheClassLoader) {
    ClassPreparation cls;
    ClassPreparationScope scope(cls);
    EXPECT_EQ(DeclarationError("local x.y", kKindLocal), 56);
    EXPECT_EQ(DeclarationError("shared x", kKindShared), 0);
    EXPECT_EQ(DeclarationError("shared x", kKindShared), 0);  // twice in one list is allowed
    EXPECT_EQ(DeclarationError("local x", kKindLocal), 55);
    EXPECT_EQ(DeclarationError("static X", kKindStatic), 55);
    try {
        CollectList("local a.b", kKindLocal, false);
        ADD_FAILURE();
    } catch (const ExecutorException& e) {
        EXPECT_EQ(e.text, "Symbol: A.B");
    }
}

}  // namespace

namespace {

class VariableListApplication : public ActivationFixture {};

// The default of 2 suits a keyword and one blank. "procedure expose x" needs 4, because procedure,
// blank, expose and blank come before the first name. A list that does not parse is reported here,
// so a later failure belongs to applying it.
Clause ListClause(const char* line, int kind, size_t firstName = 2) {
    TokenVector tokens = ResolvedTokens({line});
    size_t cursor = firstName;
    Clause clause(0, kind);
    clause.CollectVariableList(tokens, cursor, true);
    EXPECT_EQ(clause.syntaxError, 0) << line;
    return clause;
}

// The value of b, "d\te", is split at the tab, so D and E are dropped along with A and C. B itself
// survives because the parentheses name only the holder of the list.
TEST_F(VariableListApplication, DropsNamesAndTheWordsOfParenthesisedVariables) {
    TestActivation activation;
    for (const char* name : {"a", "b", "c", "d", "e"}) activation.AssignVariable(Value(name), Value("1"));
    activation.AssignVariable(Value("b"), Value("d\te"));
    ListClause("drop a (b) c", kKindDrop).ApplyVariableList(activation);
    for (const char* name : {"A", "C", "D", "E"})
        EXPECT_FALSE(activation.HasVariableValue(Value(name))) << name;
    EXPECT_TRUE(activation.HasVariableValue(Value("B")));
}

// Names are applied one by one and nothing is undone: a and d are gone when 3x raises error 46,
// while z behind it keeps its value. The error text gives the bad word, the whole list and the
// variable it came from.
TEST_F(VariableListApplication, StopsAtABadWordAfterApplyingTheOnesBeforeIt) {
    TestActivation activation;
    for (const char* name : {"a", "d", "z"}) activation.AssignVariable(Value(name), Value("1"));
    activation.AssignVariable(Value("b"), Value("d 3x z"));
    Clause clause = ListClause("drop a (b)", kKindDrop);
    try {
        clause.ApplyVariableList(activation);
        ADD_FAILURE() << "no error";
    } catch (const ExecutorException& e) {
        EXPECT_EQ(e.errorNumber, 46);
        EXPECT_EQ(e.text, "Invalid variable to drop: 3x\nVariable list: d 3x z\nFetched from variable: b");
    }
    EXPECT_FALSE(activation.HasVariableValue(Value("A")));
    EXPECT_FALSE(activation.HasVariableValue(Value("D")));
    EXPECT_TRUE(activation.HasVariableValue(Value("Z")));
}

// The value "p q" is set only in the caller, so LIST has to be exposed before the routine can read
// its words. Unlike drop, the holder is therefore part of the result, ahead of P and Q.
TEST_F(VariableListApplication, ExposesTheHolderBeforeItsWords) {
    TestActivation caller("CALLER");
    caller.AssignVariable(Value("list"), Value("p q"));
    // Declared outside the block so that the copied names outlast the routine's activation.
    std::vector<std::string> exposed;
    {
        TestActivation routine("ROUTINE");
        ListClause("procedure expose x (list)", kKindProcedure, 4).ApplyVariableList(routine);
        for (const Value& name : routine.exposedNames) exposed.push_back(name.ToUpper().str());
    }
    EXPECT_EQ(exposed, (std::vector<std::string>{"X", "LIST", "P", "Q"}));
}

}  // namespace
