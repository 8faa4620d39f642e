#include "classes/class_definition.h"

#include <memory>

#include "classes/class_registry.h"
#include "classes/lifetime_methods.h"
#include "engine/activation.h"
#include "engine/class_methods.h"
#include "source/loop_control.h"
#include "values/exception.h"

const Value kInitializeMethod("INITIALIZE");
const Value kPreinitializeMethod("PREINITIALIZE");
const Value kTerminateMethod("TERMINATE");
const Value kFinalizeMethod("FINALIZE");
const Value kToStringMethod("TOSTRING");

MethodClauseRunner RunMethodClauses = RunClassMethodClauses;

namespace {

// The class context of a running method. A method run for the class alone gets an empty instance
// context above it, so that its LOCAL and SHARED names never reach the pools of an instance whose
// method happens to be running further out, and no running instance either, so that SELF there
// is a text and ^ names no instance.
class ClassContextScope {
  public:
    ClassContextScope(ClassDefinition& cls, bool withoutInstance) : withoutInstance_(withoutInstance) {
        if (withoutInstance_) {
            MethodContextStacks::PushInstanceContext(nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
            ActiveInstanceStack().push_back(nullptr);
        }
        MethodContextStacks::PushClassContext(&cls.localNames, &cls.sharedNames, &cls.staticNames,
                                              &cls.staticPools.simple, &cls.staticPools.compound,
                                              &cls.staticPools.stem);
        ClassContextStack().push_back(&cls);
    }
    ~ClassContextScope() {
        ClassContextStack().pop_back();
        MethodContextStacks::PopClassContext();
        if (withoutInstance_) {
            ActiveInstanceStack().pop_back();
            MethodContextStacks::PopInstanceContext();
        }
    }
    ClassContextScope(const ClassContextScope&) = delete;
    ClassContextScope& operator=(const ClassContextScope&) = delete;

  private:
    bool withoutInstance_;
};

// A subclass has gone: the base may be unused now.
void LoseDerivedClass(ClassDefinition* base) {
    if (--base->derivedClasses <= 0 && base->Unused()) base->Dispose();
}

}  // namespace

ClassDefinition::ClassDefinition(const Value& className) : name(className) {}

ClassDefinition::~ClassDefinition() {
    DeleteLoopControls(clauses);
}

int ClassDefinition::FindMethod(const Value& methodName) const {
    auto it = methods.find(methodName.view());
    return it == methods.end() ? -1 : it->second;
}

Value& ClassDefinition::RunMethod(Value& result, const Value& methodName, ValueList& args,
                                  Instance* instance) {
    return RunMethodAt(result, methodName, FindMethod(methodName), args, instance);
}

Value& ClassDefinition::RunMethodAt(Value& result, const Value& methodName, int entry, ValueList& args,
                                    Instance* instance) {
    if (instance && methodName == kInitializeMethod) instance->MarkInitializedAt(this);
    ClassUse running(*this);
    ClassContextScope context(*this, instance == nullptr);
    try {
        RunMethodClauses(result, *this, methodName, entry, args);
    } catch (ExecutorException& e) {
        if (e.errorNumber == kErrorNoDataOnReturn) e.errorNumber = kErrorNoDataReturned;
        throw;
    }
    return result;
}

void ClassDefinition::Finalize() {
    RunFinalizeMethod(*this);
}

void ClassDefinition::SetBaseClass(ClassDefinition* base) {
    ClassDefinition* old = baseClass;
    baseClass = base;
    depth = base ? base->depth + 1 : 0;
    if (base) ++base->derivedClasses;
    if (old) LoseDerivedClass(old);
}

void ClassDefinition::ReleaseUse() noexcept {
    --activeUses;
    if (activeUses <= 0 && disposeWanted && !unloading && Unused()) Dispose();
}

void ClassDefinition::Dispose() noexcept {
    if (unloading) return;
    if (!Unused()) {
        if (activeUses > 0) disposeWanted = 1;
        return;
    }
    disposeWanted = 0;
    unloading = 1;
    RunFinalizeMethod(*this);
    unloading = 0;
    // The FINALIZE may have made an instance that something keeps, or a subclass.
    if (!Unused()) return;
    Unload();
}

void ClassDefinition::Unload() {
    ClassMap& map = UserClassMap();
    auto it = map.find(name);
    // A built-in class, or a user class the registry has already let go at the end of the
    // program, stays where it is.
    if (it == map.end() || it->second.get() != this) return;
    ClassDefinition* base = baseClass;
    baseClass = nullptr;
    std::unique_ptr<ClassDefinition> self = std::move(it->second);
    map.erase(it);
    self.reset();
    if (base) LoseDerivedClass(base);
}
