/*
 * Carries a method call into the current procedure activation, or straight to the instance when
 * there is none, and builds on that the creation of an instance. Creation makes the instance, runs
 * the INITIALIZE levels in order and stops at the first note. A note then becomes a raised
 * OBJECTION or an answer text, and the instance is let go. A guard pushes empty entries on four
 * context stacks and takes them off again.
 */
#include "classes/method_invocation.h"

#include "classes/class_definition.h"
#include "classes/class_registry.h"
#include "classes/instance.h"
#include "engine/activation.h"
#include "engine/object_targets.h"
#include "values/arguments.h"
#include "values/exception.h"

Value& InvokeFromCurrentActivation(Value& result, Instance& instance, const Value& name, ValueList& args,
                                   ClassDefinition* startClass, bool fromBase) {
    if (ProcedureActivation* activation = CurrentProcedureActivation())
        return activation->InvokeInstanceMethod(result, &instance, name, args, startClass, fromBase);
    // The mark is set before the call, so the level already counts as initialized while its own
    // INITIALIZE runs, and stays so if that throws.
    if (startClass && name == kInitializeMethod) instance.MarkInitializedAt(startClass);
    instance.CallMethod(result, name, args, startClass, fromBase);
    return result;
}

OutsideMethodsScope::OutsideMethodsScope() {
    MethodContextStacks::PushInstanceContext(nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
    MethodContextStacks::PushClassContext(nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
    ActiveInstanceStack().push_back(nullptr);
    ClassContextStack().push_back(nullptr);
}

OutsideMethodsScope::~OutsideMethodsScope() {
    // The pops mirror the pushes in reverse order.
    ClassContextStack().pop_back();
    ActiveInstanceStack().pop_back();
    MethodContextStacks::PopClassContext();
    MethodContextStacks::PopInstanceContext();
}

Value InitializeNewInstance(Instance& instance, ValueList& args, bool& fromBase) {
    ClassDefinition* cls = instance.classObject;
    ClassDefinition* base = cls ? cls->baseClass : nullptr;
    const bool explicitly = cls && cls->initializeBaseExplicitly;
    Value note;
    // Only the class's own INITIALIZE turns this to false. It is also true when no note came, so
    // it means something only together with a note.
    fromBase = true;
    // The levels above run whether or not the immediate base has an INITIALIZE of its own: one
    // further up may have one, and the chain skips the levels without.
    if (!explicitly && base && IsNote(instance.RunInitializeChain(note, base, args, false))) return note;
    if (cls &&
        (explicitly ? cls->FindMethod(kInitializeMethod) >= 0 : cls->DefinesMethod(kInitializeMethod))) {
        InvokeFromCurrentActivation(note, instance, kInitializeMethod, args, cls, false);
        if (IsNote(note)) {
            fromBase = false;
            return note;
        }
    } else if (cls) {
        // A level without an INITIALIZE to run is marked all the same, so it does not stay open as
        // uninitialized.
        instance.MarkInitializedAt(cls);
    }
    if (explicitly && base && IsNote(instance.RunInitializeChain(note, base, args, true))) return note;
    // The last method may have left "no value" here, which is not a note; the caller gets the
    // empty text instead.
    note.AssignText("");
    return note;
}

Value& CreateInitializedInstance(Value& result, ClassDefinition* cls, ValueList& args) {
    // This Value holds the new instance while INITIALIZE runs. It is moved into the result on
    // success and cleared on refusal.
    Value made(CreateInstance(cls));
    bool fromBase = false;
    const Value note = InitializeNewInstance(*FindInstance(made.instanceId), args, fromBase);
    if (!IsNote(note)) {
        result = std::move(made);
        return result;
    }
    // A note from above the class can only arise when there is a base, so baseClass is not null
    // here.
    const Value& refusing = fromBase ? cls->baseClass->name : cls->name;
    if (IsObjectionTrapOn()) {
        Value text;
        FormatString(
            text,
            fromBase ? "Base class: %s, initialize method note: %s" : "Class: %s, initialize method note: %s",
            refusing.c_str(), note.c_str());
        try {
            RaiseInCurrentProcedure(kConditionObjection, kErrorInstanceInitialization, text);
        } catch (...) {
            // The refused instance ends here, its TERMINATE methods running before the jump to
            // the trap's label, not while the jump unwinds.
            made.Clear();
            throw;
        }
    }
    FormatString(result,
                 fromBase ? "OBJECTION, base class: %s, initialize method note: %s"
                          : "OBJECTION, class: %s, initialize method note: %s",
                 refusing.c_str(), note.c_str());
    made.Clear();
    return result;
}
