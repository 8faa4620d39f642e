// Parse handlers of the instructions with sub-keywords: ADDRESS, CALL, SIGNAL (and the ON/OFF
// form that CALL and SIGNAL share), CATCH, CLASS, NUMERIC, TRACE and PARSE.
#include <string_view>

#include "builtins/builtin_lookup.h"
#include "platform/error_stream.h"
#include "source/class_preparation.h"
#include "source/instruction_list.h"
#include "source/parse_handlers.h"
#include "source/parse_support.h"
#include "source/switches.h"
#include "values/exception.h"

using namespace parse;

namespace {

constexpr char kParseValueWithoutWith[] = "'with' keyword absent in 'parse value' instruction\n";

// The routine name that the built-in table is searched for: a quoted name without its quotes.
Value UnquotedName(const Value& text) {
    // A literal with a suffix, such as '41'x, ends in the letter and not in its quote, so it comes
    // back unchanged. The length test keeps a single quote character from counting as both ends.
    std::string_view view = text.view();
    if (view.size() >= 2 && (view[0] == '\'' || view[0] == '"') && view.back() == view[0]) {
        // ResolveLiteral works in place, so it is given a copy and the caller's text keeps its
        // quotes.
        Value inner = text;
        inner.ResolveLiteral();
        return inner;
    }
    return text;
}

int BuiltinIndexOf(const Value& name) {
    int row = FindBuiltinFunction(name);
    return row >= 0 ? row : -1;
}

// Digits only: a sign, a blank, a decimal point or an empty text gives false. The length is not
// limited, so a caller that converts the number must check its range.
bool IsWholeNumberText(std::string_view text) {
    if (text.empty()) return false;
    for (char c : text) {
        if (c < '0' || c > '9') return false;
    }
    return true;
}

// CALL ON / CALL OFF / SIGNAL ON / SIGNAL OFF; the cursor is at ON or OFF.
Clause& ParseTrapForm(TokenVector& tokens, size_t& cursor, Clause& clause, bool isCall) {
    // Stores the condition in `name` and its index in `condition`; a handler given with NAME goes
    // into `secondName`. The caller has already matched ON or OFF, so a word that is not ON means
    // OFF here.
    bool on = WordIs(At(tokens, cursor), "ON");
    clause.option = on ? kOptionTrapOn : kOptionTrapOff;
    Consume(tokens, cursor, clause);
    if (AtClauseEnd(tokens, cursor))
        return Fail(clause, kErrorStringOrSymbolExpected, Before(tokens, cursor));
    // The clause end is tested on both sides of this step, because the clause may stop right after
    // ON or OFF or after a blank that follows it.
    TakeBlank(tokens, cursor, clause);
    if (AtClauseEnd(tokens, cursor))
        return Fail(clause, kErrorStringOrSymbolExpected, Before(tokens, cursor));

    const Token& conditionToken = tokens[cursor];
    Consume(tokens, cursor, clause);
    clause.name = conditionToken.text;
    clause.condition = ConditionIndex(clause.name.view());
    // A CALL ON handler returns to the clause that failed, which makes no sense for SYNTAX and
    // NOVALUE: only SIGNAL ON can take them.
    if (isCall && (clause.condition == kConditionSyntax || clause.condition == kConditionNovalue)) {
        return Fail(clause, kErrorInvalidSubKeyword, &conditionToken);
    }
    // ConditionIndex answers a negative number for a word that names no condition.
    if (clause.condition < 0) return Fail(clause, kErrorInvalidDataOnEnd, &conditionToken);

    // OFF takes the condition and nothing more, so `SIGNAL OFF ERROR NAME x` is refused.
    if (!on) {
        if (!AtClauseEnd(tokens, cursor)) return Fail(clause, kErrorInvalidDataOnEnd, Before(tokens, cursor));
        return clause;
    }
    // Without NAME `secondName` is not set here, and `name` still holds the condition.
    if (AtClauseEnd(tokens, cursor)) return clause;
    TakeBlank(tokens, cursor, clause);
    if (!WordIs(At(tokens, cursor), "NAME"))
        return Fail(clause, kErrorInvalidDataOnEnd, Before(tokens, cursor));
    Consume(tokens, cursor, clause);
    if (AtClauseEnd(tokens, cursor))
        return Fail(clause, kErrorStringOrSymbolExpected, Before(tokens, cursor));
    TakeBlank(tokens, cursor, clause);
    if (AtClauseEnd(tokens, cursor))
        return Fail(clause, kErrorStringOrSymbolExpected, Before(tokens, cursor));
    // The handler's name is kept as written: quotes are not removed and case is not changed.
    clause.secondName = tokens[cursor].text;
    Consume(tokens, cursor, clause);
    if (!AtClauseEnd(tokens, cursor)) return Fail(clause, kErrorInvalidDataOnEnd, Before(tokens, cursor));
    return clause;
}

}  // namespace

// Three forms: ADDRESS alone, ADDRESS VALUE with an expression, and an environment name that a
// command expression may follow. They are told apart later by whether `name` and `expression` are
// filled.
Clause& ParseAddress(TokenVector& tokens, size_t& cursor, Clause& clause) {
    AppendKeyword(tokens, cursor, clause);
    if (AtClauseEnd(tokens, cursor)) return clause;
    TakeBlank(tokens, cursor, clause);
    if (WordIs(At(tokens, cursor), "VALUE")) {
        Consume(tokens, cursor, clause);
        TakeOrSupplyBlank(tokens, cursor, clause);
        clause.ParseExpression(tokens, cursor);
        return clause;
    }
    if (AtClauseEnd(tokens, cursor)) return clause;
    clause.name = tokens[cursor].text;
    Consume(tokens, cursor, clause);
    // `ADDRESS CMD 'dir'` puts CMD in the name and the command in the expression. With nothing
    // after the name there is no failure here.
    clause.ParseExpression(tokens, cursor);
    return clause;
}

// ON and OFF go to the trap form. Otherwise the arguments end up in clause.expression whether they
// are written `CALL f a, b` or, outside strict mode, `CALL f(a, b)`.
Clause& ParseCall(TokenVector& tokens, size_t& cursor, Clause& clause) {
    AppendKeyword(tokens, cursor, clause);
    TakeBlank(tokens, cursor, clause);
    if (AtClauseEnd(tokens, cursor)) return Fail(clause, kErrorStringOrSymbolExpected, nullptr);
    const Token& first = tokens[cursor];
    if (WordIs(&first, "ON") || WordIs(&first, "OFF")) return ParseTrapForm(tokens, cursor, clause, true);

    // Operator resolution has merged the name and its parenthesis into one token whose text is
    // `(f`, which is why the name below starts at the second character.
    if (!Switches.strict && IsCallToken(first)) {
        // CALL f(a, b) outside strict mode: the parenthesis holds the argument list.
        clause.name = Value(first.text.view().substr(1));
        // Folds any negative marker of the token into -1, the value BuiltinIndexOf gives for a
        // name that is not built in.
        clause.builtinIndex = first.builtinIndex >= 0 ? first.builtinIndex : -1;
        Consume(tokens, cursor, clause);
        size_t end = cursor;
        while (!AtClauseEnd(tokens, end)) ++end;
        // Copies what lies between the call token and the clause end. For `CALL f(a, b)` that is
        // `a , b )`, and the closing parenthesis is then removed; its opening partner went into
        // the call token, so it would be unmatched. `CALL f()` leaves an empty list.
        TokenVector arguments(tokens.begin() + static_cast<std::ptrdiff_t>(cursor),
                              tokens.begin() + static_cast<std::ptrdiff_t>(end));
        if (!arguments.empty() && arguments.back().TextIs(")")) arguments.pop_back();
        // The arguments are parsed from the copy with a cursor of their own, so the real cursor
        // has to be moved to the clause end by hand.
        cursor = end;
        size_t argumentCursor = 0;
        clause.ParseExpression(arguments, argumentCursor);
        return clause;
    }

    clause.name = first.text;
    Consume(tokens, cursor, clause);
    // A quoted name may hold any characters, so only an unquoted one has to be a symbol.
    if (!IsQuotedText(first) && !IsSymbolName(clause.name)) return Fail(clause, kErrorSymbolExpected, &first);
    // The table is searched without the quotes, while clause.name keeps them, so the clause still
    // shows how the name was written.
    clause.builtinIndex = BuiltinIndexOf(UnquotedName(clause.name));
    clause.ParseExpression(tokens, cursor);
    return clause;
}

// ON and OFF share the trap form with CALL, VALUE computes the label from an expression, and any
// other word is the label itself.
Clause& ParseSignal(TokenVector& tokens, size_t& cursor, Clause& clause) {
    AppendKeyword(tokens, cursor, clause);
    TakeBlank(tokens, cursor, clause);
    const Token* word = At(tokens, cursor);
    if (WordIs(word, "ON") || WordIs(word, "OFF")) return ParseTrapForm(tokens, cursor, clause, false);
    if (WordIs(word, "VALUE")) {
        Consume(tokens, cursor, clause);
        TakeBlank(tokens, cursor, clause);
        if (AtClauseEnd(tokens, cursor))
            return Fail(clause, kErrorStringOrSymbolExpected, At(tokens, cursor));
        clause.ParseExpression(tokens, cursor);
        return clause;
    }
    // Must come before the line below: `word` is dereferenced there, and a clause that ends here
    // has no label.
    if (AtClauseEnd(tokens, cursor)) return Fail(clause, kErrorStringOrSymbolExpected, At(tokens, cursor));
    // Stored in upper case, so `signal done` and `SIGNAL Done` both give DONE.
    clause.name = word->text.ToUpper();
    Consume(tokens, cursor, clause);
    if (!AtClauseEnd(tokens, cursor)) return Fail(clause, kErrorInvalidDataOnEnd, At(tokens, cursor));
    return clause;
}

// Accepts `CATCH condition` and `CATCH variable = condition`. In both, `name` and `condition`
// describe the condition; only the second form sets `secondName`, to the variable.
Clause& ParseCatch(TokenVector& tokens, size_t& cursor, Clause& clause) {
    AppendKeyword(tokens, cursor, clause);
    if (AtClauseEnd(tokens, cursor)) return Fail(clause, kErrorStringOrSymbolExpected, nullptr);
    TakeBlank(tokens, cursor, clause);
    if (AtClauseEnd(tokens, cursor)) return Fail(clause, kErrorStringOrSymbolExpected, nullptr);
    // Whether this word is the condition or the variable is known only once the next token has
    // been seen, so it is held back until then.
    const Token& firstWord = tokens[cursor];
    Consume(tokens, cursor, clause);
    TakeBlank(tokens, cursor, clause);

    if (AtClauseEnd(tokens, cursor)) {
        clause.name = firstWord.text;
        clause.condition = ConditionIndex(clause.name.view());
        if (clause.condition < 0) return Fail(clause, kErrorInvalidDataOnEnd, &firstWord);
        return clause;
    }
    if (!tokens[cursor].TextIs("=")) return Fail(clause, kErrorInvalidDataOnEnd, Before(tokens, cursor));
    Consume(tokens, cursor, clause);
    TakeBlank(tokens, cursor, clause);
    if (AtClauseEnd(tokens, cursor)) return Fail(clause, kErrorStringOrSymbolExpected, nullptr);
    const Token& conditionWord = tokens[cursor];
    Consume(tokens, cursor, clause);
    if (!AtClauseEnd(tokens, cursor)) return Fail(clause, kErrorInvalidDataOnEnd, Before(tokens, cursor));
    clause.name = conditionWord.text;
    clause.condition = ConditionIndex(clause.name.view());
    if (clause.condition < 0) return Fail(clause, kErrorInvalidDataOnEnd, &conditionWord);
    clause.secondName = firstWord.text;
    return clause;
}

// Unlike the other handlers here, this one acts on more than its clause: the base and the
// EXPLICITLY flag are given to the class preparation in progress. CLASS alone changes nothing
// there.
Clause& ParseClass(TokenVector& tokens, size_t& cursor, Clause& clause) {
    AppendKeyword(tokens, cursor, clause);
    if (AtClauseEnd(tokens, cursor)) return clause;
    TakeBlank(tokens, cursor, clause);
    if (!WordIs(At(tokens, cursor), "EXTENDS"))
        return Fail(clause, kErrorInvalidDataOnEnd, Before(tokens, cursor));
    Consume(tokens, cursor, clause);
    TakeBlank(tokens, cursor, clause);
    if (AtClauseEnd(tokens, cursor)) return Fail(clause, kErrorStringOrSymbolExpected, nullptr);

    const Token& baseToken = tokens[cursor];
    Consume(tokens, cursor, clause);
    // The base is loaded while the class source is read, so that the class knows its lineage
    // before any of its methods runs. Outside a class source there is no class to extend.
    ClassPreparation* preparing = CurrentClassPreparation();
    if (!preparing) return Fail(clause, kErrorInvalidDataOnEnd, &baseToken);
    preparing->Extends(baseToken.text);

    if (AtClauseEnd(tokens, cursor)) return clause;
    TakeBlank(tokens, cursor, clause);
    if (!WordIs(At(tokens, cursor), "EXPLICITLY")) {
        return Fail(clause, kErrorInvalidDataOnEnd, Before(tokens, cursor));
    }
    Consume(tokens, cursor, clause);
    // Set on the preparation and not on the clause, because it describes the class as a whole. It
    // is reached only after a base has been named.
    preparing->initializeBaseExplicitly = 1;
    if (!AtClauseEnd(tokens, cursor)) return Fail(clause, kErrorInvalidDataOnEnd, Before(tokens, cursor));
    return clause;
}

// The option records which setting is meant, and the expression, if there is one, gives its value.
// The two fixed words of FORM have options of their own and need no expression.
Clause& ParseNumeric(TokenVector& tokens, size_t& cursor, Clause& clause) {
    AppendKeyword(tokens, cursor, clause);
    TakeBlank(tokens, cursor, clause);
    if (AtClauseEnd(tokens, cursor)) return Fail(clause, kErrorStringOrSymbolExpected, nullptr);
    const Token* word = At(tokens, cursor);
    if (WordIs(word, "DIGITS") || WordIs(word, "FUZZ")) {
        clause.option = WordIs(word, "DIGITS") ? kOptionNumericDigits : kOptionNumericFuzz;
        Consume(tokens, cursor, clause);
        TakeBlank(tokens, cursor, clause);
        clause.ParseExpression(tokens, cursor);
    } else if (WordIs(word, "FORM")) {
        // The general option stands when the form comes from an expression; SCIENTIFIC and
        // ENGINEERING replace it below.
        clause.option = kOptionNumericForm;
        Consume(tokens, cursor, clause);
        TakeBlank(tokens, cursor, clause);
        const Token* form = At(tokens, cursor);
        if (WordIs(form, "SCIENTIFIC")) {
            clause.option = kOptionNumericFormScientific;
            Consume(tokens, cursor, clause);
        } else if (WordIs(form, "ENGINEERING")) {
            clause.option = kOptionNumericFormEngineering;
            Consume(tokens, cursor, clause);
        } else {
            // VALUE is optional: `NUMERIC FORM x` and `NUMERIC FORM VALUE x` lead to the same
            // option and expression.
            if (WordIs(form, "VALUE")) {
                Consume(tokens, cursor, clause);
                TakeBlank(tokens, cursor, clause);
            }
            clause.ParseExpression(tokens, cursor);
        }
    }
    // Tested before the leftover check, so that an error inside the expression is returned as it
    // is and not replaced by a complaint about the tokens it left unread.
    if (clause.HasSyntaxError()) return clause;
    // Also catches a word that is none of the three sub-keywords.
    if (!AtClauseEnd(tokens, cursor)) return Fail(clause, kErrorInvalidDataOnEnd, At(tokens, cursor));
    return clause;
}

// A setting is kept as text in clause.name; only the VALUE form fills the expression. TRACE alone
// returns with neither set here.
Clause& ParseTrace(TokenVector& tokens, size_t& cursor, Clause& clause) {
    AppendKeyword(tokens, cursor, clause);
    TakeBlank(tokens, cursor, clause);
    if (WordIs(At(tokens, cursor), "VALUE")) {
        Consume(tokens, cursor, clause);
        TakeOrSupplyBlank(tokens, cursor, clause);
        clause.ParseExpression(tokens, cursor);
        return clause;
    }
    if (AtClauseEnd(tokens, cursor)) return clause;
    const Token& setting = tokens[cursor];
    Consume(tokens, cursor, clause);
    clause.name = setting.text;
    if (IsQuotedText(setting)) {
        // A bad hexadecimal or binary setting is this clause's syntax error, reported with the
        // clause like any other.
        try {
            clause.name.ResolveLiteral();
        } catch (const ExecutorException& e) {
            // The exception's number becomes the clause's error, and `setting` still has the
            // literal as written for the report.
            return Fail(clause, e.errorNumber, &setting);
        }
    }
    // Operator resolution removes a blank after `-` or `+`, so the count is the very next token
    // and no blank has to be taken.
    if (clause.name == "-" || clause.name == "+") {
        // TRACE - 5 and TRACE + 5: the sign and the count written apart.
        if (AtClauseEnd(tokens, cursor)) return Fail(clause, kErrorInvalidDataOnEnd, At(tokens, cursor));
        const Token& count = tokens[cursor];
        if (!IsWholeNumberText(count.text.view())) return Fail(clause, kErrorInvalidDataOnEnd, &count);
        Consume(tokens, cursor, clause);
        // Puts the two parts together, so `TRACE - 5` gives the name -5, just as the quoted
        // setting '-5' does.
        clause.name.Append(count.text.view());
    }
    if (!AtClauseEnd(tokens, cursor)) return Fail(clause, kErrorInvalidDataOnEnd, At(tokens, cursor));
    return clause;
}

// Reads an optional UPPER, then the source word, then whatever that source needs: a variable for
// VAR, an expression up to WITH for VALUE, nothing for the rest. The template that follows is
// collected as tokens at the end, not parsed as an expression here.
Clause& ParseParse(TokenVector& tokens, size_t& cursor, Clause& clause) {
    AppendKeyword(tokens, cursor, clause);
    TakeBlank(tokens, cursor, clause);
    if (AtClauseEnd(tokens, cursor)) return Fail(clause, kErrorInvalidDataOnEnd, nullptr);
    if (WordIs(At(tokens, cursor), "UPPER")) {
        clause.upperFlag = 1;
        Consume(tokens, cursor, clause);
        if (AtClauseEnd(tokens, cursor)) return Fail(clause, kErrorInvalidDataOnEnd, nullptr);
        TakeBlank(tokens, cursor, clause);
    }

    const Token* source = At(tokens, cursor);
    if (WordIs(source, "ARG")) {
        clause.option = kOptionParseArg;
    } else if (WordIs(source, "LINEIN") || (Switches.plusSyntax && WordIs(source, "EXTERNAL"))) {
        // In plus syntax EXTERNAL gets the same option as LINEIN, so the option does not tell the
        // two apart.
        clause.option = kOptionParseLinein;
    } else if (WordIs(source, "PULL")) {
        clause.option = kOptionParsePull;
    } else if (WordIs(source, "SOURCE")) {
        clause.option = kOptionParseSource;
    } else if (WordIs(source, "VALUE")) {
        clause.option = kOptionParseValue;
    } else if (WordIs(source, "VAR")) {
        clause.option = kOptionParseVar;
    } else if (WordIs(source, "VERSION")) {
        clause.option = kOptionParseVersion;
    } else {
        return Fail(clause, kErrorInvalidSubKeyword, source);
    }

    if (clause.option == kOptionParseVar) {
        // The source word has only been looked at so far; each of the three branches consumes it
        // itself, because VALUE first searches for WITH from this position.
        Consume(tokens, cursor, clause);
        TakeBlank(tokens, cursor, clause);
        if (AtClauseEnd(tokens, cursor)) return Fail(clause, kErrorInvalidDataOnEnd, nullptr);
        const Token& variable = tokens[cursor];
        Consume(tokens, cursor, clause);
        clause.name = variable.text;
        if (!IsSymbolName(clause.name)) return Fail(clause, kErrorSymbolExpected, &variable);
    } else if (clause.option == kOptionParseValue) {
        // PARSE VALUE ends its expression before WITH: the token just before WITH becomes a
        // clause end, which the expression stops at.
        size_t with = cursor;
        while (!AtClauseEnd(tokens, with) && !WordIs(&tokens[with], "WITH")) ++with;
        bool found = WordIs(At(tokens, with), "WITH");
        // In `PARSE VALUE a WITH b` this is the blank after `a`. The comparison keeps the VALUE
        // word itself from being overwritten when WITH follows it directly.
        if (found && with - 1 > cursor) tokens[with - 1].kind = TokenKind::clauseEnd;
        Consume(tokens, cursor, clause);
        TakeOrSupplyBlank(tokens, cursor, clause);
        // Tells the end marked above from a real one. In `PARSE VALUE WITH b` the marked blank
        // lies directly before WITH, so the empty value is accepted, while `PARSE VALUE` with
        // nothing after it fails.
        bool insertedEnd = found && cursor + 1 == with;
        if (AtClauseEnd(tokens, cursor) && !insertedEnd) return Fail(clause, kErrorInvalidDataOnEnd, nullptr);
        clause.ParseExpression(tokens, cursor);
        if (clause.HasSyntaxError()) return clause;
        // Checked after the expression, so a syntax error in the value is reported in preference
        // to the missing WITH.
        if (!found) {
            ErrorStreamWrite(kParseValueWithoutWith);
            return Fail(clause, kErrorInvalidDataOnEnd, nullptr);
        }
        // The blanks and WITH itself belong to the clause's text; the blank that became the
        // expression's end is shown again.
        while (cursor < with) Consume(tokens, cursor, clause);
        if (cursor == with) {
            // Added only if the clause's text does not already end in a blank, so that exactly one
            // stands before WITH. It takes its position from WITH.
            if (clause.tokens.empty() || !clause.tokens.back().TextIs(" ")) {
                clause.tokens.emplace_back(' ', tokens[with].line, tokens[with].column);
            }
            Consume(tokens, cursor, clause);
        }
    } else {
        Consume(tokens, cursor, clause);
    }

    TakeBlank(tokens, cursor, clause);
    // For VALUE the cursor is past WITH by now, and for VAR past the variable, so just the
    // template is left to collect.
    clause.CollectClauseTokens(tokens, cursor);
    return clause;
}
