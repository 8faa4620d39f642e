// Expression evaluation over the parser's postfix lists, in a fresh program activation.
#include "engine/evaluate.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "activation_test_support.h"
#include "clause_test_support.h"
#include "engine/activation.h"
#include "engine/instruction_table.h"
#include "engine/object_targets.h"
#include "engine/parse_driver.h"
#include "source/loop_control.h"
#include "values/exception.h"
#include "values/numeric.h"
#include "values/operators.h"

namespace {

// Cuts at line feeds and keeps what follows the last one even when it is empty: "exit\n" gives
// "exit" and "", and an empty text gives one empty line.
std::vector<Value> SplitLines(const std::string& text) {
    std::vector<Value> lines;
    size_t start = 0;
    for (;;) {
        const size_t end = text.find('\n', start);
        lines.emplace_back(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
        if (end == std::string::npos) return lines;
        start = end + 1;
    }
}

// The error fields stay 0 after a success, and the mark is filled in just for a value. Since text
// serves both cases, failed has to be checked to know what it holds.
struct Outcome {
    bool failed = false;
    int condition = 0;
    int error = 0;
    std::string text;  // the value, or the error text
    uint8_t mark = 0;
};

// A program activation over `program` (its labels answer internal calls) in which expressions
// are parsed as the expression of a SAY clause and evaluated.
class Evaluation : public ActivationFixture {
  protected:
    // Has to run first in a test, because Run and Assign use the activation it makes. The
    // activation receives the addresses of clauses_ and arguments_, so both must outlive it.
    void Start(const std::string& program = "exit") {
        TokenVector tokens = ResolvedTokens(SplitLines(program));
        ASSERT_TRUE(ParseClauses(tokens, clauses_, nullptr));
        activation_ = std::make_unique<ProcedureActivation>(ExternalProgramTag{}, Value("TEST"), &clauses_,
                                                            &arguments_, false);
    }
    void TearDown() override {
        // The activation goes first because it was given a pointer to these clauses. Their loop
        // controls are deleted next, while the clause list still exists, and the base fixture is
        // torn down last.
        activation_.reset();
        DeleteLoopControls(clauses_);
        ActivationFixture::TearDown();
    }

    // The clause of `line` (a SAY, CALL or any other instruction with an expression).
    Clause& Parse(const std::string& line) {
        // Each line gets a clause list of its own, kept until the fixture goes, so a test can run
        // a clause again after parsing others. That relies on the clauses staying in place when
        // parsed_ grows.
        parsed_.emplace_back();
        TokenVector tokens = ResolvedTokens({Value(line)});
        EXPECT_TRUE(ParseClauses(tokens, parsed_.back(), nullptr)) << line;
        EXPECT_FALSE(parsed_.back().empty()) << line;
        return parsed_.back().front();
    }

    // Evaluates the clause's expression with the clause set as the current one, and turns an
    // ExecutorException into an Outcome instead of letting it out. The current clause is therefore
    // reset after success and error alike. Calling it again with the same clause reuses the same
    // postfix list, which the repeat tests depend on.
    Outcome Run(Clause& clause) {
        Outcome outcome;
        activation_->currentClause = &clause;
        try {
            Value result;
            EvaluateExpression(result, clause.expression);
            outcome.text = result.str();
            outcome.mark = result.byteStringMark;
        } catch (const ExecutorException& e) {
            outcome.failed = true;
            outcome.condition = e.category;
            outcome.error = e.errorNumber;
            outcome.text = e.text.str();
        }
        activation_->currentClause = nullptr;
        return outcome;
    }

    Outcome Say(const std::string& expression) { return Run(Parse("say " + expression)); }

    // Collects the arguments of a CALL one evaluation at a time. The counter carries the place in
    // the list from step to step, so it has to start at 0 and be passed back unchanged. "call f
    // 1,,3" takes four steps: 1, nil, 3 and then the NoMoreArguments mark. An error is not caught
    // here but reaches the caller.
    std::vector<std::string> CallArguments(const std::string& line) {
        Clause& clause = Parse(line);
        std::vector<std::string> values;
        int counter = 0;
        // The limit of 20 steps turns a list that does not end into a test failure rather than a
        // hang.
        for (int step = 0; step < 20; ++step) {
            Value argument;
            EvaluateExpression(argument, clause.expression, true, &counter);
            if (argument.view() == NoMoreArguments.view()) return values;
            values.push_back(argument.str());
        }
        ADD_FAILURE() << "the argument list never ended: " << line;
        return values;
    }

    void Assign(const char* name, const Value& value) { activation_->AssignVariable(Value(name), value); }

    // Members are destroyed in reverse order, so the activation goes before the clauses and
    // arguments it points to, even where TearDown has not reset it.
    ClauseVector clauses_;
    ValueList arguments_;
    std::unique_ptr<ProcedureActivation> activation_;
    std::vector<ClauseVector> parsed_;
};

struct ValueCase {
    const char* expression;
    const char* value;
};

TEST_F(Evaluation, GivesTheValuesOfOperatorsConstantsAndVariables) {
    Start();
    Assign("X", Value("5"));
    Assign("NAME", Value("Fred"));
    // Powers group from the left, so 2 ** 3 ** 2 is 8 ** 2 = 64, and a prefix minus binds tighter
    // than a power, so -2 ** 2 is 4. "%" divides to a whole number and "//" gives the remainder
    // with the sign of the dividend. At nine digits 99999 * 99999 = 9999800001 is rounded to
    // 9.99980000E+9. A constant such as 3.50 is not calculated with and keeps its zero.
    const ValueCase cases[] = {
        {"'a' 'b'", "a b"},
        {"'a''b'", "a'b"},
        {"'a'||'b'", "ab"},
        {"1 + 2 * 3", "7"},
        {"(1 + 2) * 3", "9"},
        {"2 ** 3 ** 2", "64"},
        {"-2 ** 2", "4"},
        {"10 - 4 - 3", "3"},
        {"7 % 2", "3"},
        {"-7 // 2", "-1"},
        {"7 / 2", "3.5"},
        {"1 = 1 & 2 > 1", "1"},
        {"\\0", "1"},
        {"-x", "-5"},
        {"+'007'", "7"},
        {"x * x", "25"},
        {"x'y'", "5y"},
        {"name", "Fred"},
        {"unset", "UNSET"},
        {"1e3 + 0", "1000"},
        {"abc.def", "ABC.DEF"},
        {"3.50", "3.50"},
        {"'41'x", "A"},
        {"1000000000 + 1", "1.00000000E+9"},
        {"99999 * 99999", "9.99980000E+9"},
    };
    for (const ValueCase& c : cases) {
        const Outcome outcome = Say(c.expression);
        EXPECT_FALSE(outcome.failed) << c.expression << ": " << outcome.text;
        EXPECT_EQ(outcome.text, c.value) << c.expression;
    }
}

TEST_F(Evaluation, CallsBuiltinFunctionsAndMarksResultsWithUnprintableBytes) {
    Start();
    struct MarkCase {
        const char* expression;
        const char* value;
        uint8_t mark;
    };
    // The mark does not follow printability alone: the hexadecimal constant '41'x gives a plain A
    // with mark 1, while x2c('0D0A') gives CR LF with mark 0.
    const MarkCase cases[] = {
        {"length('hello')", "5", 0},
        {"max(1, 5, 3) + 1", "6", 0},
        {"substr('abcdef', 2, 3)", "bcd", 0},
        {"left(reverse('abc'), 2)", "cb", 0},
        {"x2c('09')", "\t", 1},
        {"x2c('0D0A')", "\r\n", 0},
        {"'41'x", "A", 1},
        {"'hello'~length()", "5", 0},
        {"'abc'~left(2)", "ab", 0},
        {"'abc'~reverse()~left(1)", "c", 0},
        {"self~length()", "4", 0},  // no method runs: SELF is a plain text
    };
    for (const MarkCase& c : cases) {
        const Outcome outcome = Say(c.expression);
        EXPECT_FALSE(outcome.failed) << c.expression << ": " << outcome.text;
        EXPECT_EQ(outcome.text, c.value) << c.expression;
        EXPECT_EQ(outcome.mark, c.mark) << c.expression;
    }
}

TEST_F(Evaluation, ResolvesConstantsOnceAndGivesTheSameValueEveryTime) {
    Start();
    // Resolved texts that look like a comma, a call token or a marker stay constants.
    const ValueCase cases[] = {
        {"length(',') ','", "1 ,"},
        {"left('(ab', 2)", "(a"},
        {"')' || ']'", ")]"},
        {"'41'x || 'a''b'", "Aa'b"},
    };
    for (const ValueCase& c : cases) {
        // The clause is parsed once and run three times, so later rounds work on constants that
        // are already resolved. A constant holding just a comma must not be taken for an argument
        // separator then, nor a'b have its quote processed again.
        Clause& clause = Parse(std::string("say ") + c.expression);
        Value before;
        // The source text is taken before the first run and compared after the last, because
        // evaluation must not alter what the clause shows as its text.
        clause.SourceText(before);
        for (int round = 0; round < 3; ++round) {
            const Outcome outcome = Run(clause);
            EXPECT_FALSE(outcome.failed) << c.expression << ": " << outcome.text;
            EXPECT_EQ(outcome.text, c.value) << c.expression << " round " << round;
        }
        Value after;
        clause.SourceText(after);
        EXPECT_EQ(after, before) << "the clause's own text keeps its quotes";
    }
}

TEST_F(Evaluation, IndexesPlainNamesThroughTheirCompoundVariables) {
    Start();
    Assign("A", Value("plain"));
    Assign("A.1", Value("one"));
    Assign("I", Value("1"));
    const ValueCase cases[] = {
        {"a[1]", "one"},   {"a[i]", "one"}, {"a[0 + 1] 'x'", "one x"},
        {"a[2]", "plain"},  // A.2 does not exist: the variable A itself
        {"b[1]", "B"},      // neither exists
    };
    for (const ValueCase& c : cases) {
        const Outcome outcome = Say(c.expression);
        EXPECT_FALSE(outcome.failed) << c.expression << ": " << outcome.text;
        EXPECT_EQ(outcome.text, c.value) << c.expression;
    }
    // Both fetches skip the NOVALUE check.
    activation_->SetTrapState(kConditionNovalue, kTrapOn);
    activation_->GetTrap(kConditionNovalue)->TurnOn(Value(""), kTrapSignalOn);
    // A.7 does not exist, but falling back to A raises nothing even with the trap on.
    EXPECT_EQ(Say("a[7]").text, "plain");
    EXPECT_EQ(Say("zz[1]").error, 46);  // the operand itself is still a variable reference
}

TEST_F(Evaluation, AnswersExistsForCompoundVariables) {
    Start();
    Assign("A.1", Value("5"));
    // The two arguments are the stem and the tail, here A.1. Dropping the variable makes the
    // answer 0 again.
    EXPECT_EQ(Say("exists('A','1')").text, "1");
    EXPECT_EQ(Say("exists('a','2')").text, "0");
    activation_->DropVariable(Value("A.1"));
    EXPECT_EQ(Say("exists('A','1')").text, "0");
    // A blank stem is refused as empty instead of being answered with 0.
    const Outcome blank = Say("exists(' ','1')");
    EXPECT_TRUE(blank.failed);
    EXPECT_EQ(blank.error, 40);
    EXPECT_NE(blank.text.find("EXISTS"), std::string::npos) << blank.text;
    EXPECT_NE(blank.text.find("Non-empty string argument required"), std::string::npos) << blank.text;
}

struct ErrorCase {
    const char* expression;
    int condition;
    int error;
    const char* text;  // a part of the error text; null: not checked
};

TEST_F(Evaluation, ReportsMalformedListsObjectErrorsAndMissingRoutines) {
    Start();
    Value gone("gone");
    // The number fits an unsigned 32-bit field but not a signed one. The value still has its text,
    // so the errors below come from the instance lookup and not from a missing variable.
    gone.instanceId = 4000000000u;  // a number that names no living instance
    Assign("GONE", gone);
    // Texts are matched in part, so a row fixes the error number and the telling words while the
    // rest of the message may change.
    const ErrorCase cases[] = {
        {"length('a'), 2", 7, 49, "Invalid expression condition"},
        {"[1]", 7, 61, "in front of, an indexing expression"},
        {"gone[1]", 7, 52, "Instance is no longer active"},
        {"gone~size", 7, 52, "Instance is no longer active"},
        {"^size", 7, 54, "prefix '^' operator"},
        {"^^myclass", 7, 51, "Class: MYCLASS"},
        {"^^Widget()", 7, 51, "Class: Widget"},
        {"1 + 'a'", 7, 41, nullptr},
        // A prefix "~" after a call is no method invocation on the value below it.
        {"1 + ~length('ab')", 7, 35, "'~' operator was used in an invalid context"},
        {"nosuchroutine(1)", 7, 43, "nosuchroutine"},
        // Without parentheses the name carries no built-in row: only a routine could answer.
        {"'hello'~length", 7, 43, "LENGTH"},
    };
    for (const ErrorCase& c : cases) {
        const Outcome outcome = Say(c.expression);
        EXPECT_TRUE(outcome.failed) << c.expression << " gave " << outcome.text;
        EXPECT_EQ(outcome.condition, c.condition) << c.expression;
        EXPECT_EQ(outcome.error, c.error) << c.expression << ": " << outcome.text;
        if (c.text) {
            EXPECT_NE(outcome.text.find(c.text), std::string::npos) << c.expression << ": " << outcome.text;
        }
    }
}

TEST_F(Evaluation, RaisesNovalueOnlyWhenItsTrapIsOn) {
    Start();
    // With the trap off an unset variable simply gives its own name in upper case.
    EXPECT_EQ(Say("missing").text, "MISSING");
    activation_->SetTrapState(kConditionNovalue, kTrapOn);
    activation_->GetTrap(kConditionNovalue)->TurnOn(Value(""), kTrapSignalOn);
    const Outcome single = Say("missing");
    EXPECT_EQ(single.condition, kConditionNovalue);
    EXPECT_EQ(single.error, 46);
    // The trap is still on after the first raise, and an unset operand inside a longer expression
    // raises as well.
    EXPECT_EQ(Say("1 + missing").error, 46);
}

// The ending (an EXIT in a routine, an error report) left the program's value in RESULT, or
// dropped it.
TEST_F(Evaluation, StopsWithTheProgramValueWhenTheActivationHasEnded) {
    Start();
    activation_->SetEnded(true);
    // The sum is not delivered once the activation has ended. The evaluation stops with the exit
    // condition and error number 0, and the text it carries is nil because RESULT has not been
    // set.
    Outcome outcome = Say("1 + 2");
    EXPECT_TRUE(outcome.failed);
    EXPECT_EQ(outcome.condition, kConditionExitFromFunction);
    EXPECT_EQ(outcome.error, 0);
    EXPECT_EQ(outcome.text, NilValue.str());
    // With RESULT assigned, the same stop carries its value, 7, and still not the 3 of the
    // expression.
    activation_->AssignVariable(Value("RESULT"), Value("7"));
    outcome = Say("1 + 2");
    EXPECT_EQ(outcome.condition, kConditionExitFromFunction);
    EXPECT_EQ(outcome.text, "7");
    activation_->SetEnded(false);
}

TEST_F(Evaluation, StepsThroughCallArgumentListsWithOmittedArguments) {
    Start();
    const std::string nil = NilValue.str();
    // A gap before another argument counts as an omitted one and gives nil, but a single trailing
    // comma adds nothing: "1," is one argument, while ",2" is two.
    EXPECT_EQ(CallArguments("call f 1,,3"), (std::vector<std::string>{"1", nil, "3"}));
    EXPECT_EQ(CallArguments("call f"), (std::vector<std::string>{}));
    EXPECT_EQ(CallArguments("call f 1,"), (std::vector<std::string>{"1"}));
    EXPECT_EQ(CallArguments("call f ,2"), (std::vector<std::string>{nil, "2"}));
    EXPECT_EQ(CallArguments("call f 'a' 'b', length('xyz') + 1"), (std::vector<std::string>{"a b", "4"}));
    EXPECT_EQ(CallArguments("call f 'x'"), (std::vector<std::string>{"x"}));
}

TEST_F(Evaluation, PassesOmittedFunctionArgumentsAsNil) {
    // The routine answers its argument count, a colon and one flag for each of the first three
    // arguments. f(,2) therefore gives 2:010: two arguments, of which just the second exists.
    // f(1,,) counts 3, while f(1,) counts 1.
    Start(
        "exit\n"
        "f: return arg() || ':' || arg(1, 'E') || arg(2, 'E') || arg(3, 'E')\n");
    const ValueCase cases[] = {
        {"f(,2)", "2:010"}, {"f(1,,)", "3:100"},     {"f(1,)", "1:100"},
        {"f()", "0:000"},   {"f(1, 2, 3)", "3:111"},
    };
    for (const ValueCase& c : cases) {
        const Outcome outcome = Say(c.expression);
        EXPECT_FALSE(outcome.failed) << c.expression << ": " << outcome.text;
        EXPECT_EQ(outcome.text, c.value) << c.expression;
    }
}

TEST_F(Evaluation, RecursiveCallsOfTheSameExpressionKeepTheirOwnPlace) {
    Start(
        "exit\n"
        "fact: if arg(1) <= 1 then return 1\n"
        "  return arg(1) * fact(arg(1) - 1)\n");
    // 6! + 3! is 720 + 6 = 726. The RETURN expression of fact is entered again while its outer
    // evaluation is still waiting for the product, so a place kept in the shared list instead of
    // in the call would be overwritten by the inner one.
    EXPECT_EQ(Say("fact(6) + fact(3)").text, "726");
    EXPECT_EQ(Say("'<'fact(4)'>'").text, "<24>");
}

// Returns what the run writes to standard error. Captures cannot be nested, and a run that threw
// would leave the capture open, so callers go through Run, which catches ExecutorException.
std::string CapturedTrace(const std::function<void()>& run) {
    ::testing::internal::CaptureStderr();
    run();
    return ::testing::internal::GetCapturedStderr();
}

TEST_F(Evaluation, WritesIntermediateTraceLinesAtTheClauseDepth) {
    Start();
    Assign("A.1", Value("one"));
    activation_->SetTraceLetter('I');
    Clause& sum = Parse("say 1 + 2");
    // Line and depth are set by hand to show both in the output: the line number takes four
    // columns, and depth 1 indents the value by two more blanks than the depth 0 lines below.
    sum.line = 7;
    sum.depth = 1;
    EXPECT_EQ(CapturedTrace([&] { Run(sum); }), "   7 >O>   3\n");

    // A prefix operator is traced with >P>, a two-sided one with >O>. Index and function results
    // have marks of their own, and the function line carries no line number.
    Clause& negated = Parse("say -3");
    EXPECT_EQ(CapturedTrace([&] { Run(negated); }), "   1 >P> -3\n");

    Clause& indexed = Parse("say a[1]");
    const std::string indexTrace = CapturedTrace([&] { Run(indexed); });
    EXPECT_NE(indexTrace.find("   1 >I> [ 1 ]\n"), std::string::npos) << indexTrace;
    EXPECT_NE(indexTrace.find("   1 >O> one\n"), std::string::npos) << indexTrace;

    Clause& call = Parse("say length('abc')");
    EXPECT_EQ(CapturedTrace([&] { Run(call); }), "      >F> 3\n");

    // TRACE R shows function results only.
    activation_->SetTraceLetter('R');
    EXPECT_EQ(CapturedTrace([&] { Run(call); }), "      >F> 3\n");
    // This is the clause parsed first, run again after three more were parsed. It contains no
    // function call, so TRACE R writes nothing for it.
    EXPECT_EQ(CapturedTrace([&] { Run(sum); }), "");

    // A suppression count stops every line.
    activation_->SetTraceLetter('I');
    activation_->SetTraceSuppressCount(2);
    EXPECT_EQ(CapturedTrace([&] { Run(sum); }), "");
    activation_->SetTraceSuppressCount(0);
    activation_->SetTraceLetter('F');
}

// The short-integer arithmetic must give exactly what the decimal arithmetic gives.
TEST_F(Evaluation, SmallIntegerArithmeticAgreesWithTheDecimalArithmetic) {
    Start();
    // The list mixes forms a short integer path could get wrong: a negative zero, leading zeros,
    // the largest nine-digit number, and a ten-digit number that no longer fits nine digits. Zero
    // as a divisor checks that both ways fail alike.
    const char* numbers[] = {"0", "-0",        "7",          "-7",  "007",   "12",         "-3",
                             "2", "999999999", "-999999999", "100", "99999", "1000000000", "123456789"};
    const char* operators[] = {"+", "-", "*", "/", "%", "//", "=", "\\=", ">", "<", ">=", "<="};
    // The codes run parallel to the operators above: codes[k] is the number of operators[k], so an
    // entry added to one array needs its partner in the other. The numbers are not continuous, as
    // 8 is left out.
    const int codes[] = {2, 3, 4, 5, 6, 7, 9, 10, 11, 12, 13, 14};
    // At 5 digits a number such as 123456789 is longer than the precision, so the short way must
    // round or step aside. At 12 the ten-digit number fits. The sweep makes 3 * 14 * 14 * 12 =
    // 7056 comparisons.
    for (int digits : {9, 5, 12}) {
        SetNumericDigits(digits);
        for (const char* x : numbers) {
            for (const char* y : numbers) {
                Assign("X", Value(x));
                Assign("Y", Value(y));
                for (size_t k = 0; k < sizeof codes / sizeof codes[0]; ++k) {
                    Outcome expected;
                    try {
                        Value value;
                        // The expected value comes from applying the operator directly to the two
                        // texts, without the evaluator, and an error is recorded in the same form
                        // as a value.
                        ApplyBinaryOperator(value, codes[k], Value(x), Value(y));
                        expected.text = value.str();
                    } catch (const ExecutorException& e) {
                        expected.failed = true;
                        expected.error = e.errorNumber;
                    }
                    const std::string expression = std::string("x ") + operators[k] + " y";
                    const Outcome got = Say(expression);
                    EXPECT_EQ(got.failed, expected.failed) << x << operators[k] << y << " digits " << digits;
                    // After an expected failure the text is compared with itself, so just the
                    // failure and its number have to agree.
                    EXPECT_EQ(got.text, expected.failed ? got.text : expected.text)
                        << x << operators[k] << y << " digits " << digits;
                    EXPECT_EQ(got.error, expected.error) << x << operators[k] << y << " digits " << digits;
                }
            }
        }
    }
    SetNumericDigits(9);
}

}  // namespace

// The first evaluation of a list learns whether it is one call group and whether its arguments
// are single tokens; later evaluations take the short ways. Every run must agree with the first,
// byte-string marks and errors included.
TEST_F(Evaluation, RepeatedCallsAgreeWithTheirFirstEvaluation) {
    // The answer shows the first argument, the count and whether the second exists, so an omitted
    // argument lost on a short way would change the text.
    Start(
        "exit\n"
        "g: return arg(1) || '|' || arg() || '|' || arg(2, 'E')\n");
    Assign("T", Value("  some words here  "));
    Assign("K", Value("2"));
    // Some of these fail on purpose, such as word(t, 'x') and substr(t, 0), because an error must
    // also repeat unchanged on the later runs.
    const char* const expressions[] = {
        "length(t)",      "word(t, k)",         "substr(t, k + 1, 5)",
        "strip(t)",       "g(t, , k)",          "g(,)",
        "g(k)",           "left('ab', k, 'x')", "d2c(k + 7)",
        "x2c('41') || t", "copies('-', k)",     "word(t, 'x')",
        "substr(t, 0)",   "right(strip(t), k)", "length(t) + 1",
        "pos('w', t, k)", "g(substr(t, k), k)",
    };
    for (const char* expression : expressions) {
        // All three runs use one parsed clause; parsing again would throw away what the first
        // evaluation learned and test nothing.
        Clause& clause = Parse(std::string("say ") + expression);
        const Outcome first = Run(clause);
        for (int again = 0; again < 2; ++again) {
            const Outcome next = Run(clause);
            EXPECT_EQ(next.failed, first.failed) << expression;
            EXPECT_EQ(next.error, first.error) << expression;
            EXPECT_EQ(next.text, first.text) << expression;
            EXPECT_EQ(next.mark, first.mark) << expression;
        }
    }
    Clause& call = Parse("say length(t)");
    // T has two blanks at either end around 15 characters, hence 19.
    EXPECT_EQ(Run(call).text, "19");
    // The clause has already run once, so this stop is tested on the short way, which has to
    // notice the ended activation too.
    activation_->SetEnded(true);
    const Outcome stopped = Run(call);
    activation_->SetEnded(false);
    EXPECT_TRUE(stopped.failed);
    EXPECT_EQ(stopped.condition, kConditionExitFromFunction);
    EXPECT_EQ(stopped.text, activation_->EndedResult().str());
}

// Lists of plain operands and operators take short ways that skip the operand stack; a CALL
// argument step always runs the operand loop. Both must give the same values and errors.
TEST_F(Evaluation, ShortWaysAgreeWithTheOperandLoop) {
    Start();
    const char* const expressions[] = {
        "x",
        "'lit'",
        "x + y",
        "x || y",
        "x y",
        "x = y",
        "x // 7",
        "x + y * 2",
        "x // 9 + 1",
        "x - y - 1",
        "x > 1 & y < 3",
        "x y x",
        "(x + 1) * (y - 1)",
        "x || 'a' || y",
        "x * x * x * x",
        "unset + 1",
        "x // y",
        "x ** 2 + y",
    };
    // Words and the empty text are included so that many of the arithmetic cases fail, and
    // 999999999 so that sums and products pass nine digits.
    const char* const values[] = {"7", "-3", "2.5", "abc", "", "0", "999999999"};
    for (const char* x : values) {
        for (const char* y : values) {
            Assign("X", Value(x));
            Assign("Y", Value(y));
            for (const char* expression : expressions) {
                const std::string where = std::string(expression) + " with x=" + x + " y=" + y;
                // The same expression is evaluated twice, first as a SAY and then as the one
                // argument of a CALL, which forces the operand loop.
                const Outcome shortWay = Say(expression);
                Outcome loop;
                try {
                    const std::vector<std::string> steps = CallArguments(std::string("call f ") + expression);
                    // An expression without a comma must come back as exactly one argument;
                    // otherwise steps[0] would not be the whole result.
                    ASSERT_EQ(steps.size(), 1u) << where;
                    loop.text = steps[0];
                } catch (const ExecutorException& e) {
                    loop.failed = true;
                    loop.error = e.errorNumber;
                    loop.text = e.text.str();
                }
                EXPECT_EQ(shortWay.failed, loop.failed) << where;
                EXPECT_EQ(shortWay.error, loop.error) << where;
                EXPECT_EQ(shortWay.text, loop.text) << where;
            }
        }
    }
    // Under TRACE I the operand loop does the work and writes every intermediate result.
    activation_->SetTraceLetter('I');
    Clause& longer = Parse("say 1 + 2 * 3");
    // The product comes first, 2 * 3 = 6, then 1 + 6 = 7. A short way that skipped the loop would
    // lose the first of these lines.
    EXPECT_EQ(CapturedTrace([&] { Run(longer); }), "   1 >O> 6\n   1 >O> 7\n");
    activation_->SetTraceLetter('F');
}
