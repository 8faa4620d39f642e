// The construction forms of ProcedureActivation, its destructor and the trace switches read from
// the environment.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "builtins/program_info.h"
#include "classes/class_definition.h"
#include "engine/activation.h"
#include "engine/block_structure.h"
#include "platform/environment.h"
#include "source/source_file.h"

namespace {

void ApplySettingFromVariable(ProcedureActivation& activation, const std::string& variable) {
    std::optional<std::string> value = platform::GetEnvironmentVariable(variable.c_str());
    if (value) ApplyTraceSettingFromEnvironment(activation, variable.c_str(), Value(*value));
}

// Calls in a loop build their activations under the same name again and again: the last name
// without an underscore is kept (a share, so its text cannot change), and the same text is not
// searched again.
bool HasUnderscore(const Value& name) {
    static Value lastWithout;
    if (name.data() == lastWithout.data() && name.size() == lastWithout.size()) return false;
    if (name.view().find('_') != std::string_view::npos) return true;
    lastWithout = name;
    return false;
}

}  // namespace

bool ExecutionTraceApplied = false;

ProcedureActivation::ProcedureActivation(ExternalProgramTag, const Value& activationName,
                                         ClauseVector* clauses, ValueList* argumentList, bool asFunction)
    : ActivationContext(activationName, argumentList, true) {
    isProcedure = 1;
    activeBlocks.reserve(10);
    body.clauses = clauses;
    this->argumentList = argumentList;
    isTopLevel = 1;
    calledAsFunction = asFunction ? 1 : 0;
    // Under the validation switch this check ends the process.
    body.ResolveBlockStructure();
    ApplyTraceSwitches(false);
}

void ProcedureActivation::RunCallerCode(ProcedureActivation& callingActivation, ValueList* argumentList,
                                        bool asFunction) {
    // The caller's clauses were checked when its own activation was built; their structure is
    // the caller's, not a copy.
    body.ShareStructureOf(callingActivation.body);
    body.structureOk = 1;
    body.hasOpenBlocks = 0;
    this->argumentList = argumentList;
    calledAsFunction = asFunction ? 1 : 0;
    source = callingActivation.source;
}

ProcedureActivation::ProcedureActivation(SpareTag tag) : ActivationContext(tag) {
    isProcedure = 1;
}

namespace {

// The internal-routine activations not in use. Never destroyed: they may outlast the objects
// that static destruction ends.
std::vector<ProcedureActivation*>& SpareRoutines() {
    static auto* spares = new std::vector<ProcedureActivation*>();
    return *spares;
}

// Beyond this many, a finished activation is destroyed instead of kept (after a deep
// recursion).
constexpr size_t kMostSpareRoutines = 64;

}  // namespace

// Inline: it is the first step of every internal routine call and every method call.
inline ProcedureActivation& ProcedureActivation::TakeSpareActivation(const Value& activationName,
                                                                     ValueList* argumentList) {
    std::vector<ProcedureActivation*>& spares = SpareRoutines();
    ProcedureActivation* activation = nullptr;
    if (spares.empty()) {
        activation = new ProcedureActivation(SpareTag{});
    } else {
        activation = spares.back();
        spares.pop_back();
    }
    activation->name = activationName;
    activation->arguments = argumentList;
    return *activation;
}

ProcedureActivation& ProcedureActivation::StartInternalRoutine(ProcedureActivation& callingActivation,
                                                               const Value& label, ValueList* argumentList,
                                                               bool asFunction) {
    ProcedureActivation& routine = TakeSpareActivation(label, argumentList);
    routine.RunCallerCode(callingActivation, argumentList, asFunction);
    try {
        routine.JoinStack(false);
        // What ApplyTraceSwitches would do, asked first here: mostly nothing.
        if (TraceSwitchesMayApply(routine.name)) routine.ApplyTraceSwitches(false);
    } catch (...) {
        FinishReusedActivation(routine);
        throw;
    }
    return routine;
}

void ProcedureActivation::RunClassCode(ClassDefinition& classObject, ValueList* argumentList) {
    // The class's clauses are checked once, on its first method run; what that found, errors
    // included, stays with the class, and every method activation shares the structure.
    ProcedureBody& structure = classObject.structure;
    if (!classObject.blockStructureResolved) {
        structure.clauses = &classObject.clauses;
        classObject.blockStructureValid = CheckBlockStructure(structure) ? 1 : 0;
        classObject.blockStructureResolved = 1;
    }
    body.ShareStructureOf(structure);
    body.structureOk = classObject.blockStructureValid;
    body.hasOpenBlocks = 0;
    this->argumentList = argumentList;
    calledAsFunction = 1;
    methodClass = &classObject;
    source = &classObject.source;
}

ProcedureActivation& ProcedureActivation::StartClassMethod(ClassDefinition& classObject,
                                                           const Value& methodName, ValueList* argumentList) {
    ProcedureActivation& method = TakeSpareActivation(methodName, argumentList);
    try {
        // In the order a newly built activation took: on the stack first, so that the first
        // run's structure check and the trace switches find it current.
        method.JoinStack(false);
        method.RunClassCode(classObject, argumentList);
        // ApplyTraceSwitches does nothing unless this holds.
        if (TraceSwitchesMayApply(method.name) || classObject.source.chilled) method.ApplyTraceSwitches(true);
    } catch (...) {
        FinishReusedActivation(method);
        throw;
    }
    return method;
}

void ProcedureActivation::FinishReusedActivation(ProcedureActivation& routine) {
    // What the destructor does, in its order: this class's members, the stack, the base's.
    routine.handsBackResult = kNoHandBack;
    routine.callerStoresResult = 0;
    if (!routine.handedBackResult.empty() || routine.handedBackResult.NamesInstance())
        routine.handedBackResult = Value();
    routine.conditionInfo.reset();
    if (!routine.PendingSignalLabel().empty()) routine.SetPendingSignal(Value());
    routine.clauseIndex = 0;
    routine.currentLine = 0;
    routine.argumentList = nullptr;
    routine.calledAsFunction = 0;
    routine.activeBlocks.clear();
    routine.loopStates.clear();
    routine.openSelects.clear();
    routine.source = nullptr;
    routine.methodClass = nullptr;
    routine.isDebuggerEvaluation = 0;
    routine.body.clauses = nullptr;
    routine.body.structureOwner = nullptr;
    routine.body.startLabel = nullptr;
    routine.body.startTarget = -1;
    routine.LeaveStack();
    routine.ClearForReuse();
    std::vector<ProcedureActivation*>& spares = SpareRoutines();
    if (spares.size() < kMostSpareRoutines) {
        spares.push_back(&routine);
    } else {
        delete &routine;
    }
}

ProcedureActivation::ProcedureActivation(InterpretTag tag, ProcedureActivation& callingActivation,
                                         ClauseVector* clauses)
    : ActivationContext(tag) {
    isProcedure = 1;
    activeBlocks.reserve(10);
    body.clauses = clauses;
    body.ResolveBlockStructure();
    argumentList = callingActivation.argumentList;
    isDebuggerEvaluation = callingActivation.isDebuggerEvaluation;
    source = callingActivation.source;
}

ProcedureActivation::~ProcedureActivation() {
    // Interpreted text hands its traps back to the routine: not those its blocks set, however
    // the text ended.
    if (!activeBlocks.empty()) LeaveBlocksTo(*activeBlocks.front().clause);
    if (isTopLevel) ViewerClose(true);
}

void ProcedureActivation::ApplyTraceSwitches(bool isMethod) {
    if (!ExecutionTraceApplied) {
        ExecutionTraceApplied = true;
        ApplySettingFromVariable(*this, "ZAV_EXECTRAC");
    }
    // Chilled code cannot be traced by editing it: its name carries the mark, which begins with
    // an underscore (most names, and so most calls, have none), or it is a method of a chilled
    // class file.
    const bool chilledClass = isMethod && methodClass->source.chilled;
    if (!chilledClass && (!HasUnderscore(name) || !IsChilledSourceName(name.view()))) return;
    if (!isMethod) {
        ApplySettingFromVariable(*this, "ZAV_TRACE__" + name.str());
        return;
    }
    // A method by its class and its own name, else by its class.
    const std::string className = methodClass->name.str();
    const std::string methodVariable = "ZAV_TRACE_METHOD_" + className + "~" + name.str();
    if (platform::GetEnvironmentVariable(methodVariable.c_str())) {
        ApplySettingFromVariable(*this, methodVariable);
    } else {
        ApplySettingFromVariable(*this, "ZAV_TRACE_CLASS_" + className);
    }
}

Value ProcedureActivation::TraceSettingText() const {
    return TraceSettingTextOf(*this);
}

Value ProcedureActivation::SetTraceSetting(const Value& setting) {
    return ApplyTraceSetting(*this, setting);
}
