// The plan of a postfix list: what each token is and which way the evaluator takes the list,
// decided once, when expression parsing has finished the list, by a pure function over its
// tokens. The evaluator (engine/evaluate.cpp) only reads it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "source/token.h"

// Which way the evaluator takes a whole list in a plain evaluation (not an argument or index
// step).
enum class ListShape : uint8_t {
    kGeneral,         // the operand loop
    kSingle,          // one constant or one variable
    kTwoOperand,      // "a op b": plain operands, a plain binary operator (not "~")
    kAppend,          // "v || w" or "v w", v a simple variable and w anything but v itself
    kOperators,       // plain operands and plain binary operators only, shallow enough
    kWholeCall,       // one call group, from its argument marker to its call token
    kOperandAndCall,  // "a op f(...)": a plain operand, one call group, a plain binary operator
};

// The deepest operand stack a kOperators list may need.
inline constexpr size_t kOperatorListDepth = 8;
// The most arguments of a quick call, and the most of them of the form "a op b".
inline constexpr int kQuickCallArguments = 4;
inline constexpr int kQuickComputedArguments = 2;

// A call group that the quick way may take: a built-in with a quick body called by an unquoted
// name, every argument given and one operand or "a op b" ending at its "," or the call token, and
// no method or instance form taking the group after it.
struct QuickCall {
    uint32_t marker = 0;      // the index of the argument marker
    uint32_t callOffset = 0;  // from the marker to the call token
    uint8_t count = 0;        // arguments
    uint8_t computed = 0;     // bit i: argument i is "a op b" (the others are one operand)
    bool operator==(const QuickCall&) const = default;
};

// What the evaluator reads of a list's plan, kept beside the list.
struct ListPlan {
    ListShape shape = ListShape::kGeneral;
    std::vector<QuickCall> quickCalls;  // in the order of their markers

    // The quick call whose argument marker is at `marker`, or null.
    const QuickCall* QuickCallAt(size_t marker) const {
        for (const QuickCall& call : quickCalls) {
            if (call.marker == marker) return &call;
        }
        return nullptr;
    }
};

// The plan as planning finds it: the list's plan and the form of every token, which
// PrepareExpression hands to the tokens (Token::form) rather than keeping a second copy beside
// every list of a program.
struct ExpressionPlan : ListPlan {
    std::vector<TokenForm> forms;  // one per token of the list
};

// A postfix list, as expression parsing leaves it in a clause, and its plan beside it. A vector
// of tokens: it is only appended to and read by index, and an empty one (most clauses have two)
// allocates nothing.
class TokenQueue : public std::vector<Token> {
  public:
    using std::vector<Token>::vector;
    ListPlan plan;
};

// The plan of a list of tokens as expression parsing outputs them. Pure: it reads the tokens and
// changes nothing.
ExpressionPlan PlanExpression(const std::vector<Token>& list);
// What expression parsing does with a list it has finished: plans it, gives every token its form,
// its constants their values and its call tokens their names (Token::value), so that no evaluation
// finds any of it out.
void PrepareExpression(TokenQueue& list);
