// The instruction parse handlers: what each fills into its clause, and the first error number
// and error token that each records for bad syntax.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "builtins/builtin_table.h"
#include "clause_test_support.h"
#include "engine/instruction_table.h"
#include "engine/startup.h"
#include "source/class_preparation.h"
#include "source/classify.h"
#include "source/loop_control.h"

namespace {

// Sets the start-up switches for one test and puts them back afterwards.
class SwitchGuard {
  public:
    // The whole switch record is copied before two of its fields are set. The destructor puts it
    // back even when an ASSERT leaves the test early, so later tests see the former switches.
    SwitchGuard(bool plus, bool strict) : saved_(Switches) {
        Switches.plusSyntax = plus;
        Switches.strict = strict;
    }
    ~SwitchGuard() { Switches = saved_; }

  private:
    StartupSwitches saved_;
};

// Splits at newlines without keeping them. For "nop\nend" the first pass takes 3 characters from 0
// and moves start to 4; the second finds no newline and takes the rest. A text without a newline
// gives one line, and one that ends in a newline gives an empty last line.
std::vector<Value> Lines(const std::string& text) {
    std::vector<Value> lines;
    size_t start = 0;
    for (;;) {
        size_t end = text.find('\n', start);
        lines.emplace_back(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return lines;
}

// The clauses of a text, parsed as the driver does, up to and including the first one that
// records a syntax error.
struct Parsed {
    // The clauses point to loop controls that the destructor frees. A Parsed is therefore filled
    // through a reference: a copy would free the same controls again. Pointers taken from
    // loopControl are valid only while the Parsed lives.
    std::vector<Clause> clauses;
    int error = 0;
    bool hasErrorToken = false;
    std::string errorToken;

    const Clause& Last() const { return clauses.back(); }
    ~Parsed() { DeleteLoopControls(clauses); }
};

// Repeats three steps until the tokens run out: classify the clause at the cursor, append a clause
// of that kind, and let the handler in the kind's table row fill it. The handler has to move the
// cursor to the next clause, since nothing else here does so after the keyword is skipped.
void ParseInto(const std::string& text, Parsed& parsed) {
    TokenVector tokens = ResolvedTokens(Lines(text));
    size_t cursor = 0;
    while (cursor < tokens.size()) {
        int kind = ClassifyClause(tokens, cursor);
        // Tokens may be left that form no clause, such as trailing line ends, so running out of
        // clauses is a second way to finish.
        if (kind == kKindNoClause) break;
        parsed.clauses.emplace_back(static_cast<int>(parsed.clauses.size()), kind);
        // The reference is taken after the append and used within this pass only, because the next
        // append may move the vector's elements.
        Clause& clause = parsed.clauses.back();
        // For the keyword kinds, whose rows come first in the table, the handler expects the
        // cursor behind the keyword. For the other kinds it starts at the clause's first token.
        if (kind < kKeywordRowCount) ++cursor;
        InstructionTable[kind].parse(tokens, cursor, clause);
        clause.line = clause.tokens.empty() ? 0 : clause.tokens.front().line;
        if (clause.syntaxError != 0) {
            parsed.error = clause.syntaxError;
            // An error may be recorded without a token, so the flag keeps "no token" apart from a
            // token whose text is empty. The text is copied into a string for the comparisons.
            if (const Token* token = clause.ErrorToken()) {
                parsed.hasErrorToken = true;
                parsed.errorToken = token->text.str();
            }
            // Parsing ends at the first error, so the faulty clause is the last one in the list.
            return;
        }
    }
}

std::string SourceTextOf(const Clause& clause) {
    Value text;
    return clause.SourceText(text).str();
}

struct ErrorCase {
    const char* source;
    int error;
    const char* errorToken;  // null: the error is recorded with no token
};

// A null token in a case demands that none was recorded, while "" demands one with an empty text.
// Failures are non-fatal and carry the source, so one run shows the faulty rows together.
void ExpectErrors(const ErrorCase* cases, size_t count) {
    for (size_t i = 0; i < count; ++i) {
        const ErrorCase& c = cases[i];
        Parsed parsed;
        ParseInto(c.source, parsed);
        EXPECT_EQ(parsed.error, c.error) << c.source;
        if (c.errorToken) {
            EXPECT_TRUE(parsed.hasErrorToken) << c.source;
            EXPECT_EQ(parsed.errorToken, c.errorToken) << c.source;
        } else {
            EXPECT_FALSE(parsed.hasErrorToken) << c.source << " token " << parsed.errorToken;
        }
    }
}

// The recorded token is often the blank where parsing stopped, not the word behind it: "nop 5"
// gives the blank after nop, and "end a b" accepts a and gives the blank after it. Handlers differ
// in this: for a bad second name, drop records "1x" itself, but upper records the blank before it.
// They also differ in the number, 46 against 20.
TEST(SimpleInstructionErrors, RecordTheFirstErrorAndItsToken) {
    // The plus switch must be on, or upper would be read as a system command and its row would not
    // reach the handler under test.
    SwitchGuard guard(true, true);
    const ErrorCase cases[] = {
        {"nop 5", 21, " "},
        {"debugbreak x", 21, " "},
        {"finally x", 21, nullptr},
        {"method x", 21, nullptr},
        {"end a b", 21, " "},
        {"end 1x", 20, "1x"},
        {"iterate .x", 20, ".x"},
        {"leave a b", 21, " "},
        {"when then say 1", 19, " "},
        {"drop", 20, nullptr},
        {"drop a 1x", 46, "1x"},
        {"local x", 55, "x"},
        {"procedure exposeall x", 21, " "},
        {"procedure expose", 20, nullptr},
        {"upper a 1x", 20, " "},
        {"1x = 2", 20, "1x"},
    };
    ExpectErrors(cases, std::size(cases));
}

// Error 25 marks a word that is known but not allowed at that place: call on syntax is refused,
// though signal on syntax is accepted further down. An unknown word such as bogus after call on
// gives 21 instead. Excess words after a complete condition, as in "call off error x", are
// reported at the condition, not at the excess word.
TEST(SubKeywordInstructionErrors, RecordTheFirstErrorAndItsToken) {
    // Strict mode matters for "call f(1)": with it the bracket form is error 20, and without it
    // the form is accepted.
    SwitchGuard guard(false, true);
    const ErrorCase cases[] = {
        {"call", 19, nullptr},
        {"call on syntax", 25, "syntax"},
        {"call on NOVALUE", 25, "NOVALUE"},
        {"call on", 19, "on"},
        {"call on halt name", 19, "name"},
        {"call on halt foo", 21, " "},
        {"call on bogus", 21, "bogus"},
        {"call off error x", 21, "error"},
        {"call f(1)", 20, "(f"},
        {"call 1x", 20, "1x"},
        {"signal", 19, ""},
        {"signal value", 19, ""},
        {"signal a b", 21, " "},
        {"signal off error name x", 21, "error"},
        {"catch", 19, nullptr},
        {"catch bogus", 21, "bogus"},
        {"catch a b", 21, " "},
        {"catch x =", 19, nullptr},
        {"catch x = bogus", 21, "bogus"},
        {"catch x = error y", 21, "error"},
        {"class foo", 21, " "},
        {"class extends", 19, nullptr},
        {"class extends base", 21, "base"},
        {"numeric", 19, nullptr},
        {"numeric bogus 3", 21, "bogus"},
        {"numeric form scientific x", 21, " "},
        {"trace -", 21, ""},
        {"trace - x", 21, "x"},
        {"trace a b", 21, " "},
        {"trace 'g'x", 15, "'g'x"},
        {"trace '12'b", 15, "'12'b"},
        {"parse", 21, nullptr},
        {"parse upper", 21, nullptr},
        {"parse bogus x", 25, "bogus"},
        {"parse external x", 25, "external"},
        {"parse var", 21, nullptr},
        {"parse var 1x a", 20, "1x"},
        {"parse value", 21, nullptr},
    };
    ExpectErrors(cases, std::size(cases));
}

TEST(SubKeywordInstructionErrors, ParseValueWithoutWithIsReported) {
    // The capture starts before parsing because the handler writes its message while it runs. This
    // case stands apart from the table since the table does not look at stderr.
    testing::internal::CaptureStderr();
    Parsed parsed;
    ParseInto("parse value x a b", parsed);
    std::string written = testing::internal::GetCapturedStderr();
    EXPECT_EQ(parsed.error, 21);
    EXPECT_FALSE(parsed.hasErrorToken);
    EXPECT_EQ(written, "'with' keyword absent in 'parse value' instruction\n");
}

// Error 27 covers both a phrase given twice, such as the second "to" in "to 5 to 6", and a phrase
// without its expression, as in "do i = 1 to". A repeat is found even with another phrase between,
// as in "by 2 for 3 by 4".
TEST(LoopAndAssignmentErrors, RecordTheFirstErrorAndItsToken) {
    // With the plus switch off, "a =" is error 35. With it on, the same form assigns an empty
    // value, as the test of indexed targets shows.
    SwitchGuard guard(false, true);
    const ErrorCase cases[] = {
        {"do i = 1 to 5 to 6", 27, nullptr},
        {"do i = 1 by 2 for 3 by 4", 27, nullptr},
        {"do i = 1 to", 27, nullptr},
        {"do i =", 27, nullptr},
        {"do while", 27, nullptr},
        {"do 1x = 1", 20, "1x"},
        {"loop", 19, nullptr},
        {"loop x", 19, nullptr},
        {"loop x over", 19, nullptr},
        {"loop x in y", 25, "in"},
        {"a =", 35, ""},
    };
    // Not done through ExpectErrors, because a null token here means that the token is left
    // unchecked, not that there must be none.
    for (const ErrorCase& c : cases) {
        Parsed parsed;
        ParseInto(c.source, parsed);
        EXPECT_EQ(parsed.error, c.error) << c.source;
        if (c.errorToken) {
            EXPECT_EQ(parsed.errorToken, c.errorToken) << c.source;
        }
    }
}

// A loop takes one condition, so UNTIL after WHILE is refused. The message repeats the word in the
// case the source has.
TEST(LoopAndAssignmentErrors, ASecondConditionIsAnUnexpectedToken) {
    testing::internal::CaptureStderr();
    Parsed parsed;
    ParseInto("do while a UNTIL b", parsed);
    std::string written = testing::internal::GetCapturedStderr();
    EXPECT_EQ(parsed.error, 21);
    EXPECT_FALSE(parsed.hasErrorToken);
    EXPECT_EQ(written, "Unexpected token: UNTIL\n");
}

// One line gives three clauses: the condition, then, and the instruction after it. The expression
// is stored in postfix order, so a = 1 reads "a 1 =", and it ends before then.
TEST(SimpleInstructions, IfAndWhenSplitBeforeThen) {
    Parsed parsed;
    ParseInto("if a = 1 then say 'yes'", parsed);
    ASSERT_EQ(parsed.error, 0);
    ASSERT_EQ(parsed.clauses.size(), 3u);
    EXPECT_EQ(parsed.clauses[0].kind, kKindIf);
    EXPECT_EQ(PostfixForm(parsed.clauses[0].expression), "a 1 =");
    EXPECT_EQ(parsed.clauses[1].kind, kKindThen);
    EXPECT_EQ(parsed.clauses[2].kind, kKindSay);
    EXPECT_EQ(PostfixForm(parsed.clauses[2].expression), "'yes'");

    // A missing condition is no error at this stage: the clause simply has an empty expression,
    // and then still becomes a clause of its own.
    Parsed empty;
    ParseInto("if then nop", empty);
    ASSERT_EQ(empty.error, 0);
    EXPECT_TRUE(empty.clauses[0].expression.empty());
    EXPECT_EQ(empty.clauses[1].kind, kKindThen);
}

TEST(SimpleInstructions, FillNamesListsAndTemplates) {
    SwitchGuard guard(true, true);
    Parsed parsed;
    ParseInto(
        "nop; say 1\n"
        "end Loop1\n"
        "procedure hello\n"
        "procedure expose a (b)\n"
        "procedure exposeall\n"
        "upper a b\n"
        "arg x y\n"
        "123abc:\n"
        "'ls' '-l'",
        parsed);
    ASSERT_EQ(parsed.error, 0);
    std::vector<int> kinds;
    for (const Clause& clause : parsed.clauses) kinds.push_back(clause.kind);
    EXPECT_EQ(kinds, (std::vector<int>{kKindNop, kKindSay, kKindEnd, kKindProcedure, kKindSystemCommand,
                                       kKindProcedure, kKindProcedure, kKindUpper, kKindArg, kKindLabel,
                                       kKindSystemCommand}));
    EXPECT_EQ(parsed.clauses[2].name, "Loop1");
    EXPECT_EQ(parsed.clauses[3].option, kOptionNone);
    // The name in brackets keeps its opening bracket and loses the closing one, which tells (b)
    // apart from a plain b in the same list.
    EXPECT_EQ(parsed.clauses[5].variableNames, (std::vector<Value>{"a", "(b"}));
    EXPECT_EQ(parsed.clauses[6].option, kOptionExposeAll);
    EXPECT_EQ(parsed.clauses[7].variableNames, (std::vector<Value>{"a", "b"}));
    EXPECT_EQ(parsed.clauses[8].upperFlag, 1);
    EXPECT_EQ(parsed.clauses[8].templateText.str().find("x y") != std::string::npos, true);
    // A label's name is stored in upper case, while the name after end, checked above, keeps its
    // spelling as Loop1.
    EXPECT_EQ(parsed.clauses[9].name, "123ABC");
    EXPECT_EQ(parsed.clauses[9].line, 8);
    EXPECT_FALSE(parsed.clauses[10].expression.empty());
}

TEST(SimpleInstructions, UpperIsACommandWithoutThePlusSwitch) {
    // With the plus switch off the word is not an instruction, so the clause becomes a system
    // command and no error is recorded.
    SwitchGuard guard(false, true);
    Parsed parsed;
    ParseInto("upper x", parsed);
    ASSERT_EQ(parsed.error, 0);
    EXPECT_EQ(parsed.clauses[0].kind, kKindSystemCommand);
}

// For a trap, name holds the condition word and secondName the routine given after name, both as
// written. For a plain call, name is the routine and the arguments go into one expression with the
// comma kept as an operator: "1 , 2".
TEST(SubKeywordInstructions, CallFormsAndTraps) {
    SwitchGuard guard(false, true);
    Parsed parsed;
    ParseInto(
        "call on error name Trap\n"
        "call off halt\n"
        "call 'f' 1, 2\n"
        "call max 1, 2\n"
        "signal on syntax\n"
        "signal there\n"
        "signal value 'a' || b",
        parsed);
    ASSERT_EQ(parsed.error, 0);
    ASSERT_EQ(parsed.clauses.size(), 7u);
    const Clause& on = parsed.clauses[0];
    EXPECT_EQ(on.option, kOptionTrapOn);
    // Condition 0 is error itself, so a zero here does not mean that no condition was set. The
    // numbers for halt and syntax are 2 and 7.
    EXPECT_EQ(on.condition, 0);
    EXPECT_EQ(on.name, "error");
    EXPECT_EQ(on.secondName, "Trap");
    EXPECT_EQ(parsed.clauses[1].option, kOptionTrapOff);
    EXPECT_EQ(parsed.clauses[1].condition, 2);
    // The quotes stay in the name of a routine called by a literal, and the index is -1 as no
    // built-in row is attached.
    EXPECT_EQ(parsed.clauses[2].name, "'f'");
    EXPECT_EQ(parsed.clauses[2].builtinIndex, -1);
    EXPECT_EQ(PostfixForm(parsed.clauses[2].expression), "1 , 2");
    EXPECT_EQ(parsed.clauses[3].builtinIndex, FindBuiltinFunction("MAX"));
    // Without this the line above could pass with both sides holding the same negative result of a
    // failed lookup.
    EXPECT_GE(parsed.clauses[3].builtinIndex, 0);
    EXPECT_EQ(parsed.clauses[4].condition, 7);
    // Signal folds its label to upper case, matching the form in which label clauses store their
    // names.
    EXPECT_EQ(parsed.clauses[5].name, "THERE");
    EXPECT_FALSE(parsed.clauses[6].expression.empty());
}

// Outside strict mode the bracket form must end in the same clause as "call max 1, 2": the name
// without the bracket that the call token carries, the built-in row, and the arguments without the
// closing bracket.
TEST(SubKeywordInstructions, CallAcceptsTheFunctionFormOutsideStrictMode) {
    SwitchGuard guard(false, false);
    Parsed parsed;
    ParseInto("call max(1, 2)", parsed);
    ASSERT_EQ(parsed.error, 0);
    EXPECT_EQ(parsed.clauses[0].name, "max");
    EXPECT_EQ(parsed.clauses[0].builtinIndex, FindBuiltinFunction("MAX"));
    EXPECT_EQ(PostfixForm(parsed.clauses[0].expression), "1 , 2");
}

TEST(SubKeywordInstructions, CatchNumericTraceAddressAndParse) {
    SwitchGuard guard(true, true);
    Parsed parsed;
    ParseInto(
        "catch e = Syntax\n"
        "catch error\n"
        "numeric form engineering\n"
        "numeric digits 5\n"
        "numeric form value x\n"
        "trace - 5\n"
        "trace 'r'\n"
        "address system 'ls'\n"
        "address value env\n"
        "parse upper value x with a b\n"
        "parse var s a +3 b\n"
        "parse external line",
        parsed);
    ASSERT_EQ(parsed.error, 0);
    ASSERT_EQ(parsed.clauses.size(), 12u);
    // In "e = Syntax" the condition goes to name and the variable before the equals sign to
    // secondName. With a condition alone, secondName stays empty.
    EXPECT_EQ(parsed.clauses[0].name, "Syntax");
    EXPECT_EQ(parsed.clauses[0].condition, 7);
    EXPECT_EQ(parsed.clauses[0].secondName, "e");
    EXPECT_EQ(parsed.clauses[1].condition, 0);
    EXPECT_TRUE(parsed.clauses[1].secondName.empty());
    // A form given as a word is held in the option alone. "numeric form value x" has another
    // option and leaves x as an expression to be evaluated.
    EXPECT_EQ(parsed.clauses[2].option, kOptionNumericFormEngineering);
    EXPECT_EQ(parsed.clauses[3].option, kOptionNumericDigits);
    EXPECT_EQ(PostfixForm(parsed.clauses[3].expression), "5");
    EXPECT_EQ(parsed.clauses[4].option, kOptionNumericForm);
    EXPECT_EQ(PostfixForm(parsed.clauses[4].expression), "x");
    // Sign and number are two tokens in the source with a blank between them, and are joined to
    // "-5" without it. The quoted setting below loses its quotes.
    EXPECT_EQ(parsed.clauses[5].name, "-5");
    EXPECT_EQ(parsed.clauses[6].name, "r");
    EXPECT_EQ(parsed.clauses[7].name, "system");
    EXPECT_EQ(PostfixForm(parsed.clauses[7].expression), "'ls'");
    // After value the environment is not known while parsing, so name stays empty and env is kept
    // as an expression. In the form above it, the expression is the command instead.
    EXPECT_TRUE(parsed.clauses[8].name.empty());
    EXPECT_EQ(PostfixForm(parsed.clauses[8].expression), "env");
    const Clause& value = parsed.clauses[9];
    EXPECT_EQ(value.option, kOptionParseValue);
    EXPECT_EQ(value.upperFlag, 1);
    // The word with divides the clause: what stands before it becomes the expression, what follows
    // becomes the template, and with itself goes into neither. The source text still holds the
    // whole instruction.
    EXPECT_EQ(PostfixForm(value.expression), "x");
    EXPECT_EQ(value.templateText, "a b");
    EXPECT_EQ(SourceTextOf(value), "parse upper value x with a b");
    EXPECT_EQ(parsed.clauses[10].name, "s");
    EXPECT_EQ(parsed.clauses[10].templateText, "a +3 b");
    EXPECT_EQ(parsed.clauses[11].option, kOptionParseLinein);
}

TEST(SubKeywordInstructions, ClassClausesFillTheClassBeingPrepared) {
    ClassPreparation cls;
    // The scope makes cls the class that the handlers fill, so it must be open before ParseInto
    // runs and stay open while it does.
    ClassPreparationScope scope(cls);
    Parsed parsed;
    ParseInto("class extends Base explicitly\nlocal a b.\nstatic s", parsed);
    ASSERT_EQ(parsed.error, 0);
    EXPECT_EQ(cls.baseClassName, "Base");
    EXPECT_EQ(cls.initializeBaseExplicitly, 1);
    // The names stay in the clause as well as going to the class. In the class they are in upper
    // case and a stem keeps its dot, as in "B."; the base class name keeps its spelling.
    EXPECT_EQ(parsed.clauses[1].variableNames.size(), 2u);
    EXPECT_EQ(cls.localNames, (std::vector<Value>{"A", "B."}));
    EXPECT_EQ(cls.staticNames, (std::vector<Value>{"S"}));
    // The bare word class is complete without a base class, so it is not an error.
    Parsed plain;
    ParseInto("class", plain);
    EXPECT_EQ(plain.error, 0);
}

std::string Queue(const TokenQueue& queue) {
    return PostfixForm(queue);
}

// The clauses reach the loop forms in source order: plain, forever, two controlled ones, a repeat
// count with while, an until, and two loops over a collection. Each expression goes to the field
// of its own phrase.
TEST(LoopParsing, FillsTheLoopControl) {
    Parsed parsed;
    ParseInto(
        "do\n"
        "do forever\n"
        "do i = 1 to 10 by 2 for 3\n"
        "do i = 1 for 3 to 10 by 2\n"
        "do 5 while x < 3\n"
        "do k = a until k > 4\n"
        "loop x over y\n"
        "loop x over a~items",
        parsed);
    ASSERT_EQ(parsed.error, 0);
    ASSERT_EQ(parsed.clauses.size(), 8u);
    // A plain do has no loop control at all, so code that handles a do clause must allow for a
    // null pointer.
    EXPECT_EQ(parsed.clauses[0].loopControl, nullptr);
    ASSERT_NE(parsed.clauses[1].loopControl, nullptr);
    EXPECT_EQ(parsed.clauses[1].loopControl->forever, 1);
    // Clauses 2 and 3 give to, by and for in different orders and must fill the same fields. The
    // expressions live in the loop control, and the clause's own expression stays empty.
    for (int i : {2, 3}) {
        const LoopControl* loop = parsed.clauses[static_cast<size_t>(i)].loopControl;
        ASSERT_NE(loop, nullptr);
        EXPECT_EQ(parsed.clauses[static_cast<size_t>(i)].name, "i");
        EXPECT_EQ(Queue(loop->initialExpression), "1");
        EXPECT_EQ(Queue(loop->toExpression), "10");
        EXPECT_EQ(Queue(loop->byExpression), "2");
        EXPECT_EQ(Queue(loop->forExpression), "3");
        EXPECT_TRUE(parsed.clauses[static_cast<size_t>(i)].expression.empty());
    }
    const LoopControl* repeat = parsed.clauses[4].loopControl;
    EXPECT_EQ(Queue(repeat->repeatExpression), "5");
    EXPECT_EQ(Queue(repeat->whileExpression), "x 3 <");
    EXPECT_EQ(Queue(parsed.clauses[5].loopControl->untilExpression), "k 4 >");
    // The source text is rebuilt from the resolved tokens, so the blanks around operators are gone
    // while those between words remain.
    EXPECT_EQ(SourceTextOf(parsed.clauses[5]), "do k=a until k>4");
    // A plain name after over is kept as secondName and no expression is stored. Anything to be
    // evaluated, like a~items, goes to initialExpression in postfix form.
    EXPECT_EQ(parsed.clauses[6].secondName, "y");
    EXPECT_TRUE(parsed.clauses[6].loopControl->initialExpression.empty());
    EXPECT_EQ(parsed.clauses[7].name, "x");
    EXPECT_EQ(Queue(parsed.clauses[7].loopControl->initialExpression), "a items ~");
}

TEST(AssignmentParsing, SplitsIndexedTargets) {
    // The plus switch has to be on for "d =", which would otherwise be error 35 and end the parse
    // at that clause.
    SwitchGuard guard(true, true);
    Parsed parsed;
    ParseInto("A[1][2] = 3\nB[i] = x + 1\nc = 4\nd =", parsed);
    ASSERT_EQ(parsed.error, 0);
    ASSERT_EQ(parsed.clauses.size(), 4u);
    EXPECT_EQ(parsed.clauses[0].name, "A");
    ASSERT_TRUE(parsed.clauses[0].IsIndexedAssignment());
    // The last index is split off: for A[1][2] the container expression finds A[1] and the index
    // is 2. With one index, as in B[i], the container expression is empty and the clause's name
    // says what is indexed.
    EXPECT_EQ(Queue(parsed.clauses[0].indexed->container), "A <i> 1 [");
    EXPECT_EQ(Queue(parsed.clauses[0].indexed->index), "2");
    EXPECT_EQ(Queue(parsed.clauses[0].expression), "3");
    ASSERT_TRUE(parsed.clauses[1].IsIndexedAssignment());
    EXPECT_TRUE(parsed.clauses[1].indexed->container.empty());
    EXPECT_EQ(Queue(parsed.clauses[1].indexed->index), "i");
    EXPECT_EQ(Queue(parsed.clauses[1].expression), "x 1 +");
    EXPECT_FALSE(parsed.clauses[2].IsIndexedAssignment());
    EXPECT_EQ(parsed.clauses[2].name, "c");
    // The blank after the first word survives operator resolution and the one after the equals
    // sign does not, hence "c =4".
    EXPECT_EQ(SourceTextOf(parsed.clauses[2]), "c =4");
    EXPECT_TRUE(parsed.clauses[3].expression.empty());  // ZAV_PLUS assigns ""
}

}  // namespace
