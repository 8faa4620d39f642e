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

std::vector<Value> ArgumentSources() {
    const ValueList* arguments = CurrentActivation->arguments;
    if (!arguments) return {};
    return std::vector<Value>(arguments->begin(), arguments->end());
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
    auto* activation = dynamic_cast<ProcedureActivation*>(anchor);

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

void ParseWith(Clause& clause, const ParseTemplate& parseTemplate, const std::vector<Value>& sources) {
    parseTemplate.Apply(sources, clause);
}

}  // namespace

bool ExecuteArg(Clause& clause) {
    ParseTemplate parseTemplate(clause.templateText, true);
    ParseWith(clause, parseTemplate, ArgumentSources());
    return true;
}

bool ExecutePull(Clause& clause) {
    ParseTemplate parseTemplate(clause.templateText, true);
    ParseWith(clause, parseTemplate, {PulledLine()});
    return true;
}

bool ExecuteParse(Clause& clause) {
    ParseTemplate parseTemplate(clause.templateText, clause.upperFlag != 0);
    switch (clause.option) {
        case kOptionParseArg:
            ParseWith(clause, parseTemplate, ArgumentSources());
            break;
        case kOptionParsePull:
            ParseWith(clause, parseTemplate, {PulledLine()});
            break;
        case kOptionParseLinein:
            ParseWith(clause, parseTemplate, {ReadDefaultInputLine()});
            break;
        case kOptionParseSource:
            ParseWith(clause, parseTemplate, {SourceDescription()});
            break;
        case kOptionParseValue: {
            Value value = EvaluateClause(clause);
            // An EXIT or RETURN inside a function of the expression ended the activation.
            if (CurrentActivation->ended) break;
            ParseWith(clause, parseTemplate, {value});
            break;
        }
        case kOptionParseVar: {
            Value value;
            CurrentActivation->FetchVariable(value, clause.name);
            ParseWith(clause, parseTemplate, {value});
            break;
        }
        case kOptionParseVersion:
            ParseWith(clause, parseTemplate, {Value(kVersionText)});
            break;
        default:
            break;
    }
    return true;
}
