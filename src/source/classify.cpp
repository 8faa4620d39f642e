/*
 * Decides what kind of clause starts at a token and gathers the tokens that belong to it.
 * ClassifyClause skips empty clauses, then tests for labels and assignments before keywords, since
 * no keyword is reserved; what remains is an object statement or a system command. The collecting
 * methods of Clause then move the same cursor past the clause end, so the next classification
 * starts at the following clause. Declarations of class variables are also recorded in the class
 * on top of the preparation stack.
 */
#include "source/classify.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>

#include "source/class_preparation.h"
#include "source/instruction_list.h"
#include "source/switches.h"
#include "values/case_folding.h"
#include "values/exception.h"

namespace {

bool IsQuoted(const Token& token) {
    return token.FirstChar() == '\'' || token.FirstChar() == '"';
}

bool IsOperatorCharacter(unsigned char c) {
    // The zero test is needed because strchr also finds the terminator of its string.
    return c == 0xAA || (c != 0 && std::strchr("=%&|+-*/><\\^~][", c) != nullptr);
}

// The index of the token after `index`, or of the one after that when the next is a blank.
size_t NextPastBlank(const TokenVector& tokens, size_t index) {
    // The result can equal tokens.size(), so callers check it before indexing.
    size_t next = index + 1;
    if (next < tokens.size() && tokens[next].kind == TokenKind::space) ++next;
    return next;
}

// One bit per letter that a keyword begins with, from 'A'.
constexpr uint32_t KeywordInitials() {
    uint32_t letters = 0;
    // Each keyword must begin with a capital letter for the shift to stay in range: "A" sets bit
    // 0, "C" bit 2.
    for (int row = 0; row < kKeywordRowCount; ++row) letters |= 1u << (kInstructionKeywords[row][0] - 'A');
    return letters;
}
constexpr uint32_t kKeywordInitials = KeywordInitials();

constexpr size_t LongestKeyword() {
    size_t longest = 0;
    for (int row = 0; row < kKeywordRowCount; ++row)
        longest = std::max(longest, std::char_traits<char>::length(kInstructionKeywords[row]));
    return longest;
}
constexpr size_t kLongestKeyword = LongestKeyword();

}  // namespace

// Returns the row in the keyword table, which doubles as the clause kind, or -1. The search halves
// the range by strcmp order, so the table must stay sorted that way, and the kind constants must
// keep matching the rows.
int FindInstructionKeyword(std::string_view word) {
    if (word.empty()) return -1;
    // Most clauses begin with a variable name, which the letters no keyword begins with turn away
    // before it is upper-cased.
    const unsigned first = static_cast<unsigned char>(UpperByte(word[0]));
    if (first < 'A' || first > 'Z' || ((kKeywordInitials >> (first - 'A')) & 1u) == 0) return -1;
    // Every clause's first word comes here while a program loads: a word longer than every
    // keyword is none, and a shorter one is upper-cased on the stack.
    if (word.size() > kLongestKeyword) return -1;
    // One more byte than the longest keyword, for the terminator strcmp needs.
    char upper[kLongestKeyword + 1];
    for (size_t i = 0; i < word.size(); ++i) upper[i] = UpperByte(word[i]);
    upper[word.size()] = '\0';
    int low = 0;
    int high = kKeywordRowCount - 1;
    while (low <= high) {
        int middle = (low + high) / 2;
        int order = std::strcmp(upper, kInstructionKeywords[middle]);
        // UPPER is an instruction only with the extensions of ZAV_PLUS.
        if (order == 0) return middle == kKindUpper && !Switches.plusSyntax ? -1 : middle;
        if (order < 0) {
            high = middle - 1;
        } else {
            low = middle + 1;
        }
    }
    return -1;
}

// Returns the kind and leaves the cursor on the clause's first token. For a command escaped with
// "!" it moves on to the token after the escape; for a label or assignment named "!" it stays on
// the "!".
int ClassifyClause(const TokenVector& tokens, size_t& cursor) {
    // Zero can mean "none" because an escaped token always has at least the "!" in front of it.
    size_t escaped = 0;  // the token after an escaping "!", when there is one
    while (true) {
        while (cursor < tokens.size() && tokens[cursor].IsClauseEnd()) {
            ++cursor;
            if (cursor < tokens.size() && tokens[cursor].kind == TokenKind::space) ++cursor;
        }
        if (cursor < tokens.size() && tokens[cursor].kind == TokenKind::space) ++cursor;
        if (cursor >= tokens.size()) return kKindNoClause;
        if (!tokens[cursor].TextIs("!")) break;
        size_t look = NextPastBlank(tokens, cursor);
        if (look >= tokens.size()) return kKindNoClause;
        if (!tokens[look].IsClauseEnd()) {
            escaped = look;
            break;
        }
        // An escape with no command after it is an empty clause; what follows is still read.
        cursor = look;
    }

    const Token& first = tokens[cursor];
    if (escaped != 0) {
        const Token& next = tokens[escaped];
        if (next.FirstChar() == ':') return kKindLabel;
        // "! = 5" assigns to a variable named "!", while a token starting with "==" is a
        // comparison and leaves the clause a command.
        if (next.FirstChar() == '=' && (next.text.size() < 2 || next.text[1] != '=')) return kKindAssignment;
        cursor = escaped;
        return kKindSystemCommand;
    }

    int provisional = kKindNoClause;
    bool quoted = IsQuoted(first);
    if (!quoted) {
        int row = FindInstructionKeyword(first.text.view());
        if (row >= 0) provisional = row;
    }
    // With "(" directly behind the first token, the search for a label or assignment is skipped
    // and the keyword found above stands.
    if (cursor + 1 < tokens.size() && tokens[cursor + 1].FirstChar() != '(') {
        size_t look = NextPastBlank(tokens, cursor);
        if (look < tokens.size()) {
            const Token& next = tokens[look];
            if (next.FirstChar() == ':') return kKindLabel;
            // This comes before the keyword is returned, so a clause such as "say = 5" is an
            // assignment and not a SAY instruction.
            if (next.FirstChar() == '=' && (next.text.size() < 2 || next.text[1] != '=')) {
                return kKindAssignment;
            }
            if (next.TextIs("[")) {
                // Indexed assignment: after some balanced group of brackets comes the "=".
                int open = 0;
                // In "a[i][j] = 5" the count returns to 0 after "[i]", where "[" follows and the
                // scan goes on, and again after "[j]", where the "=" settles it. An "=" inside
                // brackets is not considered, as the count is above 0 there.
                for (size_t i = look; i < tokens.size() && !tokens[i].IsClauseEnd(); ++i) {
                    if (tokens[i].TextIs("[")) {
                        ++open;
                    } else if (tokens[i].TextIs("]") && open > 0) {
                        if (--open == 0) {
                            size_t after = i + 1;
                            if (after < tokens.size() && tokens[after].kind == TokenKind::space) ++after;
                            if (after < tokens.size() && tokens[after].TextIs("=")) return kKindAssignment;
                        }
                    }
                }
                // A bracket still open at the clause end rules out an indexed assignment.
                if (open > 0) return kKindObjectStatement;
            }
        }
    }

    bool objectQuote = false;
    if (quoted) {
        // The closing quote is removed only when present, so an unterminated literal is compared
        // by the text it has.
        std::string_view inner = first.text.view().substr(1);
        if (!inner.empty() && inner.back() == first.FirstChar()) inner.remove_suffix(1);
        objectQuote = EqualsIgnoringCase(inner, "base") || EqualsIgnoringCase(inner, "parent") ||
                      EqualsIgnoringCase(inner, "self");
    }
    if (provisional != kKindNoClause) return provisional;
    // Quoted "base", "parent" and "self" go on to the operator scan: 'self' followed by "~" is an
    // object statement, but alone it is a system command.
    if (quoted && !objectQuote) return kKindSystemCommand;
    for (size_t i = cursor; i < tokens.size() && !tokens[i].IsClauseEnd(); ++i) {
        const Token& t = tokens[i];
        if (t.TextIs("^") || t.TextIs("^^") || t.TextIs("~") || t.TextIs("[")) return kKindObjectStatement;
    }
    return kKindSystemCommand;
}

// Steps over one blank at the index without moving the caller's position. A quoted word never
// counts as a keyword, whatever its text.
bool IsKeywordAt(const TokenVector& tokens, size_t index, std::string_view word) {
    if (index >= tokens.size()) return false;
    const Token* token = &tokens[index];
    if (token->kind == TokenKind::space) {
        if (index + 1 >= tokens.size()) return false;
        token = &tokens[index + 1];
    }
    if (IsQuoted(*token)) return false;
    return EqualsIgnoringCase(token->text.view(), word);
}

// Copies tokens up to the clause end, which is consumed but not stored, and builds the template
// text alongside. Both keep what a template needs, so they can differ from the token vector.
void Clause::CollectClauseTokens(TokenVector& tokenVector, size_t& cursor) {
    while (cursor < tokenVector.size()) {
        const Token& token = tokenVector[cursor];
        if (token.IsClauseEnd()) {
            ++cursor;
            return;
        }
        ++cursor;
        // Dropped because it stands for nothing written in the source and would show up as an
        // extra template item.
        if (token.operatorCode == 1 && token.noSourcePosition) continue;  // inserted abuttal
        if (IsCallToken(token)) {
            tokens.push_back(token);
            // The first character of a call token is left out of the text, and the parenthesis is
            // put back behind the name.
            templateText.Append(token.text.view().substr(1));
            templateText.Append('(');
            continue;
        }
        if (token.kind != TokenKind::endOfLine && token.text.size() > 0 &&
            IsOperatorCharacter(static_cast<unsigned char>(token.text[0]))) {
            // Operator resolution took the blank in front of positional patterns such as +3.
            tokens.emplace_back(' ', token.line, token.column);
            templateText.Append(' ');
        }
        tokens.push_back(token);
        templateText.Append(token.text.view());
    }
}

namespace {

[[noreturn]] void ThrowDeclarationError(int error, const Value& name) {
    Value text("Symbol: ");
    text.Append(name.view());
    throw ExecutorException(kConditionSyntax, error, text);
}

bool Contains(const std::vector<Value>& names, const Value& name) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

// LOCAL, SHARED and STATIC names belong to the class; a conflict leaves the parse as an
// exception for whoever loads the class.
void DeclareClassName(ClassPreparation& cls, int kind, const Value& written) {
    // Folding first makes the duplicate and conflict tests below independent of case.
    Value name = written.ToUpper();
    size_t dot = name.view().find('.');
    // A dot may only come last: "A." has its dot at 0-based position 1 and size 2, so it passes as
    // a stem; "A.B" has size 3 and is refused.
    if (dot != std::string_view::npos && dot + 1 != name.size())
        ThrowDeclarationError(kErrorInvalidCompoundDeclaration, name);
    std::vector<Value>* own = nullptr;
    std::vector<Value>* others[2] = {nullptr, nullptr};
    switch (kind) {
        case kKindLocal:
            own = &cls.localNames;
            others[0] = &cls.sharedNames;
            others[1] = &cls.staticNames;
            break;
        case kKindShared:
            own = &cls.sharedNames;
            others[0] = &cls.localNames;
            others[1] = &cls.staticNames;
            break;
        default:
            own = &cls.staticNames;
            others[0] = &cls.localNames;
            others[1] = &cls.sharedNames;
            break;
    }
    // Tested before anything is stored, so a refused name leaves the class as it was; names
    // declared earlier in the clause remain.
    if (Contains(*others[0], name) || Contains(*others[1], name))
        ThrowDeclarationError(kErrorVariableUsageConflict, name);
    // Repeating a name in the same kind of declaration is accepted and stored once.
    if (!Contains(*own, name)) own->push_back(name);
    if (kind == kKindStatic) {
        std::string key(name.view());
        // "COUNT." goes to the stem pool under "COUNT", while the name list keeps the dot.
        // Separate pools let a stem and a simple variable share a key.
        if (!key.empty() && key.back() == '.') {
            key.pop_back();
            cls.staticStemPool[key] = Value("");
        } else {
            cls.staticSimplePool[key] = Value("");
        }
    }
}

}  // namespace

// Returns how many names were read, a parenthesised one counting once, or 0 after a syntax error.
// Names accepted before the error stay in variableNames, so the count must be used to tell
// success. An exception from a class declaration passes straight through to the caller.
int Clause::CollectVariableList(TokenVector& tokenVector, size_t& cursor, bool allowParenthesised) {
    bool classList = kind == kKindLocal || kind == kKindShared || kind == kKindStatic;
    ClassPreparation* cls = classList ? CurrentClassPreparation() : nullptr;
    int count = 0;
    bool failed = false;
    while (cursor < tokenVector.size()) {
        const Token& token = tokenVector[cursor];
        if (token.IsClauseEnd()) {
            ++cursor;
            break;
        }
        tokens.push_back(token);
        ++cursor;
        // After an error the remaining tokens are still stored and skipped, which brings the
        // cursor to the next clause and keeps the first error from being replaced.
        if (failed || token.kind == TokenKind::space) continue;
        ++count;
        if (token.TextIs("(")) {
            if (!allowParenthesised || cursor >= tokenVector.size() || tokenVector[cursor].IsClauseEnd()) {
                SetSyntaxError(kErrorInvalidVariableReference, &token);
                failed = true;
                continue;
            }
            const Token& inner = tokenVector[cursor];
            tokens.push_back(inner);
            ++cursor;
            if (!IsSymbolName(inner.text)) {
                SetSyntaxError(kErrorInvalidVariableReference, &inner);
                failed = true;
                continue;
            }
            if (cursor >= tokenVector.size() || !tokenVector[cursor].TextIs(")")) {
                SetSyntaxError(kErrorInvalidVariableReference,
                               cursor < tokenVector.size() ? &tokenVector[cursor] : &inner);
                failed = true;
                continue;
            }
            tokens.push_back(tokenVector[cursor]);
            ++cursor;
            // Only the opening parenthesis is kept, as a mark: "(list)" is stored as "(list",
            // apart from the plain name "list".
            Value entry("(");
            entry.Append(inner.text.view());
            variableNames.push_back(entry);
            continue;
        }
        if (!IsSymbolName(token.text)) {
            SetSyntaxError(kErrorInvalidVariableReference, &token);
            failed = true;
            continue;
        }
        if (classList) {
            if (!cls) {
                // Class declarations mean nothing outside a class source.
                SetSyntaxError(kErrorVariableUsageConflict, &token);
                failed = true;
                continue;
            }
            DeclareClassName(*cls, kind, token.text);
        }
        variableNames.push_back(token.text);
    }
    return failed ? 0 : count;
}
