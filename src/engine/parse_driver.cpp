#include "engine/parse_driver.h"

#include <string>
#include <string_view>

#include "builtins/error_texts.h"
#include "engine/activation.h"
#include "engine/instruction_table.h"
#include "platform/error_stream.h"
#include "source/classify.h"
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

bool ParseClauses(TokenVector& tokens, std::vector<Clause>& clauses, const Value* contextName) {
    clauses.reserve(clauses.size() + ClauseCountBound(tokens));
    size_t cursor = 0;
    int count = 0;
    while (cursor < tokens.size()) {
        int kind = ClassifyClause(tokens, cursor);
        if (kind == kKindNoClause) break;
        clauses.emplace_back(count, kind);
        Clause& clause = clauses.back();
        if (kind < kKeywordRowCount) ++cursor;
        size_t before = cursor;
        InstructionTable[kind].parse(tokens, cursor, clause);
        clause.line = clause.tokens.empty() ? 0 : clause.tokens.front().line;
        if (clause.syntaxError != 0) {
            WriteSyntaxReport(clause, contextName);
            return false;
        }
        // A handler that consumed nothing would classify the same clause again for ever.
        if (cursor == before && kind >= kKeywordRowCount) ++cursor;
        ++count;
    }
    return true;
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
