// The attention word: why the next clause may need more than the run loop's quiet path (a trace
// line, a stop of the debugger, a SIGNAL jump, a halt, the end of the run). Whoever changes one
// of these things sets or clears its bit, so that the run loop asks one word instead of looking
// at each thing: an activation keeps the bits of its own state (its ending, its TRACE setting,
// a SIGNAL target waiting), and ProcessAttention those that concern every activation (a halt
// requested, breakpoints set, the debugger stepping).
#pragma once

#include <atomic>
#include <cstdint>

// An activation's bits (ActivationContext::attention).
enum ActivationAttention : uint32_t {
    kAttendEnded = 1u << 0,               // RETURN, EXIT or an error report ended it
    kAttendTraceLabels = 1u << 1,         // TRACE A, I, L or R: labels are traced
    kAttendTraceClauses = 1u << 2,        // TRACE A, I or R: every clause is traced
    kAttendTraceResults = 1u << 3,        // TRACE I or R: results are traced
    kAttendTraceIntermediates = 1u << 4,  // TRACE I: intermediate results are traced
    kAttendInteractive = 1u << 5,         // interactive tracing is on
    kAttendSuppressed = 1u << 6,          // a negative TRACE number silences the next clauses
    kAttendSignal = 1u << 7,              // a SIGNAL target waits to be jumped to
};
inline constexpr uint32_t kAttendTraceLetter =
    kAttendTraceLabels | kAttendTraceClauses | kAttendTraceResults | kAttendTraceIntermediates;

// The process-wide bits (ProcessAttention).
enum ProcessAttentionBit : uint32_t {
    kAttendHalt = 1u << 8,         // Ctrl-C, a break or an end request came (HaltRequested)
    kAttendBreakpoints = 1u << 9,  // the debugger has set a breakpoint in this run
    kAttendStepping = 1u << 10,    // the debugger steps (DebugStepLevel above 0)
};

// Set from the interrupt handler too: the word is lock-free, so that setting a bit there is safe.
extern std::atomic<uint32_t> ProcessAttention;
static_assert(std::atomic<uint32_t>::is_always_lock_free);

inline uint32_t ProcessAttentionBits() {
    return ProcessAttention.load(std::memory_order_relaxed);
}
inline void SetProcessAttention(uint32_t bit, bool on) {
    if (on) {
        ProcessAttention.fetch_or(bit, std::memory_order_relaxed);
    } else {
        ProcessAttention.fetch_and(~bit, std::memory_order_relaxed);
    }
}

// What keeps the run loop from its quiet path: everything but the detail of the TRACE letter
// beyond "it traces labels".
inline constexpr uint32_t kAttendLeaveQuietPath = kAttendEnded | kAttendTraceLabels | kAttendInteractive |
                                                  kAttendSuppressed | kAttendSignal | kAttendHalt |
                                                  kAttendBreakpoints | kAttendStepping;

// The TRACE letter's bits.
constexpr uint32_t TraceLetterAttention(char letter) {
    switch (letter) {
        case 'A':
            return kAttendTraceLabels | kAttendTraceClauses;
        case 'I':
            return kAttendTraceLabels | kAttendTraceClauses | kAttendTraceResults | kAttendTraceIntermediates;
        case 'L':
            return kAttendTraceLabels;
        case 'R':
            return kAttendTraceLabels | kAttendTraceClauses | kAttendTraceResults;
        default:
            return 0;
    }
}
