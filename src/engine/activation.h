// Activations: the call frames of the interpreter (the program, an internal routine, an
// INTERPRET text, a method of a user class). Each holds the settings that REXX keeps per routine,
// its condition traps and its variable pools; they form a stack through `caller`, and
// CurrentActivation names the innermost one.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <ctime>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/attention.h"
#include "engine/conditions.h"
#include "engine/instruction_table.h"
#include "engine/loop_state.h"
#include "engine/procedure_body.h"
#include "engine/variable_pool.h"
#include "values/exception.h"
#include "values/value.h"

class ClassDefinition;
class Instance;
class SourceFile;
class Token;
struct Clause;

// The constructor forms, written as InterpretTag{} and so on at the call.
struct InterpretTag {};
struct ExternalProgramTag {};
// An activation made ahead of its first call, outside the activation stack; see
// ProcedureActivation::StartInternalRoutine.
struct SpareTag {};

// The deepest nesting of activations (routine calls, INTERPRET texts, condition handlers): one
// more is SYNTAX error 11 ("Control stack full"), so that runaway recursion is reported instead
// of exhausting the machine stack. A level takes about 2 KB of stack, but an instrumented build
// takes up to 11 KB and deep expressions add more, so the stack that the activations may use is
// bounded too: a new activation that would start deeper than the budget below the outermost one
// is the same error. The budget is the stack limit less a megabyte for the innermost routine's
// own work and the error report (half a small limit); 7 MB, as for the usual 8 MB limit, when
// the stack has no limit.
inline constexpr int kMaxActivationNesting = 3000;
inline constexpr uintptr_t kActivationStackBudget = uintptr_t{7} << 20;
uintptr_t ActivationStackBudget(size_t stackLimit);
// Whether an activation may start below the current one (there is one), the machine stack
// standing where this is called.
bool RoomForAnotherActivation();
// ZAV_EXECTRAC is applied once per run, to the first activation that asks.
extern bool ExecutionTraceApplied;
// Whether an activation of this name must read trace switches from the environment when it
// starts (a chilled source's name has an underscore); nearly always false.
inline bool TraceSwitchesMayApply(const Value& activationName) {
    if (!ExecutionTraceApplied) return true;
    const char* text = activationName.data();
    for (size_t i = 0, n = activationName.size(); i < n; ++i) {
        if (text[i] == '_') return true;
    }
    return false;
}

class ActivationContext {
  public:
    // An INTERPRET activation resolves every name in its caller and writes its settings and
    // trap settings back into it when it ends.
    virtual ~ActivationContext();
    ActivationContext(const ActivationContext&) = delete;
    ActivationContext& operator=(const ActivationContext&) = delete;

    // --- Activation stack -------------------------------------------------------------------
    // Marks this activation ended, then its callers: for EXIT (from a routine, or with `all`)
    // up to the first program file's activation (every one with `all`); for RETURN through the
    // INTERPRET activations up to the first that is not one. Answers the last one marked, or
    // null when the walk ran past the outermost activation.
    ActivationContext* MarkEnded(bool isExit, bool all);
    // EXIT (and running off the end of the clauses): marks the activations ended as MarkEnded
    // does for EXIT, and leaves the program's value (none when it is NilValue) as RESULT in
    // every caller that ends with it, so that it reaches the program's end however each of them
    // learns that it ended: a CALL, a function call whose value its clause drops, a CALL ON
    // handler called from the middle of a clause. This activation's own RESULT is left to the
    // EXIT (or the end of the clauses), which sets it first.
    void EndProgram(const Value& value);
    // RESULT set to the value, or dropped for NilValue (no value).
    void SetResult(const Value& value);
    // RESULT of an ended activation, as the ending left it (NilValue when dropped): the
    // program's value.
    Value EndedResult();
    // 1 for the outermost activation.
    int Depth() const;

    // --- Clocks -----------------------------------------------------------------------------
    // TIME('E'): "s.mmm000" since the clock started; "0" (and the clock starts) when it was not
    // running. TIME('R'): the same text, then the clock restarts.
    Value& ElapsedTimeText(Value& result);
    Value& ResetElapsedTime(Value& result);

    // --- TRACE ------------------------------------------------------------------------------
    // Applies a TRACE setting: a letter of "ACEFILNOR" after any question marks (an odd count
    // toggles interactive tracing), a number of pauses to skip, or a negative number of clauses
    // to trace silently. Any other letter is SYNTAX error 24.
    void SetTraceOption(const Value& setting);

    // --- Condition traps (slots for 0, 1, 2, 3, 4, 5 and 7; 6 uses the slot of 5) ----------
    ConditionTrap* GetTrap(int condition);
    const ConditionTrap* GetTrap(int condition) const;
    bool IsTrapOn(int condition) const;
    int TrapState(int condition) const;
    void SetTrapState(int condition, int state);
    // The label, or the condition's name when it has none; the empty text for a number above 7.
    Value TrapLabel(int condition) const;
    void SetTrapOn(int condition, const Value& label);
    bool HasPendingConditions(int condition) const;
    // See ConditionTrap::Take.
    std::optional<Value> TakeTrap(int condition, bool& takenByCallOn, bool consume);
    // The oldest condition that arrived while the slot's CALL ON handler ran, removed from the
    // queue; the handler is called for each one in turn while the trap stays DELAYED.
    bool TakePendingCondition(int condition, ConditionTrap& oldest);
    // Copies the seven traps into (save) or back from one process-wide saved set.
    void SaveOrRestoreTraps(bool save);

    // --- Variables (all resolve exposure and INTERPRET sharing first) ------------------------
    // `derive` asks for tail substitution; it is set at every ordinary call site.
    void AssignVariable(const Value& name, const Value& value, bool derive = true);
    // The value, or the variable's name when it has none. With `novalue`, an unset variable
    // throws NOVALUE (3, 46) when the current activation's NOVALUE trap is ON.
    Value& FetchVariable(Value& result, const Value& name, bool derive = true, bool novalue = false);
    void DropVariable(const Value& name, bool derive = true);
    bool HasVariableValue(const Value& name, bool derive = true);
    // Whether the name resolves in the caller; for a compound name also its derived name.
    bool IsExposed(const Value& name, Value& derivedName, bool derive);
    // One name of PROCEDURE EXPOSE.
    void AddExposedName(const Value& name);
    // A simple variable's stored value, remembered with the stamp of the pool that holds it.
    struct RememberedSlot {
        Value* slot = nullptr;
        uint64_t stamp = 0;
    };
    // AssignVariable for SIGL or RESULT (`upperName` already upper-cased), which every call
    // sets in its caller: once the variable is set, the calls of a loop change it in place
    // through the slot remembered here, unless a trace line is due.
    // The slot is the named one of the activation whose pool holds the variable, which outlives
    // the routines that a loop calls.
    // The slot's own test is inline: it holds for nearly every call of a loop.
    inline void AssignRemembered(RememberedSlot ActivationContext::*which, const Value& upperName,
                                 const Value& value);
    // The stem and its tail segments substituted with the variables of this activation
    // (segments that begin with a digit stay as written); substituted values keep their case.
    Value DeriveCompoundName(const Value& compoundName);
    // The stem default that stands for an unset compound variable.
    bool StemDefaultOf(const Value& compoundName, Value& value);
    // LOOP OVER a stem: a new SET, ordered "MIXED", of the tails of the stem's compound variables,
    // dropped ones included (a name without a dot is taken as the stem).
    void TailSet(Value& result, const Value& name);
    // The tails of the stem's compound variables (dropped ones included), after the name checks
    // of TailSet: error 31 for a leading dot, error 20 for a compound name.
    void CollectStemTails(const Value& name, std::vector<Value>& tails);

    // The pool that a name uses (the simple name, or the stem with its dot), by the class and
    // instance context of a running method.
    VariablePool& SimplePoolFor(std::string_view name);
    CompoundPool& CompoundPoolFor(std::string_view stem);
    VariablePool& StemPoolFor(std::string_view stem);
    // The stored value of a simple variable (name already upper-cased) in the pool that holds it,
    // for changing in place; null when the variable has no value.
    Value* SimpleVariableSlot(std::string_view upperName);

    // --- Attention ----------------------------------------------------------------------------
    // Why the next clause may need more than the run loop's quiet path (engine/attention.h). The
    // state it stands for is written only through these setters, which keep the word.
    uint32_t attention() const { return attention_; }
    bool IsEnded() const { return (attention_ & kAttendEnded) != 0; }
    void SetEnded(bool ended) { SetAttention(kAttendEnded, ended); }
    char TraceLetter() const { return traceLetter_; }
    void SetTraceLetter(char letter) {
        traceLetter_ = letter;
        attention_ = (attention_ & ~kAttendTraceLetter) | TraceLetterAttention(letter);
    }
    bool InteractiveTrace() const { return (attention_ & kAttendInteractive) != 0; }
    void SetInteractiveTrace(bool on) { SetAttention(kAttendInteractive, on); }
    // While greater than 0 no trace line is written; the run loop counts it down per clause.
    int TraceSuppressCount() const { return traceSuppressCount_; }
    void SetTraceSuppressCount(int count) {
        traceSuppressCount_ = count;
        SetAttention(kAttendSuppressed, count > 0);
    }
    // Trace lines of the kinds whose bits are given are written now (none while suppressed).
    bool Traces(uint32_t kinds) const { return (attention_ & (kinds | kAttendSuppressed)) == kinds; }

    // --- Fields -----------------------------------------------------------------------------
    Value name;
    ActivationContext* caller = nullptr;
    int numericForm = 0;
    int numericFuzz = 0;
    int numericDigits = 9;
    uint8_t isExternalProgram = 0;
    uint8_t isInterpret = 0;
    uint8_t sharesCallerVariables = 0;
    uint8_t isProcedure = 0;  // set by every ProcedureActivation constructor
    std::array<ConditionTrap, kTrapSlotCount> traps;
    uint8_t elapsedClockStarted = 0;
    int elapsedClockStart = 0;
    std::time_t clauseClock = 0;
    // The debugger may stop at the running clause, and would show its result.
    uint8_t clauseMayStop = 0;
    int traceSkipCount = 0;
    ValueList* arguments = nullptr;  // not owned
    Clause* currentClause = nullptr;
    int nestingLevel = 1;  // 1 for the outermost activation; see kMaxActivationNesting
    RememberedSlot siglSlot;
    RememberedSlot resultSlot;
    std::vector<Value> exposedNames;
    VariablePool simplePool;
    CompoundPool compoundPool;
    VariablePool stemDefaultPool;

  protected:
    // The bits of engine/attention.h for this activation, kept by the setters above with the
    // fields they stand for.
    uint32_t attention_ = 0;
    char traceLetter_ = 'F';
    int traceSuppressCount_ = 0;

    // A normal activation: inherits NUMERIC, the clocks and (unless ZAV_TRACE_LOCAL) TRACE from
    // the current activation, and becomes current.
    ActivationContext(const Value& activationName, ValueList* argumentList, bool externalProgram);
    // An INTERPRET activation over the current one.
    explicit ActivationContext(InterpretTag);
    // The members alone: the activation is not on the stack until JoinStack.
    explicit ActivationContext(SpareTag);
    // What the normal constructor does once the members are made: checks the nesting room,
    // inherits the caller's settings and becomes current. Throws, before joining, when there is
    // no room.
    void JoinStack(bool externalProgram);
    // What the destructor does for an activation that is no INTERPRET one: the caller becomes
    // current again with its NUMERIC settings. The activation is then off the stack.
    void LeaveStack();
    // Back to the state of a newly made activation, releasing its variables (caller first gone).
    void ClearForReuse();

  protected:
    void SetAttention(uint32_t bit, bool on) { attention_ = on ? attention_ | bit : attention_ & ~bit; }

  private:
    // AssignRemembered where the remembered slot does not serve.
    void AssignRememberedSlowly(RememberedSlot ActivationContext::*which, const Value& upperName,
                                const Value& value);
    struct Resolved;
    void Resolve(const Value& name, bool derive, Resolved& out);
    ActivationContext* SimpleScope(std::string_view upperName);
    const Value* FindSimpleValue(std::string_view upperName);
    bool DeriveInto(std::string_view name, std::string& out);
    bool MatchesExposed(std::string_view fullName, std::string_view stem) const;
};

// The innermost living activation; null before the first and after the last.
extern ActivationContext* CurrentActivation;
// A copy of the current trace letter for the host-command code; 0 while the letter is 'O'.
extern char CurrentTraceLetter;
// Never true on this platform; kept for the run loop's clock correction.
inline constexpr bool Windows9xPlatform = false;

// The millisecond tick count behind the elapsed-time clock; it wraps after 2^32 ms.
uint32_t CurrentTickCount();
// Replaces the tick source (null restores the steady clock); for tests.
void SetTickCountSource(uint32_t (*source)());

// What a running method of a user class tells the pool choice: the class's declared names and
// class pools, and the current instance's pools.
struct ClassContext {
    const std::vector<Value>* localNames = nullptr;  // upper-cased; stems with their dot
    const std::vector<Value>* sharedNames = nullptr;
    const std::vector<Value>* staticNames = nullptr;
    VariablePool* simplePool = nullptr;
    CompoundPool* compoundPool = nullptr;
    VariablePool* stemPool = nullptr;
};
struct InstanceContext {
    VariablePool* instanceSimplePool = nullptr;
    CompoundPool* instanceCompoundPool = nullptr;
    VariablePool* instanceStemPool = nullptr;
    VariablePool* levelSimplePool = nullptr;
    CompoundPool* levelCompoundPool = nullptr;
    VariablePool* levelStemPool = nullptr;
};

class MethodContextStacks {
  public:
    static void PushClassContext(const std::vector<Value>* localNames, const std::vector<Value>* sharedNames,
                                 const std::vector<Value>* staticNames, VariablePool* simplePool,
                                 CompoundPool* compoundPool, VariablePool* stemPool);
    static void PushInstanceContext(VariablePool* instanceSimplePool, CompoundPool* instanceCompoundPool,
                                    VariablePool* instanceStemPool, VariablePool* levelSimplePool,
                                    CompoundPool* levelCompoundPool, VariablePool* levelStemPool);
    // Pops the class context, and the instance context too unless keepInstanceContext.
    // Either stack may be empty.
    static void Pop(bool keepInstanceContext);
    static void PopClassContext();
    static void PopInstanceContext();
    // The tops; null when the stack is empty or its top entry has no pools (see Refresh).
    static const ClassContext* TopClassContext() { return classTop_; }
    static const InstanceContext* TopInstanceContext() { return instanceTop_; }

  private:
    static void Refresh();
    static std::vector<ClassContext> classStack_;
    static std::vector<InstanceContext> instanceStack_;
    static const ClassContext* classTop_;
    static const InstanceContext* instanceTop_;
};

// Whether no assignment trace line (SIGL's own rules included, traced from TRACE L up) can be
// due in the activation.
inline bool QuietForAssignments(const ActivationContext& activation) {
    return !activation.Traces(kAttendTraceLabels);
}

inline void ActivationContext::AssignRemembered(RememberedSlot ActivationContext::*which,
                                                const Value& upperName, const Value& value) {
    // The owner as SimpleNameOwner finds it: the activation whose simple pool holds the name.
    if (MethodContextStacks::TopClassContext() == nullptr) {
        ActivationContext* owner = this;
        while (owner->sharesCallerVariables && owner->caller) owner = owner->caller;
        const RememberedSlot& remembered = owner->*which;
        if (remembered.slot && remembered.stamp == owner->simplePool.Stamp() && owner->exposedNames.empty() &&
            QuietForAssignments(*owner) && (!CurrentActivation || QuietForAssignments(*CurrentActivation))) {
            *remembered.slot = value;
            return;
        }
    }
    AssignRememberedSlowly(which, upperName, value);
}

// A block with CATCH or FINALLY sections that an activation has entered and not left: the traps
// the activation had on entry, which leaving the block gives back, and whether its FINALLY section
// is still owed.
struct EnteredBlock {
    Clause* clause = nullptr;
    std::array<int, kTrapSlotCount> trapStates{};  // each trap's state, with its mode above it
    std::array<Value, kTrapSlotCount> trapLabels;
    uint8_t finallyPending = 0;
};

// The activation the interpreter builds. Its run loop, routine calls, condition delivery,
// debugger and construction forms live in the files of those parts of the engine.
class ProcedureActivation : public ActivationContext {
  public:
    // A program file (the top-level program or an external routine).
    ProcedureActivation(ExternalProgramTag, const Value& activationName, ClauseVector* clauses,
                        ValueList* argumentList, bool asFunction);
    // An INTERPRET text run for the calling activation.
    ProcedureActivation(InterpretTag, ProcedureActivation& callingActivation, ClauseVector* clauses);
    ~ProcedureActivation() override;

    // An internal routine's activation, taken from those that earlier calls have finished with
    // and made only when all of them are in use: building and tearing down the members (traps,
    // pools, tables) was the larger part of a call. It is set up over the calling
    // activation's code (RunCallerCode) and joins the stack; FinishReusedActivation does what
    // the destructor would and keeps it for the next call. Every member of these classes must
    // be put back by ClearForReuse (ActivationContext's) or FinishReusedActivation.
    static ProcedureActivation& StartInternalRoutine(ProcedureActivation& callingActivation,
                                                     const Value& label, ValueList* argumentList,
                                                     bool asFunction);
    // A method of a user class, in an activation taken the same way: it joins the stack, then
    // runs over the class's clauses (RunClassCode), whose block structure the first method run
    // of the class checks.
    static ProcedureActivation& StartClassMethod(ClassDefinition& classObject, const Value& methodName,
                                                 ValueList* argumentList);
    static void FinishReusedActivation(ProcedureActivation& activation);

    // Takes a CALL ON trap in place; otherwise throws the condition as an ExecutorException.
    virtual void RaiseCondition(int condition, int errorNumber, const Value& text,
                                const Token* extra = nullptr);

    // Run loop.
    Value& Run(Value& result, const Value& startLabel = EmptyValue);
    void CheckHalt();
    void EnterBlock(Clause& block);
    bool IsActiveBlock(const Clause* clause) const;
    bool HasPendingFinally() const;
    void LeaveBlocksTo(Clause& block);
    // The innermost entered block that still owes its FINALLY section, or null.
    Clause* PendingFinallyBlock() const;
    // Leaves every entered block that does not hold the clause at `index`, innermost first, so
    // that a jump out of blocks (LEAVE, ITERATE of an outer loop, SIGNAL) gives back the traps
    // that each found on entry.
    void LeaveBlocksOutside(int index);
    // LEAVE and ITERATE: the loops between the leaving clause and its loop start afresh; LEAVE also
    // resets the loop it leaves.
    void ResetLoopsBetween(Clause& leaving, Clause& loop);
    // SIGNAL: every loop of the code starts afresh.
    void ResetLoops();

    // The running state of a loop (a DO or LOOP clause with a loop control) of the code.
    LoopState& LoopStateOf(const Clause& loop) {
        const auto slot = static_cast<size_t>(loop.stateSlot);
        if (slot >= loopStates.size()) [[unlikely]]
            GrowLoopStates(loop);
        return loopStates[slot];
    }
    // Whether the activation has the loop's state already (it has run the loop before).
    bool HasLoopState(const Clause& loop) const {
        return static_cast<size_t>(loop.stateSlot) < loopStates.size();
    }
    // A SELECT is open from its SELECT clause until one of its WHENs holds; its END, reached
    // while it is open, is error 7.
    void OpenSelect(const Clause& select) {
        const auto slot = static_cast<size_t>(select.stateSlot);
        if (slot >= openSelects.size()) [[unlikely]]
            GrowOpenSelects(select);
        openSelects[slot] = 1;
    }
    void CloseSelect(const Clause& select) {
        const auto slot = static_cast<size_t>(select.stateSlot);
        if (slot < openSelects.size()) openSelects[slot] = 0;
    }
    bool IsSelectOpen(const Clause& select) const {
        const auto slot = static_cast<size_t>(select.stateSlot);
        return slot < openSelects.size() && openSelects[slot] != 0;
    }

    // Routine calls and INTERPRET.
    Value& CallRoutine(Value& result, const Value& routineName, ValueList& argumentList, bool asFunction,
                       int builtinIndex);
    // The parts of CallRoutine: the caller's SIGL, the check of a function's value, the call
    // by a quoted name.
    void AssignCallerSigl();
    Value& CheckFunctionResult(Value& result, bool asFunction);
    Value& CallQuotedRoutine(Value& result, const Value& routineName, ValueList& argumentList,
                             bool asFunction, int builtinIndex);
    // `target`: the first clause of the routine, as the label lookup found it.
    Value& CallInternalRoutine(Value& result, const Value& label, int target, ValueList& argumentList,
                               bool asFunction);
    // CallInternalRoutine for a CALL whose clause knows its label's target: the caller's SIGL
    // first, as CallRoutine sets it. With `callerStoresResult` the caller sets RESULT from the
    // answer itself, so that a routine sharing its variables may leave that to it.
    Value& CallKnownLabel(Value& result, const Value& label, int target, ValueList& argumentList,
                          bool callerStoresResult);
    // A routine whose first clause (at `target`) is a RETURN of nothing, a constant or a set
    // variable, called from this running activation where nothing that the routine would do
    // beside that can show, answers with no activation of its own, which would change nothing
    // that any clause can see (its settings, traps and running state go with it; its variables
    // are this activation's). The caller's SIGL is set as the call would set it. False when the
    // call must run the routine.
    // Where the call leaves RESULT alone (`callerStoresResult` false), the answer becomes RESULT
    // as the RETURN would make it; a RETURN of nothing then runs.
    inline bool AnswersAtOnce(Value& result, const Value& label, int target, bool callerStoresResult);
    bool AnswerAtOnce(Value& result, const Value& label, Clause& first, bool callerStoresResult);
    bool RunsUnseen(const Value& label) const;
    void Interpret(const Value& text);
    Value& InvokeInstanceMethod(Value& result, Instance* instance, const Value& methodName,
                                ValueList& argumentList, ClassDefinition* startClass, bool fromBase);

    // A RETURN whose RESULT no clause can read any more (a PROCEDURE routine's own, fresh pool,
    // or the caller's that the calling CALL sets anyway) hands its value (nil for none) straight
    // to the end of Run instead of through the pool. Anything that runs clauses of this
    // activation after it must settle it first: the value becomes RESULT, or RESULT is dropped,
    // exactly as the RETURN would have done.
    void HandBackResult(const Value& value);
    // A RETURN that has set or dropped RESULT hands the same value to the end of Run, which
    // then need not look it up; settling it only forgets the copy.
    void HandBackStoredResult(const Value& value);
    void SettleHandedBackResult();
    // Whether this RETURN may hand its value back without setting RESULT first (see above).
    bool ReturnsToStoringCaller() const;

    // Condition delivery.
    void PerformTrap(int condition, const Value& label);
    Value& ReportError(Value& result, const Clause& clause, const ExecutorException& error);

    // Debugger and trace switches.
    bool StopTest(Clause& clause, bool announce);
    bool DebuggerPrompt(Clause& clause);
    void ViewerShowLine(int line);
    void ViewerClose(bool force);
    void ApplyTraceSwitches(bool isMethod);
    Value TraceSettingText() const;
    Value SetTraceSetting(const Value& setting);

    ProcedureBody body;
    uint8_t isDebuggerEvaluation = 0;
    ClassDefinition* methodClass = nullptr;  // not owned
    SourceFile* source = nullptr;            // not owned
    std::vector<EnteredBlock> activeBlocks;  // innermost last
    // The running state of the code's loops and SELECTs, by their slots (Clause::stateSlot); made
    // as far as the first run of each needs, so that a routine that runs none of them has none.
    std::vector<LoopState> loopStates;
    std::vector<uint8_t> openSelects;
    uint8_t isTopLevel = 0;
    uint8_t calledAsFunction = 0;
    ValueList* argumentList = nullptr;  // not owned; the same list as `arguments`
    int currentLine = 0;
    int clauseIndex = 0;
    // The label of a SIGNAL jump that the run loop still has to make; empty when none.
    const Value& PendingSignalLabel() const { return pendingSignalLabel_; }
    bool HasPendingSignal() const { return (attention_ & kAttendSignal) != 0; }
    void SetPendingSignal(const Value& label) {
        pendingSignalLabel_ = label;
        SetAttention(kAttendSignal, !pendingSignalLabel_.empty());
    }
    void ClearPendingSignal() {
        if (!pendingSignalLabel_.empty()) pendingSignalLabel_.Clear();
        SetAttention(kAttendSignal, false);
    }
    std::unique_ptr<ConditionInfo> conditionInfo;
    Value handedBackResult;
    enum : uint8_t { kNoHandBack = 0, kHandsBackUnstored = 1, kHandsBackStored = 2 };
    uint8_t handsBackResult = kNoHandBack;
    // Set for a routine whose calling CALL sets RESULT from its answer (CallKnownLabel).
    uint8_t callerStoresResult = 0;

  private:
    Value pendingSignalLabel_;
    void GrowLoopStates(const Clause& loop);
    void GrowOpenSelects(const Clause& select);
    explicit ProcedureActivation(SpareTag);
    // A spare activation (made when none is left) named and given its arguments, not yet on the
    // stack.
    static ProcedureActivation& TakeSpareActivation(const Value& activationName, ValueList* argumentList);
    // CallInternalRoutine, telling the routine whether its caller stores its RESULT.
    Value& RunInternalRoutine(Value& result, const Value& label, int target, ValueList& argumentList,
                              bool asFunction, bool callerStoresResult);
    // An internal routine's setup over the calling activation's code.
    void RunCallerCode(ProcedureActivation& callingActivation, ValueList* argumentList, bool asFunction);
    // A class method's setup over its class's clauses.
    void RunClassCode(ClassDefinition& classObject, ValueList* argumentList);
};

// One activation of StartInternalRoutine or StartClassMethod, from its start to its end, also
// when the run ends by an exception.
class ReusedActivationLease {
  public:
    explicit ReusedActivationLease(ProcedureActivation& activation) : activation_(&activation) {}
    ~ReusedActivationLease() { ProcedureActivation::FinishReusedActivation(*activation_); }
    ReusedActivationLease(const ReusedActivationLease&) = delete;
    ReusedActivationLease& operator=(const ReusedActivationLease&) = delete;
    ProcedureActivation& activation() { return *activation_; }

  private:
    ProcedureActivation* activation_;
};

inline void ProcedureActivation::HandBackResult(const Value& value) {
    handedBackResult = value;
    handsBackResult = kHandsBackUnstored;
}

inline void ProcedureActivation::HandBackStoredResult(const Value& value) {
    handedBackResult = value;
    handsBackResult = kHandsBackStored;
}

// The caller's CALL sets or drops RESULT in the very pool that this routine's RESULT names (it
// shares the caller's variables), and nothing reads the variable before it does: no trace line
// shows the RETURN's assignment and no FINALLY section is left to run.
inline bool ProcedureActivation::ReturnsToStoringCaller() const {
    return callerStoresResult && sharesCallerVariables && !isInterpret && exposedNames.empty() &&
           MethodContextStacks::TopClassContext() == nullptr && !Traces(kAttendTraceIntermediates) &&
           (activeBlocks.empty() || !HasPendingFinally());
}

inline bool ProcedureActivation::AnswersAtOnce(Value& result, const Value& label, int target,
                                               bool callerStoresResult) {
    if (!body.clauses || static_cast<size_t>(target) >= body.clauses->size()) return false;
    Clause& first = (*body.clauses)[static_cast<size_t>(target)];
    return first.kind == kKindReturn && AnswerAtOnce(result, label, first, callerStoresResult);
}

// Whether the running clause's result will be shown (traced, or at a debugger stop): only then
// need its execution keep a copy of it in the clause. Asked when the result is known, since the
// clause itself may have switched tracing on.
inline bool ClauseResultShown(const ActivationContext& activation) {
    return activation.clauseMayStop != 0 || activation.Traces(kAttendTraceResults);
}

// The activation as the interpreter's own kind, or null (tests build bare contexts). A field
// test, not RTTI: this is asked on the hot paths.
inline ProcedureActivation* AsProcedure(ActivationContext* activation) {
    return activation && activation->isProcedure ? static_cast<ProcedureActivation*>(activation) : nullptr;
}
inline const ProcedureActivation* AsProcedure(const ActivationContext* activation) {
    return activation && activation->isProcedure ? static_cast<const ProcedureActivation*>(activation)
                                                 : nullptr;
}
