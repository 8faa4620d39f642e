#include "source/operator_resolution.h"

#include <iterator>
#include <list>
#include <string_view>

#include "builtins/builtin_table.h"
#include "builtins/error_texts.h"
#include "platform/error_stream.h"
#include "source/classify.h"
#include "values/chars.h"
#include "values/exception.h"

namespace {

using TokenList = std::list<Token>;
using Iter = TokenList::iterator;

constexpr std::string_view kOperatorCharacters = "=%&|+-*/><\\^~][\xAA";
constexpr std::string_view kPrefixCharacters = "+-\\^~\xAA";
// A blank after a token beginning with one of these is no operator.
constexpr std::string_view kOpeningCharacters = "=%&|(+-*/><,;\\:^~[{\xAA";
// A blank before a token beginning with one of these is no operator.
constexpr std::string_view kClosingCharacters = "=%&|)+-*/><,;\\:^~][{}\xAA";
constexpr std::string_view kNotCharacters = "\\\xAA";

bool BeginsWithOneOf(const Token& token, std::string_view set) {
    return !token.text.empty() && set.find(token.text[0]) != std::string_view::npos;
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
bool IsTermStart(const Token& token) {
    return !token.text.empty() && (IsQuoted(token) || IsSymbolCharacter(token.text[0]));
}
// An operator character that may be the next character of the operator before it.
bool IsJoinable(const Token& token) {
    return !token.IsClauseEnd() && BeginsWithOperator(token) && !IsSinglePrefix(token) && !token.TextIs("^^");
}
bool EndsInSuffix(const Token& token) {
    const char last = token.text.empty() ? '\0' : token.text[token.text.size() - 1];
    return last == 'x' || last == 'X' || last == 'b' || last == 'B';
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

// Braces become vector creation; blanks after operator characters and commas go.
TokenList CopyWithBracesAndBlanks(const std::vector<Token>& tokens) {
    TokenList list;
    for (size_t i = 0; i < tokens.size(); ++i) {
        const Token& t = tokens[i];
        if (i + 1 == tokens.size()) {
            list.push_back(t);
            break;
        }
        const Token& n = tokens[i + 1];
        const Token* m = i + 2 < tokens.size() ? &tokens[i + 2] : nullptr;
        if (t.TextIs("{")) {
            list.push_back(WithText(t, "^^"));
            list.push_back(WithText(t, "vector"));
            list.push_back(WithText(t, "("));
            continue;
        }
        if (t.TextIs("}")) {
            list.push_back(WithText(t, ")"));
            continue;
        }
        list.push_back(t);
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
    return list;
}

// An operator has at most three characters; "=-", "*-" and "<-" stay apart because a prefix
// operator character never joins.
void JoinOperatorCharacters(TokenList& list) {
    for (Iter e = list.begin(); e != list.end(); ++e) {
        if (e->IsClauseEnd() || !BeginsWithOperator(*e)) continue;
        Iter f = std::next(e);
        if (f == list.end()) break;
        const bool joinable = IsJoinable(*f) || (e->TextIs("^") && f->TextIs("^"));
        if (!joinable || e->TextIs("]") || f->TextIs("[")) continue;
        e->text.Append(f->text.view());
        Iter g = list.erase(f);
        if (g != list.end() && IsJoinable(*g)) {
            e->text.Append(g->text.view());
            list.erase(g);
        }
    }
}

// Reports a malformed hexadecimal or bit string that names a function like any bad token.
void ReportBadLiteralName(const Token& name) {
    Value report(ErrorTextFor(15));
    report.Append('\n');
    Value location;
    report.Append(name.LocationText(location).view());
    ErrorStreamWrite(report.view());
}

// Answers 0, or the error number after its report.
int ResolveClauses(TokenList& list) {
    bool firstOfClause = true;
    int clauseCount = 0;  // tokens of the clause that reached the operator assignment
    Iter e = list.begin();
    while (e != list.end()) {
        Iter f = std::next(e);
        bool suffixJoined = false;
        if (IsQuoted(*e) && f != list.end() && f->text.size() == 1) {
            const char c = f->text[0];
            if (c == 'x' || c == 'X' || c == 'b' || c == 'B') {
                e->text.Append(c);
                f = list.erase(f);
                suffixJoined = true;
            }
        }

        if (!suffixJoined) {
            if (e->TextIs(",")) {
                Iter before = e == list.begin() ? list.end() : std::prev(e);
                bool afterOperand = true;  // no note holds for the token before the comma
                if (before != list.end()) {
                    afterOperand = !((before->IsOperator() && !before->TextIs("[")) || before->TextIs(",") ||
                                     before->FirstChar() == '(' || before->TextIs("["));
                }
                if (f == list.end()) {
                    list.erase(e);
                    break;
                }
                if (f->IsClauseEnd()) {
                    // A line continuation: the clause goes on with the next line.
                    list.erase(e);
                    Iter t = list.erase(f);
                    if (t == list.end()) break;
                    if (!afterOperand && IsSpace(*t)) {
                        t = list.erase(t);
                    } else if (afterOperand && !IsSpace(*t) && (!t->IsOperator() || t->TextIs("[")) &&
                               !BeginsWithOneOf(*t, kClosingCharacters)) {
                        t = list.insert(t, Token(0, t->line, t->column));
                    }
                    e = t;
                    continue;
                }
            }

            if (firstOfClause && clauseCount == 0 && IsSpace(*e)) {
                // Blanks after a remark that opens a line: nothing stands before them, so they
                // are no operator, and the clause's first word must still count as its first.
                e = list.erase(e);
                continue;
            }
            ++clauseCount;
            if (IsSpace(*e) || BeginsWithOperator(*e)) {
                if (!e->AssignOperatorCode()) return 49;
            }

            if (IsSpace(*e)) {
                bool keep;
                if (clauseCount == 2 && !(f != list.end() && (f->TextIs("~") || f->TextIs("[")))) {
                    keep = true;  // the first word of a clause stays apart from what follows
                } else if (f != list.end() &&
                           (BeginsWithOneOf(*f, kNotCharacters) || f->TextIs("^") || f->TextIs("^^"))) {
                    if (f->TextIs("^^")) {
                        Iter before = e == list.begin() ? list.end() : std::prev(e);
                        keep = before != list.end() &&
                               (before->TextIs(")") || (IsQuoted(*before) && !EndsInSuffix(*before)));
                    } else {
                        keep = f->text.size() == 1;
                    }
                } else {
                    keep = !(f == list.end() || f->IsClauseEnd() || BeginsWithOneOf(*f, kClosingCharacters));
                }
                if (!keep) {
                    e = list.erase(e);
                    firstOfClause = false;
                    continue;
                }
            }

            if (BeginsWithOneOf(*e, kOpeningCharacters) && f != list.end() && IsSpace(*f)) {
                f = list.erase(f);
            }
        }

        // A function call: the "(" becomes the call token, "(" followed by the name as written.
        if (f != list.end() && f->TextIs("(") && !e->IsClauseEnd() && !e->text.empty() && !IsSpace(*e) &&
            !e->TextIs(")") && !BeginsWithOneOf(*e, kOpeningCharacters) &&
            !(firstOfClause && IsKeywordWord(*e))) {
            Value name = e->text;
            if (IsQuoted(*e)) {
                try {
                    name.ResolveLiteral();
                } catch (const ExecutorException&) {
                    ReportBadLiteralName(*e);
                    return 15;
                }
            }
            const int row = FindBuiltinFunction(name);
            f->text.Append(e->text.view());
            f->builtinIndex = row >= 0 ? row : Token::kBuiltinNone;
            list.erase(e);
            Iter after = std::next(f);
            if (after != list.end() && IsSpace(*after)) list.erase(after);
            e = f;
            firstOfClause = false;
            continue;
        }

        if (e->IsClauseEnd()) {
            firstOfClause = true;
            clauseCount = 0;
        } else {
            firstOfClause = false;
        }
        ++e;
    }
    return 0;
}

// Implicit concatenation made explicit: "||" between two abutting terms.
void InsertAbuttals(TokenList& list) {
    bool firstOfClause = true;
    for (Iter p = list.begin(); p != list.end(); ++p) {
        if (p->IsClauseEnd()) {
            firstOfClause = true;
            continue;
        }
        const bool pFirst = firstOfClause;
        firstOfClause = false;
        Iter c = std::next(p);
        if (c == list.end() || c->IsClauseEnd()) continue;
        const bool endsTerm = IsTermStart(*p) || p->TextIs(")") || p->TextIs("]");
        const bool beginsTerm = IsTermStart(*c) || c->FirstChar() == '(';
        if (!endsTerm || !beginsTerm) continue;
        if (pFirst && IsKeywordWord(*p)) continue;
        if (IsBoundaryWord(p->text) && p != list.begin() && IsSpace(*std::prev(p))) continue;
        list.insert(c, Token(1, c->line, c->column));
    }
}

void WriteBack(const TokenList& list, std::vector<Token>& tokens) {
    tokens.clear();
    for (auto t = list.begin(); t != list.end(); ++t) {
        if (IsSpace(*t)) {
            auto next = std::next(t);
            if (next != list.end() && (next->IsClauseEnd() || IsSpace(*next))) continue;
        }
        tokens.push_back(*t);
    }
}

}  // namespace

bool IsBoundaryWord(const Value& text) {
    static constexpr std::string_view kWords[] = {"THEN", "WITH", "TO", "BY", "FOR", "WHILE", "UNTIL"};
    const Value upper = text.ToUpper();
    for (std::string_view word : kWords) {
        if (upper.view() == word) return true;
    }
    return false;
}

bool ResolveOperatorTokens(std::vector<Token>& tokens, int* errorNumber) {
    TokenList list = CopyWithBracesAndBlanks(tokens);
    JoinOperatorCharacters(list);
    const int error = ResolveClauses(list);
    if (error != 0) {
        if (errorNumber) *errorNumber = error;
        return false;
    }
    InsertAbuttals(list);
    WriteBack(list, tokens);
    return true;
}
