#include "source/scanner.h"

#include <array>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "platform/error_stream.h"
#include "source/char_set.h"
#include "source/operator_resolution.h"
#include "source/source_file.h"
#include "values/chars.h"

namespace {

constexpr CharSet kSpecialCharacters("=%&|()+-*/><,;\\:^~][{}\xAA");

bool IsSpecialCharacter(char c) {
    return kSpecialCharacters.Has(c);
}

// The texts of one-character tokens (special characters and the blank), shared by every token
// that has one, so that most tokens of a program need no text of their own. Each is made when a
// program first has it (a short program has a handful), and the table is never destroyed: the
// texts may outlast the objects that static destruction ends.
const Value& OneCharacterText(char c) {
    static auto* const texts = new std::array<Value, 256>();
    Value& text = (*texts)[static_cast<unsigned char>(c)];
    if (text.empty()) text = Value(&c, 1);
    return text;
}
bool IsBlankOrTab(char c) {
    return c == ' ' || c == '\t';
}
bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}
// Whether the two characters a and b stand at pos (remark and line-remark openers).
bool StartsAt(std::string_view text, size_t pos, char a, char b) {
    return pos + 1 < text.size() && text[pos] == a && text[pos + 1] == b;
}
size_t SkipBlanks(std::string_view text, size_t pos) {
    while (pos < text.size() && IsBlankOrTab(text[pos])) ++pos;
    return pos;
}

// A text of a token: the kept one when the reading keeps its texts, else a text of its own.
void SetTokenText(Token& token, std::string_view written, TokenTexts* texts) {
    if (texts && !written.empty()) {
        token.text = texts->Text(written);
    } else {
        token.text = written;
    }
}

// ScanToken into a token as its default constructor leaves it; `texts`, when given, keeps the
// texts of its words, numbers and strings.
void ScanFreshToken(Token& token, const std::vector<Value>& lines, SourceFile* source, int& line, int& column,
                    int& lastKind, TokenTexts* texts = nullptr) {
    token.kind = TokenKind::endOfSource;
    token.source = source;
    token.noSourcePosition = false;
    token.line = line;
    token.column = column;
    const int previousKind = lastKind;
    const SymbolBytes& symbolBytes = SymbolByteTable();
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
                if (!StartsAt(text, pos, '/', '*')) break;
                depth = 1;
                pos += 2;
                column = static_cast<int>(pos);
                continue;
            }
            if (StartsAt(text, pos, '/', '*')) {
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

        if (pos >= text.size() || StartsAt(text, pos, '-', '-')) {
            token.kind = TokenKind::endOfLine;
            ++line;
            column = 0;
            lastKind = token.kind;
            return;
        }

        const char c = text[pos];
        if (IsSpecialCharacter(c)) {
            token.kind = TokenKind::segment;
            token.text = OneCharacterText(c);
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
            SetTokenText(token, text.substr(pos, end - pos), texts);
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
            while (end < text.size() && symbolBytes.Has(text[end])) ++end;
            token.kind = TokenKind::segment;
            SetTokenText(token, text.substr(pos, end - pos), texts);
            column = static_cast<int>(end);
        } else if (symbolBytes.Has(c)) {
            size_t end = pos + 1;
            while (end < text.size() && symbolBytes.Has(text[end])) ++end;
            token.kind = TokenKind::segment;
            SetTokenText(token, text.substr(pos, end - pos), texts);
            column = static_cast<int>(end);
        } else if (IsBlankOrTab(c)) {
            token.kind = TokenKind::space;
            token.text = OneCharacterText(' ');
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

}  // namespace

namespace {

// FNV-1a: short texts, spread well enough for a table kept at most half full.
size_t HashOfText(std::string_view text) {
    uint64_t hash = 14695981039346656037ull;
    for (const char c : text) {
        hash ^= static_cast<unsigned char>(c);
        hash *= 1099511628211ull;
    }
    return static_cast<size_t>(hash);
}

}  // namespace

const Value& TokenTexts::Text(std::string_view written) {
    if ((used_ + 1) * 2 > slots_.size()) Grow();
    const size_t mask = slots_.size() - 1;
    size_t at = HashOfText(written) & mask;
    // An empty text is never kept (no token read has one), so an empty slot ends the probe.
    while (!slots_[at].empty()) {
        if (slots_[at].view() == written) return slots_[at];
        at = (at + 1) & mask;
    }
    ++used_;
    slots_[at] = Value(written);
    return slots_[at];
}

void TokenTexts::Clear() {
    if (used_ == 0) return;
    for (Value& text : slots_) text = Value();
    used_ = 0;
}

void TokenTexts::Grow() {
    std::vector<Value> old(slots_.empty() ? 1024 : slots_.size() * 2);
    old.swap(slots_);
    const size_t mask = slots_.size() - 1;
    for (Value& text : old) {
        if (text.empty()) continue;
        size_t at = HashOfText(text.view()) & mask;
        while (!slots_[at].empty()) at = (at + 1) & mask;
        slots_[at] = std::move(text);
    }
}

void ScanToken(Token& token, const std::vector<Value>& lines, SourceFile* source, int& line, int& column,
               int& lastKind) {
    token = Token();
    ScanFreshToken(token, lines, source, line, column, lastKind);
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
    ScanFreshToken(*this, source.lines, &source, line, column, lastKind);
}

namespace {

// Reports the bad token that ends `tokens`, takes it off and answers its error number.
int DropBadToken(std::vector<Token>& tokens) {
    Value report;
    tokens.back().ErrorText(report);
    ErrorStreamWrite(report.view());
    const int error = tokens.back().ErrorNumber();
    tokens.pop_back();
    return error;
}

int ReadTokens(const std::vector<Value>& lines, SourceFile* source, std::vector<Token>& tokens) {
    int line = 1;
    int column = 0;
    int lastKind = TokenKind::endOfLine;
    TokenTexts texts;
    // A token per two characters (blanks are tokens too) and a line end per line is about what
    // programs hold: growing the vector would move every token read so far each time.
    size_t characters = 0;
    for (const Value& text : lines) characters += text.size();
    tokens.reserve(tokens.size() + lines.size() + characters / 2 + 16);
    for (;;) {
        ScanFreshToken(tokens.emplace_back(), lines, source, line, column, lastKind, &texts);
        const Token& token = tokens.back();
        if (token.kind == TokenKind::endOfSource) {
            tokens.pop_back();
            break;
        }
        if (token.IsBad()) return DropBadToken(tokens);
    }
    int error = 0;
    if (!ResolveOperatorTokens(tokens, &error)) return error;
    return 0;
}

}  // namespace

int ReadSourceTokens(SourceFile& source, std::vector<Token>& tokens) {
    return ReadTokens(source.lines, &source, tokens);
}

int ReadSourceTokensPart(SourceFile& source, SourceReading& reading, int partLines, std::vector<Token>& tokens) {
    tokens.clear();
    reading.texts.Clear();
    const int lastLine = reading.line + partLines;
    bool afterComma = false;  // the last token before the blanks read since is a comma
    for (;;) {
        ScanFreshToken(tokens.emplace_back(), source.lines, &source, reading.line, reading.column, reading.lastKind,
                       &reading.texts);
        const Token& token = tokens.back();
        if (token.kind == TokenKind::endOfSource) {
            tokens.pop_back();
            reading.done = true;
            break;
        }
        if (token.IsBad()) return DropBadToken(tokens);
        if (token.kind == TokenKind::endOfLine) {
            if (!afterComma && reading.line >= lastLine) break;
            afterComma = false;
        } else if (token.kind != TokenKind::space) {
            afterComma = token.TextIs(",");
        }
    }
    int error = 0;
    if (!ResolveOperatorTokens(tokens, &error, &reading.scratch)) return error;
    return 0;
}

int ReadLineTokens(const std::vector<Value>& lines, std::vector<Token>& tokens) {
    return ReadTokens(lines, nullptr, tokens);
}
