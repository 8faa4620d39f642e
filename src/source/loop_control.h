// The run-time record of a DO or LOOP clause: its parsed loop header and the state the
// loop keeps between passes. Made once by the clause's parse handler and shared by every
// activation that runs the clause.
#pragma once

#include <vector>

#include "source/clause.h"
#include "values/decimal_fast.h"
#include "values/value.h"

struct LoopControl {
    TokenQueue initialExpression;  // DO: the control variable's start value; LOOP: the OVER target
    TokenQueue toExpression;
    TokenQueue byExpression;
    TokenQueue forExpression;
    TokenQueue whileExpression;
    TokenQueue untilExpression;
    int forever = 0;
    int passCount = 0;  // 0: the next run of the loop clause is its first pass
    TokenQueue repeatExpression;
    Value controlName;
    VariableSlotCache controlSlot;  // where the control variable was found last
    Value controlValue;             // DO: the control variable's value; LOOP: the collection of indices
    Value toValue;
    Value byValue;
    Value forValue;
    // The readings of controlValue, toValue and byValue for the 64-bit arithmetic; each is
    // read again when its Value holds other text, so whoever sets those fields need not know.
    RememberedNumber controlNumber;
    RememberedNumber toNumber;
    RememberedNumber byNumber;
    int forCountdown = -1;
    int repeatCountdown = -1;  // DO: passes left of a repetition count; LOOP: number of indices

    // A copy of controlValue; routine calls keep the running state of shared loops with it.
    Value SavedText() const { return controlValue; }
    // Forgets the running state, so that the next pass starts the loop afresh.
    void Reset() {
        passCount = 0;
        controlValue.Clear();
    }
};

// Releases the clause's loop control and forgets the pointer.
void DeleteLoopControl(Clause& clause);
// Releases the loop controls of every clause of a clause vector (the end of a program's run).
void DeleteLoopControls(std::vector<Clause>& clauses);
