/*
 * Decides what a method or routine call acts on, then passes it to the class framework or the
 * routine search. A target naming a live instance, or SELF, BASE or PARENT inside a method, goes
 * to InvokeFromCurrentActivation with its method name upper-cased; other targets become the first
 * argument of a function call through CallRoutineByName. Instance errors go through
 * RaiseInCurrentProcedure, which may return, so its callers here fill in a result before leaving.
 */
#include "engine/object_targets.h"

#include "builtins/builtin_table.h"
#include "classes/class_registry.h"
#include "classes/instance.h"
#include "classes/method_invocation.h"
#include "engine/activation.h"
#include "engine/routine_call.h"
#include "values/case_folding.h"
#include "values/exception.h"
#include "values/recent_names.h"

namespace {

// A method name as the program wrote it, upper-cased; the texts of the few send tokens of a loop
// are folded once each (values/recent_names.h says why that is sound).
Value UpperMethodName(const Value& name) {
    // Made on first use and never deleted, so it stays usable while other statics are destroyed at
    // exit.
    static auto* folded = new RecentNames<Value>();
    if (const Value* upper = folded->Find(name)) return *upper;
    Value upper = name.ToUpper();
    folded->Keep(name, upper);
    return upper;
}

}  // namespace

ProcedureActivation* CurrentProcedureActivation() {
    return AsProcedure(CurrentActivation);
}

void RaiseInCurrentProcedure(int condition, int errorNumber, const Value& text) {
    if (ProcedureActivation* activation = CurrentProcedureActivation()) {
        activation->RaiseCondition(condition, errorNumber, text);
        return;
    }
    throw ExecutorException(condition, errorNumber, text);
}

Value& CallRoutineByName(Value& result, const Value& name, ValueList& arguments, bool asFunction,
                         int builtinIndex) {
    // A built-in row answers at once unless the name is quoted: only a quoted name can name a
    // file, which is all that the routine search looks for before it takes the row.
    const bool quoted = !name.empty() && (name[0] == '\'' || name[0] == '"');
    if (builtinIndex >= 0 && !quoted) return CallBuiltinFunction(result, builtinIndex, arguments);
    if (ProcedureActivation* activation = CurrentProcedureActivation()) {
        return activation->CallRoutine(result, name, arguments, asFunction, builtinIndex);
    }
    // With no activation there is no routine search to run, so even a quoted name takes its
    // built-in row.
    if (builtinIndex >= 0) return CallBuiltinFunction(result, builtinIndex, arguments);
    Value text;
    FormatString(text, "Could not find: %s  (or source file does not begin with a comment)", name.c_str());
    throw ExecutorException(kConditionSyntax, kErrorRoutineNotFound, text);
}

Value& CreateObject(Value& result, const Value& className, ValueList& arguments) {
    return CreateInitializedInstance(result, FindOrLoadClass(className), arguments);
}

Value& InvokeClassContextMethod(Value& result, const Value& methodName, ValueList& arguments) {
    const Value upperName = UpperMethodName(methodName);
    Instance* instance = CurrentInstance();
    if (!instance) {
        RaiseInCurrentProcedure(
            kConditionSyntax, kErrorInvalidMethodInvocation,
            Value("A method was invoked with a prefix '^' operator, but a class context is "
                  "not active"));
        // Reached when a trap took the condition in place: the caller then gets an empty text, not
        // whatever result held before.
        result.AssignText("");
        return result;
    }
    if (upperName.view() == "SELF") {
        result = Value(instance);
        return result;
    }
    return InvokeFromCurrentActivation(result, *instance, upperName, arguments, nullptr, false);
}

Value& ResolveMethodTarget(Value& result, const Value& target, const Value& methodName, ValueList& arguments,
                           int builtinIndex) {
    Instance* instance = nullptr;
    ClassDefinition* startClass = nullptr;
    bool fromBase = false;
    if (target.NamesInstance()) {
        instance = FindInstance(target.instanceId);
        if (!instance) {
            RaiseInCurrentProcedure(kConditionSyntax, kErrorInvalidInstance,
                                    Value("Instance is no longer active"));
            result.AssignText("");
            return result;
        }
    }
    const std::string_view text = target.view();
    const bool self = EqualsIgnoringCase(text, "SELF");
    if (self || EqualsIgnoringCase(text, "BASE") || EqualsIgnoringCase(text, "PARENT")) {
        // This replaces any instance found above. Outside a method it is null, so the word is then
        // treated as ordinary text and falls through to the function call below.
        instance = CurrentInstance();
        startClass = CurrentClassContext();
        fromBase = !self;
    }
    if (instance) {
        // The target may hold the last reference: keep the instance alive through the call.
        const Value keep(instance);
        return InvokeFromCurrentActivation(result, *instance, UpperMethodName(methodName), arguments,
                                           startClass, fromBase);
    }
    // 'abc'~left(2) becomes left('abc', 2): the target goes into a new list, and the caller's
    // arguments stay as they were. The method name is passed on unfolded, with any quotes it has,
    // because CallRoutineByName looks at its first character to choose between the built-in row
    // and the routine search.
    ValueList withTarget;
    withTarget.reserve(arguments.size() + 1);
    withTarget.push_back(target);
    for (const Value& argument : arguments) withTarget.push_back(argument);
    return CallRoutineByName(result, methodName, withTarget, true, builtinIndex);
}
