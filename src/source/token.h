// One token of a program text, as the scanner reads it and operator resolution refines it.
#pragma once

#include <cstdint>
#include <string_view>
#include <utility>

#include "values/error_numbers.h"
#include "values/operators.h"
#include "values/value.h"

class SourceFile;

struct CompoundNameCache;  // engine/variable_cache.h
// Releases what a compound name's cache holds (engine/variable_cache.cpp).
void ReleaseCompoundNameCache(CompoundNameCache* compound) noexcept;

// What the interpreter remembers of a name used as a variable: for a simple name, the name
// upper-cased once and where its value was found last (good while the pool's stamp is the one
// remembered); for a compound name, its stem and segments prepared once, made at first use.
struct VariableSlotCache {
    static constexpr uint8_t kNotLooked = 0;
    static constexpr uint8_t kSimple = 1;    // a simple variable name (no dot), not SIGL
    static constexpr uint8_t kOther = 2;     // a stem, an unusual compound name, SIGL, or not a variable
    static constexpr uint8_t kCompound = 3;  // a stem and segments of symbol characters, none empty

    VariableSlotCache() = default;
    // A copy of a compound name's cache prepares its own again when first used: what it holds
    // has a single owner, which keeps this as small as the simple case needs.
    VariableSlotCache(const VariableSlotCache& other)
        : upperName(other.upperName),
          slot(other.kind == kCompound ? nullptr : other.slot),
          stamp(other.stamp),
          kind(other.kind) {}
    VariableSlotCache(VariableSlotCache&& other) noexcept
        : upperName(std::move(other.upperName)), slot(other.slot), stamp(other.stamp), kind(other.kind) {
        other.slot = nullptr;
    }
    VariableSlotCache& operator=(const VariableSlotCache& other) {
        if (this != &other) *this = VariableSlotCache(other);
        return *this;
    }
    // Takes what `other` holds and leaves it empty, releasing what this held first: tokens are
    // moved about in their vectors while a program loads, so this stays a few stores.
    VariableSlotCache& operator=(VariableSlotCache&& other) noexcept {
        if (this == &other) return *this;
        if (kind == kCompound && compound) ReleaseCompoundNameCache(compound);
        upperName = std::move(other.upperName);
        slot = other.slot;
        stamp = other.stamp;
        kind = other.kind;
        other.slot = nullptr;
        return *this;
    }
    ~VariableSlotCache() {
        if (kind == kCompound && compound) ReleaseCompoundNameCache(compound);
    }

    Value upperName;
    union {
        Value* slot = nullptr;        // kSimple
        CompoundNameCache* compound;  // kCompound: owned, null until first used
    };
    uint64_t stamp = 0;
    uint8_t kind = kNotLooked;
};

// What a token of a postfix list is (source/expression.h gives the element forms), decided when
// the list is parsed (source/expression_plan.h).
enum class TokenForm : uint8_t {
    kConstant,        // a constant operand, its value resolved into the token's text
    kPrefix,          // a prefix operator
    kBinary,          // a binary operator, "~" and the blank concatenation included
    kBracket,         // the "[" that closes an index expression
    kIndexMarker,     // opens an index group
    kArgumentMarker,  // opens a call group
    kComma,
    kCall,      // "(" followed by the name
    kOperand,   // a literal whose value cannot be resolved: evaluating it raises its error
    kVariable,  // a symbol naming a variable (or a token no list holds)
};

// Token kinds, stored in Token::kind and tested by every stage after the scanner.
namespace TokenKind {
enum : int {
    segment = 0,           // symbol, number, string or special character
    space = 1,             // one or more blanks or tabs; text " "
    clauseEnd = 2,         // counts as a clause end; never produced by the scanner
    endOfLine = 3,         // end of a line (also a "--" remark); no text
    endOfSource = 4,       // no more lines
    openRemark = 5,        // the source ended inside a "/*" remark
    openQuote = 6,         // a quoted string not closed on its line
    invalidNumber = 7,     // never produced by the scanner
    unknownCharacter = 8,  // a character that starts no token
};
}  // namespace TokenKind

class Token {
  public:
    static constexpr int kNoOperator = static_cast<int>(OperatorCode::NotAnOperator);
    static constexpr int kBuiltinNotLooked = -1;  // builtinIndex before any lookup
    static constexpr int kBuiltinNone = -2;       // looked up: not a built-in function

    // Kind unknownCharacter, no text, no source, no operator.
    Token() = default;
    // A one-character token made by the program; a blank is a SpaceConcatenation operator.
    Token(char c, int line, int column);
    // A text token (kind segment); hasSourcePosition decides what the location text shows.
    Token(const Value& text, int line, int column, bool hasSourcePosition);
    // A concatenation operator made by operator resolution: code 0 (" ") or 1 ("||").
    Token(int operatorCode, int line, int column);
    // The scanner: reads the token at (line, column) of the source and advances both.
    Token(SourceFile& source, int& line, int& column);

    Token(const Token&) = default;
    Token(Token&&) noexcept = default;
    Token& operator=(const Token&) = default;
    Token& operator=(Token&&) noexcept = default;
    ~Token() = default;

    // The kind's message, a newline, then the location text (for a bad token).
    Value& ErrorText(Value& out) const;
    // Appends "Error detected at line ..." with the source line and a caret under the column
    // and answers `out`; a token without a source position appends nothing and answers its own
    // text, so write the answer, not `out`.
    const Value& LocationText(Value& out) const;
    // 13 unknown character, 41 invalid number, 6 open remark or open quote.
    int ErrorNumber() const;
    // Sets operatorCode and precedence from the operator table; on an unknown text reports
    // "Invalid operator character sequence" on the error stream and answers false.
    bool AssignOperatorCode();

    // Kinds 2, 3 and 4, and a segment whose text begins with ";".
    bool IsClauseEnd() const {
        return kind == TokenKind::clauseEnd || kind == TokenKind::endOfLine ||
               kind == TokenKind::endOfSource || (text.size() > 0 && text[0] == ';');
    }
    bool IsBad() const { return kind >= TokenKind::openRemark; }
    bool IsOperator() const { return operatorCode != kNoOperator; }
    bool TextIs(std::string_view s) const { return text.view() == s; }
    char FirstChar() const { return text.size() > 0 ? text[0] : '\0'; }

    // The small fields share one word: a large program holds a token for nearly every word and
    // operator it has, each copied on its way through loading.
    SourceFile* source = nullptr;        // null for a token the program made itself
    bool noSourcePosition : 1 = false;   // made by the program: the location text shows no line
    bool prefixMark : 1 = false;         // set by expression parsing on prefix operators
    int8_t precedence = 0;               // an operator's binding: 1 the loosest, 0 for prefix operators
    TokenForm form = TokenForm::kVariable;  // in an expression list: what the token is there
    uint8_t kind = TokenKind::unknownCharacter;
    int16_t operatorCode = kNoOperator;     // an OperatorCode, or kNoOperator
    int16_t builtinIndex = kBuiltinNotLooked;  // row of the built-in function table for a call token
    int line = 0;                    // 1-based line where scanning of the token started
    int column = 0;                  // 0-based offset where scanning started (before skipped blanks)
    Value text;                      // as written; strings keep their quotes
    VariableSlotCache variable;      // for a token naming a variable
    // In an expression list: a constant's value (quotes removed, doubled quotes undoubled, X and B
    // strings turned into bytes with the mark, any other constant upper-cased), a call token's
    // routine name.
    Value value;
};

// The name of operator codes 0 to 31; "Operator interpretation problem" for any other code.
const char* OperatorName(int code);
