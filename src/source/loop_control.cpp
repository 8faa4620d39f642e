#include "source/loop_control.h"

#include <unordered_set>

void DeleteLoopControl(Clause& clause) {
    delete clause.loopControl;
    clause.loopControl = nullptr;
}

void DeleteLoopControls(std::vector<Clause>& clauses) {
    // Copies of a clause share its loop control, so one record may be named by several clauses
    // of the vector; each is released once.
    std::unordered_set<LoopControl*> controls;
    for (Clause& clause : clauses) {
        if (clause.loopControl) controls.insert(clause.loopControl);
        clause.loopControl = nullptr;
    }
    for (LoopControl* control : controls) delete control;
}
