/*
 * Runs methods on a numbered object by searching its class lineage upwards, and keeps that
 * object's variable pools and initialization flags. CallMethod and InvokeMethod both lead to
 * DispatchFrom, which runs a user class's method through RunLevelMethod, hands a built-in class's
 * method to the virtual InvokeMethod, and tries the universal table last. A name that a built-in
 * dispatcher sends back is recognised by the record in InnermostHandOff. Scope guards maintain
 * that chain, the active-instance stack and the variable contexts, so they stay balanced when a
 * method ends by an exception.
 */
#include "classes/instance.h"

#include <array>
#include <stdexcept>
#include <string_view>

#include "classes/class_definition.h"
#include "classes/class_registry.h"
#include "classes/method_invocation.h"
#include "engine/activation.h"
#include "engine/object_targets.h"
#include "values/arguments.h"
#include "values/exception.h"

// The count is the own class's depth plus one: depth 2 gives three sets, and PushInstanceContext
// then accepts depths 0 to 2.
struct InstancePools {
    explicit InstancePools(int levelCount)
        : levels(std::make_unique<VariablePools[]>(static_cast<size_t>(levelCount))), count(levelCount) {}
    VariablePools shared;
    // One set per class depth; an array made once, so that the pushed contexts that point into it
    // stay good for the instance's whole life.
    std::unique_ptr<VariablePools[]> levels;
    int count;
};

namespace {

// The hand-off of a name from the lineage dispatch to a built-in instance type's dispatcher.
// A dispatcher sends the names it does not handle back to Instance::InvokeMethod; when that is
// the very name it was handed for a built-in class of the lineage, the class registers a name
// its type has no body for, and the search goes on above that class instead of handing the
// name over again without end.
struct BuiltinHandOff {
    const Instance* instance;
    // Borrowed from the caller, so the name must outlive the scope that holds this record.
    const Value* name;
    ClassDefinition* builtinClass;
    ClassDefinition* searchStart;  // for the error text
    BuiltinHandOff* outer;
};
BuiltinHandOff* InnermostHandOff = nullptr;

// InnermostHandOff points into the guard itself, so guards must be locals that end in reverse
// order of creation; leaving the scope by an exception also restores the outer record.
class HandOffScope {
  public:
    HandOffScope(const Instance* instance, const Value& name, ClassDefinition* builtinClass,
                 ClassDefinition* searchStart)
        : record_{instance, &name, builtinClass, searchStart, InnermostHandOff} {
        InnermostHandOff = &record_;
    }
    ~HandOffScope() { InnermostHandOff = record_.outer; }
    HandOffScope(const HandOffScope&) = delete;
    HandOffScope& operator=(const HandOffScope&) = delete;

  private:
    BuiltinHandOff record_;
};

// The instance context of one class level, popped however the method ends.
class InstanceContextScope {
  public:
    // A depth out of range throws before anything is pushed, and as the constructor then never
    // finishes, the destructor's pop does not run either.
    InstanceContextScope(Instance& instance, int depth) { instance.PushInstanceContext(depth); }
    ~InstanceContextScope() { MethodContextStacks::PopInstanceContext(); }
    InstanceContextScope(const InstanceContextScope&) = delete;
    InstanceContextScope& operator=(const InstanceContextScope&) = delete;
};

using UniversalBody = void (*)(Instance& instance, Value& result, ValueList& args);

struct UniversalMethod {
    std::string_view name;
    UniversalBody body;
};

// Sorted by name.
constexpr std::array<UniversalMethod, 8> kUniversalMethods{{
    {"CLASSUSECOUNT", [](Instance&, Value& result, ValueList& args) { ClassUseCount(result, args); }},
    {"CREATED", [](Instance& instance, Value& result, ValueList&) { instance.Created(result); }},
    {"INSTANCEUSECOUNT",
     [](Instance& instance, Value& result, ValueList&) { instance.InstanceUseCount(result); }},
    {"ISINSTANCEOFCLASS",
     [](Instance& instance, Value& result, ValueList& args) { instance.IsInstanceOfClass(result, args); }},
    {"LINEAGE", [](Instance& instance, Value& result, ValueList&) { instance.Lineage(result); }},
    {"TOHTMLSTRING", [](Instance& instance, Value& result, ValueList&) { instance.ToString(result); }},
    {"TOSTRING", [](Instance& instance, Value& result, ValueList&) { instance.DisplayName(result); }},
    {"TOXMLSTRING", [](Instance& instance, Value& result, ValueList&) { instance.ToString(result); }},
}};

// The comparison is exact, so callers pass the name in upper case; the scan does not rely on the
// table's order.
const UniversalMethod* FindUniversalMethod(std::string_view name) {
    for (const UniversalMethod& method : kUniversalMethods) {
        if (method.name == name) return &method;
    }
    return nullptr;
}

}  // namespace

bool IsUniversalMethod(const Value& name) {
    return FindUniversalMethod(name.view()) != nullptr;
}

// A name outside the table leaves result as it was and raises nothing; the error for an unknown
// method comes from DispatchFrom.
Value& CallUniversalMethod(Value& result, const Value& name, ValueList& args, Instance& instance) {
    if (const UniversalMethod* method = FindUniversalMethod(name.view()))
        method->body(instance, result, args);
    return result;
}

// Allocated on first use and never deleted, so it stays usable during static destruction.
std::vector<Instance*>& ActiveInstanceStack() {
    static auto* stack = new std::vector<Instance*>();
    return *stack;
}

Instance* CurrentInstance() {
    const std::vector<Instance*>& stack = ActiveInstanceStack();
    return stack.empty() ? nullptr : stack.back();
}

// NextInstanceNumber may throw, but it runs before the body takes the class use, so that failure
// leaves the class's refcount unchanged. Without a class, className stays empty.
Instance::Instance(ClassDefinition* cls)
    : number(NextInstanceNumber()), created(std::time(nullptr)), classObject(cls) {
    if (cls) {
        className = cls->name;
        ++cls->refcount;
    }
}

// After DestroyInstance the number is already out of the table and the lookup finds nothing.
// Comparing with this keeps an unregistered instance from removing another one that holds the same
// number.
Instance::~Instance() {
    disposing = 1;
    // An instance deleted other than through DestroyInstance must not stay behind in the table.
    if (FindInstance(number) == this) Instances().Remove(number);
}

// Works through the table, so an unregistered instance is left alone. The object may be deleted on
// return and must not be touched afterwards.
void Instance::Dispose() {
    DestroyInstance(number);
}

void Instance::InvokeMethod(Value& result, const Value& name, ValueList& args) {
    ActiveInstanceScope running(this);
    const BuiltinHandOff* handOff = InnermostHandOff;
    // Say user class U sits on built-in B and only B lists the name: DispatchFrom hands it to the
    // type's dispatcher, which sends it back here. The record matches, so the search resumes above
    // B, while an error still names U, where it began.
    if (handOff && handOff->instance == this && *handOff->name == name) {
        // Back from the dispatcher with the name it was handed: it has no body for it.
        HandOffScope none(nullptr, name, nullptr, nullptr);
        // The scope just opened has a null instance, which matches nothing, so it hides the used
        // record: a fresh call of the same name made during this search starts at the own class
        // again.
        DispatchFrom(result, handOff->builtinClass->baseClass, handOff->searchStart, name, args);
        return;
    }
    DispatchInLineage(result, classObject, name, args);
}

// The universal TOSTRING answers with DisplayName and must not call this method, which would
// dispatch TOSTRING again and recurse without end.
void Instance::ToString(Value& result) {
    ValueList none;
    CallMethod(result, kToStringMethod, none, nullptr, false);
}

void Instance::ToHtmlString(Value& result, ValueList& args) {
    DefaultMarkupString(result, args);
}

void Instance::ToXmlString(Value& result, ValueList& args) {
    DefaultMarkupString(result, args);
}

// ToString is virtual and dispatches, so a TOSTRING defined by a user class also shapes the markup
// answers.
void Instance::DefaultMarkupString(Value& result, ValueList&) {
    ToString(result);
}

void Instance::DispatchInLineage(Value& result, ClassDefinition* startClass, const Value& name,
                                 ValueList& args) {
    DispatchFrom(result, startClass, startClass, name, args);
}

void Instance::DispatchFrom(Value& result, ClassDefinition* from, ClassDefinition* searchStart,
                            const Value& name, ValueList& args) {
    for (ClassDefinition* cls = from; cls; cls = cls->baseClass) {
        if (cls->IsBuiltin()) {
            if (!cls->DefinesMethod(name)) continue;
            // Marked before the body runs, so a chain started from inside this INITIALIZE does not
            // run the same level again.
            if (name == kInitializeMethod) MarkInitializedAt(cls);
            HandOffScope handOff(this, name, cls, searchStart);
            // A virtual call, which reaches the built-in type's dispatcher. The return after it is
            // final even for a name the dispatcher lacks, because the nested InvokeMethod has then
            // completed the search.
            InvokeMethod(result, name, args);
            return;
        }
        // A user class defines what its method index holds (only built-in classes answer
        // DefinesMethod otherwise), so the one lookup also gives where the method begins.
        const int entry = cls->FindMethod(name);
        // Entry 0 is a valid beginning; only a negative value means the class lacks the method.
        if (entry < 0) continue;
        if (name == kInitializeMethod) MarkInitializedAt(cls);
        RunLevelMethod(result, *cls, name, entry, args);
        return;
    }
    // Tried after the whole lineage, so a class can replace a universal method by defining its
    // name. A null `from` comes straight here.
    if (const UniversalMethod* method = FindUniversalMethod(name.view())) {
        method->body(*this, result, args);
        return;
    }
    Value text;
    FormatString(text, "Could not find method %s within class context: %s", name.c_str(),
                 searchStart ? searchStart->SourceName().c_str() : "");
    RaiseInCurrentProcedure(kConditionSyntax, kErrorInvalidMethodInvocation, text);
    result.AssignText("?");
}

// With a null startClass, fromBase has no effect and no levels are initialized beforehand. With
// fromBase on a class that has no base, only the universal methods can answer.
void Instance::CallMethod(Value& result, const Value& name, ValueList& args, ClassDefinition* startClass,
                          bool fromBase) {
    ClassDefinition* base = startClass ? startClass->baseClass : nullptr;
    if (name == kInitializeMethod && base && !startClass->initializeBaseExplicitly) {
        RunInitializeChain(result, base, args, false);
        if (IsNote(result)) return;
    }
    ActiveInstanceScope running(this);
    if (!startClass) {
        DispatchInLineage(result, classObject, name, args);
    } else {
        DispatchInLineage(result, fromBase ? base : startClass, name, args);
    }
}

// For own class C over B over A, CallMethod starts the chain at B: A runs, then B, and C's own
// INITIALIZE follows. If B initializes its base explicitly, B runs first and A only if B's method
// left it unmarked.
Value& Instance::RunInitializeChain(Value& result, ClassDefinition* levelClass, ValueList& args,
                                    bool passOn) {
    result.AssignText("");
    ClassDefinition* base = levelClass->baseClass;
    if (!levelClass->initializeBaseExplicitly && base && !IsInitializedAt(base)) {
        if (IsNote(RunInitializeChain(result, base, args, false))) return result;
    }
    if (!IsInitializedAt(levelClass)) {
        // Only the level's own INITIALIZE: an inherited one has its own level to run at.
        if (levelClass->DefinesMethod(kInitializeMethod)) {
            InvokeFromCurrentActivation(result, *this, kInitializeMethod, args, levelClass, false);
            if (IsNote(result)) return result;
        } else {
            // Levels with a method are marked by DispatchFrom as it starts; nothing runs here, so
            // the mark is set directly.
            MarkInitializedAt(levelClass);
        }
    }
    // Checked again after the level's own INITIALIZE, which may have initialized the base itself.
    if (levelClass->initializeBaseExplicitly && base && !IsInitializedAt(base)) {
        if (IsNote(RunInitializeChain(result, base, args, passOn))) return result;
    }
    result.AssignText("");
    return result;
}

// The context is chosen by the defining class's depth, not the instance's own, so an inherited
// method works on the LOCAL pools of its own level.
void Instance::RunLevelMethod(Value& result, ClassDefinition& cls, const Value& name, int entry,
                              ValueList& args) {
    ActiveInstanceScope running(this);
    InstanceContextScope level(*this, cls.depth);
    cls.RunMethodAt(result, name, entry, args, this);
}

bool Instance::HasMethod(const Value& name) const {
    if (FindUniversalMethod(name.view())) return true;
    for (const ClassDefinition* cls = classObject; cls; cls = cls->baseClass) {
        if (cls->DefinesMethod(name)) return true;
    }
    return false;
}

void Instance::DisplayName(Value& result) const {
    FormatString(result, "%s #%u", className.c_str(), number);
}

void Instance::Created(Value& result) const {
    const std::tm* local = std::localtime(&created);
    // The formatted time takes 15 characters and a terminator; strftime answers 0 when the text
    // does not fit.
    char text[32];
    if (!local || std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", local) == 0) {
        result.AssignText("00000000-000000 ");
        return;
    }
    result.AssignText(text);
}

void Instance::InstanceUseCount(Value& result) const {
    result = IntegerToValue(refcount);
}

void Instance::IsInstanceOfClass(Value& result, ValueList& args) const {
    static const ArgumentSpec specs[] = {{1, kArgAny, kRequired, nullptr, 0}};
    ArgumentChecker checker(Value("IsInstanceOfClass"), specs, 1);
    checker.Check(args);
    Value wanted;
    // A path is reduced to its class name first: "lib/shape.x" is compared as "SHAPE".
    ClassNameFromPath(wanted, args[0].ToUpper(), false);
    bool belongs = wanted == "OBJECT";
    // Without a class object there is no lineage to walk, so the instance's own className decides.
    if (!classObject) belongs = belongs || wanted == className.ToUpper();
    for (const ClassDefinition* cls = classObject; cls && !belongs; cls = cls->baseClass)
        belongs = wanted == cls->name;
    result.AssignText(belongs ? "1" : "0");
}

Value& Instance::IsInstanceOf(Value& result, Instance* instance, const Value& className) {
    if (!instance) {
        result.AssignText("0");
        return result;
    }
    ValueList args{className};
    instance->IsInstanceOfClass(result, args);
    return result;
}

void Instance::Lineage(Value& result) const {
    Value text;
    for (const ClassDefinition* cls = classObject; cls; cls = cls->baseClass) {
        if (cls != classObject) text.Append('\n');
        text.Append(cls->SourceName().view());
    }
    result = text;
}

// Counts from the own class upwards, opposite in direction to ClassDefinition's depth, so the two
// must not be mixed as indexes.
int Instance::LineagePosition(const ClassDefinition* levelClass) const {
    int position = 0;
    for (const ClassDefinition* cls = classObject; cls; cls = cls->baseClass, ++position) {
        if (cls == levelClass) return position;
    }
    return -1;
}

bool Instance::IsInitializedAt(const ClassDefinition* levelClass) const {
    const int position = LineagePosition(levelClass);
    return position >= 0 && static_cast<size_t>(position) < initializeDone_.size() &&
           initializeDone_[position];
}

void Instance::MarkInitializedAt(const ClassDefinition* levelClass) {
    const int position = LineagePosition(levelClass);
    if (position < 0) return;
    // Grows only as far as needed: marking position 2 first gives three flags, with 0 and 1 still
    // unset.
    if (initializeDone_.size() <= static_cast<size_t>(position)) initializeDone_.resize(position + 1, 0);
    initializeDone_[position] = 1;
}

// The size is fixed at the first call from the class's depth then, and the array is not enlarged
// later.
InstancePools& Instance::Pools() {
    if (!pools_) pools_ = std::make_unique<InstancePools>(classObject ? classObject->depth + 1 : 1);
    return *pools_;
}

void Instance::PushInstanceContext(int depth) {
    InstancePools& pools = Pools();
    // Checked before indexing, since levels is a plain array without bounds checks.
    if (depth < 0 || depth >= pools.count)
        throw std::logic_error("class level outside the instance's lineage");
    VariablePools& level = pools.levels[static_cast<size_t>(depth)];
    MethodContextStacks::PushInstanceContext(&pools.shared.simple, &pools.shared.compound, &pools.shared.stem,
                                             &level.simple, &level.compound, &level.stem);
}
