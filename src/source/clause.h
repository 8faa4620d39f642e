// One parsed clause of a program, class source or INTERPRET text, held by value in the clause
// vector that activations of the same code share.
#pragma once

#include <array>
#include <cstddef>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "source/expression_plan.h"
#include "source/token.h"
#include "values/error_numbers.h"
#include "values/value.h"

struct LoopControl;   // the run-time record of a DO or LOOP clause (source/loop_control.h)
class ParseTemplate;  // a PARSE template read once (engine/parse_template.h)
class ActivationContext;

using TokenVector = std::vector<Token>;

// Sub-kinds chosen by the parse handlers (Clause::option).
enum ClauseOption : int {
    kOptionNumericDigits = 0,
    kOptionNumericForm = 1,
    kOptionNumericFormScientific = 2,
    kOptionNumericFormEngineering = 3,
    kOptionNumericFuzz = 4,
    kOptionParseArg = 5,
    kOptionParseLinein = 6,
    kOptionParsePull = 7,
    kOptionParseSource = 8,
    kOptionParseValue = 9,
    kOptionParseVar = 10,
    kOptionParseVersion = 11,
    kOptionTrapOn = 12,
    kOptionTrapOff = 13,
    kOptionExposeAll = 14,
    kOptionNone = 99,
};

// Expressions, call arguments and indexes nested deeper than this are refused with error 11
// ("Control stack full") so that hostile sources cannot exhaust the machine stack.
inline constexpr int kMaxExpressionDepth = 2000;

struct Clause {
    Clause() = default;
    Clause(int clauseNumber, int clauseKind) : Clause() {
        number = clauseNumber;
        kind = clauseKind;
    }
    // A copy takes every field but the caches of the run loop and CALL (quietRole, quietNext,
    // callTarget, callLabel), which the copy finds again.
    Clause(const Clause& other);
    Clause& operator=(const Clause& other);
    // Moving (the clause vector relocating its elements) keeps everything.
    Clause(Clause&& other) noexcept = default;
    Clause& operator=(Clause&& other) noexcept = default;
    ~Clause() = default;

    // The fields are placed so that the small ones share words: a large program holds about one
    // and a half clauses a line.
    TokenVector tokens;     // the clause's own tokens in source order while it is parsed; its text is rebuilt from them
    // The text they show, without indentation, once FoldSourceText has let them go.
    Value writtenText;
    int number = 0;         // index in the clause vector
    int line = 0;           // line of tokens[0]; 0 when there are none
    int depth = 0;          // block nesting depth (two blanks of indentation per level)
    int builtinIndex = -1;  // CALL: row of the routine in the built-in function table
    Value name;
    Value secondName;
    int option = kOptionNone;
    unsigned char upperFlag = 0;
    // ITERATE/LEAVE/named END: index of the loop clause in the same clause vector (-1: none).
    // An index rather than a pointer, so that growing or copying the vector never leaves it dangling.
    int target = -1;
    // DO or LOOP with a loop control: its loop's slot among the loops of its clause vector; SELECT:
    // its slot among the SELECTs. Every activation keeps its running state there (-1: none).
    int stateSlot = -1;
    LoopControl* loopControl = nullptr;  // not owned; released by DeleteLoopControls
    Value templateText;
    std::vector<Value> variableNames;
    int syntaxError = 0;
    int selectClause = -1;  // WHEN: index of its SELECT clause (-1: none)
    // An owned copy of the token at which the syntax error was found (none when not given); held
    // apart because nearly every clause has none.
    std::unique_ptr<Token> errorToken;
    int nextIndex = -1;
    int skipIndex = -1;
    // The run loop's quiet path: where it goes on when the clause holds (decided with quietRole).
    int quietNext = -1;
    unsigned char closesSelect = 0;  // END: 1 for the END of a SELECT
    unsigned char stopFlag = 0;
    // The run loop's quiet role for the clause, decided at its first run (0: not decided yet).
    unsigned char quietRole = 0;
    int condition = 0;
    Value result = NilValue;
    std::vector<int> handlerIndices;
    int finallyNextIndex = -1;
    int kind = 0;
    int callCount = 0;
    // CALL: the first clause of the internal routine it calls, found at its first run; -1 when
    // the call takes the general way, -2 while not looked up.
    int callTarget = -2;
    TokenQueue expression;
    // An assignment through an index, target[i]...[j] = value: its lists, made only for one.
    struct IndexedTarget {
        TokenQueue container;  // the target and the groups before the last; empty: the target alone
        TokenQueue index;      // the last group's expression
    };
    std::unique_ptr<IndexedTarget> indexed;
    // PARSE: the template as read the first time the clause ran; shared by copies of the clause.
    std::shared_ptr<const ParseTemplate> preparedTemplate;
    // Assignment: where the target variable was found last.
    VariableSlotCache targetSlot;
    Value callLabel;  // CALL: the upper-cased name of that routine's label

    // Records a syntax error. The first one found in the clause is kept together with its token;
    // later ones change nothing, so the report shows the number and the place of the same error.
    void SetSyntaxError(int error, const Token* token);
    const Token* ErrorToken() const { return errorToken.get(); }
    // An assignment through an index (Clause::indexed) with an index to assign through.
    bool IsIndexedAssignment() const { return indexed && !indexed->index.empty(); }
    bool HasSyntaxError() const { return syntaxError != 0; }

    // Expression parsing (source/expression.cpp). The postfix form goes to `expression`, every
    // consumed token to `tokens`; closer is ')' or ']' inside a parenthesis, call or index, else 0.
    // At depth 0 the cursor is left at the clause end or ";" that ended the expression, or at the
    // stop word (or the blank before it); a kind-2 end, as IF, WHEN and PARSE VALUE put before
    // THEN or WITH, is consumed. Nesting deeper than kMaxExpressionDepth records error 11.
    void ParseExpression(TokenVector& tokenVector, size_t& cursor, int depth = 0, bool singleTerm = false,
                         char closer = 0);
    void ParsePrefixedOperand(TokenVector& tokenVector, size_t& cursor, int depth);

    // Collectors shared by several parse handlers (source/classify.cpp).
    void CollectClauseTokens(TokenVector& tokenVector, size_t& cursor);
    int CollectVariableList(TokenVector& tokenVector, size_t& cursor, bool allowParenthesised);

    // DROP and PROCEDURE EXPOSE at run time: drops or exposes the names of variableNames in the
    // activation, a "(v" entry standing for the words of v's value (engine/variable_lists.cpp).
    // A bad word throws SYNTAX 46; the names before it stay applied.
    void ApplyVariableList(ActivationContext& activation);

    // Text for messages and trace (source/clause_text.cpp).
    Value& SourceText(Value& out) const;
    // Keeps the text the tokens show and lets them go: once parsed, a clause needs nothing else
    // of them, and they are most of what a large program's clauses hold.
    void FoldSourceText();
    Value& ResultTraceText(Value& out) const;
    // The line in "%4u" form, in one static buffer that the next call overwrites.
    const char* LineNumberText() const;

  private:
    void CopyFrom(const Clause& other);
    Value& AppendTokenTexts(Value& out) const;
};

// A function-call token made by operator resolution: "(" followed by the function name.
inline bool IsCallToken(const Token& token) {
    return token.text.size() > 1 && token.text[0] == '(';
}
// A text that can name a variable: not empty, no leading digit or ".", not only blanks and
// tabs, symbol characters only.
bool IsSymbolName(const Value& text);
