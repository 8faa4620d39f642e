// What the run loop and the condition delivery share inside the engine.
#pragma once

#include <optional>

#include "engine/activation.h"

// Where the run goes after the run loop's handler has dealt with an error.
enum class ErrorOutcome {
    kGoOn,        // the next clause index has been chosen
    kReturn,      // the run ends now and answers `result`
    kEndRun,      // the run ends through its normal end (a kept program objection goes to the caller)
    kRunFinally,  // the activation has ended: its pending FINALLY sections run, then the run ends
};

// The run loop's handler for an error raised while `clause` ran: EXIT unwinding, CATCH and
// FINALLY, CALL ON and SIGNAL ON, ignoring, passing a program objection on, the error report.
// May throw the error on to the callers.
ErrorOutcome HandleRunError(ProcedureActivation& activation, ExecutorException& error, Clause& clause,
                            int& next, Value& result, std::optional<ExecutorException>& objection);

// A trap takes the error raised by `clause`: the condition's record for CONDITION(), and for
// SYNTAX the error number in RC.
void NoteTakenCondition(ProcedureActivation& activation, const ExecutorException& error, const Clause& clause,
                        bool takenByCallOn);

// A failure that is no language error: the message, the streams closed as far as they can be,
// and the process ends with 99.
[[noreturn]] void FailUnexpectedly() noexcept;

// The innermost block clause enclosing the clause, or -1. With passHandlers, CATCH and FINALLY
// sections are passed over to the block that owns them.
int EnclosingBlockOf(const ProcedureBody& body, int index, bool passHandlers);

// "%s #%u. %s (%s)": the activation's name, the line, the clause's text and the source's name.
Value ConditionDescription(const ProcedureActivation& activation, int line, const Clause* clause);

// Calls a CALL ON label as a subroutine with RESULT kept, then the conditions queued meanwhile,
// and arms the trap again. `restoreResult` is false inside a routine run as a function, which
// never changes RESULT through calls.
void CallTrapLabel(ProcedureActivation& activation, int condition, const Value& label, bool restoreResult);
