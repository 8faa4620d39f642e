// REXX conditions, the trap that an activation holds per condition slot, and the record of the
// last condition that a trap took.
#pragma once

#include <optional>
#include <vector>

#include "values/exception.h"
#include "values/value.h"

inline constexpr int kNoCondition = 999;  // a condition record that holds none
inline constexpr int kTrapSlotCount = 7;  // 6 (program OBJECTION) shares the slot of 5

enum TrapState : int { kTrapOff = 0, kTrapOn = 1, kTrapDelayed = 2, kTrapIgnored = 3 };
enum TrapMode : int { kTrapNotSet = 0, kTrapSignalOn = 1, kTrapCallOn = 2 };

// "OFF", "ON", "DELAYED", "IGNORED"; "ConditionState?" otherwise.
const char* TrapStateName(int state);

struct ConditionTrap {
    explicit ConditionTrap(int conditionNumber = 0) : condition(conditionNumber) {}
    // A copy has the four settings and a pending list of its own, empty.
    ConditionTrap(const ConditionTrap& other);
    // Assignment takes the four settings and leaves this trap's pending list as it is.
    ConditionTrap& operator=(const ConditionTrap& other);
    ConditionTrap(ConditionTrap&&) noexcept = default;
    ConditionTrap& operator=(ConditionTrap&&) noexcept = default;
    ~ConditionTrap() = default;

    // How a raised condition is taken. nullopt: the trap is not ON; the empty text: the trap was
    // never set, or the condition was queued while its CALL ON handler runs; any other text:
    // the label to CALL or SIGNAL. HALT and SYNTAX traps are turned OFF by every take.
    std::optional<Value> Take(bool& takenByCallOn, bool consume);
    Value LabelOrName() const;
    // Upper-cases the label; SIGNAL ON drops the queued conditions. The state is not touched.
    void TurnOn(const Value& label, int trapMode);
    // OFF returns the trap to its never-set behaviour: queued conditions, mode and label go.
    // Any other state first brings the oldest queued condition's settings forward when the trap
    // is DELAYED (that condition is then being delivered).
    void SetState(int newState);
    // After a CALL ON handler returns: the oldest condition queued while it ran, removed from
    // the queue. The trap stays DELAYED; false when nothing is queued.
    bool TakeOldestPending(ConditionTrap& oldest);

    int condition = 0;
    Value label;  // upper-cased; empty stands for the condition's own name
    int state = kTrapOff;
    int mode = kTrapNotSet;
    std::vector<ConditionTrap> pending;  // conditions that arrived while DELAYED, oldest first
};

// The last condition that an activation's trap took; CONDITION() and the Exception class read
// the copy that its construction leaves in the session.
struct ConditionInfo {
    // Publishes the record as the session's current condition.
    ConditionInfo(int conditionNumber, const Value& errorText, const Value& extraText,
                  const Value& instruction, const Value& description);
    // No condition (999) and four empty texts, published nowhere: the record an EXCEPTION
    // instance starts with.
    ConditionInfo() = default;

    // The condition's name ("ERROR" ... "SYNTAX").
    Value NameText() const;
    // The state name of the current activation's trap for this condition.
    Value& StateText(Value& result) const;

    int condition = kNoCondition;
    Value errorText;
    Value extraText;
    Value instruction;  // "CALL" or "SIGNAL"
    Value description;
};
