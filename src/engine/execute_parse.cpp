// ARG, PULL and PARSE: each run compiles the clause's template (so a bad template fails before
// any source is read or any variable assigned), takes its source strings and applies the template.
#include <vector>

#include "builtins/stream_table.h"
#include "engine/activation.h"
#include "engine/execute_handlers.h"
#include "engine/execute_support.h"
#include "engine/parse_template.h"
#include "engine/session.h"
#include "source/source_file.h"

namespace {

constexpr const char* kVersionText = "REXX-zav 4.00 28 Jan 2007";

const std::vector<Value>& ArgumentSources() {
    static const std::vector<Value> none;
    const ValueList* arguments = CurrentActivation->arguments;
    return arguments ? *arguments : none;
}

Value PulledLine() {
    Value line;
    Session->PullLine(line, true);
    return line;
}

// An INTERPRET text describes the program that runs it, so PARSE SOURCE looks past INTERPRET
// activations to the routine or program they belong to.
Value SourceDescription() {
    ActivationContext* anchor = CurrentActivation;
    while (anchor->isInterpret && anchor->caller) anchor = anchor->caller;
    auto* activation = AsProcedure(anchor);

    const char* callType = "COMMAND";
    if (activation && activation->calledAsFunction) {
        callType = "FUNCTION";
    } else if (anchor->caller) {
        callType = "SUBROUTINE";
    }
    // Paths keep their case (another case names another file); blanks still become "^" so
    // that the path stays one word.
    Value path(activation && activation->source ? activation->source->name.view() : "(none)");
    char* bytes = path.MutableData();
    for (size_t i = 0; i < path.size(); ++i) {
        if (bytes[i] == ' ') bytes[i] = '^';
    }
    Value name = anchor->name.ToUpper();
    return Format("Linux %s %s * * %s", callType, path.c_str(), name.c_str());
}

}  // namespace

bool ExecuteArg(Clause& clause) {
    ParseTemplate parseTemplate(clause.templateText, true);
    parseTemplate.Apply(ArgumentSources(), clause);
    return true;
}

bool ExecutePull(Clause& clause) {
    ParseTemplate parseTemplate(clause.templateText, true);
    parseTemplate.Apply({PulledLine()}, clause);
    return true;
}

bool ExecuteParse(Clause& clause) {
    ParseTemplate parseTemplate(clause.templateText, clause.upperFlag != 0);
    switch (clause.option) {
        case kOptionParseArg:
            parseTemplate.Apply(ArgumentSources(), clause);
            break;
        case kOptionParsePull:
            parseTemplate.Apply({PulledLine()}, clause);
            break;
        case kOptionParseLinein:
            parseTemplate.Apply({ReadDefaultInputLine()}, clause);
            break;
        case kOptionParseSource:
            parseTemplate.Apply({SourceDescription()}, clause);
            break;
        case kOptionParseValue: {
            Value value = EvaluateClause(clause);
            // An EXIT or RETURN inside a function of the expression ended the activation.
            if (CurrentActivation->ended) break;
            parseTemplate.Apply({value}, clause);
            break;
        }
        case kOptionParseVar: {
            Value value;
            CurrentActivation->FetchVariable(value, clause.name);
            parseTemplate.Apply({value}, clause);
            break;
        }
        case kOptionParseVersion:
            parseTemplate.Apply({Value(kVersionText)}, clause);
            break;
        default:
            break;
    }
    return true;
}
