// Small steps that every instruction parse handler is made of: reading the token at the cursor,
// taking it into the clause, and the word tests of sub-keywords.
#pragma once

#include <cstddef>
#include <string_view>

#include "source/clause.h"
#include "values/case_folding.h"

namespace parse {

inline bool AtEnd(const TokenVector& tokens, size_t cursor) {
    return cursor >= tokens.size();
}

// Past the last token, or at a token that ends the clause.
inline bool AtClauseEnd(const TokenVector& tokens, size_t cursor) {
    return cursor >= tokens.size() || tokens[cursor].IsClauseEnd();
}

// The token at the cursor, or null past the last one.
inline const Token* At(const TokenVector& tokens, size_t cursor) {
    return cursor < tokens.size() ? &tokens[cursor] : nullptr;
}

// The token before the cursor, or null at the start.
inline const Token* Before(const TokenVector& tokens, size_t cursor) {
    return cursor > 0 && cursor - 1 < tokens.size() ? &tokens[cursor - 1] : nullptr;
}

// The keyword of rows 0 to 37 is the token just before the cursor on entry.
inline void AppendKeyword(const TokenVector& tokens, size_t cursor, Clause& clause) {
    if (const Token* keyword = Before(tokens, cursor)) clause.tokens.push_back(*keyword);
}

// Takes the token at the cursor into the clause.
inline void Consume(const TokenVector& tokens, size_t& cursor, Clause& clause) {
    if (cursor < tokens.size()) clause.tokens.push_back(tokens[cursor++]);
}

// Takes one blank at the cursor, when there is one.
inline bool TakeBlank(const TokenVector& tokens, size_t& cursor, Clause& clause) {
    if (cursor < tokens.size() && tokens[cursor].kind == TokenKind::space) {
        Consume(tokens, cursor, clause);
        return true;
    }
    return false;
}

// Takes one blank, or puts a made blank into the clause's text at the next token's place, so that
// the clause text keeps a word apart from the expression that operator resolution joined to it
// (never a second blank after one already taken).
inline void TakeOrSupplyBlank(const TokenVector& tokens, size_t& cursor, Clause& clause) {
    if (TakeBlank(tokens, cursor, clause)) return;
    if (!clause.tokens.empty() && clause.tokens.back().kind == TokenKind::space) return;
    const Token* next = At(tokens, cursor);
    const Token* previous = Before(tokens, cursor);
    const Token* place = next ? next : previous;
    clause.tokens.emplace_back(' ', place ? place->line : 0, place ? place->column : 0);
}

// The token's text equals the word without regard to case (a-z only). A quoted string never
// matches a word, since its text keeps its quotes.
inline bool WordIs(const Token* token, std::string_view word) {
    if (!token || token->kind != TokenKind::segment) return false;
    std::string_view text = token->text.view();
    if (text.size() != word.size()) return false;
    for (size_t i = 0; i < text.size(); ++i) {
        if (UpperByte(text[i]) != UpperByte(word[i])) return false;
    }
    return true;
}

inline bool IsQuotedText(const Token& token) {
    return token.FirstChar() == '\'' || token.FirstChar() == '"';
}

// Records the error (the first one of the clause stays) and answers the clause, so that a handler
// can write `return parse::Fail(...)`.
inline Clause& Fail(Clause& clause, int error, const Token* token) {
    clause.SetSyntaxError(error, token);
    return clause;
}

}  // namespace parse
