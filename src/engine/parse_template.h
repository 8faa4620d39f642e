// The template of ARG, PULL and PARSE, compiled from the clause's template text each time the
// clause runs and then applied to the clause's source strings.
#pragma once

#include <vector>

#include "values/value.h"

struct Clause;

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

class ParseTemplate {
  public:
    // A template that is not well formed is SYNTAX error 38 with an empty text; the clause's
    // variables are then left untouched, since nothing is assigned before compiling succeeds.
    ParseTemplate(const Value& templateText, bool upperCase);

    // Matches the source strings (a missing element or NilValue counts as the empty string)
    // and assigns the variables in the current activation. The clause gives the line number
    // and the depth of the " +++ " trace lines.
    void Apply(const std::vector<Value>& sources, const Clause& clause) const;

    Value text;  // the template text without its leading blanks and tabs
    std::vector<int> kinds;
    std::vector<Value> texts;  // parallel to kinds: literal value, digits or name
    int upper = 0;
};
