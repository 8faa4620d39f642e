// Reading test lines into resolved tokens, and rendering postfix lists, for the clause tests.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "source/clause.h"
#include "source/expression.h"
#include "source/scanner.h"

inline TokenVector ResolvedTokens(const std::vector<Value>& lines) {
    TokenVector tokens;
    int error = ReadLineTokens(lines, tokens);
    EXPECT_EQ(error, 0) << "reading " << (lines.empty() ? "" : lines[0].str());
    return tokens;
}

// One word per element: "<i>" an index marker, "<a>" an argument marker, "_" a blank
// concatenation, a "p" after a prefix operator; the text otherwise.
inline std::string PostfixForm(const TokenQueue& queue) {
    std::string out;
    for (const Token& token : queue) {
        if (!out.empty()) out += ' ';
        if (IsIndexMarker(token)) {
            out += "<i>";
        } else if (IsArgumentMarker(token)) {
            out += "<a>";
        } else if (token.kind == TokenKind::space) {
            out += "_";
        } else {
            out += token.text.str();
            if (token.prefixMark) out += "p";
        }
    }
    return out;
}
