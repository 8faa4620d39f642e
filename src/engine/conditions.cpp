/*
 * Keeps, for each activation, what happens when a REXX condition is raised. The activation's
 * methods turn a condition number into a trap slot and pass the work to the ConditionTrap there,
 * whose Take answers with the label to go to. A CALL ON trap that has been taken goes to DELAYED,
 * and conditions that arrive meanwhile are queued in the trap until SetState or TakeOldestPending
 * brings them out. A ConditionInfo built with arguments goes straight to the session. One set of
 * saved traps is shared by all activations.
 */
#include "engine/conditions.h"

#include <array>

#include "engine/activation.h"
#include "engine/session.h"
#include "values/chars.h"

namespace {

constexpr const char* kTrapStateNames[] = {"OFF", "ON", "DELAYED", "IGNORED"};

// The slot of each condition number; every number outside 0 to 6 uses the SYNTAX slot.
int SlotOf(int condition) {
    if (condition >= 0 && condition <= 4) return condition;
    if (condition == 5 || condition == 6) return 5;
    return 6;
}

// There is a single set, so a second save before the restore replaces the first one.
std::array<ConditionTrap, kTrapSlotCount> savedTraps{
    ConditionTrap(0), ConditionTrap(1), ConditionTrap(2), ConditionTrap(3),
    ConditionTrap(4), ConditionTrap(5), ConditionTrap(7),
};

}  // namespace

const char* TrapStateName(int state) {
    if (state < 0 || state > 3) return "ConditionState?";
    return kTrapStateNames[state];
}

// --- ConditionTrap -------------------------------------------------------------------------

ConditionTrap::ConditionTrap(const ConditionTrap& other)
    : condition(other.condition), label(other.label), state(other.state), mode(other.mode) {}

ConditionTrap& ConditionTrap::operator=(const ConditionTrap& other) {
    condition = other.condition;
    label = other.label;
    state = other.state;
    mode = other.mode;
    return *this;
}

Value ConditionTrap::LabelOrName() const {
    return label.empty() ? Value(ConditionName(condition)) : label;
}

std::optional<Value> ConditionTrap::Take(bool& takenByCallOn, bool consume) {
    takenByCallOn = mode == kTrapCallOn;
    // HALT and SYNTAX are judged without looking at the state. A SYNTAX trap that was never set
    // answers nullopt, while a HALT trap in the same position still answers its own name.
    if (condition == kConditionHalt || condition == kConditionSyntax) {
        state = kTrapOff;
        if (condition == kConditionSyntax && mode == kTrapNotSet) return std::nullopt;
        Value answer = LabelOrName();
        if (consume) {
            // A taken HALT or SYNTAX trap is off: the next one is taken as if never set, not by
            // the old label.
            mode = kTrapNotSet;
            label.Clear();
        }
        return answer;
    }
    // The empty text, unlike the nullopt below, tells the caller that the trap was never set. A
    // trap with a mode that is OFF or IGNORED gets nullopt.
    if (mode == kTrapNotSet) return Value();
    if (state == kTrapDelayed) {
        // The copy constructor leaves the copy's own pending list empty, so queues do not nest.
        pending.push_back(*this);
        return Value();
    }
    if (state != kTrapOn) return std::nullopt;
    // CALL ON goes to DELAYED even when consume is false; consume matters only for SIGNAL ON here.
    if (mode == kTrapCallOn) {
        state = kTrapDelayed;
    } else if (consume) {
        state = kTrapOff;
    }
    return LabelOrName();
}

void ConditionTrap::TurnOn(const Value& newLabel, int trapMode) {
    label = UpperName(newLabel);
    mode = trapMode;
    if (trapMode == kTrapSignalOn) pending.clear();
}

void ConditionTrap::SetState(int newState) {
    if (newState == kTrapOff) {
        // CALL OFF and SIGNAL OFF: the trap behaves as one that was never set.
        pending.clear();
        state = kTrapOff;
        mode = kTrapNotSet;
        label.Clear();
        return;
    }
    if (state == kTrapDelayed && !pending.empty()) {
        // Oldest first, so that queued conditions are delivered in the order they came.
        ConditionTrap oldest = std::move(pending.front());
        pending.erase(pending.begin());
        condition = oldest.condition;
        label = oldest.label;
        mode = oldest.mode;
    }
    state = newState;
}

bool ConditionTrap::TakeOldestPending(ConditionTrap& oldest) {
    if (pending.empty()) return false;
    oldest = pending.front();
    pending.erase(pending.begin());
    return true;
}

// --- ConditionInfo -------------------------------------------------------------------------

ConditionInfo::ConditionInfo(int conditionNumber, const Value& errorTextValue, const Value& extraTextValue,
                             const Value& instructionValue, const Value& descriptionValue)
    : condition(conditionNumber),
      errorText(errorTextValue),
      extraText(extraTextValue),
      instruction(instructionValue),
      description(descriptionValue) {
    Session->SetCurrentCondition(condition, errorText, extraText, instruction, description);
}

Value ConditionInfo::NameText() const {
    return Value(ConditionName(condition));
}

Value& ConditionInfo::StateText(Value& result) const {
    // This reads the activation running now. Without one, or for a record holding no condition
    // (999), the answer is "OFF".
    result = TrapStateName(CurrentActivation ? CurrentActivation->TrapState(condition) : kTrapOff);
    return result;
}

// --- Trap operations of the activation -----------------------------------------------------

ConditionTrap* ActivationContext::GetTrap(int condition) {
    return &traps[SlotOf(condition)];
}
const ConditionTrap* ActivationContext::GetTrap(int condition) const {
    return &traps[SlotOf(condition)];
}

bool ActivationContext::IsTrapOn(int condition) const {
    // Without this test SlotOf would send a number such as 999 to the SYNTAX slot.
    if (condition < 0 || condition > 7) return false;
    return GetTrap(condition)->state == kTrapOn;
}

int ActivationContext::TrapState(int condition) const {
    if (condition < 0 || condition > 7) return kTrapOff;
    return GetTrap(condition)->state;
}

void ActivationContext::SetTrapState(int condition, int state) {
    if (condition < 0 || condition > 7) return;
    GetTrap(condition)->SetState(state);
}

Value ActivationContext::TrapLabel(int condition) const {
    if (condition > 7) return Value();
    return GetTrap(condition)->LabelOrName();
}

void ActivationContext::SetTrapOn(int condition, const Value& trapLabel) {
    if (condition > 7) return;
    // The trap gets its label and mode only; it takes nothing as ON until SetTrapState sets that
    // state.
    GetTrap(condition)->TurnOn(trapLabel, kTrapSignalOn);
}

bool ActivationContext::HasPendingConditions(int condition) const {
    if (condition > 7) return false;
    return !GetTrap(condition)->pending.empty();
}

std::optional<Value> ActivationContext::TakeTrap(int condition, bool& takenByCallOn, bool consume) {
    return GetTrap(condition)->Take(takenByCallOn, consume);
}

bool ActivationContext::TakePendingCondition(int condition, ConditionTrap& oldest) {
    if (condition < 0 || condition > 7) return false;
    return GetTrap(condition)->TakeOldestPending(oldest);
}

void ActivationContext::SaveOrRestoreTraps(bool save) {
    for (int i = 0; i < kTrapSlotCount; ++i) {
        if (save) {
            // Assignment copies the four settings and not the queue, so conditions waiting in the
            // activation's traps stay there through a save and a restore.
            savedTraps[i] = traps[i];
        } else {
            traps[i] = savedTraps[i];
        }
    }
}
