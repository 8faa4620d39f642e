#include "source/expression_plan.h"

#include <string_view>
#include <utility>

#include "builtins/builtin_lookup.h"
#include "source/clause.h"
#include "source/expression.h"
#include "values/case_folding.h"
#include "values/chars.h"
#include "values/exception.h"

namespace {

constexpr int kLeftBracket = static_cast<int>(OperatorCode::LeftBracket);
constexpr int kInfixMethod = static_cast<int>(OperatorCode::InfixMethodInvocation);
constexpr int kPrefixMethod = static_cast<int>(OperatorCode::PrefixMethodInvocation);
constexpr int kInstanceCreation = static_cast<int>(OperatorCode::InstanceCreation);

bool IsVariableToken(const Token& token) {
    const unsigned char first = static_cast<unsigned char>(token.FirstChar());
    return (first < '0' || first > '9') && first != '.' && IsSymbolCharacter(first);
}

// Whether the constant's value can be resolved (a hexadecimal or binary literal with a stray
// character cannot: evaluating it raises SYNTAX 15 every time).
bool Resolves(const Token& token) {
    Value copy(token.text);
    copy.byteStringMark = token.text.byteStringMark;
    try {
        copy.ResolveLiteral();
    } catch (const ExecutorException&) {
        return false;
    }
    return true;
}

TokenForm FormOfToken(const Token& token) {
    if (token.prefixMark) return TokenForm::kPrefix;
    if (token.operatorCode != Token::kNoOperator) {
        return token.operatorCode == kLeftBracket ? TokenForm::kBracket : TokenForm::kBinary;
    }
    if (IsIndexMarker(token)) return TokenForm::kIndexMarker;
    if (IsArgumentMarker(token)) return TokenForm::kArgumentMarker;
    if (token.text.size() == 1 && token.text[0] == ',') return TokenForm::kComma;
    if (IsCallToken(token)) return TokenForm::kCall;
    if (IsVariableToken(token)) return TokenForm::kVariable;
    return Resolves(token) ? TokenForm::kConstant : TokenForm::kOperand;
}

bool IsPlainOperand(TokenForm form) {
    return form == TokenForm::kConstant || form == TokenForm::kOperand || form == TokenForm::kVariable;
}
// An operand the quick way reads where it stands: a literal that raises its error is left to the
// general way.
bool IsQuickOperand(TokenForm form) {
    return form == TokenForm::kConstant || form == TokenForm::kVariable;
}

// A binary operator that works on two values alone: not "~", which runs a method.
bool IsPlainBinary(const std::vector<Token>& list, const std::vector<TokenForm>& forms, size_t at) {
    return forms[at] == TokenForm::kBinary && list[at].operatorCode != kInfixMethod;
}

bool EndsArgument(TokenForm form) {
    return form == TokenForm::kComma || form == TokenForm::kCall;
}

// Whether the token after a call group takes the group with it ("~", "^", "^^").
bool TakesCallGroup(const std::vector<Token>& list, size_t after) {
    if (after >= list.size()) return false;
    const int code = list[after].operatorCode;
    return code == kInfixMethod || code == kInstanceCreation || code == kPrefixMethod;
}

class Planner {
  public:
    explicit Planner(const std::vector<Token>& list) : list_(list) {
        plan_.forms.reserve(list.size());
        for (const Token& token : list) plan_.forms.push_back(FormOfToken(token));
    }

    ExpressionPlan Plan() && {
        plan_.shape = Shape();
        for (size_t i = 0; i < list_.size(); ++i) {
            if (plan_.forms[i] == TokenForm::kArgumentMarker) AddQuickCall(i);
        }
        return std::move(plan_);
    }

  private:
    TokenForm At(size_t i) const { return plan_.forms[i]; }

    // The index of the token that closes the group opened at `open` (an argument or index
    // marker): groups nest, and each closes at its call token or "[".
    size_t CloserOf(size_t open) const {
        int depth = 0;
        for (size_t i = open; i < list_.size(); ++i) {
            const TokenForm form = At(i);
            if (form == TokenForm::kArgumentMarker || form == TokenForm::kIndexMarker) {
                ++depth;
            } else if ((form == TokenForm::kCall || form == TokenForm::kBracket) && --depth == 0) {
                return i;
            }
        }
        return list_.size();
    }

    // Plain operands and plain binary operators only, a well-made postfix expression that never
    // stacks more than kOperatorListDepth operands.
    bool HasOperatorsShape() const {
        size_t depth = 0;
        for (size_t i = 0; i < list_.size(); ++i) {
            if (IsPlainOperand(At(i))) {
                if (++depth > kOperatorListDepth) return false;
            } else if (IsPlainBinary(list_, plan_.forms, i) && depth >= 2) {
                --depth;
            } else {
                return false;
            }
        }
        return depth == 1;
    }

    // The structure TryAppendInPlace needs; the rest depends on the clause running.
    bool HasAppendShape() const {
        const int code = list_[2].operatorCode;
        if (code != static_cast<int>(OperatorCode::SpaceConcatenation) &&
            code != static_cast<int>(OperatorCode::Concatenate)) {
            return false;
        }
        const std::string_view name = list_[0].text.view();
        if (At(0) != TokenForm::kVariable || name.find('.') != std::string_view::npos) return false;
        if (At(1) != TokenForm::kVariable) return true;
        const std::string_view pieceName = list_[1].text.view();
        return pieceName.find('.') == std::string_view::npos && !EqualsIgnoringCase(pieceName, name);
    }

    // A plain operand, then one call group from the marker after it to the call token before
    // the last token, then a plain binary operator (n + length(s)).
    bool HasOperandAndCallShape() const {
        const size_t n = list_.size();
        return n >= 4 && IsPlainOperand(At(0)) && At(1) == TokenForm::kArgumentMarker &&
               At(n - 2) == TokenForm::kCall && IsPlainBinary(list_, plan_.forms, n - 1) &&
               CloserOf(1) == n - 2;
    }

    ListShape Shape() const {
        const size_t n = list_.size();
        if (n == 0) return ListShape::kGeneral;
        if (n == 1) return IsPlainOperand(At(0)) ? ListShape::kSingle : ListShape::kGeneral;
        if (n == 3 && IsPlainOperand(At(0)) && IsPlainOperand(At(1)) && IsPlainBinary(list_, plan_.forms, 2))
            return HasAppendShape() ? ListShape::kAppend : ListShape::kTwoOperand;
        if (At(0) == TokenForm::kArgumentMarker)
            return CloserOf(0) == n - 1 && At(n - 1) == TokenForm::kCall ? ListShape::kWholeCall
                                                                         : ListShape::kGeneral;
        if (HasOperandAndCallShape()) return ListShape::kOperandAndCall;
        return HasOperatorsShape() ? ListShape::kOperators : ListShape::kGeneral;
    }

    // How many tokens the argument at `at` takes when it is one operand (1) or "a op b" of two
    // (3), ending at its "," or the call token; 0 for every other form.
    size_t QuickArgumentLength(size_t at) const {
        const size_t end = list_.size();
        if (!IsQuickOperand(At(at)) || at + 1 >= end) return 0;
        if (EndsArgument(At(at + 1))) return 1;
        const bool computed = IsQuickOperand(At(at + 1)) && at + 3 < end &&
                              IsPlainBinary(list_, plan_.forms, at + 2) && EndsArgument(At(at + 3));
        return computed ? 3 : 0;
    }

    // The quick call of the group whose argument marker is at `marker`, where it has one.
    void AddQuickCall(size_t marker) {
        const size_t end = list_.size();
        size_t at = marker + 1;
        QuickCall call;
        call.marker = static_cast<uint32_t>(marker);
        int computedCount = 0;
        while (at < end && At(at) != TokenForm::kCall) {
            const size_t taken = call.count < kQuickCallArguments ? QuickArgumentLength(at) : 0;
            if (taken == 0 || (taken == 3 && ++computedCount > kQuickComputedArguments)) return;
            if (taken == 3) call.computed = static_cast<uint8_t>(call.computed | 1u << call.count);
            ++call.count;
            at += taken;
            // A "," before the call token, or before another ",", leaves an argument omitted.
            if (At(at) == TokenForm::kComma && (++at >= end || !IsQuickOperand(At(at)))) return;
        }
        if (at >= end) return;
        const Token& callToken = list_[at];
        if (callToken.builtinIndex < 0 || callToken.text.size() < 2 ||
            !BuiltinHasQuickBody(callToken.builtinIndex) || callToken.text[1] == '\'' ||
            callToken.text[1] == '"' || TakesCallGroup(list_, at + 1)) {
            return;
        }
        call.callOffset = static_cast<uint32_t>(at - marker);
        plan_.quickCalls.push_back(call);
    }

    const std::vector<Token>& list_;
    ExpressionPlan plan_;
};

}  // namespace

namespace {

// Whether resolving the literal gives anything but its text: a quoted string loses its quotes
// (or becomes bytes), an unquoted constant only has its lower-case letters upper-cased.
bool LiteralChangesWhenResolved(std::string_view text) {
    if (text.empty()) return false;
    if (text[0] == '\'' || text[0] == '"') return true;
    for (const char c : text) {
        if (c >= 'a' && c <= 'z') return true;
    }
    return false;
}

}  // namespace

ExpressionPlan PlanExpression(const std::vector<Token>& list) {
    return Planner(list).Plan();
}

void PrepareExpression(TokenQueue& list) {
    ExpressionPlan plan = PlanExpression(list);
    for (size_t i = 0; i < list.size(); ++i) {
        Token& token = list[i];
        token.form = plan.forms[i];
        if (token.form == TokenForm::kConstant) {
            token.value = token.text;
            token.value.byteStringMark = token.text.byteStringMark;
            // A number or a symbol with no lower-case letter is its own value: it shares the
            // text rather than being copied to be upper-cased into the same bytes.
            if (LiteralChangesWhenResolved(token.text.view())) token.value.ResolveLiteral();
        } else if (token.form == TokenForm::kCall) {
            token.value = token.text.view().substr(1);
        }
    }
    // The forms live in the tokens now, where the evaluator reads them with the rest.
    list.plan = static_cast<ListPlan&&>(plan);
}
