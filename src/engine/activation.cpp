#include "engine/activation.h"

#include <chrono>
#include <climits>
#include <cstdint>

#include "engine/startup.h"
#include "platform/system_info.h"
#include "values/arguments.h"
#include "values/numeric.h"

ActivationContext* CurrentActivation = nullptr;
char CurrentTraceLetter = 'F';

namespace {

uint32_t SteadyTickCount() {
    using namespace std::chrono;
    return static_cast<uint32_t>(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

uint32_t (*tickSource)() = &SteadyTickCount;

// What the argument checker asks before it raises OBJECTION for an instance that has ended.
bool CurrentObjectionTrapOn() {
    return CurrentActivation && CurrentActivation->IsTrapOn(kConditionObjection);
}

// The NUMERIC setters keep the current activation's copy of each setting.
void WriteNumericSetting(NumericSetting setting, int value) {
    if (!CurrentActivation) return;
    switch (setting) {
        case NumericSetting::kDigits:
            CurrentActivation->numericDigits = value;
            break;
        case NumericSetting::kFuzz:
            CurrentActivation->numericFuzz = value;
            break;
        case NumericSetting::kForm:
            CurrentActivation->numericForm = value;
            break;
    }
}

// Makes the activation's NUMERIC settings the process-wide ones. The setters tell the current
// activation's copy, which already holds the values here; a routine call rarely changes any, so
// only a setting that differs is set.
void ApplyNumericSettings(const ActivationContext& from) {
    if (NumericForm != from.numericForm) SetNumericForm(from.numericForm);
    if (NumericFuzz != from.numericFuzz) SetNumericFuzz(from.numericFuzz);
    if (NumericDigits != from.numericDigits) SetNumericDigits(from.numericDigits);
}

void CopyTraceSettings(ActivationContext& to, const ActivationContext& from) {
    to.SetInteractiveTrace(from.InteractiveTrace());
    to.SetTraceLetter(from.TraceLetter());
    to.SetTraceSuppressCount(from.TraceSuppressCount());
    to.traceSkipCount = from.traceSkipCount;
}

void CopyClock(ActivationContext& to, const ActivationContext& from) {
    to.elapsedClockStarted = from.elapsedClockStarted;
    to.elapsedClockStart = from.elapsedClockStart;
}

Value& ElapsedText(Value& result, const ActivationContext& activation) {
    if (!activation.elapsedClockStarted) {
        result = "0";
        return result;
    }
    const uint32_t elapsed = CurrentTickCount() - static_cast<uint32_t>(activation.elapsedClockStart);
    return FormatString(result, "%u.%03u000", elapsed / 1000u, elapsed % 1000u);
}

bool IsBlankOrTab(char c) {
    return c == ' ' || c == '\t';
}

// An optional sign and at least one digit; the magnitude saturates instead of overflowing.
bool ParseWholeNumber(std::string_view text, bool& negative, int& magnitude) {
    size_t i = 0;
    negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    if (i == text.size()) return false;
    long long value = 0;
    for (; i < text.size(); ++i) {
        if (text[i] < '0' || text[i] > '9') return false;
        if (value < INT_MAX) value = value * 10 + (text[i] - '0');
    }
    // One below the maximum, so that the "+ 1" of the counts cannot overflow.
    magnitude = value >= INT_MAX ? INT_MAX - 1 : static_cast<int>(value);
    return true;
}

// Where the machine stack stood when the outermost activation was built (it grows down), and
// how far below it activations may start.
uintptr_t activationStackBase = 0;
uintptr_t activationStackBudget = 0;

bool HasRoomBelow(uintptr_t here) {
    const bool deepStack = activationStackBase > here && activationStackBase - here > activationStackBudget;
    return !deepStack && CurrentActivation->nestingLevel < kMaxActivationNesting;
}

// Raised before the new activation joins the stack, so that the error belongs to the clause
// that asked for it.
[[gnu::noinline]] void CheckNestingRoom() {
    const auto here = reinterpret_cast<uintptr_t>(__builtin_frame_address(0));
    if (!CurrentActivation) {
        activationStackBase = here;
        if (activationStackBudget == 0)
            activationStackBudget = ActivationStackBudget(platform::StackLimitBytes());
        return;
    }
    if (!HasRoomBelow(here)) throw ExecutorException(kConditionSyntax, kErrorControlStackFull, "");
}

}  // namespace

bool RoomForAnotherActivation() {
    return CurrentActivation && HasRoomBelow(reinterpret_cast<uintptr_t>(__builtin_frame_address(0)));
}

uintptr_t ActivationStackBudget(size_t stackLimit) {
    constexpr uintptr_t kReserve = uintptr_t{1} << 20;
    if (stackLimit == 0) return kActivationStackBudget;
    return stackLimit > 2 * kReserve ? stackLimit - kReserve : stackLimit / 2;
}

uint32_t CurrentTickCount() {
    return tickSource();
}

void SetTickCountSource(uint32_t (*source)()) {
    tickSource = source ? source : &SteadyTickCount;
}

// --- Construction --------------------------------------------------------------------------

ActivationContext::ActivationContext(const Value& activationName, ValueList* argumentList,
                                     bool externalProgram)
    : name(activationName),
      traps{ConditionTrap(0), ConditionTrap(1), ConditionTrap(2), ConditionTrap(3),
            ConditionTrap(4), ConditionTrap(5), ConditionTrap(7)},
      arguments(argumentList) {
    JoinStack(externalProgram);
}

ActivationContext::ActivationContext(SpareTag)
    : traps{ConditionTrap(0), ConditionTrap(1), ConditionTrap(2), ConditionTrap(3),
            ConditionTrap(4), ConditionTrap(5), ConditionTrap(7)} {}

void ActivationContext::JoinStack(bool externalProgram) {
    CheckNestingRoom();
    caller = CurrentActivation;
    nestingLevel = caller ? caller->nestingLevel + 1 : 1;
    CurrentActivation = this;
    isExternalProgram = externalProgram ? 1 : 0;
    if (caller) {
        numericForm = caller->numericForm;
        numericFuzz = caller->numericFuzz;
        numericDigits = caller->numericDigits;
        ApplyNumericSettings(*this);
        CopyClock(*this, *caller);
    } else {
        SetNumericSettingSink(&WriteNumericSetting);
        IsObjectionTrapOn = &CurrentObjectionTrapOn;
        SetNumericForm(0);
        SetNumericFuzz(0);
        SetNumericDigits(9);
        elapsedClockStarted = 0;
        elapsedClockStart = 0;
    }
    if (!caller || Switches.traceLocal) {
        SetInteractiveTrace(false);
        SetTraceLetter('F');
        CurrentTraceLetter = 'F';
        SetTraceSuppressCount(0);
        traceSkipCount = 0;
    } else {
        CopyTraceSettings(*this, *caller);
    }
}

ActivationContext::ActivationContext(InterpretTag)
    : traps{ConditionTrap(0), ConditionTrap(1), ConditionTrap(2), ConditionTrap(3),
            ConditionTrap(4), ConditionTrap(5), ConditionTrap(7)} {
    CheckNestingRoom();
    if (CurrentActivation) {
        for (int i = 0; i < kTrapSlotCount; ++i) traps[i] = CurrentActivation->traps[i];
        arguments = CurrentActivation->arguments;
    }
    isInterpret = 1;
    sharesCallerVariables = 1;
    caller = CurrentActivation;
    nestingLevel = caller ? caller->nestingLevel + 1 : 1;
    CurrentActivation = this;
    if (caller) {
        CopyClock(*this, *caller);
        numericForm = caller->numericForm;
        numericFuzz = caller->numericFuzz;
        numericDigits = caller->numericDigits;
        CopyTraceSettings(*this, *caller);
    }
    CurrentTraceLetter = traceLetter_ == 'O' ? 0 : traceLetter_;
}

ActivationContext::~ActivationContext() {
    if (isInterpret && caller) {
        // NUMERIC, TRACE, trap settings and a clock reset made by interpreted text belong to
        // the interpreting routine. The caller's queued conditions stay its own.
        CopyClock(*caller, *this);
        caller->numericForm = numericForm;
        caller->numericFuzz = numericFuzz;
        caller->numericDigits = numericDigits;
        CopyTraceSettings(*caller, *this);
        for (int i = 0; i < kTrapSlotCount; ++i) caller->traps[i] = traps[i];
    }
    if (isInterpret) {
        if (CurrentActivation == this) CurrentActivation = caller;
    } else {
        LeaveStack();
    }
}

void ActivationContext::LeaveStack() {
    // Activations end in reverse order of creation; should one ever be destroyed out of
    // order, the chain is not cut at the wrong place.
    if (CurrentActivation == this) CurrentActivation = caller;
    if (caller) ApplyNumericSettings(*caller);
    caller = nullptr;
}

namespace {

// Most routines never touch their traps: only a changed one is put back. The fields of every
// trap are joined without branches, as all of them are nearly always clear.
bool IsUntouchedTrap(const ConditionTrap& trap) {
    return (trap.state | trap.mode) == 0 && trap.label.size() == 0 && !trap.label.NamesInstance() &&
           trap.pending.empty();
}
bool AllTrapsUntouched(const std::array<ConditionTrap, kTrapSlotCount>& traps) {
    uint64_t touched = 0;
#pragma GCC unroll 8
    for (const ConditionTrap& trap : traps) {
        touched |= static_cast<unsigned>(trap.state | trap.mode) | trap.label.instanceId;
        touched |= trap.label.size() | static_cast<uint64_t>(!trap.pending.empty());
    }
    return touched == 0;
}
[[gnu::noinline]] void ResetTrap(ConditionTrap& trap) {
    trap.state = kTrapOff;
    trap.mode = kTrapNotSet;
    if (!trap.label.empty() || trap.label.NamesInstance()) trap.label = Value();
    if (!trap.pending.empty()) trap.pending.clear();
}

// A pool of a few plain values is emptied in place, so that the next call's variables find its
// table made; a big one (not to be kept by a spare activation) or one holding an instance (whose
// release may run TERMINATE methods, in the order a whole clear releases them) is cleared whole.
// Either way the pool takes a new stamp.
[[gnu::noinline]] void EmptyFilledPool(VariablePool& pool) {
    constexpr size_t kMostEmptiedInPlace = 32;
    if (pool.size() > kMostEmptiedInPlace) {
        pool.Clear();
        return;
    }
    if (pool.HoldsInstance()) {
        pool.Clear();
        return;
    }
    pool.EmptyPlain();
}
inline void EmptyPool(VariablePool& pool) {
    if (!pool.empty()) EmptyFilledPool(pool);
}

}  // namespace

void ActivationContext::ClearForReuse() {
    // The order of the destructor, which releases the pools last (a released value may run
    // TERMINATE methods, which then run with the caller current).
    EmptyPool(stemDefaultPool);
    if (!compoundPool.empty()) compoundPool.Clear();
    EmptyPool(simplePool);
    if (!exposedNames.empty()) exposedNames.clear();
    if (!AllTrapsUntouched(traps)) {
        for (ConditionTrap& trap : traps) {
            if (!IsUntouchedTrap(trap)) ResetTrap(trap);
        }
    }
    numericForm = 0;
    numericFuzz = 0;
    numericDigits = 9;
    isExternalProgram = 0;
    isInterpret = 0;
    sharesCallerVariables = 0;
    elapsedClockStarted = 0;
    elapsedClockStart = 0;
    clauseClock = 0;
    attention_ = 0;
    traceLetter_ = 'F';
    traceSuppressCount_ = 0;
    clauseMayStop = 0;
    traceSkipCount = 0;
    arguments = nullptr;
    currentClause = nullptr;
    nestingLevel = 1;
    siglSlot = RememberedSlot{};
    resultSlot = RememberedSlot{};
}

// --- Activation stack ----------------------------------------------------------------------

ActivationContext* ActivationContext::MarkEnded(bool isExit, bool all) {
    ActivationContext* activation = this;
    if (isExit && (!isExternalProgram || all)) {
        for (; activation; activation = activation->caller) {
            activation->SetEnded(true);
            if (!all && activation->isExternalProgram) return activation;
        }
        return nullptr;
    }
    for (; activation; activation = activation->caller) {
        activation->SetEnded(true);
        if (!activation->isInterpret) return activation;
    }
    return nullptr;
}

void ActivationContext::EndProgram(const Value& value) {
    ActivationContext* program = MarkEnded(true, false);
    if (program == this) return;
    // Bookkeeping of the ending, not an assignment of the program's: no trace line shows it.
    constexpr std::string_view kResult = "RESULT";
    for (ActivationContext* activation = caller; activation; activation = activation->caller) {
        VariablePool& pool = activation->SimpleScope(kResult)->SimplePoolFor(kResult);
        if (value.IsNil()) {
            pool.Erase(kResult);
        } else {
            pool.Set(kResult, value);
        }
        if (activation == program) return;
    }
}

void ActivationContext::SetResult(const Value& value) {
    static const Value resultName("RESULT");
    if (value.IsNil()) {
        DropVariable(resultName);
    } else {
        AssignVariable(resultName, value);
    }
}

Value ActivationContext::EndedResult() {
    const Value* found = FindSimpleValue("RESULT");
    return found ? *found : NilValue;
}

int ActivationContext::Depth() const {
    return nestingLevel;
}

// --- Clocks --------------------------------------------------------------------------------

Value& ActivationContext::ElapsedTimeText(Value& result) {
    const bool wasRunning = elapsedClockStarted;
    ElapsedText(result, *this);
    if (!wasRunning) {
        elapsedClockStarted = 1;
        elapsedClockStart = static_cast<int>(CurrentTickCount());
    }
    return result;
}

Value& ActivationContext::ResetElapsedTime(Value& result) {
    ElapsedText(result, *this);
    elapsedClockStarted = 1;
    elapsedClockStart = static_cast<int>(CurrentTickCount());
    return result;
}

// --- TRACE ---------------------------------------------------------------------------------

void ActivationContext::SetTraceOption(const Value& setting) {
    std::string_view text = setting.view();
    while (!text.empty() && IsBlankOrTab(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsBlankOrTab(text.back())) text.remove_suffix(1);

    char letter = 0;
    if (text.empty()) {
        letter = 'N';
    } else {
        bool negative = false;
        int magnitude = 0;
        if (ParseWholeNumber(text, negative, magnitude)) {
            if (negative) {
                SetTraceSuppressCount(magnitude + 1);
            } else {
                traceSkipCount = magnitude + 1;
            }
            return;
        }
        size_t questionMarks = 0;
        while (questionMarks < text.size() && text[questionMarks] == '?') ++questionMarks;
        if (questionMarks < text.size()) {
            char c = text[questionMarks];
            if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
            if (std::string_view("ACEFILNOR").find(c) == std::string_view::npos) {
                throw ExecutorException(kConditionSyntax, kErrorInvalidTrace, "");
            }
            letter = c;
        }
        if (questionMarks % 2 == 1) SetInteractiveTrace(!InteractiveTrace());
    }
    if (!letter) return;
    if (letter == 'N') letter = 'F';
    SetTraceLetter(letter);
    if (letter == 'O') {
        SetInteractiveTrace(false);
        CurrentTraceLetter = 0;
    } else {
        CurrentTraceLetter = letter;
    }
}

// --- Method contexts -----------------------------------------------------------------------

std::vector<ClassContext> MethodContextStacks::classStack_;
std::vector<InstanceContext> MethodContextStacks::instanceStack_;
const ClassContext* MethodContextStacks::classTop_ = nullptr;
const InstanceContext* MethodContextStacks::instanceTop_ = nullptr;

// An entry without pools stands for code that runs outside every method (a program file that a
// method calls) or outside every instance (a method run for its class alone): the names there
// are the activation's own, as with nothing pushed.
void MethodContextStacks::Refresh() {
    classTop_ = classStack_.empty() || !classStack_.back().localNames ? nullptr : &classStack_.back();
    instanceTop_ = instanceStack_.empty() || !instanceStack_.back().instanceSimplePool
                       ? nullptr
                       : &instanceStack_.back();
}

void MethodContextStacks::PushClassContext(const std::vector<Value>* localNames,
                                           const std::vector<Value>* sharedNames,
                                           const std::vector<Value>* staticNames, VariablePool* simplePool,
                                           CompoundPool* compoundPool, VariablePool* stemPool) {
    classStack_.push_back(
        ClassContext{localNames, sharedNames, staticNames, simplePool, compoundPool, stemPool});
    Refresh();
}

void MethodContextStacks::PushInstanceContext(VariablePool* instanceSimplePool,
                                              CompoundPool* instanceCompoundPool,
                                              VariablePool* instanceStemPool, VariablePool* levelSimplePool,
                                              CompoundPool* levelCompoundPool, VariablePool* levelStemPool) {
    instanceStack_.push_back(InstanceContext{instanceSimplePool, instanceCompoundPool, instanceStemPool,
                                             levelSimplePool, levelCompoundPool, levelStemPool});
    Refresh();
}

void MethodContextStacks::Pop(bool keepInstanceContext) {
    if (!classStack_.empty()) classStack_.pop_back();
    if (!keepInstanceContext && !instanceStack_.empty()) instanceStack_.pop_back();
    Refresh();
}

void MethodContextStacks::PopClassContext() {
    if (!classStack_.empty()) classStack_.pop_back();
    Refresh();
}

void MethodContextStacks::PopInstanceContext() {
    if (!instanceStack_.empty()) instanceStack_.pop_back();
    Refresh();
}
