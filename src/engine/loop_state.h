// The running state of one DO or LOOP in one activation. Each activation keeps one per loop of
// the code it runs, in the slot that the block-structure pass numbered for the loop, so that a
// routine running its caller's loops (recursion, a CALL ON handler), a method running a class's
// clauses and interpreted text never share a pass count, a limit or a counter with another run.
#pragma once

#include "values/do_counter.h"
#include "values/value.h"

// A cache line each (and a size that indexes by a shift): the DO step reads it on every pass.
struct alignas(64) LoopState {
    int passCount = 0;   // 0: the next run of the loop clause is its first pass
    Value controlName;   // the control variable's name, taken at the first pass
    Value controlValue;  // DO: the control variable's value; LOOP: the collection of indices
    Value toValue;
    Value byValue;
    Value forValue;
    int forCountdown = -1;
    int repeatCountdown = -1;  // DO: passes left of a repetition count; LOOP: number of indices
    DoCounter counter;
    bool quick = false;   // the counter is kept, and no WHILE or UNTIL: LoopStep's own pass steps it
    bool hasFor = false;  // the last start had a FOR count

    // Forgets the run, so that the next pass starts the loop afresh (and takes its numbers again).
    // The TO and BY values stay: a start from the same constants finds them again.
    void Reset() {
        passCount = 0;
        quick = false;
        controlValue.Clear();
    }
};
