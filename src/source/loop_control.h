// The run-time record of a DO or LOOP clause: its parsed loop header and the state the
// loop keeps between passes. Made once by the clause's parse handler and shared by every
// activation that runs the clause.
#pragma once

#include <cstdint>
#include <vector>

#include "source/clause.h"
#include "values/value.h"

// The normal form of an initial, TO or BY value, kept for the loop's next start: a limit that
// is a constant, or a variable that has not changed, gives the same text again, whose normal
// form differs only under other NUMERIC DIGITS or FORM.
struct NormalizedLimit {
    Value written;  // a share of the text the expression gave, so that its storage stays its own
    Value normal;
    int digits = 0;
    int form = 0;
};

// A controlled loop's numbers as machine integers in units of the counter's last decimal place,
// taken when every one is a plain decimal of at most DIGITS digits (engine/execute_loops.cpp
// says when they hold).
struct CountedSteps {
    int64_t counter = 0;
    int64_t step = 0;
    int64_t limit = 0;
    int64_t bound = 0;             // 10**DIGITS, at most 10**18: a counter this large goes the general way
    const void* byText = nullptr;  // the BY and TO texts they were taken from (TextIdentity)
    const void* toText = nullptr;
    int digits = 0;  // the NUMERIC DIGITS they were taken under
    int places = 0;  // decimal places of the counter
    int byPlaces = 0;
    // For a counter above zero, the numbers low to high - 1 whose texts differ from its text in
    // the last two digits alone (those of one hundred, `base` on, with as many digits), the
    // length of those texts, how far from their end the tens digit lies (0: none), and the rest
    // of the reading they have. Otherwise low and high are 0: no counter lies there.
    int64_t low = 0;
    int64_t high = 0;
    int64_t base = 0;
    uint64_t readingRest = 0;
    uint32_t size = 0;
    uint32_t tensAt = 0;
    bool hasFor = false;  // a FOR count was given
    bool hasLimit = false;
    bool active = false;
    bool quick = false;  // active, and no WHILE or UNTIL: LoopStep's own pass steps the loop
};

// The kept numbers as a start took them, with shares of the initial, BY and TO texts they were
// taken from: while it holds them, a text at one of their addresses is that text, so a start
// from the same three texts under the same DIGITS takes these numbers again without reading.
struct StartedSteps {
    Value start;
    Value by;
    Value to;
    CountedSteps taken;
    int form = 0;  // the NUMERIC FORM they were taken under
    bool kept = false;
    bool constant = false;  // kept, and every limit a constant symbol, with no FOR, WHILE or UNTIL
    // The numbers and the variable's text (a copy with its reading) after the first step from
    // them, which every first step from them makes again.
    CountedSteps first;
    Value firstText;
    bool firstKept = false;
};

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
    NormalizedLimit initialLimit;
    NormalizedLimit toLimit;
    NormalizedLimit byLimit;
    int forCountdown = -1;
    int repeatCountdown = -1;  // DO: passes left of a repetition count; LOOP: number of indices
    CountedSteps counted;
    StartedSteps started;

    // A copy of controlValue; routine calls keep the running state of shared loops with it.
    Value SavedText() const { return controlValue; }
    // Forgets the running state, so that the next pass starts the loop afresh (and takes its
    // numbers again).
    void Reset() {
        passCount = 0;
        counted.quick = false;
        controlValue.Clear();
    }
};

// Releases the clause's loop control and forgets the pointer.
void DeleteLoopControl(Clause& clause);
// Releases the loop controls of every clause of a clause vector (the end of a program's run).
void DeleteLoopControls(std::vector<Clause>& clauses);
