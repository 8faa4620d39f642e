/*
 * Holds one condition in an object and answers its parts as text. InvokeMethod maps a name to a
 * member function, which refuses arguments and then works on the stored condition. That condition
 * is copied from the current activation by Initialize; for a caught error, NewCaughtException runs
 * Initialize first and then writes the error's own fields over the copy.
 */
#include "system/exception_class.h"

#include <string_view>
#include <unordered_map>

#include "values/error_numbers.h"
#include "classes/builtin_class.h"
#include "classes/builtin_dispatch.h"
#include "collections/joins.h"
#include "engine/activation.h"
#include "values/arguments.h"
#include "values/exception.h"

namespace {

using ExceptionMethod = void (ExceptionClassInstance::*)(Value& result, ValueList& args);

void CheckNoArguments(const char* label, const ValueList& args) {
    if (!args.empty()) CheckArgumentList(label, nullptr, 0, args);
}

Value DescriptionOf(const ConditionInfo& info) {
    // With the error text "Bad call" and the extra text "x" the answer is "Bad call. x"; without
    // extra text no trailing ". " appears.
    if (info.extraText.empty()) return info.errorText;
    Value text;
    FormatString(text, "%s. %s", info.errorText.c_str(), info.extraText.c_str());
    return text;
}

}  // namespace

void ExceptionClassInstance::InvokeMethod(Value& result, const Value& name, ValueList& args) {
    using E = ExceptionClassInstance;
    // Built once, at the first call, and shared by all instances. The keys view string literals,
    // so they stay valid as long as the map does.
    static const std::unordered_map<std::string_view, ExceptionMethod> methods = {
        {"DESCRIPTION", &E::Description}, {"INITIALIZE", &E::Initialize}, {"INSTRUCTION", &E::Instruction},
        {"NAME", &E::Name},               {"STATE", &E::State},           {"TOSTRING", &E::ToString},
    };
    const auto row = methods.find(name.view());
    if (row == methods.end()) {
        DispatchUnhandledName(*this, result, name, args);
        return;
    }
    (this->*(row->second))(result, args);
}

void ExceptionClassInstance::Initialize(Value& result, ValueList& args) {
    CheckNoArguments("ExceptionClassInstance^Initialize", args);
    const ProcedureActivation* activation = AsProcedure(CurrentActivation);
    // Without a procedure or a trapped condition the fields keep what they held, so a repeated
    // INITIALIZE does not clear them. detailText is not touched in either case.
    if (activation && activation->conditionInfo) conditionInfo = *activation->conditionInfo;
    result.AssignText("");
}

void ExceptionClassInstance::Description(Value& result, ValueList& args) {
    CheckNoArguments("ExceptionClassInstance^Description", args);
    result = DescriptionOf(conditionInfo);
}

void ExceptionClassInstance::Instruction(Value& result, ValueList& args) {
    CheckNoArguments("ExceptionClassInstance^Instruction", args);
    // Answers the stored description field, whereas DESCRIPTION builds its answer from the error
    // text and the extra text.
    result = conditionInfo.description;
}

void ExceptionClassInstance::Name(Value& result, ValueList& args) {
    CheckNoArguments("ExceptionClassInstance^Name", args);
    result = conditionInfo.NameText();
}

void ExceptionClassInstance::State(Value& result, ValueList& args) {
    CheckNoArguments("ExceptionClassInstance^State", args);
    conditionInfo.StateText(result);
}

void ExceptionClassInstance::ToString(Value& result, ValueList& args) {
    // The checker throws SYNTAX 40 itself, whatever the OBJECTION trap says.
    CheckNoArguments("ExceptionClassInstance^ToString", args);
    Value state;
    conditionInfo.StateText(state);
    const ValueList fields{conditionInfo.NameText(), DescriptionOf(conditionInfo),
                           detailText.empty() ? conditionInfo.description : detailText, state};
    // The last argument turns quoting off, so a comma inside a field looks just like a separator
    // to whoever splits the text.
    JoinDelimitedString(fields, result, ',', false);
}

Value NewCaughtException(const ExecutorException& error) {
    Value held = NewBuiltinInstance("EXCEPTION");
    auto& exception = *static_cast<ExceptionClassInstance*>(FindInstance(held.instanceId));
    ValueList none;
    Value ignored;
    // Must come before the writes below, since it can replace the whole conditionInfo. Fields not
    // written there, such as description, keep what was copied from the activation.
    exception.Initialize(ignored, none);
    exception.conditionInfo.condition = error.category;
    exception.conditionInfo.errorText = Value(ErrorTextFor(error.errorNumber));
    exception.conditionInfo.extraText = error.text;
    // An empty detail makes ToString fall back to the description.
    exception.detailText = error.detail;
    return held;
}
