#include "classes/builtin_methods.h"

#include "classes/instance.h"
#include "classes/method_invocation.h"
#include "engine/activation.h"
#include "engine/object_targets.h"
#include "values/arguments.h"
#include "values/exception.h"

void RaiseSyntaxError(int errorNumber, const Value& text) {
    RaiseInCurrentProcedure(kConditionSyntax, errorNumber, text);
    // SYNTAX has no CALL ON trap, so the raise never comes back; should it, the error still ends
    // the method.
    throw ExecutorException(kConditionSyntax, errorNumber, text);
}

void RaiseRangeError() {
    RaiseSyntaxError(59, Value(kRangeErrorText));
}

void RaiseObjectionNote(const Value& note) {
    if (IsObjectionTrapOn()) RaiseInCurrentProcedure(kConditionObjection, 52, note);
}

void RaiseMethodNotAvailable(const Value& methodName, const Value& className) {
    Value text;
    FormatString(text, "Built-in method not available: %s (class %s)", methodName.c_str(), className.c_str());
    RaiseSyntaxError(43, text);
}

Value& ReportInvalidInstance(Value& result, uint32_t number, const Value& context) {
    FormatString(result, "An invalid instance was encountered #%u.", number);
    if (!context.empty()) {
        result.Append(" Context: ");
        result.Append(context.view());
    }
    // The text is the answer whatever the trap does with it.
    const Value text = result;
    RaiseObjectionNote(text);
    return result;
}

MethodLabel::MethodLabel(const Instance& instance, std::string_view methodName) {
    const std::string_view className = instance.className.view();
    size_ = className.size() + 1 + methodName.size();
    char* text = inline_;
    if (size_ + 1 > sizeof inline_) {
        spilled_ = std::make_unique<char[]>(size_ + 1);
        text = spilled_.get();
    }
    className.copy(text, className.size());
    text[className.size()] = '^';
    methodName.copy(text + className.size() + 1, methodName.size());
    text[size_] = '\0';
    data_ = text;
}

Value& InvokeMethodOf(Value& result, Instance& instance, const Value& upperName, ValueList& args) {
    // The caller may hold the instance only through an element it is about to replace.
    const Value keep(&instance);
    return InvokeFromCurrentActivation(result, instance, upperName, args, nullptr, false);
}
