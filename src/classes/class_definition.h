// The class object: a user class read from its class file, and the base of the built-in class
// objects (BuiltinClass, which answers IsBuiltin and keeps a method-name table).
#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include "classes/instance.h"
#include "engine/procedure_body.h"
#include "engine/variable_pool.h"
#include "source/source_file.h"
#include "values/value.h"

// Exact, bytewise order of class and method names; a plain view compares too.
using NameOrder = LabelLess;

// The three pools of a scope: simple variables, compound variables, stem defaults.
struct VariablePools {
    VariablePool simple;
    CompoundPool compound;
    VariablePool stem;
};

class ClassDefinition : public RefCountedObject {
  public:
    // A class of that name with no source (a built-in class object starts this way).
    explicit ClassDefinition(const Value& className);
    // Frees the members only. Unloading (FINALIZE, leaving the registry, releasing the base)
    // is Dispose's work and runs no code from here.
    ~ClassDefinition() override;

    // The class has lost a use (its last live instance, or the last loaded class that extends
    // it): unless something still uses it, its FINALIZE runs and a user class is unloaded. A
    // class whose method is running, or whose FINALIZE is running, is not unloaded now; the
    // end of the last running method unloads it when it is still unused then. A FINALIZE that
    // leaves the class in use again (a new instance kept somewhere) leaves it loaded. Nothing
    // passes out: an error of the FINALIZE is reported on the error stream.
    void Dispose() noexcept override;
    virtual bool IsBuiltin() const { return false; }
    // FINALIZE with no arguments and no instance, when the class defines it; the answer dropped.
    virtual void Finalize();
    // Runs one method of the class for the instance (null: for the class alone, as PREINITIALIZE
    // and FINALIZE run). A user class runs the method's clauses in an activation of its own, with
    // its class context pushed; the instance context of the level is the caller's to push.
    // Error 45 passing out becomes 44.
    virtual Value& RunMethod(Value& result, const Value& name, ValueList& args, Instance* instance);
    // A user class's RunMethod with the method's entry (FindMethod's answer) already found.
    Value& RunMethodAt(Value& result, const Value& name, int entry, ValueList& args, Instance* instance);
    // Whether the class itself (not a base) has the method.
    virtual bool DefinesMethod(const Value& name) const { return FindMethod(name) >= 0; }

    // The clause index where the method's body begins, or -1.
    int FindMethod(const Value& name) const;
    // The full path of the class file; empty for a built-in class.
    const Value& SourceName() const { return source.name; }
    // Whether nothing keeps the class loaded: no live instance, no loaded subclass, no running
    // method and no preparation under way.
    bool Unused() const { return refcount <= 0 && derivedClasses <= 0 && activeUses <= 0; }
    // A use that keeps the class loaded without counting as an instance (a running method, the
    // preparation); its end unloads the class when it is unused then. Nothing passes out of an
    // unloading: an error of its FINALIZE is reported on the error stream.
    void TakeUse() { ++activeUses; }
    void ReleaseUse() noexcept;
    // The base-class link (one use of the base, kept until this class is unloaded).
    void SetBaseClass(ClassDefinition* base);
    // A registered user class leaves the registry and is deleted, and its base loses the use it
    // gave (which may unload the base in turn). Any other class stays as it is.
    void Unload();

    SourceFile source;  // empty for a built-in class
    Value name;         // upper case: the file's base name, or the built-in name
    Value note;         // what a failed preparation has to add to its report
    uint8_t blockStructureResolved = 0;
    uint8_t blockStructureValid = 1;
    int depth = 0;  // 0 without a base, else the base's depth + 1
    int errorNumber = 0;
    uint8_t prepared = 0;
    uint8_t initializeBaseExplicitly = 0;
    ClassDefinition* baseClass = nullptr;  // holds one of the base's derivedClasses
    ClauseVector clauses;
    std::map<Value, int, NameOrder> methods;  // method name -> clause index of its body
    std::vector<Value> localNames;            // upper case; stems keep their dot
    std::vector<Value> sharedNames;
    std::vector<Value> staticNames;
    VariablePools staticPools;
    // The block structure of the clauses, found on the first method run (blockStructureResolved)
    // and shared by every method activation of the class.
    ProcedureBody structure;

    // The loaded classes whose base this is.
    int derivedClasses = 0;
    // Running methods and the preparation under way.
    int activeUses = 0;
    // Dispose was asked while a use was active.
    uint8_t disposeWanted = 0;
    // FINALIZE of an unloading is running: Dispose is not entered again.
    uint8_t unloading = 0;
    // The CLASS clause is loading the base: a class that names this one as its base now would
    // close a cycle.
    uint8_t resolvingBase = 0;
};

// Keeps a class loaded for the guard's lifetime (a running method, a preparation).
class ClassUse {
  public:
    explicit ClassUse(ClassDefinition& cls) : cls_(cls) { cls_.TakeUse(); }
    ~ClassUse() { cls_.ReleaseUse(); }
    ClassUse(const ClassUse&) = delete;
    ClassUse& operator=(const ClassUse&) = delete;

  private:
    ClassDefinition& cls_;
};

// What runs a method's clauses for RunMethod once the contexts are pushed: the engine's
// class-method activation (RunClassMethodClauses). Tests put their own here.
using MethodClauseRunner = Value& (*)(Value& result, ClassDefinition& cls, const Value& methodName, int entry,
                                      ValueList& args);
extern MethodClauseRunner RunMethodClauses;

// The method names that the class framework itself calls or treats specially.
extern const Value kInitializeMethod;
extern const Value kPreinitializeMethod;
extern const Value kTerminateMethod;
extern const Value kFinalizeMethod;
extern const Value kToStringMethod;
