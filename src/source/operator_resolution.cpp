#include "source/operator_resolution.h"

#include <cstddef>
#include <string_view>
#include <utility>

#include "builtins/builtin_lookup.h"
#include "platform/error_stream.h"
#include "source/char_set.h"
#include "source/classify.h"
#include "values/chars.h"
#include "values/error_numbers.h"
#include "values/exception.h"

namespace {

constexpr CharSet kOperatorCharacters("=%&|+-*/><\\^~][\xAA");
constexpr CharSet kPrefixCharacters("+-\\^~\xAA");
// A blank after a token beginning with one of these is no operator.
constexpr CharSet kOpeningCharacters("=%&|(+-*/><,;\\:^~[{\xAA");
// A blank before a token beginning with one of these is no operator.
constexpr CharSet kClosingCharacters("=%&|)+-*/><,;\\:^~][{}\xAA");
constexpr CharSet kNotCharacters("\\\xAA");

bool BeginsWithOneOf(const Token& token, const CharSet& set) {
    return !token.text.empty() && set.Has(token.text[0]);
}
bool BeginsWithOperator(const Token& token) {
    return BeginsWithOneOf(token, kOperatorCharacters);
}
bool IsSpace(const Token& token) {
    return token.kind == TokenKind::space;
}
bool IsSinglePrefix(const Token& token) {
    return token.text.size() == 1 && BeginsWithOneOf(token, kPrefixCharacters);
}
bool IsQuoted(const Token& token) {
    return token.FirstChar() == '\'' || token.FirstChar() == '"';
}
// `symbols` is SymbolByteTable(), fetched once by the caller for all its tokens.
bool IsTermStart(const Token& token, const SymbolBytes& symbols) {
    if (token.text.empty()) return false;
    const char first = token.text[0];
    return first == '\'' || first == '"' || symbols.Has(first);
}
// An operator character that may be the next character of the operator before it.
bool IsJoinable(const Token& token) {
    return !token.IsClauseEnd() && BeginsWithOperator(token) && !IsSinglePrefix(token) && !token.TextIs("^^");
}
bool EndsInSuffix(const Token& token) {
    const char last = token.text.empty() ? '\0' : token.text[token.text.size() - 1];
    return last == 'x' || last == 'X' || last == 'b' || last == 'B';
}
// A lone prefix that a blank before it keeps apart from the term in front ("a \b" is a blank
// concatenation of a negation, "a ^m" a method call in the class context).
bool IsBlankKeepingPrefix(const Token& token) {
    return token.text.size() == 1 && (BeginsWithOneOf(token, kNotCharacters) || token.TextIs("^"));
}
bool IsKeywordWord(const Token& token) {
    return !IsQuoted(token) && !token.text.empty() && FindInstructionKeyword(token.text.view()) >= 0;
}

Token WithText(const Token& from, std::string_view text) {
    Token token(from);
    token.kind = TokenKind::segment;
    token.text = text;
    token.operatorCode = Token::kNoOperator;
    token.precedence = 0;
    return token;
}

// The list the brace and blank pass writes, joining operator characters as they arrive: an
// operator has at most three characters; "=-", "*-" and "<-" stay apart because a prefix
// operator character never joins.
class OperatorJoiner {
  public:
    explicit OperatorJoiner(std::vector<Token>& list) : list_(list) {}

    template <typename T>
    void Add(T&& token) {
        if (joinedOne_) {
            joinedOne_ = false;
            if (IsJoinable(token)) return Join(token);
        } else if (open_) {
            const Token& e = list_.back();
            const bool joinable = IsJoinable(token) || (e.TextIs("^") && token.TextIs("^"));
            if (joinable && !e.TextIs("]") && !token.TextIs("[")) {
                Join(token);
                joinedOne_ = true;
                return;
            }
        }
        open_ = !token.IsClauseEnd() && BeginsWithOperator(token);
        list_.push_back(std::forward<T>(token));
    }

  private:
    void Join(const Token& token) {
        list_.back().text.Append(token.text.view());
        open_ = false;
    }

    std::vector<Token>& list_;
    bool open_ = false;       // the last token is an operator that may take the next characters
    bool joinedOne_ = false;  // it took one token's characters and may take one more
};

// Braces become vector creation; blanks after operator characters and commas go; operator
// characters join. The one copy of the tokens that resolution makes: the caller's vector stays
// as it was until all is well.
void CopyWithBracesAndBlanks(const std::vector<Token>& tokens, std::vector<Token>& list) {
    list.clear();
    list.reserve(tokens.size() + 8);
    OperatorJoiner out(list);
    for (size_t i = 0; i < tokens.size(); ++i) {
        const Token& t = tokens[i];
        if (i + 1 == tokens.size()) {
            out.Add(t);
            break;
        }
        const Token& n = tokens[i + 1];
        const Token* m = i + 2 < tokens.size() ? &tokens[i + 2] : nullptr;
        if (t.TextIs("{")) {
            out.Add(WithText(t, "^^"));
            out.Add(WithText(t, "vector"));
            out.Add(WithText(t, "("));
            continue;
        }
        if (t.TextIs("}")) {
            out.Add(WithText(t, ")"));
            continue;
        }
        out.Add(t);
        if (t.TextIs("]") && IsSpace(n) && m && m->TextIs("[")) {
            ++i;
            continue;
        }
        const bool operatorStart = !t.IsClauseEnd() && BeginsWithOperator(t);
        if (operatorStart && IsSpace(n) && m && !m->IsClauseEnd() && BeginsWithOperator(*m)) {
            ++i;  // "> =" is written for ">="
            continue;
        }
        if ((operatorStart || t.TextIs(",")) && !t.TextIs("]") && IsSpace(n)) ++i;
    }
}

// Reports a malformed hexadecimal or bit string that names a function like any bad token.
void ReportBadLiteralName(const Token& name) {
    Value report(ErrorTextFor(kErrorInvalidHexOrBinary));
    report.Append('\n');
    Value location;
    report.Append(name.LocationText(location).view());
    ErrorStreamWrite(report.view());
}

// The tokens of ResolveClauses, resolved in place: the token being looked at is
// tokens[current], and the kept ones are moved down to the front, `kept` of them. Every slot
// from `kept` up to the current one has been moved out or dropped, so a token that follows is
// dropped by moving the current one over it, and a token is put before the current one in the
// free slot just before it.
class ClauseResolver {
  public:
    explicit ClauseResolver(std::vector<Token>& tokens) : in_(tokens) {}

    // Answers 0, or the error number after its report; then the vector holds the kept tokens.
    int Run();

  private:
    Token* Next() { return current_ + 1 < in_.size() ? &in_[current_ + 1] : nullptr; }
    const Token* Before() const { return kept_ == 0 ? nullptr : &in_[kept_ - 1]; }
    void DropNext() {
        in_[current_ + 1] = std::move(in_[current_]);
        ++current_;
    }
    // The comma before a line end: the clause goes on with the next line.
    void JoinContinuation(bool afterOperand);
    bool KeepsBlank(const Token* f) const;
    // The "(" after a name becomes the call token; false if e is no function name.
    bool MakeCallToken(Token& e, Token* f, int& error);

    std::vector<Token>& in_;
    size_t kept_ = 0;
    size_t current_ = 0;
    bool firstOfClause_ = true;
    int clauseCount_ = 0;  // tokens of the clause that reached the operator assignment
};

void ClauseResolver::JoinContinuation(bool afterOperand) {
    size_t t = current_ + 2;  // past the comma and the line end
    if (t < in_.size()) {
        const Token& next = in_[t];
        if (!afterOperand && IsSpace(next)) {
            ++t;
        } else if (afterOperand && !IsSpace(next) &&
                   (IsBlankKeepingPrefix(next) || ((!next.IsOperator() || next.TextIs("[")) &&
                                                   !BeginsWithOneOf(next, kClosingCharacters)))) {
            --t;
            in_[t] = Token(0, next.line, next.column);
        }
    }
    current_ = t;
}

bool ClauseResolver::KeepsBlank(const Token* f) const {
    if (clauseCount_ == 2 && !(f && (f->TextIs("~") || f->TextIs("[")))) {
        return true;  // the first word of a clause stays apart from what follows
    }
    if (f && f->TextIs("^^")) {
        const Token* before = Before();
        return before && (before->TextIs(")") || (IsQuoted(*before) && !EndsInSuffix(*before)));
    }
    if (f && (BeginsWithOneOf(*f, kNotCharacters) || f->TextIs("^"))) return IsBlankKeepingPrefix(*f);
    return !(f == nullptr || f->IsClauseEnd() || BeginsWithOneOf(*f, kClosingCharacters));
}

bool ClauseResolver::MakeCallToken(Token& e, Token* f, int& error) {
    if (!(f && f->TextIs("(") && !e.IsClauseEnd() && !e.text.empty() && !IsSpace(e) && !e.TextIs(")") &&
          !BeginsWithOneOf(e, kOpeningCharacters) && !(firstOfClause_ && IsKeywordWord(e)))) {
        return false;
    }
    Value name = e.text;
    if (IsQuoted(e)) {
        try {
            name.ResolveLiteral();
        } catch (const ExecutorException&) {
            ReportBadLiteralName(e);
            error = kErrorInvalidHexOrBinary;
            return true;
        }
    }
    const int row = FindBuiltinFunction(name);
    f->text.Append(e.text.view());
    f->builtinIndex = row >= 0 ? row : Token::kBuiltinNone;
    ++current_;  // e goes; the call token is looked at next
    if (const Token* after = Next(); after && IsSpace(*after)) DropNext();
    firstOfClause_ = false;
    return true;
}

int ClauseResolver::Run() {
    while (current_ < in_.size()) {
        Token* e = &in_[current_];
        Token* f = Next();
        bool suffixJoined = false;
        if (IsQuoted(*e) && f && f->text.size() == 1) {
            const char c = f->text[0];
            if (c == 'x' || c == 'X' || c == 'b' || c == 'B') {
                e->text.Append(c);
                DropNext();
                e = &in_[current_];
                f = Next();
                suffixJoined = true;
            }
        }

        if (!suffixJoined) {
            if (e->TextIs(",")) {
                const Token* before = Before();
                bool afterOperand = true;  // no note holds for the token before the comma
                if (before) {
                    afterOperand = !((before->IsOperator() && !before->TextIs("[")) || before->TextIs(",") ||
                                     before->FirstChar() == '(' || before->TextIs("["));
                }
                if (!f) break;  // a comma ending the text goes
                if (f->IsClauseEnd()) {
                    JoinContinuation(afterOperand);
                    continue;
                }
            }

            if (firstOfClause_ && clauseCount_ == 0 && IsSpace(*e)) {
                // Blanks after a remark that opens a line: nothing stands before them, so they
                // are no operator, and the clause's first word must still count as its first.
                ++current_;
                continue;
            }
            ++clauseCount_;
            if (IsSpace(*e) || BeginsWithOperator(*e)) {
                if (!e->AssignOperatorCode()) return kErrorInterpretation;
            }
            if (IsSpace(*e) && !KeepsBlank(f)) {
                ++current_;
                firstOfClause_ = false;
                continue;
            }
            if (BeginsWithOneOf(*e, kOpeningCharacters) && f && IsSpace(*f)) {
                DropNext();
                e = &in_[current_];
                f = Next();
            }
        }

        int error = 0;
        if (MakeCallToken(*e, f, error)) {
            if (error != 0) return error;
            continue;
        }

        firstOfClause_ = e->IsClauseEnd();
        if (firstOfClause_) clauseCount_ = 0;
        if (kept_ != current_) in_[kept_] = std::move(*e);
        ++kept_;
        ++current_;
    }
    in_.erase(in_.begin() + static_cast<std::ptrdiff_t>(kept_), in_.end());
    return 0;
}

// Implicit concatenation made explicit ("||" between two abutting terms), and the blanks that
// stand before a clause end or another blank dropped, as the tokens go back to the caller.
void InsertAbuttalsInto(std::vector<Token>& list, std::vector<Token>& tokens) {
    // The caller's vector held the raw tokens, blanks and all, so it nearly always has room
    // already; a larger buffer beside the two would only raise the peak of memory.
    tokens.clear();
    if (tokens.capacity() < list.size()) tokens.reserve(list.size() + list.size() / 8 + 8);
    const SymbolBytes& symbols = SymbolByteTable();
    bool firstOfClause = true;
    bool afterBlank = false;  // the token before the current one is a blank
    for (size_t i = 0; i < list.size(); ++i) {
        Token& p = list[i];
        const Token* c = i + 1 < list.size() ? &list[i + 1] : nullptr;
        bool abut = false;
        if (p.IsClauseEnd()) {
            firstOfClause = true;
        } else {
            const bool pFirst = firstOfClause;
            firstOfClause = false;
            if (c && !c->IsClauseEnd()) {
                const bool endsTerm = IsTermStart(p, symbols) || p.TextIs(")") || p.TextIs("]");
                const bool beginsTerm = IsTermStart(*c, symbols) || c->FirstChar() == '(';
                abut = endsTerm && beginsTerm && !(pFirst && IsKeywordWord(p)) &&
                       !(afterBlank && IsBoundaryWord(p.text));
            }
        }
        // No abuttal follows a blank, so the token after a blank is always the next one here.
        afterBlank = IsSpace(p) && !abut;
        const bool dropped = IsSpace(p) && c && (c->IsClauseEnd() || IsSpace(*c));
        if (!dropped) tokens.push_back(std::move(p));
        if (abut) tokens.emplace_back(1, c->line, c->column);
    }
}

}  // namespace

bool IsBoundaryWord(const Value& text) {
    static constexpr std::string_view kWords[] = {"THEN", "WITH", "TO", "BY", "FOR", "WHILE", "UNTIL"};
    const std::string_view written = text.view();
    for (std::string_view word : kWords) {
        if (written.size() != word.size()) continue;
        size_t i = 0;
        while (i < word.size() && (written[i] == word[i] || written[i] == word[i] - 'A' + 'a')) ++i;
        if (i == word.size()) return true;
    }
    return false;
}

bool ResolveOperatorTokens(std::vector<Token>& tokens, int* errorNumber, std::vector<Token>* scratch) {
    std::vector<Token> own;
    std::vector<Token>& list = scratch ? *scratch : own;
    CopyWithBracesAndBlanks(tokens, list);
    const int error = ClauseResolver(list).Run();
    if (error == 0) InsertAbuttalsInto(list, tokens);
    list.clear();  // what is left of the tokens goes; the room stays for the next part
    if (error != 0) {
        if (errorNumber) *errorNumber = error;
        return false;
    }
    return true;
}
