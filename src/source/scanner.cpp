#include "source/scanner.h"

#include <cstring>
#include <string_view>

#include "platform/error_stream.h"
#include "source/operator_resolution.h"
#include "source/source_file.h"
#include "values/chars.h"

namespace {

constexpr std::string_view kSpecialCharacters = "=%&|()+-*/><,;\\:^~][{}\xAA";

bool IsSpecialCharacter(char c) {
    return c != '\0' && kSpecialCharacters.find(c) != std::string_view::npos;
}
bool IsBlankOrTab(char c) {
    return c == ' ' || c == '\t';
}
bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}
bool StartsAt(std::string_view text, size_t pos, std::string_view what) {
    return pos <= text.size() && text.substr(pos, what.size()) == what;
}
size_t SkipBlanks(std::string_view text, size_t pos) {
    while (pos < text.size() && IsBlankOrTab(text[pos])) ++pos;
    return pos;
}

}  // namespace

void ScanToken(Token& token, const std::vector<Value>& lines, SourceFile* source, int& line, int& column,
               int& lastKind) {
    token = Token();
    token.kind = TokenKind::endOfSource;
    token.source = source;
    token.noSourcePosition = false;
    token.line = line;
    token.column = column;
    const int previousKind = lastKind;
    int depth = 0;  // remark nesting, carried from line to line

    for (;;) {
        if (line < 1 || static_cast<size_t>(line) > lines.size()) {
            token.kind = depth > 0 ? TokenKind::openRemark : TokenKind::endOfSource;
            return;  // lastKind is kept: the end of source is no token of the text
        }
        const std::string_view text = lines[line - 1].view();
        // "#!" scripts: the interpreter line is no part of the program, blank or no blank after it.
        if (line == 1 && depth == 0 && text.substr(0, 2) == "#!") {
            line = 2;
            column = 0;
            token.line = 2;
            token.column = 0;
            continue;
        }
        size_t pos = static_cast<size_t>(column) <= text.size() ? static_cast<size_t>(column) : text.size();
        if (previousKind == TokenKind::endOfLine) pos = SkipBlanks(text, pos);

        bool lineEndedInRemark = false;
        for (;;) {
            if (depth == 0) {
                if (!StartsAt(text, pos, "/*")) break;
                depth = 1;
                pos += 2;
                column = static_cast<int>(pos);
                continue;
            }
            if (StartsAt(text, pos, "/*")) {
                ++depth;
                pos += 2;
                column = static_cast<int>(pos);
                continue;
            }
            const size_t opener = text.find("/*", pos);
            const size_t closer = text.find("*/", pos);
            if (closer == std::string_view::npos) {
                if (opener == std::string_view::npos) {
                    lineEndedInRemark = true;
                    break;
                }
                pos = opener;
                continue;
            }
            if (opener != std::string_view::npos && opener < closer) {
                pos = opener;
                continue;
            }
            --depth;
            pos = closer + 2;
            if (previousKind == TokenKind::space) pos = SkipBlanks(text, pos);
            column = static_cast<int>(pos);
        }
        if (lineEndedInRemark) {
            ++line;
            column = 0;
            continue;
        }

        if (pos >= text.size() || StartsAt(text, pos, "--")) {
            token.kind = TokenKind::endOfLine;
            ++line;
            column = 0;
            lastKind = token.kind;
            return;
        }

        const char c = text[pos];
        if (IsSpecialCharacter(c)) {
            token.kind = TokenKind::segment;
            token.text = std::string_view(&text[pos], 1);
            column = static_cast<int>(pos + 1);
        } else if (c == '\'' || c == '"') {
            token.kind = TokenKind::openQuote;
            size_t end = pos + 1;
            for (;;) {
                if (end >= text.size()) break;  // not closed on its line
                if (text[end] == c) {
                    if (end + 1 < text.size() && text[end + 1] == c) {
                        end += 2;  // a doubled quote stays doubled in the text
                        continue;
                    }
                    token.kind = TokenKind::segment;
                    ++end;
                    break;
                }
                ++end;
            }
            token.text = text.substr(pos, end - pos);
            if (token.kind == TokenKind::segment) column = static_cast<int>(end);
        } else if (IsDigit(c) || (c == '.' && pos + 1 < text.size() && IsDigit(text[pos + 1]))) {
            size_t end = pos + 1;
            while (end < text.size() && IsDigit(text[end])) ++end;
            if (c != '.' && end < text.size() && text[end] == '.') {
                ++end;
                while (end < text.size() && IsDigit(text[end])) ++end;
            }
            if (end < text.size() && (text[end] == 'E' || text[end] == 'e')) {
                ++end;
                if (end < text.size() && (text[end] == '+' || text[end] == '-')) ++end;
                while (end < text.size() && IsDigit(text[end])) ++end;
            }
            while (end < text.size() && IsSymbolCharacter(text[end])) ++end;
            token.kind = TokenKind::segment;
            token.text = text.substr(pos, end - pos);
            column = static_cast<int>(end);
        } else if (IsSymbolCharacter(c)) {
            size_t end = pos + 1;
            while (end < text.size() && IsSymbolCharacter(text[end])) ++end;
            token.kind = TokenKind::segment;
            token.text = text.substr(pos, end - pos);
            column = static_cast<int>(end);
        } else if (IsBlankOrTab(c)) {
            token.kind = TokenKind::space;
            token.text = " ";
            token.operatorCode = static_cast<int>(OperatorCode::SpaceConcatenation);
            token.precedence = 4;
            column = static_cast<int>(SkipBlanks(text, pos));
        } else {
            token.kind = TokenKind::unknownCharacter;
            token.text = Value();
        }
        lastKind = token.kind;
        return;
    }
}

// The scanner's memory for the constructor form: the source read last and its last kind. A
// read from line 1, column 0 always starts a text afresh (a new source may reuse an address).
Token::Token(SourceFile& source, int& line, int& column) {
    static const SourceFile* lastSource = nullptr;
    static int lastKind = TokenKind::endOfLine;
    if (lastSource != &source || (line == 1 && column == 0)) {
        lastSource = &source;
        lastKind = TokenKind::endOfLine;
    }
    ScanToken(*this, source.lines, &source, line, column, lastKind);
}

namespace {

int ReadTokens(const std::vector<Value>& lines, SourceFile* source, std::vector<Token>& tokens) {
    int line = 1;
    int column = 0;
    int lastKind = TokenKind::endOfLine;
    for (;;) {
        tokens.emplace_back();
        ScanToken(tokens.back(), lines, source, line, column, lastKind);
        const Token& token = tokens.back();
        if (token.kind == TokenKind::endOfSource) {
            tokens.pop_back();
            break;
        }
        if (token.IsBad()) {
            Value report;
            token.ErrorText(report);
            ErrorStreamWrite(report.view());
            const int error = token.ErrorNumber();
            tokens.pop_back();
            return error;
        }
    }
    int error = 0;
    if (!ResolveOperatorTokens(tokens, &error)) return error;
    return 0;
}

}  // namespace

int ReadSourceTokens(SourceFile& source, std::vector<Token>& tokens) {
    return ReadTokens(source.lines, &source, tokens);
}

int ReadLineTokens(const std::vector<Value>& lines, std::vector<Token>& tokens) {
    return ReadTokens(lines, nullptr, tokens);
}
