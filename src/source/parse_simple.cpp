// Parse handlers of the instructions whose syntax is a keyword alone, a keyword and an optional
// name, a keyword and an expression, or a keyword and a list; labels, commands and object
// statements.
#include "source/instruction_list.h"
#include "source/parse_handlers.h"
#include "source/parse_support.h"
#include "values/chars.h"

using namespace parse;

namespace {

// IF and WHEN end before THEN: the token just before it becomes a clause end, so that THEN is
// classified as a clause of its own and the instruction after it as the next one.
void SplitBeforeThen(TokenVector& tokens, size_t cursor) {
    for (size_t i = cursor; !AtClauseEnd(tokens, i); ++i) {
        if (WordIs(&tokens[i], "THEN")) {
            if (i > cursor) tokens[i - 1].kind = TokenKind::clauseEnd;
            return;
        }
    }
}

bool AtThen(const TokenVector& tokens, size_t cursor) {
    return WordIs(At(tokens, cursor), "THEN");
}

}  // namespace

Clause& ParseNop(TokenVector& tokens, size_t& cursor, Clause& clause) {
    AppendKeyword(tokens, cursor, clause);
    if (!AtClauseEnd(tokens, cursor)) return Fail(clause, kErrorInvalidDataOnEnd, At(tokens, cursor));
    if (!AtEnd(tokens, cursor)) ++cursor;
    return clause;
}

Clause& ParseKeywordAlone(TokenVector& tokens, size_t& cursor, Clause& clause) {
    AppendKeyword(tokens, cursor, clause);
    return clause;
}

Clause& ParseFinallyMethod(TokenVector& tokens, size_t& cursor, Clause& clause) {
    AppendKeyword(tokens, cursor, clause);
    if (!AtClauseEnd(tokens, cursor)) return Fail(clause, kErrorInvalidDataOnEnd, nullptr);
    return clause;
}

namespace {

Clause& ParseOptionalName(TokenVector& tokens, size_t& cursor, Clause& clause) {
    AppendKeyword(tokens, cursor, clause);
    TakeBlank(tokens, cursor, clause);
    if (AtClauseEnd(tokens, cursor)) return clause;
    const Token& nameToken = tokens[cursor];
    Consume(tokens, cursor, clause);
    clause.name = nameToken.text;
    if (!IsSymbolName(clause.name)) return Fail(clause, kErrorSymbolExpected, &nameToken);
    if (!AtClauseEnd(tokens, cursor)) return Fail(clause, kErrorInvalidDataOnEnd, At(tokens, cursor));
    return clause;
}

}  // namespace

Clause& ParseEnd(TokenVector& tokens, size_t& cursor, Clause& clause) {
    return ParseOptionalName(tokens, cursor, clause);
}

Clause& ParseIterateLeave(TokenVector& tokens, size_t& cursor, Clause& clause) {
    return ParseOptionalName(tokens, cursor, clause);
}

Clause& ParseExpressionInstruction(TokenVector& tokens, size_t& cursor, Clause& clause) {
    AppendKeyword(tokens, cursor, clause);
    clause.ParseExpression(tokens, cursor);
    return clause;
}

Clause& ParseIf(TokenVector& tokens, size_t& cursor, Clause& clause) {
    AppendKeyword(tokens, cursor, clause);
    SplitBeforeThen(tokens, cursor);
    // THEN right after the keyword: nothing to split off, the condition is empty.
    if (!AtThen(tokens, cursor)) clause.ParseExpression(tokens, cursor);
    return clause;
}

Clause& ParseWhen(TokenVector& tokens, size_t& cursor, Clause& clause) {
    AppendKeyword(tokens, cursor, clause);
    SplitBeforeThen(tokens, cursor);
    if (!AtThen(tokens, cursor)) clause.ParseExpression(tokens, cursor);
    if (!clause.HasSyntaxError() && clause.expression.empty()) {
        return Fail(clause, kErrorStringOrSymbolExpected, Before(tokens, cursor));
    }
    return clause;
}

Clause& ParseDrop(TokenVector& tokens, size_t& cursor, Clause& clause) {
    AppendKeyword(tokens, cursor, clause);
    int count = clause.CollectVariableList(tokens, cursor, true);
    if (count == 0) return Fail(clause, kErrorSymbolExpected, nullptr);
    return clause;
}

Clause& ParseClassVariableList(TokenVector& tokens, size_t& cursor, Clause& clause) {
    AppendKeyword(tokens, cursor, clause);
    // The collector registers the names with the class being prepared, and refuses them
    // (error 55) outside a class source.
    int count = clause.CollectVariableList(tokens, cursor, false);
    if (count == 0) return Fail(clause, kErrorSymbolExpected, nullptr);
    return clause;
}

Clause& ParseProcedure(TokenVector& tokens, size_t& cursor, Clause& clause) {
    AppendKeyword(tokens, cursor, clause);
    TakeBlank(tokens, cursor, clause);
    const Token* word = At(tokens, cursor);
    if (WordIs(word, "EXPOSEALL")) {
        Consume(tokens, cursor, clause);
        clause.option = kOptionExposeAll;
        if (!AtClauseEnd(tokens, cursor)) return Fail(clause, kErrorInvalidDataOnEnd, At(tokens, cursor));
    } else if (WordIs(word, "EXPOSE")) {
        Consume(tokens, cursor, clause);
        int count = clause.CollectVariableList(tokens, cursor, true);
        if (count == 0) return Fail(clause, kErrorSymbolExpected, nullptr);
    }
    // Any other word is left for the next clause.
    return clause;
}

Clause& ParseUpper(TokenVector& tokens, size_t& cursor, Clause& clause) {
    AppendKeyword(tokens, cursor, clause);
    while (!AtClauseEnd(tokens, cursor)) {
        const Token& token = tokens[cursor];
        Consume(tokens, cursor, clause);
        if (token.kind == TokenKind::space) continue;
        if (!IsSymbolName(token.text)) return Fail(clause, kErrorSymbolExpected, Before(tokens, cursor - 1));
        clause.variableNames.push_back(token.text);
    }
    return clause;
}

Clause& ParseTemplateInstruction(TokenVector& tokens, size_t& cursor, Clause& clause) {
    AppendKeyword(tokens, cursor, clause);
    clause.CollectClauseTokens(tokens, cursor);
    clause.upperFlag = 1;
    return clause;
}

Clause& ParseLabel(TokenVector& tokens, size_t& cursor, Clause& clause) {
    if (AtEnd(tokens, cursor)) return clause;
    const Token& label = tokens[cursor];
    Consume(tokens, cursor, clause);
    clause.name = label.text.ToUpper();
    // Unlike a variable, a label may begin with a digit.
    if (!IsValidSymbol(clause.name, true)) return Fail(clause, kErrorSymbolExpected, &label);
    TakeBlank(tokens, cursor, clause);
    Consume(tokens, cursor, clause);  // the colon
    return clause;
}

Clause& ParseCommand(TokenVector& tokens, size_t& cursor, Clause& clause) {
    clause.ParseExpression(tokens, cursor);
    return clause;
}
