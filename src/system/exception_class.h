// EXCEPTION: one condition as an object. A CATCH clause that names a variable gets one filled
// from the error it takes; one made with ^^ copies the condition that the current activation
// last trapped. A snapshot: only STATE reads live state.
#pragma once

#include "classes/instance.h"
#include "engine/conditions.h"

class ExceptionClassInstance : public Instance {
  public:
    explicit ExceptionClassInstance(ClassDefinition* classObject) : Instance(classObject) {}

    void InvokeMethod(Value& result, const Value& name, ValueList& args) override;

    // Copies the current activation's last trapped condition, when there is one. Raises nothing
    // without one, so the CATCH clause can call it and then write the fields it owns.
    void Initialize(Value& result, ValueList& args);
    // The error text, and ". " and the extra text when there is one.
    void Description(Value& result, ValueList& args);
    void Instruction(Value& result, ValueList& args);
    void Name(Value& result, ValueList& args);
    void State(Value& result, ValueList& args);
    // NAME, DESCRIPTION, the detail (else the description) and STATE, comma-separated.
    void ToString(Value& result, ValueList& args);
    using Instance::ToString;

    ConditionInfo conditionInfo;
    Value detailText;  // shown in place of the description when not empty
};

// The EXCEPTION a CATCH clause's variable receives for the error: initialized as ^^ would, then
// the condition, the error number's text, the error's text and its detail written over.
Value NewCaughtException(const ExecutorException& error);
