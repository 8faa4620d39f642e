// The run time of DO and LOOP: one step of a loop each time control reaches its clause, and the
// loop state that routine calls keep across a call that may run the same clauses.
#pragma once

#include "source/clause.h"
#include "source/loop_control.h"
#include "values/value.h"

// DO: performs one step of the clause's loop and answers whether the body runs once more.
// The step that answers false resets the loop, so the next arrival starts it afresh.
bool LoopStep(Clause& clause);
// LOOP name OVER target.
bool LoopStepOver(Clause& clause);

// The state of a running loop as one text: every running field but controlValue (which may name
// an instance and is kept apart), the FOR countdown and the control variable's name included, so
// that a loop restored after a recursive call continues exactly where it was.
Value LoopSaveStateText(const LoopControl& loop);
// Reads a text of LoopSaveStateText back; a text of any other shape changes nothing.
void LoopRestoreStateText(LoopControl& loop, const Value& text);
