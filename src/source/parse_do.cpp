// Parse handlers of DO, LOOP and assignments. A loop header is parsed once into the
// clause's LoopControl, which the loop keeps its running state in.
#include <memory>

#include "platform/error_stream.h"
#include "source/instruction_list.h"
#include "source/loop_control.h"
#include "source/parse_handlers.h"
#include "source/parse_support.h"
#include "source/switches.h"

using namespace parse;

namespace {

// Parses one expression of the loop header and moves it out of the clause's main
// expression. Answers false when it came out empty.
bool ParseInto(TokenVector& tokens, size_t& cursor, Clause& clause, TokenQueue& into) {
    // The flag is reset for each part of the header, so that a value left by one expression does
    // not carry over into the next.
    clause.stopFlag = 0;
    clause.ParseExpression(tokens, cursor);
    into = std::move(clause.expression);
    // The move need not leave its source empty, so the main expression is cleared before the next
    // part of the header is parsed into it.
    clause.expression.clear();
    return !into.empty();
}

// Whether a token begins a sub-keyword of the loop header; a quoted string never does.
bool IsWord(const TokenVector& tokens, size_t cursor, std::string_view word) {
    return WordIs(At(tokens, cursor), word);
}

}  // namespace

// The first word and the token after it choose the form: FOREVER, a name followed by `=`, a bare
// WHILE or UNTIL, or else a repeat count. The forms then meet at the shared WHILE/UNTIL step and
// the check for leftover tokens. Until the last lines `control` owns the LoopControl, so an early
// return frees it and the clause gets no half-filled one.
Clause& ParseDo(TokenVector& tokens, size_t& cursor, Clause& clause) {
    AppendKeyword(tokens, cursor, clause);
    if (AtClauseEnd(tokens, cursor)) return clause;  // a plain DO block
    TakeBlank(tokens, cursor, clause);
    auto control = std::make_unique<LoopControl>();

    if (IsWord(tokens, cursor, "FOREVER")) {
        control->forever = 1;
        Consume(tokens, cursor, clause);
    } else if (cursor + 1 < tokens.size() && !AtClauseEnd(tokens, cursor) && tokens[cursor + 1].TextIs("=")) {
        // In `DO i = 1 TO 9` the `=` comes directly after `i`, because operator resolution has
        // dropped the blank between them. Looking one token ahead is therefore enough to tell this
        // form from a repeat count.
        const Token& nameToken = tokens[cursor];
        clause.name = nameToken.text;
        if (!IsSymbolName(clause.name)) return Fail(clause, kErrorSymbolExpected, &nameToken);
        Consume(tokens, cursor, clause);
        Consume(tokens, cursor, clause);
        if (!ParseInto(tokens, cursor, clause, control->initialExpression)) {
            return Fail(clause, kErrorInvalidDoSyntax, nullptr);
        }
        if (clause.HasSyntaxError()) return clause;
        // TO, BY and FOR in any order, each at most once.
        for (;;) {
            TakeBlank(tokens, cursor, clause);
            // Points at the queue that the sub-keyword fills. A word that is none of the three
            // ends the loop with the cursor still on it, for the WHILE/UNTIL step or the leftover
            // check.
            TokenQueue* into = nullptr;
            if (IsWord(tokens, cursor, "TO")) {
                into = &control->toExpression;
            } else if (IsWord(tokens, cursor, "BY")) {
                into = &control->byExpression;
            } else if (IsWord(tokens, cursor, "FOR")) {
                into = &control->forExpression;
            } else {
                break;
            }
            // A filled queue means the sub-keyword was already given: in `DO i = 1 TO 5 TO 9` the
            // second TO finds the 5 there. The test works because an empty expression after a
            // sub-keyword is refused below, so no accepted one leaves its queue empty.
            if (!into->empty()) return Fail(clause, kErrorInvalidDoSyntax, nullptr);
            Consume(tokens, cursor, clause);
            // Operator resolution drops the blank in `TO -5`, since `-` begins the next token, so
            // there may be none here to take.
            TakeOrSupplyBlank(tokens, cursor, clause);
            if (!ParseInto(tokens, cursor, clause, *into))
                return Fail(clause, kErrorInvalidDoSyntax, nullptr);
            if (clause.HasSyntaxError()) return clause;
        }
    } else if (!IsWord(tokens, cursor, "WHILE") && !IsWord(tokens, cursor, "UNTIL")) {
        TakeOrSupplyBlank(tokens, cursor, clause);
        // The answer is ignored, so an empty count is not an error by itself; tokens that nothing
        // takes are refused by the leftover check.
        ParseInto(tokens, cursor, clause, control->repeatExpression);
        if (clause.HasSyntaxError()) return clause;
    }

    // One of WHILE and UNTIL; expression parsing stops at a second one, which is left over.
    TakeBlank(tokens, cursor, clause);
    // Reached from each header form, so FOREVER, a repeat count and a control variable can each be
    // combined with one condition.
    bool isWhile = IsWord(tokens, cursor, "WHILE");
    if (isWhile || IsWord(tokens, cursor, "UNTIL")) {
        Consume(tokens, cursor, clause);
        TakeOrSupplyBlank(tokens, cursor, clause);
        TokenQueue& into = isWhile ? control->whileExpression : control->untilExpression;
        if (!ParseInto(tokens, cursor, clause, into)) return Fail(clause, kErrorInvalidDoSyntax, nullptr);
        if (clause.HasSyntaxError()) return clause;
    }

    // What is left belongs to no part of the header, such as a second condition. The token's text
    // goes to the error stream here because the Fail call below is given no token to point at.
    if (!AtClauseEnd(tokens, cursor)) {
        TakeBlank(tokens, cursor, clause);
        const Token* extra = At(tokens, cursor);
        Value message("Unexpected token: ");
        if (extra) message.Append(extra->text.view());
        message.Append('\n');
        ErrorStreamWrite(message.view());
        return Fail(clause, kErrorInvalidDataOnEnd, nullptr);
    }
    // From here on the clause holds the raw pointer and `control` no longer frees it, so this must
    // stay after the last failing return.
    clause.loopControl = control.release();
    return clause;
}

// Handles `LOOP item OVER collection`. The item goes into clause.name; the collection is either a
// lone word in clause.secondName or an expression in the control's initialExpression.
Clause& ParseLoop(TokenVector& tokens, size_t& cursor, Clause& clause) {
    AppendKeyword(tokens, cursor, clause);
    TakeBlank(tokens, cursor, clause);
    if (AtClauseEnd(tokens, cursor)) return Fail(clause, kErrorStringOrSymbolExpected, nullptr);
    clause.name = tokens[cursor].text;
    Consume(tokens, cursor, clause);
    TakeBlank(tokens, cursor, clause);
    if (AtClauseEnd(tokens, cursor)) return Fail(clause, kErrorStringOrSymbolExpected, nullptr);
    if (!IsWord(tokens, cursor, "OVER")) return Fail(clause, kErrorInvalidSubKeyword, At(tokens, cursor));
    Consume(tokens, cursor, clause);
    TakeBlank(tokens, cursor, clause);
    if (AtClauseEnd(tokens, cursor)) return Fail(clause, kErrorStringOrSymbolExpected, nullptr);

    auto control = std::make_unique<LoopControl>();
    // Set in both forms. For a longer collection such as `list~items` it holds just the first
    // token's text, and the filled initialExpression marks that form; a lone word leaves that
    // queue empty.
    clause.secondName = tokens[cursor].text;
    if (AtClauseEnd(tokens, cursor + 1)) {
        // A lone word: the loop runs over the variable of that name.
        Consume(tokens, cursor, clause);
    } else {
        if (!ParseInto(tokens, cursor, clause, control->initialExpression)) {
            return Fail(clause, kErrorInvalidDoSyntax, nullptr);
        }
        if (clause.HasSyntaxError()) return clause;
    }
    if (!AtClauseEnd(tokens, cursor)) return Fail(clause, kErrorInvalidDataOnEnd, nullptr);
    clause.loopControl = control.release();
    return clause;
}

// Takes the target, then its index groups, then `=`, and leaves the value in clause.expression.
// The groups are first only measured and consumed; their tokens are parsed afterwards from copies,
// so the main cursor runs straight on to the `=`.
Clause& ParseAssignment(TokenVector& tokens, size_t& cursor, Clause& clause) {
    if (AtEnd(tokens, cursor)) return clause;
    // The cursor moves on, but the container expression further down has to start again from the
    // target.
    size_t targetIndex = cursor;
    const Token& target = tokens[cursor];
    Consume(tokens, cursor, clause);
    clause.name = target.text;
    if (!IsSymbolName(clause.name)) return Fail(clause, kErrorSymbolExpected, &target);
    TakeBlank(tokens, cursor, clause);
    // The `=` and at least one token after it must remain; in `x =` a clause end counts as the
    // second. The first test keeps the unsigned subtraction from wrapping.
    if (cursor >= tokens.size() || tokens.size() - cursor < 2) {
        return Fail(clause, kErrorInvalidExpression, At(tokens, cursor));
    }

    // Index groups: target[i]...[j] = value. The last index is the one assigned through; the
    // groups before it, with the target, make the container that it applies to.
    size_t lastOpen = 0;
    size_t lastClose = 0;
    int groups = 0;
    while (cursor < tokens.size() && tokens[cursor].TextIs("[")) {
        size_t open = cursor;
        // Counts open brackets so that an index may itself be indexed: in `x[a[1]]` the count goes
        // 1, 2, 1, 0 and the last `]` closes the group.
        int nesting = 0;
        size_t close = open;
        for (; close < tokens.size() && !tokens[close].IsClauseEnd(); ++close) {
            if (tokens[close].TextIs("[")) {
                ++nesting;
            } else if (tokens[close].TextIs("]") && --nesting == 0) {
                break;
            }
        }
        // Covers both ways of missing the `]`: the tokens ran out, or the clause ended first.
        if (close >= tokens.size() || !tokens[close].TextIs("]")) {
            return Fail(clause, kErrorInvalidExpression, &tokens[open]);
        }
        while (cursor <= close) Consume(tokens, cursor, clause);
        TakeBlank(tokens, cursor, clause);
        lastOpen = open;
        lastClose = close;
        ++groups;
    }
    if (groups > 0) {
        // A separate clause receives the index, because clause.expression is kept for the value on
        // the right of the `=`.
        Clause scratch;
        scratch.kind = clause.kind;
        // The tokens strictly between the last brackets. In `x[1][2] = 5` the last group has its
        // `[` at 4 and its `]` at 6 counted from the target, so only the `2` at 5 is copied.
        TokenVector index(tokens.begin() + static_cast<std::ptrdiff_t>(lastOpen + 1),
                          tokens.begin() + static_cast<std::ptrdiff_t>(lastClose));
        size_t indexCursor = 0;
        scratch.ParseExpression(index, indexCursor);
        if (scratch.HasSyntaxError()) return Fail(clause, scratch.syntaxError, scratch.ErrorToken());
        clause.indexed = std::make_unique<Clause::IndexedTarget>();
        clause.indexed->index = std::move(scratch.expression);
        // With a single group the container is left unfilled, and the target in clause.name is
        // what the index applies to. In `x[1][2] = 5` the container becomes `x[1]`, the tokens
        // from the target up to the last `[`.
        if (groups > 1) {
            Clause container;
            container.kind = clause.kind;
            TokenVector containerTokens;
            containerTokens.push_back(tokens[targetIndex]);
            for (size_t i = targetIndex + 1; i < lastOpen; ++i) {
                // The blank right after the target would read as a concatenation.
                if (i == targetIndex + 1 && tokens[i].kind == TokenKind::space) continue;
                containerTokens.push_back(tokens[i]);
            }
            size_t containerCursor = 0;
            container.ParseExpression(containerTokens, containerCursor);
            if (container.HasSyntaxError())
                return Fail(clause, container.syntaxError, container.ErrorToken());
            clause.indexed->container = std::move(container.expression);
        }
    }

    if (cursor >= tokens.size() || !tokens[cursor].TextIs("=")) {
        return Fail(clause, kErrorInvalidExpression, At(tokens, cursor));
    }
    Consume(tokens, cursor, clause);
    if (AtClauseEnd(tokens, cursor)) {
        // ZAV_PLUS lets "x =" assign the empty string.
        if (!Switches.plusSyntax) return Fail(clause, kErrorInvalidExpression, At(tokens, cursor));
        return clause;
    }
    clause.ParseExpression(tokens, cursor);
    return clause;
}
