#include "source/clause_text.h"

#include <cstdio>
#include <cstring>
#include <string_view>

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

namespace {

// Calls show(text) for each piece of text the tokens show, in order: markers, inserted
// concatenations and template blanks are the program's own, not the writer's; blanks that
// stayed after operator resolution are shown.
template <typename Show>
void ForEachShownText(const TokenVector& tokens, Show&& show) {
    for (const Token& token : tokens) {
        if (token.noSourcePosition && token.kind != TokenKind::space) continue;
        if (IsCallToken(token)) {
            show(token.text.view().substr(1));
            show(std::string_view("(", 1));
        } else {
            show(token.text.view());
        }
    }
}

}  // namespace

void Clause::FoldSourceText() {
    // Measured first and written once, at exactly its length: appending would grow the text
    // step by step and leave room to grow that would stay for good.
    size_t length = 0;
    ForEachShownText(tokens, [&length](std::string_view piece) { length += piece.size(); });
    if (length == 0) {
        writtenText = Value();
    } else {
        char* out = writtenText.AssignLength(length);
        ForEachShownText(tokens, [&out](std::string_view piece) {
            std::memcpy(out, piece.data(), piece.size());
            out += piece.size();
        });
    }
    TokenVector().swap(tokens);
}

Value& Clause::AppendTokenTexts(Value& out) const {
    ForEachShownText(tokens, [&out](std::string_view piece) { out.Append(piece); });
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
