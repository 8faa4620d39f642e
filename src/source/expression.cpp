#include "source/expression.h"

#include <vector>

#include "source/classify.h"
#include "source/clause.h"
#include "source/instruction_list.h"

namespace {
// A one-character test that needs no temporaries (they would cost stack on the recursive path).
inline bool IsChar(const Token& token, char c) {
    return token.text.size() == 1 && token.text[0] == c;
}
}  // namespace

bool IsPrefixOperatorToken(const Token& token) {
    if (token.text.size() == 1) {
        unsigned char c = token.text.ByteAt(0);
        return c == '+' || c == '-' || c == '\\' || c == '^' || c == '~' || c == 0xAA;
    }
    return token.TextIs("^^");
}

bool IsIndexMarker(const Token& token) {
    return token.noSourcePosition && token.operatorCode == Token::kNoOperator && IsChar(token, ']');
}

bool IsArgumentMarker(const Token& token) {
    return token.noSourcePosition && IsChar(token, ')');
}

namespace {

constexpr int kInfixMethodInvocation = 24;

// A binary operator as seen when deciding whether the pending operator waits on the stack.
bool IsBinaryOperator(const Token& token) {
    return token.operatorCode >= 0 && token.operatorCode <= 24;
}

bool IsCloserText(const Token& token) {
    return IsChar(token, ')') || IsChar(token, ']') || IsChar(token, ',');
}

// One call of ParseExpression works on one clause and one token vector; the token vector does
// not change size while an expression is parsed, so operator-stack entries may point into it.
class ExpressionParser {
  public:
    ExpressionParser(Clause& clause, TokenVector& tokens) : clause_(clause), tokens_(tokens) {}

    void Parse(size_t& cursor, int depth, bool singleTerm, char closer);
    void ParsePrefixed(size_t& cursor, int depth);

  private:
    using OperatorStack = std::vector<const Token*>;

    // Kept out of line so that the frames of the recursive path (Parse and ParseParenthesised)
    // stay small: nesting is bounded by depth, and the bound must fit in the machine stack.
    [[gnu::noinline]] bool IsStopWord(size_t index) const;
    [[gnu::noinline]] void OutputMarker(char marker, const Token& at) {
        Output(Token(marker, at.line, at.column));
    }
    const Token* LastToken() const { return tokens_.empty() ? nullptr : &tokens_.back(); }
    [[gnu::noinline]] void Consume(size_t& cursor) { clause_.tokens.push_back(tokens_[cursor++]); }
    [[gnu::noinline]] void Output(const Token& token) { clause_.expression.push_back(token); }
    [[gnu::noinline]] void PopAll(OperatorStack& stack) {
        while (!stack.empty()) {
            Output(*stack.back());
            stack.pop_back();
        }
    }
    [[gnu::noinline]] void SkipEmptyPairs(size_t& cursor);
    // Room for the rest of the clause in its token list and postfix form, so that neither
    // grows (moving every token) while the expression is read.
    [[gnu::noinline]] void ReserveForClause(size_t cursor);
    [[gnu::noinline]] void ParseBinary(const Token& op, size_t& cursor, int depth, OperatorStack& stack);
    [[gnu::noinline]] void ParseParenthesised(size_t& cursor, int depth);
    [[gnu::noinline]] void ParseIndexGroups(size_t& cursor, int depth);
    [[gnu::noinline]] void TakeInvocation(size_t& cursor, int depth);

    Clause& clause_;
    TokenVector& tokens_;
};

bool ExpressionParser::IsStopWord(size_t index) const {
    if (clause_.kind == kKindParse) return IsKeywordAt(tokens_, index, "WITH");
    if (clause_.kind == kKindDo) {
        for (const char* word : {"TO", "BY", "FOR", "WHILE", "UNTIL"}) {
            if (IsKeywordAt(tokens_, index, word)) return true;
        }
    }
    return false;
}

void ExpressionParser::ReserveForClause(size_t cursor) {
    size_t end = cursor;
    size_t markers = 0;  // a call or an index adds its marker to the list
    // The list ends at the stop word of a DO or PARSE (the lists after it are parsed apart), so
    // its room is counted up to there; an odd list that takes the word as an operand ("1 + to")
    // only grows. The clause's token list gets room for the rest of the clause all the same: its
    // tokens are let go once the clause is parsed.
    const bool hasStopWords = clause_.kind == kKindParse || clause_.kind == kKindDo;
    size_t listEnd = 0;
    bool listEnded = false;
    for (; end < tokens_.size() && !tokens_[end].IsClauseEnd(); ++end) {
        if (listEnded) continue;
        if (hasStopWords && IsStopWord(end)) {
            listEnded = true;
            listEnd = end;
            continue;
        }
        if (IsCallToken(tokens_[end]) || tokens_[end].TextIs("[")) ++markers;
    }
    if (!listEnded) listEnd = end;
    const size_t rest = end - cursor;
    // Room for every token and marker and no more: most clauses of a large program are parsed
    // once and kept, spare room and all.
    clause_.expression.reserve(clause_.expression.size() + (listEnd - cursor) + markers);
    clause_.tokens.reserve(clause_.tokens.size() + rest + 1);
}

void ExpressionParser::SkipEmptyPairs(size_t& cursor) {
    while (cursor + 1 < tokens_.size() && IsChar(tokens_[cursor], '(') && IsChar(tokens_[cursor + 1], ')')) {
        Consume(cursor);
        Consume(cursor);
    }
}

void ExpressionParser::Parse(size_t& cursor, int depth, bool singleTerm, char closer) {
    if (depth > kMaxExpressionDepth) {
        clause_.SetSyntaxError(kErrorControlStackFull,
                               cursor < tokens_.size() ? &tokens_[cursor] : LastToken());
        return;
    }
    OperatorStack stack;
    if (depth == 0) ReserveForClause(cursor);
    if (depth == 0 && cursor < tokens_.size() && tokens_[cursor].kind == TokenKind::space) Consume(cursor);
    bool expectOperand = true;
    while (true) {
        if (clause_.syntaxError != 0) return;
        if (cursor >= tokens_.size()) {
            PopAll(stack);
            if (depth > 0) clause_.SetSyntaxError(kErrorUnmatchedParenthesis, LastToken());
            return;
        }
        Token& token = tokens_[cursor];
        if (!clause_.stopFlag && IsStopWord(cursor)) clause_.stopFlag = 1;
        bool isCloser = depth > 0 && closer != 0 && token.text.size() == 1 && token.text[0] == closer;
        if (clause_.stopFlag || token.IsClauseEnd() || isCloser) {
            PopAll(stack);
            if (isCloser && !clause_.stopFlag) {
                Consume(cursor);
            } else if (depth > 0) {
                clause_.SetSyntaxError(kErrorUnmatchedParenthesis, &token);
            } else if (token.kind == TokenKind::clauseEnd && !clause_.stopFlag) {
                ++cursor;  // the end that IF, WHEN and PARSE VALUE put before THEN or WITH
            }
            return;
        }

        if (expectOperand && IsPrefixOperatorToken(token)) {
            ParsePrefixed(cursor, depth);
            expectOperand = false;
        } else if (IsChar(token, ')') || IsChar(token, ']')) {
            Consume(cursor);
            if (depth == 0) {
                clause_.SetSyntaxError(kErrorUnexpectedCommaOrParenthesis, &token);
                return;
            }
            PopAll(stack);
            continue;
        } else if (IsChar(token, '[')) {
            ParseIndexGroups(cursor, depth);
            expectOperand = false;
        } else if (token.FirstChar() == '(') {
            ParseParenthesised(cursor, depth);
            expectOperand = false;
        } else if (IsChar(token, ',')) {
            Consume(cursor);
            if (clause_.kind != kKindCall && clause_.callCount == 0) {
                clause_.SetSyntaxError(kErrorUnexpectedCommaOrParenthesis, &token);
                return;
            }
            PopAll(stack);
            Output(token);
            expectOperand = true;
            continue;
        } else if (token.IsOperator()) {
            Consume(cursor);
            ParseBinary(token, cursor, depth, stack);
            expectOperand = false;
            continue;
        } else {
            Consume(cursor);
            Output(token);
            expectOperand = false;
            if (singleTerm) ParseIndexGroups(cursor, depth);
        }
        if (singleTerm) {
            PopAll(stack);
            return;
        }
    }
}

void ExpressionParser::ParseBinary(const Token& op, size_t& cursor, int depth, OperatorStack& stack) {
    if (clause_.expression.empty()) {
        clause_.SetSyntaxError(kErrorInvalidExpression, &op);
        return;
    }
    while (!stack.empty() && stack.back()->precedence >= op.precedence) {
        Output(*stack.back());
        stack.pop_back();
    }
    SkipEmptyPairs(cursor);
    if (cursor >= tokens_.size()) {
        clause_.SetSyntaxError(kErrorInvalidExpression, &op);
        return;
    }
    const Token& operand = tokens_[cursor];
    bool tilde = op.operatorCode == kInfixMethodInvocation;
    if (IsPrefixOperatorToken(operand)) {
        bool caret = IsChar(operand, '^') || operand.TextIs("^^");
        ParsePrefixed(cursor, depth);
        if (caret) {
            while (clause_.syntaxError == 0 && cursor < tokens_.size() && IsChar(tokens_[cursor], '~')) {
                TakeInvocation(cursor, depth);
            }
        }
    } else if (operand.IsClauseEnd() || (operand.IsOperator() && !IsChar(operand, '[')) ||
               IsCloserText(operand)) {
        clause_.SetSyntaxError(kErrorInvalidExpression, &op);
        return;
    } else {
        if (operand.FirstChar() == '(') {
            ParseParenthesised(cursor, depth);
        } else {
            Consume(cursor);
            Output(operand);
            ParseIndexGroups(cursor, depth);
        }
        if (!tilde && clause_.syntaxError == 0 && cursor < tokens_.size() && IsChar(tokens_[cursor], '~')) {
            TakeInvocation(cursor, depth);
        }
    }
    if (clause_.syntaxError != 0) return;
    // Every binary operator is left-associative; "~" applies at once to what stands before it.
    if (!tilde && cursor < tokens_.size() && IsBinaryOperator(tokens_[cursor]) &&
        tokens_[cursor].precedence > op.precedence) {
        stack.push_back(&op);
    } else {
        Output(op);
    }
}

void ExpressionParser::ParsePrefixed(size_t& cursor, int depth) {
    std::vector<size_t> prefixes;
    while (cursor < tokens_.size() && IsPrefixOperatorToken(tokens_[cursor])) {
        Token& prefix = tokens_[cursor];
        prefix.prefixMark = true;
        prefixes.push_back(cursor);
        Consume(cursor);
        if (cursor >= tokens_.size() || tokens_[cursor].IsClauseEnd()) {
            clause_.SetSyntaxError(kErrorInvalidExpression, &prefix);
            return;
        }
        if (IsStopWord(cursor)) {
            clause_.stopFlag = 1;
            clause_.SetSyntaxError(kErrorInvalidExpression, &prefix);
            return;
        }
    }
    const Token& lastPrefix = tokens_[prefixes.back()];
    SkipEmptyPairs(cursor);
    if (cursor >= tokens_.size()) {
        clause_.SetSyntaxError(kErrorInvalidExpression, &lastPrefix);
        return;
    }
    const Token& operand = tokens_[cursor];
    if (operand.IsClauseEnd() || (operand.IsOperator() && !IsChar(operand, '[')) || IsCloserText(operand)) {
        clause_.SetSyntaxError(kErrorInvalidExpression, &lastPrefix);
        return;
    }
    if (operand.FirstChar() == '(') {
        ParseParenthesised(cursor, depth);
    } else {
        Consume(cursor);
        Output(operand);
        ParseIndexGroups(cursor, depth);
    }
    // The prefix nearest the operand applies first.
    for (auto it = prefixes.rbegin(); it != prefixes.rend(); ++it) Output(tokens_[*it]);
}

void ExpressionParser::ParseParenthesised(size_t& cursor, int depth) {
    const Token& open = tokens_[cursor];
    Consume(cursor);
    bool call = IsCallToken(open);
    if (call) {
        OutputMarker(')', open);
        ++clause_.callCount;
    }
    Parse(cursor, depth + 1, false, ')');
    if (call) Output(open);
}

void ExpressionParser::ParseIndexGroups(size_t& cursor, int depth) {
    while (clause_.syntaxError == 0 && cursor < tokens_.size() && IsChar(tokens_[cursor], '[')) {
        const Token& open = tokens_[cursor];
        Consume(cursor);
        OutputMarker(']', open);
        Parse(cursor, depth + 1, false, ']');
        Output(open);
    }
}

void ExpressionParser::TakeInvocation(size_t& cursor, int depth) {
    const Token& tilde = tokens_[cursor];
    Consume(cursor);
    if (cursor >= tokens_.size() || tokens_[cursor].IsClauseEnd() || IsChar(tokens_[cursor], '(') ||
        tokens_[cursor].IsOperator() || IsCloserText(tokens_[cursor])) {
        clause_.SetSyntaxError(kErrorInvalidExpression, &tilde);
        return;
    }
    const Token& method = tokens_[cursor];
    if (IsCallToken(method)) {
        ParseParenthesised(cursor, depth);
    } else {
        Consume(cursor);
        Output(method);
    }
    Output(tilde);
}

}  // namespace

void Clause::ParseExpression(TokenVector& tokenVector, size_t& cursor, int depth, bool singleTerm,
                             char closer) {
    ExpressionParser(*this, tokenVector).Parse(cursor, depth, singleTerm, closer);
    // The list is finished: how it is evaluated is decided now, once.
    if (depth == 0) PrepareExpression(expression);
}

void Clause::ParsePrefixedOperand(TokenVector& tokenVector, size_t& cursor, int depth) {
    if (cursor >= tokenVector.size() || !IsPrefixOperatorToken(tokenVector[cursor])) return;
    ExpressionParser(*this, tokenVector).ParsePrefixed(cursor, depth);
}
