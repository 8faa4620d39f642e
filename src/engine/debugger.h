// The interactive debugger: the prompt at which a running program stops, its requests (stepping,
// breakpoints, the call stack, the arguments, ending the run) and program text typed there,
// which runs in the stopped activation's context. Prompts and listings go to the error stream;
// requests are read from the terminal, never from standard input.
//
// Two modes share it. Normally it is REXX interactive tracing: with a "?" TRACE setting the run
// loop pauses after each traced clause. Under ZAV_ALT_DEBUG the run loop asks before each
// clause whether to stop (ProcedureActivation::StopTest): at DEBUGBREAK, at a breakpoint, while
// stepping, or while interactive tracing is on.
#pragma once

#include "engine/attention.h"
#include "values/value.h"

class ActivationContext;

// Above 0: stop at every clause of an activation whose depth is at most this value
// (kStepIntoEverything steps into everything); 0 or less: breakpoints only. Set through
// SetDebugStepLevel, which keeps the attention bit of stepping.
extern int DebugStepLevel;
void SetDebugStepLevel(int level);
inline constexpr int kStepIntoEverything = 999999999;

// The longest request the prompt takes; a longer line is refused whole.
inline constexpr size_t kMaxDebugRequestLength = 255;

// The help text; with a request, first the complaint that it lacks its line number.
void ShowDebugHelp(const Value* request);

// The argument listing of an activation.
void ShowArguments(const ActivationContext& activation);

// Whether any breakpoint has been set in this run (a cheap test before the run loop looks for
// the current source's breakpoints at every clause): the attention bit of breakpoints.
inline bool AnyBreakpointsSet() {
    return (ProcessAttentionBits() & kAttendBreakpoints) != 0;
}
