// Instances: every object a program creates, numbered and reference-counted.
#pragma once

#include <cstdint>
#include <ctime>
#include <map>

#include "values/value.h"

class ClassDefinition;

// The base of every instance and every class object: a use count and the Dispose that
// whoever lowers the count to 0 or below calls.
class RefCountedObject {
  public:
    virtual void Dispose() = 0;
    virtual ~RefCountedObject() = default;

    int32_t refcount = 0;
};

class Instance : public RefCountedObject {
  public:
    explicit Instance(ClassDefinition* classObject);
    // Removes the instance from the table and deletes it; nothing when it is already ending.
    void Dispose() override;
    ~Instance() override;
    // Invokes a method by its upper-cased name.
    virtual void InvokeMethod(Value& result, const Value& name, ValueList& args);
    virtual void ToString(Value& result);
    virtual void ToHtmlString(Value& result, ValueList& args);
    virtual void ToXmlString(Value& result, ValueList& args);

    // "%s #%u" with the class name and the number.
    void DisplayName(Value& result) const;
    // "1" when the instance belongs to the class named (any case), else "0"; a null instance
    // belongs to none.
    static Value& IsInstanceOf(Value& result, Instance* instance, const Value& className);
    Value& IsInstanceOf(Value& result, const Value& className) {
        return IsInstanceOf(result, this, className);
    }

    uint8_t disposing = 0;
    uint32_t number = 0;
    Value className;
    std::time_t created = 0;
    ClassDefinition* classObject = nullptr;  // not owned; holds one count of the class's refcount
    Value comparatorSetting;
};

// The process-wide map from instance number to live instance; it owns the instances.
using InstanceTableMap = std::map<int32_t, Instance*>;
InstanceTableMap& InstanceTable();

// Builds a new instance of the class and registers it under a new number; refcount 0.
Instance* CreateInstance(ClassDefinition* classObject);
// Registers an instance built by a built-in type's own constructor.
Instance* RegisterInstance(Instance* instance);
// The live instance with that number, or null (0, never issued, or already ending).
Instance* FindInstance(uint32_t number);
void DestroyInstance(uint32_t number);
// End-of-process teardown: the instances still alive, deleted in number order.
void DestroyInstanceTable();
