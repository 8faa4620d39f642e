#include "source/clause_text.h"

#include <cstdio>

void AppendIndentation(Value& out, int depth) {
    if (depth > 0) out.Append(static_cast<size_t>(depth) * 2, ' ');
}

Value& Clause::SourceText(Value& out) const {
    AppendIndentation(out, depth);
    if (tokens.empty()) {
        out.Append(writtenText.view());
        return out;
    }
    return AppendTokenTexts(out);
}

void Clause::FoldSourceText() {
    Value text;
    // A copy of exactly its length: the appends leave room to grow that would stay for good.
    writtenText = Value(AppendTokenTexts(text).view());
    TokenVector().swap(tokens);
}

Value& Clause::AppendTokenTexts(Value& out) const {
    for (const Token& token : tokens) {
        // Markers, inserted concatenations and template blanks are the program's own, not the
        // writer's; blanks that stayed after operator resolution are shown.
        if (token.noSourcePosition && token.kind != TokenKind::space) continue;
        if (IsCallToken(token)) {
            out.Append(token.text.view().substr(1));
            out.Append('(');
        } else {
            out.Append(token.text.view());
        }
    }
    return out;
}

Value& Clause::ResultTraceText(Value& out) const {
    AppendIndentation(out, depth);
    out.Append(result.view());
    return out;
}

const char* Clause::LineNumberText() const {
    static char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%4u", static_cast<unsigned>(line));
    return buffer;
}
