// The entries of method invocation that the language and the built-in classes share.
#pragma once

#include "values/value.h"

class ClassDefinition;
class Instance;

// CLASSUSECOUNT, CREATED, INSTANCEUSECOUNT, ISINSTANCEOFCLASS, LINEAGE, TOHTMLSTRING, TOSTRING and
// TOXMLSTRING, which every instance answers when no class of its lineage defines them.
bool IsUniversalMethod(const Value& name);
Value& CallUniversalMethod(Value& result, const Value& name, ValueList& args, Instance& instance);

// ProcedureActivation::InvokeInstanceMethod of the current activation: INITIALIZE with a start
// class marks that level first, the caller's running state is kept, and Instance::CallMethod
// does the rest. Without an activation, the same without the running state.
Value& InvokeFromCurrentActivation(Value& result, Instance& instance, const Value& name, ValueList& args,
                                   ClassDefinition* startClass, bool fromBase);

// Plain procedure code that a method calls (a program file) runs outside the method: while the
// guard lives there is no running instance and no class context, so the program's variables are
// its own whatever the class declares, SELF is a text and ^ is error 54, as in any program.
class OutsideMethodsScope {
  public:
    OutsideMethodsScope();
    ~OutsideMethodsScope();
    OutsideMethodsScope(const OutsideMethodsScope&) = delete;
    OutsideMethodsScope& operator=(const OutsideMethodsScope&) = delete;
};

// Whether the answer of an INITIALIZE or PREINITIALIZE is a note that refuses the creation or the
// loading: a text, not empty and not the "no value" of a method that returned none.
inline bool IsNote(const Value& answer) {
    return !answer.empty() && !answer.IsNil();
}

// The INITIALIZE sequence of an instance that ^^ has just made, with the creation arguments:
// the levels above the class first (unless the class initializes its base explicitly), then the
// class's own INITIALIZE, then (with EXPLICITLY) the levels above that are still not initialized.
// Each level runs only its own class's INITIALIZE. Answers the note that refused the creation
// ("" when none); fromBase tells whether a level above the class gave it.
Value InitializeNewInstance(Instance& instance, ValueList& args, bool& fromBase);

// What ^^ does once the class is found: a new instance of it, its INITIALIZE sequence with the
// creation arguments, and a Value naming it as the answer. A note refuses the creation: when the
// OBJECTION trap is on, OBJECTION 58 is raised with "Class: %s, initialize method note: %s" (or
// "Base class: ..." and the base class's name when a level above gave the note); the answer is
// then "OBJECTION, class: %s, initialize method note: %s" (or "OBJECTION, base class: ..."), and
// the new instance, which nothing names any more, ends.
Value& CreateInitializedInstance(Value& result, ClassDefinition* cls, ValueList& args);
