// The plan of a postfix list, decided when the list is parsed: which way the evaluator takes it,
// what each token is, and which call groups the quick way takes. No activation is needed.
#include "source/expression_plan.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "clause_test_support.h"
#include "source/instruction_list.h"

namespace {

// The expression after the first word of the line, parsed and planned as a clause's.
struct Planned {
    explicit Planned(const char* line) {
        TokenVector tokens = ResolvedTokens({line});
        size_t cursor = 1;
        clause.ParseExpression(tokens, cursor);
    }
    const TokenQueue& list() const { return clause.expression; }
    Clause clause{0, kKindSay};
};

const char* ShapeName(ListShape shape) {
    switch (shape) {
        case ListShape::kGeneral:
            return "general";
        case ListShape::kSingle:
            return "single";
        case ListShape::kTwoOperand:
            return "two operands";
        case ListShape::kAppend:
            return "append";
        case ListShape::kOperators:
            return "operators";
        case ListShape::kWholeCall:
            return "whole call";
        case ListShape::kOperandAndCall:
            return "operand and call";
    }
    return "?";
}

TEST(ExpressionPlan, ShapeOfTheList) {
    struct ShapeCase {
        const char* line;
        const char* shape;
    };
    const ShapeCase cases[] = {
        {"say", "general"},
        {"say x", "single"},
        {"say 'text'", "single"},
        {"say 12", "single"},
        {"say -x", "general"},
        {"say x + 1", "two operands"},
        {"say n < 4", "two operands"},
        {"say s || t", "append"},
        {"say s t", "append"},
        {"say s 'piece'", "append"},
        {"say s || s", "two operands"},  // a variable appended to itself
        {"say s.1 || t", "two operands"},
        {"say a ~ b", "general"},  // a method, not a plain operator
        {"say a + b * c - d", "operators"},
        {"say 1 + 2 + 3 + 4 + 5 + 6 + 7 + 8 + 9", "operators"},
        {"say 1 + (2 + (3 + (4 + (5 + (6 + (7 + (8 + 9)))))))", "general"},  // nine stacked
        {"say length(s)", "whole call"},
        {"say f(g(x), 1)", "whole call"},
        {"say f(x) + 1", "general"},
        {"say n + length(s)", "operand and call"},
        {"say n + f(g(x))", "operand and call"},
        {"say n + f(x) + 1", "general"},
        {"say a[1]", "general"},
    };
    for (const ShapeCase& c : cases) {
        Planned planned(c.line);
        EXPECT_STREQ(ShapeName(PlanExpression(planned.list()).shape), c.shape) << c.line;
        // What parsing kept beside the list is the same plan.
        EXPECT_EQ(planned.list().plan.shape, PlanExpression(planned.list()).shape) << c.line;
    }
}

TEST(ExpressionPlan, FormOfEachToken) {
    Planned planned("say f(a, 'b', 7) + x.1 ~ c - '4G'x");
    std::string forms;
    for (const Token& token : planned.list()) {
        static const char* const kLetters = "cpbxiakCov";  // in TokenForm's order
        forms += kLetters[static_cast<int>(token.form)];
    }
    // <a> a , 'b' , 7 (f x.1 c ~ + '4G'x -
    EXPECT_EQ(forms, "avkckcCvvbbob");
    // A constant's value is resolved once, its text left as written.
    const Token& string = planned.list()[3];
    EXPECT_EQ(string.text.str(), "'b'");
    EXPECT_EQ(string.value.str(), "b");
    const Token& call = planned.list()[6];
    EXPECT_EQ(call.value.str(), "f");
}

TEST(ExpressionPlan, CallGroupsTheQuickWayTakes) {
    struct QuickCase {
        const char* line;
        std::vector<QuickCall> calls;
    };
    const QuickCase cases[] = {
        {"say length(s)", {{0, 2, 1, 0}}},
        {"say substr(s, k + 1, 5)", {{0, 8, 3, 0b010}}},
        {"say word(s, 2) left(t, 3)", {{0, 4, 2, 0}, {5, 4, 2, 0}}},
        {"say pos('a', s, 1, 2)", {{0, 8, 4, 0}}},  // the quick body decides on the fourth
        {"say pos('a', s, 1, 2, 3)", {}},           // more arguments than a quick body takes
        {"say left(s, , 2)", {}},                   // an argument omitted
        {"say left(s, f(x))", {}},                  // an argument that is a call
        {"say left(s, a + b + c)", {}},             // an argument of more than one operator
        {"say 'length'(s)", {}},                    // a quoted name may name a program file
        {"say myroutine(s)", {}},                   // no built-in
        {"say abbrev(s, t)", {}},                   // a built-in without a quick body
        {"say x~length(s)", {}},                    // the group is a method's
        {"say strip('4G'x)", {}},                   // a literal that raises its error
        {"say copies(a + 1, b - 2)", {{0, 8, 2, 0b11}}},
        {"say copies(a + 1, b - 2, c * 3)", {}},  // three computed arguments
    };
    for (const QuickCase& c : cases) {
        Planned planned(c.line);
        EXPECT_EQ(PlanExpression(planned.list()).quickCalls, c.calls) << c.line;
    }
}

}  // namespace
