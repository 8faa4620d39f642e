// The parsed header of a DO or LOOP clause: its expressions, and what every run of the clause
// finds again. Made once by the clause's parse handler and shared by every activation that runs
// the clause (the routines that run their caller's code, the methods that run a class's); what
// one run of the loop changes lives in the running activation (engine/loop_state.h).
#pragma once

#include <vector>

#include "source/clause.h"
#include "values/do_counter.h"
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

// The counter as a start took it, with shares of the initial, BY and TO texts it was taken from:
// while these are held, a text at one of their addresses is that text, so a start from the same
// three texts under the same DIGITS takes this counter again without reading them.
struct StartedSteps {
    Value start;
    Value by;
    Value to;
    DoCounter taken;
    int form = 0;  // the NUMERIC FORM it was taken under
    bool kept = false;
    bool constant = false;  // kept, and every limit a constant symbol, with no FOR, WHILE or UNTIL
    // The counter and the variable's text (a copy with its reading) after the first step from
    // `taken`, which every first step from it makes again.
    DoCounter first;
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
    TokenQueue repeatExpression;
    // Found by one run and checked by the next against what it was found from, so that any
    // activation may use what another left.
    VariableSlotCache controlSlot;  // where the control variable was found last
    NormalizedLimit initialLimit;
    NormalizedLimit toLimit;
    NormalizedLimit byLimit;
    StartedSteps started;
};

// Releases the clause's loop control and forgets the pointer.
void DeleteLoopControl(Clause& clause);
// Releases the loop controls of every clause of a clause vector (the end of a program's run).
void DeleteLoopControls(std::vector<Clause>& clauses);
