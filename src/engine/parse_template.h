// The template of ARG, PULL and PARSE, read once from the clause's template text (the clause
// keeps it) and then applied to the clause's source strings each time the clause runs.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "source/clause.h"
#include "source/token.h"
#include "values/value.h"

// The kinds of template tokens, in the order of their numbers.
enum TemplateTokenKind : int {
    kTemplateLiteral = 0,           // 'text' or "text" (or a hexadecimal 'hh'x)
    kTemplateAbsolute = 1,          // digits, or = followed by digits
    kTemplateForward = 2,           // +digits
    kTemplateBackward = 3,          // -digits
    kTemplateVariable = 4,          // a name that receives text
    kTemplateComma = 5,             // moves to the next source string
    kTemplatePlaceholder = 6,       // "." takes its part and assigns nothing
    kTemplateVariableLiteral = 7,   // (name): the variable's value searched for
    kTemplateVariableAbsolute = 8,  // =(name)
    kTemplateVariableForward = 9,   // +(name)
    kTemplateVariableBackward = 10  // -(name)
};

// One token of a read template.
struct TemplateItem {
    int kind = kTemplateLiteral;
    Value text;          // literal value, digits or name
    int64_t number = 0;  // a plain position's digits, read once
    bool blank = false;  // a literal of one blank, which also matches a tab
    // A variable or placeholder: the end of the run of variables and placeholders it is in.
    size_t runEnd = 0;
    // A variable: where its value was found last (the template is shared, the stamp tells).
    mutable VariableSlotCache variable;
};

// A run of variables and placeholders (items [first, end), maybe none) with the pattern item
// that closes it, or null where the source string ends (a comma or the template's end). The
// addresses are the template's own items, so a template is never copied.
struct TemplateStep {
    const TemplateItem* pattern;
    const TemplateItem* first;
    const TemplateItem* end;
};

class ParseTemplate {
  public:
    // A template that is not well formed is SYNTAX error 38 with an empty text; the clause's
    // variables are then left untouched, since nothing is assigned before reading succeeds.
    ParseTemplate(const Value& templateText, bool upperCase);
    ParseTemplate(const ParseTemplate&) = delete;
    ParseTemplate& operator=(const ParseTemplate&) = delete;

    // Matches the source strings (a missing element or NilValue counts as the empty string)
    // and assigns the variables in the current activation. The clause gives the line number
    // and the depth of the " +++ " trace lines.
    void Apply(const std::vector<Value>& sources, const Clause& clause) const {
        Apply(sources.data(), sources.size(), clause);
    }
    void Apply(const Value* sources, size_t count, const Clause& clause) const;
    // PARSE VAR of the variable `name` in the current activation when nothing is traced and the
    // name is a simple one, set in the pool that holds the activation's simple names; false
    // (having done nothing) when the caller must fetch the source and Apply it.
    bool ApplyToVariable(const Value& name) const;
    // The same for a variable whose cache an earlier lookup has already found simple (PARSE
    // VALUE of a single variable, whose token keeps the cache); false (having done nothing)
    // when the caller must evaluate the source and Apply it.
    bool ApplyToRemembered(VariableSlotCache& cache) const;

    Value text;  // the template text without its leading blanks and tabs
    std::vector<TemplateItem> items;
    std::vector<TemplateStep> steps;
    size_t segmentCount = 1;  // the source strings the template takes: one more than its commas
    int upper = 0;
    // Whether a literal or a variable pattern is searched for: the case of the text then matters
    // to where the parts lie.
    bool searches = false;
    // Whether every variable is a simple name (no stem, no compound), which a known pool stores
    // directly.
    bool simpleTargets = false;
    // Whether the common way may apply the template: simple targets, and no search under UPPER
    // (which must see the whole string folded).
    bool directForm = false;
    // PARSE VAR: where the source variable was found last (the clause names it).
    mutable VariableSlotCache sourceVariable;
};

// Reads the clause's template and keeps it in the clause (PreparedTemplate's first run).
const ParseTemplate& ReadClauseTemplate(Clause& clause, bool upperCase);

// The clause's template, read the first time the clause runs and kept in the clause from then
// on. A template that is not well formed is not kept, so every run fails the same way.
inline const ParseTemplate& PreparedTemplate(Clause& clause, bool upperCase) {
    if (!clause.preparedTemplate) return ReadClauseTemplate(clause, upperCase);
    return *clause.preparedTemplate;
}
