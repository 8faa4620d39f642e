#include "system/context_vector.h"

#include <string>

#include "classes/class_definition.h"
#include "collections/joins.h"
#include "engine/activation.h"
#include "platform/error_stream.h"
#include "platform/terminal.h"
#include "values/arguments.h"

namespace {

const Value kInitializeName("INITIALIZE");

// One activation: the class of a running method and a caret, the name, " #" and the current
// line, a blank, and the arguments comma-separated (quoted where they hold a comma or a quote).
Value DescribeActivation(const ActivationContext& activation) {
    Value text;
    const ProcedureActivation* procedure = AsProcedure(&activation);
    if (procedure && procedure->methodClass) {
        text.Append(procedure->methodClass->name.view());
        text.Append('^');
    }
    text.Append(activation.name.view());
    text.Append(" #");
    text.Append(IntegerToValue(procedure ? procedure->currentLine : 0).view());
    text.Append(' ');
    if (activation.arguments) JoinDelimitedString(*activation.arguments, text, ',', true);
    return text;
}

}  // namespace

void ContextVectorClassInstance::InvokeMethod(Value& result, const Value& name, ValueList& args) {
    if (name.view() == "INITIALIZE") {
        Initialize(result, args);
    } else if (name.view() == "PRINT") {
        Print(result, args);
    } else {
        VectorClassInstance::InvokeMethod(result, name, args);
    }
}

void ContextVectorClassInstance::Initialize(Value& result, ValueList& args) {
    VectorClassInstance::InvokeMethod(result, kInitializeName, args);
    for (const ActivationContext* activation = CurrentActivation; activation; activation = activation->caller)
        Append(DescribeActivation(*activation));
    result.AssignText("");
}

void ContextVectorClassInstance::Print(Value& result, ValueList&) {
    ValueList lineFeed{Value("\n")};
    Value joined;
    ToDelimitedString(joined, lineFeed);
    // A blank line before and after, with the line feeds of the platform.
    std::string text = "\n";
    text.append(joined.view());
    text.append("\n\n");
    if (!platform::WriteTerminal(text)) ErrorStreamWrite(text);
    result.AssignText("");
}
