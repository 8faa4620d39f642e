// ARG, PULL and PARSE: each run takes the clause's template, read on the first run (so a bad
// template fails before any source is read or any variable assigned), takes its source strings
// and applies the template.
#include <vector>

#include "builtins/stream_table.h"
#include "engine/activation.h"
#include "engine/execute_handlers.h"
#include "engine/execute_support.h"
#include "engine/parse_template.h"
#include "engine/session.h"
#include "engine/variable_cache.h"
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

// PARSE VAR's source; TRACE I shows the fetch, which only the general way writes. The value is
// a copy, so that the template may assign the variable itself while it takes the text apart.
Value SourceVariable(const Clause& clause, const ParseTemplate& parseTemplate) {
    ActivationContext& activation = *CurrentActivation;
    Value value;
    if (!FetchThroughCache(activation, parseTemplate.sourceVariable, clause.name, value)) {
        activation.FetchVariable(value, clause.name);
    }
    return value;
}

// The source string of each PARSE form but ARG, which has a list of its own.
Value ParseSource(Clause& clause, const ParseTemplate& parseTemplate) {
    switch (clause.option) {
        case kOptionParsePull:
            return PulledLine();
        case kOptionParseLinein:
            return ReadDefaultInputLine();
        case kOptionParseSource:
            return SourceDescription();
        case kOptionParseValue:
            return EvaluateClause(clause);
        case kOptionParseVar:
            return SourceVariable(clause, parseTemplate);
        default:
            return Value(kVersionText);
    }
}

// PARSE VALUE of one simple variable is PARSE VAR of it once its token has been evaluated the
// general way (which found the name simple and set up the token's cache, and wrote what tracing
// asks for): the stored value is read straight from the variable's slot.
bool SingleVariableApplied(Clause& clause, const ParseTemplate& parseTemplate) {
    TokenQueue& expression = clause.expression;
    if (expression.size() != 1) return false;
    return parseTemplate.ApplyToRemembered(expression[0].variable);
}

}  // namespace

bool ExecuteArg(ProcedureActivation&, Clause& clause) {
    PreparedTemplate(clause, true).Apply(ArgumentSources(), clause);
    return true;
}

bool ExecutePull(ProcedureActivation&, Clause& clause) {
    const ParseTemplate& parseTemplate = PreparedTemplate(clause, true);
    const Value line = PulledLine();
    parseTemplate.Apply(&line, 1, clause);
    return true;
}

namespace {

// The first run of a PARSE (which reads its template) and every run the common ways of
// ExecuteParse leave to it.
[[gnu::noinline]] void ParseGenerally(Clause& clause) {
    // Read (or found read) before any source is taken, so that a bad template fails first.
    const ParseTemplate& parseTemplate = PreparedTemplate(clause, clause.upperFlag != 0);
    if (clause.option == kOptionParseArg) {
        parseTemplate.Apply(ArgumentSources(), clause);
        return;
    }
    if (clause.option == kOptionParseVar && parseTemplate.ApplyToVariable(clause.name)) return;
    if (clause.option == kOptionParseValue && SingleVariableApplied(clause, parseTemplate)) return;
    if (clause.option < kOptionParseArg || clause.option > kOptionParseVersion) return;
    const Value source = ParseSource(clause, parseTemplate);
    // An EXIT or RETURN inside a function of a PARSE VALUE expression ended the activation.
    if (clause.option == kOptionParseValue && CurrentActivation->IsEnded()) return;
    parseTemplate.Apply(&source, 1, clause);
}

}  // namespace

bool ExecuteParse(ProcedureActivation&, Clause& clause) {
    // Once the template is read, PARSE ARG applies it to the arguments where they stand, and
    // PARSE VAR and PARSE VALUE of one variable mostly to the variable's stored value; the
    // general way tries the same first.
    if (const ParseTemplate* parseTemplate = clause.preparedTemplate.get()) {
        if (clause.option == kOptionParseArg) {
            parseTemplate->Apply(ArgumentSources(), clause);
            return true;
        }
        if (clause.option == kOptionParseVar) {
            if (parseTemplate->ApplyToVariable(clause.name)) return true;
        } else if (clause.option == kOptionParseValue && SingleVariableApplied(clause, *parseTemplate)) {
            return true;
        }
    }
    ParseGenerally(clause);
    return true;
}
