#include "engine/parse_driver.h"

#include <cstddef>
#include <iterator>
#include <string>
#include <string_view>

#include "builtins/error_texts.h"
#include "engine/activation.h"
#include "engine/instruction_table.h"
#include "platform/error_stream.h"
#include "values/exception.h"
#include "source/classify.h"
#include "source/loop_control.h"
#include "source/scanner.h"
#include "source/source_file.h"

namespace {

void WriteLine(Value& line) {
    if (line.empty() || line[line.size() - 1] != '\n') line.Append('\n');
    ErrorStreamWrite(line.view());
}
bool IsWordIgnoringCase(const Token& token, std::string_view upperWord) {
    const std::string_view text = token.text.view();
    if (text.size() != upperWord.size()) return false;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c != upperWord[i] && c != upperWord[i] - 'A' + 'a') return false;
    }
    return true;
}

// About how many clauses the tokens make: one per clause end, one after the last, and one more
// for each word or label colon that may start a clause within a line. Reserving that many keeps
// the clause vector from moving its clauses while it fills.
size_t ClauseCountBound(const TokenVector& tokens) {
    size_t count = 1;
    for (const Token& token : tokens) {
        if (token.IsClauseEnd() || token.TextIs(":") || IsWordIgnoringCase(token, "THEN") ||
            IsWordIgnoringCase(token, "ELSE") || IsWordIgnoringCase(token, "OTHERWISE")) {
            ++count;
        }
    }
    return count;
}

}  // namespace

namespace {

// Parses the clauses of the tokens onto the end of `clauses`, numbering them on from `count`.
// Answers the clause with the first syntax error (left in the vector), or null.
Clause* ParseClauseRun(TokenVector& tokens, std::vector<Clause>& clauses, int& count) {
    size_t cursor = 0;
    while (cursor < tokens.size()) {
        int kind = ClassifyClause(tokens, cursor);
        if (kind == kKindNoClause) break;
        clauses.emplace_back(count, kind);
        Clause& clause = clauses.back();
        // Room for the clause's tokens up to its end (and a blank or two that a handler may
        // add), so that its token list is made once rather than grown token by token; the list
        // is let go as soon as the clause is parsed.
        size_t end = cursor;
        while (end < tokens.size() && !tokens[end].IsClauseEnd()) ++end;
        clause.tokens.reserve(end - cursor + 3);
        if (kind < kKeywordRowCount) ++cursor;
        size_t before = cursor;
        InstructionTable[kind].parse(tokens, cursor, clause);
        clause.line = clause.tokens.empty() ? 0 : clause.tokens.front().line;
        if (clause.syntaxError != 0) return &clause;
        clause.FoldSourceText();
        // A handler that consumed nothing would classify the same clause again for ever.
        if (cursor == before && kind >= kKeywordRowCount) ++cursor;
        ++count;
    }
    return nullptr;
}

bool StartsWordIgnoringCase(std::string_view text, size_t at, std::string_view upperWord) {
    if (text.size() - at < upperWord.size()) return false;
    for (size_t i = 0; i < upperWord.size(); ++i) {
        const char c = text[at + i];
        if (c != upperWord[i] && c != upperWord[i] - 'A' + 'a') return false;
    }
    return true;
}

// A bound on the clauses of the text: a line end ends one, so does a ";"; THEN, ELSE, OTHERWISE
// and a label's ":" are each a clause of their own with one more after them on the line.
size_t ClauseCountBound(const ValueList& lines) {
    size_t count = 1 + lines.size();
    for (const Value& line : lines) {
        const std::string_view text = line.view();
        for (size_t at = 0; at < text.size(); ++at) {
            switch (text[at]) {
                case ';':
                    ++count;
                    break;
                case ':':
                    count += 2;
                    break;
                case 'T':
                case 't':
                    if (StartsWordIgnoringCase(text, at, "THEN")) count += 2;
                    break;
                case 'E':
                case 'e':
                    if (StartsWordIgnoringCase(text, at, "ELSE")) count += 2;
                    break;
                case 'O':
                case 'o':
                    if (StartsWordIgnoringCase(text, at, "OTHERWISE")) count += 2;
                    break;
                default:
                    break;
            }
        }
    }
    return count;
}

}  // namespace

bool ParseClauses(TokenVector& tokens, std::vector<Clause>& clauses, const Value* contextName) {
    clauses.reserve(clauses.size() + ClauseCountBound(tokens));
    int count = 0;
    if (Clause* failed = ParseClauseRun(tokens, clauses, count)) {
        WriteSyntaxReport(*failed, contextName);
        return false;
    }
    return true;
}

bool ParseSourceInParts(SourceFile& source, std::vector<Clause>& clauses, int partLines) {
    const size_t first = clauses.size();
    bool parsed = true;
    {
        ErrorStreamHold hold;
        try {
            clauses.reserve(first + ClauseCountBound(source.lines));
            TokenVector tokens;
            SourceReading reading;
            int count = 0;
            while (parsed && !reading.done) {
                parsed = ReadSourceTokensPart(source, reading, partLines, tokens) == 0 &&
                         ParseClauseRun(tokens, clauses, count) == nullptr;
            }
        } catch (const ExecutorException&) {
            parsed = false;
        }
        parsed = parsed && hold.Empty();
    }
    if (!parsed) {
        std::vector<Clause> made(std::make_move_iterator(clauses.begin() + static_cast<std::ptrdiff_t>(first)),
                                 std::make_move_iterator(clauses.end()));
        clauses.resize(first);
        DeleteLoopControls(made);
    }
    return parsed;
}

void WriteSyntaxReport(const Clause& clause, const Value* contextName) {
    Value line("Error ");
    line.Append(std::to_string(clause.syntaxError));
    line.Append(' ');
    line.Append(ErrorTextFor(clause.syntaxError));
    line.Append(" (SYNTAX)");
    WriteLine(line);

    line = "Error occurred in statement# ";
    line.Append(std::to_string(clause.line));
    WriteLine(line);

    line = "Statement source: ";
    clause.SourceText(line);
    WriteLine(line);

    if (contextName) {
        line = "Source context: ";
        line.Append(contextName->view());
        WriteLine(line);
    }
    if (CurrentActivation) {
        auto* procedure = AsProcedure(CurrentActivation);
        const SourceFile* source = procedure ? procedure->source : nullptr;
        line = "Statement context: ";
        line.Append(source && !source->name.empty() ? source->name.view() : std::string_view("(none)"));
        line.Append(", procedure: ");
        line.Append(CurrentActivation->name.view());
        WriteLine(line);
    }
    if (const Token* token = clause.ErrorToken()) {
        Value location;
        line = token->LocationText(location);
        WriteLine(line);
    }
}
