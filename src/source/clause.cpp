/*
 * Copies clauses field by field and keeps the first syntax error found in each. Construction and
 * assignment both go through CopyFrom, which clones what a unique_ptr holds and shares the loop
 * record and the prepared template.
 */
#include "source/clause.h"

#include "values/chars.h"

// Fields that CopyFrom leaves out start from their default initializers here: quietRole 0 and
// callTarget -2, both meaning not looked up yet.
Clause::Clause(const Clause& other) {
    CopyFrom(other);
}

Clause& Clause::operator=(const Clause& other) {
    if (this != &other) CopyFrom(other);
    return *this;
}

// A field added to Clause must be added here by hand, or copies silently miss it; the defaulted
// moves pick it up themselves.
void Clause::CopyFrom(const Clause& other) {
    tokens = other.tokens;
    writtenText = other.writtenText;
    number = other.number;
    line = other.line;
    depth = other.depth;
    builtinIndex = other.builtinIndex;
    name = other.name;
    secondName = other.secondName;
    option = other.option;
    upperFlag = other.upperFlag;
    target = other.target;
    // Only the pointer is copied, so both clauses refer to one loop record.
    loopControl = other.loopControl;
    stateSlot = other.stateSlot;
    templateText = other.templateText;
    variableNames = other.variableNames;
    syntaxError = other.syntaxError;
    errorToken = other.errorToken ? std::make_unique<Token>(*other.errorToken) : nullptr;
    nextIndex = other.nextIndex;
    skipIndex = other.skipIndex;
    closesSelect = other.closesSelect;
    condition = other.condition;
    stopFlag = other.stopFlag;
    result = other.result;
    selectClause = other.selectClause;
    handlerIndices = other.handlerIndices;
    finallyNextIndex = other.finallyNextIndex;
    kind = other.kind;
    callCount = other.callCount;
    expression = other.expression;
    indexed = other.indexed ? std::make_unique<IndexedTarget>(*other.indexed) : nullptr;
    preparedTemplate = other.preparedTemplate;
    targetSlot = other.targetSlot;
}

void Clause::SetSyntaxError(int error, const Token* token) {
    if (syntaxError != 0) return;
    syntaxError = error;
    if (token) {
        // Cloned, so the report still has its token after FoldSourceText empties the clause's
        // list.
        errorToken = std::make_unique<Token>(*token);
    } else {
        errorToken.reset();
    }
}

bool IsSymbolName(const Value& text) {
    return IsValidSymbol(text, false);
}
