// Instances: every object a program creates, numbered and reference-counted, and the method
// invocation along its class lineage.
//
// A plain Instance serves a hierarchy made only of user classes; every built-in instance type
// derives from it and puts its own method dispatcher in InvokeMethod. A program never holds an
// instance directly: it holds Values whose number names it (classes/instance_table.h).
#pragma once

#include <cstdint>
#include <ctime>
#include <memory>
#include <vector>

#include "classes/instance_table.h"
#include "values/value.h"

class ClassDefinition;

// The base of every instance and every class object: a use count and the Dispose that
// whoever lowers the count to 0 or below calls.
class RefCountedObject {
  public:
    RefCountedObject() = default;
    RefCountedObject(const RefCountedObject&) = delete;
    RefCountedObject& operator=(const RefCountedObject&) = delete;
    virtual void Dispose() = 0;
    virtual ~RefCountedObject() = default;

    int32_t refcount = 0;
};

// The variable pools of an instance (its SHARED pools and the LOCAL pools of each class level),
// made when a method of a user class first runs on it; instances of the built-in types that
// never run one (collection elements and the like) carry none.
struct InstancePools;

class Instance : public RefCountedObject {
  public:
    // Takes the next number and one use of the class (when there is one). Only the instance
    // factory builds instances, directly or through the built-in types' constructors.
    explicit Instance(ClassDefinition* classObject);
    // DestroyInstance(number).
    void Dispose() override;
    // Frees the members only: TERMINATE methods and the release of the class happen in
    // DestroyInstance, before and after the deletion.
    ~Instance() override;

    // Invokes a method by its upper-cased name. The base is the lineage dispatch from the
    // instance's own class, with the instance as the running one; a built-in type's dispatcher
    // sends the names it does not handle here.
    virtual void InvokeMethod(Value& result, const Value& name, ValueList& args);
    // TOSTRING along the lineage: a user class's, else a built-in class's, else DisplayName.
    virtual void ToString(Value& result);
    // Default: ToString, the arguments ignored (DefaultMarkupString).
    virtual void ToHtmlString(Value& result, ValueList& args);
    virtual void ToXmlString(Value& result, ValueList& args);
    // The first step of the instance's ending, before any TERMINATE method runs: a type bound to
    // something outside the interpreter (a loaded library) tells it of the end and lets it go
    // here, so that the user classes' TERMINATE methods find it gone. Never throws. Default:
    // nothing.
    virtual void EndOutsideBinding() noexcept {}

    // --- Method invocation -------------------------------------------------------------------
    // Runs the method of the first class from startClass upwards whose own methods hold the
    // name: a built-in class through this instance's InvokeMethod, a user class through its
    // RunMethod with this instance's context of that class level pushed. A name no class holds
    // goes to the universal methods, and failing those is SYNTAX 54 naming the method and
    // startClass's source file.
    void DispatchInLineage(Value& result, ClassDefinition* startClass, const Value& name, ValueList& args);
    // The entry for callers outside the instance: the search starts at startClass (null: the
    // own class), or at its base with fromBase. INITIALIZE with a start class first runs the
    // levels above it that are not yet initialized (unless the class initializes its base
    // explicitly); a note from them is the answer. The instance is the running one meanwhile.
    void CallMethod(Value& result, const Value& name, ValueList& args, ClassDefinition* startClass,
                    bool fromBase);
    // Runs the INITIALIZE of levelClass's level and of the levels above it that are not yet
    // initialized: the levels above first, or, when levelClass initializes its base explicitly,
    // after it. A level runs only the INITIALIZE its own class defines; a level without one is
    // marked and skipped. Stops at the first note (a non-empty answer) and answers it; "" when
    // every INITIALIZE answered nothing. passOn is only handed on.
    Value& RunInitializeChain(Value& result, ClassDefinition* levelClass, ValueList& args, bool passOn);
    // Runs the method of a user class of the lineage on this instance: the instance is the
    // running one and the context of the class's level is pushed around the class's RunMethodAt
    // (`entry`: where the class's method index says the method begins).
    void RunLevelMethod(Value& result, ClassDefinition& cls, const Value& name, int entry, ValueList& args);
    // Whether the name is universal or a class of the lineage defines it.
    bool HasMethod(const Value& name) const;

    // --- The universal methods --------------------------------------------------------------
    // "%s #%u" with the class name and the number (also the universal TOSTRING).
    void DisplayName(Value& result) const;
    // The creation time as local "%Y%m%d-%H%M%S".
    void Created(Value& result) const;
    // The Values naming the instance now.
    void InstanceUseCount(Value& result) const;
    // "1" when the one argument (a name or path, any case) is OBJECT or names a class of the
    // lineage, else "0". Argument errors are SYNTAX 40.
    void IsInstanceOfClass(Value& result, ValueList& args) const;
    // The source files of the lineage's classes, own class first, one a line.
    void Lineage(Value& result) const;
    void DefaultMarkupString(Value& result, ValueList& args);
    // ISINSTANCEOFCLASS with the one class name; a null instance belongs to no class.
    static Value& IsInstanceOf(Value& result, Instance* instance, const Value& className);
    Value& IsInstanceOf(Value& result, const Value& className) {
        return IsInstanceOf(result, this, className);
    }

    // --- Class levels -----------------------------------------------------------------------
    // Whether INITIALIZE has run or started for the class's level; a class outside the lineage
    // reads as not initialized and is never marked.
    bool IsInitializedAt(const ClassDefinition* levelClass) const;
    void MarkInitializedAt(const ClassDefinition* levelClass);
    // Pushes the method context of the class level at that depth: the SHARED pools and that
    // level's LOCAL pools, made on first use. They keep their addresses while the instance lives.
    void PushInstanceContext(int depth);

    uint8_t disposing = 0;  // destruction has begun; never destroyed twice
    uint32_t number = 0;
    Value className;  // the class's name at construction (upper case)
    std::time_t created = 0;
    ClassDefinition* classObject = nullptr;  // not owned; holds one use of the class
    // The ordering setting of the ordered containers that keep theirs here.
    Value comparatorSetting;

  private:
    // The lineage dispatch from `from`; searchStart is the class the search began at, which the
    // error text names.
    void DispatchFrom(Value& result, ClassDefinition* from, ClassDefinition* searchStart, const Value& name,
                      ValueList& args);
    InstancePools& Pools();
    // Position of the class in the lineage (0: the own class), or -1.
    int LineagePosition(const ClassDefinition* levelClass) const;

    std::unique_ptr<InstancePools> pools_;
    // One flag per lineage position, own class first; positions beyond the end read as 0.
    std::vector<uint8_t> initializeDone_;
};

// The instance whose method is running (the top of the active-instance stack), or null.
Instance* CurrentInstance();
// The stack of running instances, innermost last; every push is popped on the way out.
std::vector<Instance*>& ActiveInstanceStack();

// Pushes an instance on the active-instance stack for the guard's lifetime.
class ActiveInstanceScope {
  public:
    explicit ActiveInstanceScope(Instance* instance) { ActiveInstanceStack().push_back(instance); }
    ~ActiveInstanceScope() { ActiveInstanceStack().pop_back(); }
    ActiveInstanceScope(const ActiveInstanceScope&) = delete;
    ActiveInstanceScope& operator=(const ActiveInstanceScope&) = delete;
};
