// Placeholders until the run loop's execute handlers exist: reaching one is an internal fault,
// never a language error a program could trap.
#include <stdexcept>

#include "engine/execute_handlers.h"

namespace {
// Declared bool but never returns: it throws std::logic_error with the given text as its message.
// The noreturn mark is what lets the handlers below end without a return statement, so a version
// that could come back would leave them running off the end of a bool function.
[[noreturn]] bool NotBuilt(const char* what) {
    throw std::logic_error(what);
}
}  // namespace

// The one handler here that completes: a clause with nothing to do just answers true.
bool ExecuteNothing(Clause&) {
    return true;
}

// The clause is not looked at before the throw, so no expression is evaluated and no variable
// changes. The same holds for each handler below.
bool ExecuteAddress(Clause&) {
    NotBuilt("ADDRESS execution");
}
bool ExecuteArg(Clause&) {
    NotBuilt("ARG execution");
}
bool ExecuteCall(Clause&) {
    NotBuilt("CALL execution");
}
bool ExecuteCatch(Clause&) {
    NotBuilt("CATCH execution");
}
bool ExecuteClass(Clause&) {
    NotBuilt("CLASS execution");
}
bool ExecuteDo(Clause&) {
    NotBuilt("DO execution");
}
bool ExecuteDrop(Clause&) {
    NotBuilt("DROP execution");
}
bool ExecuteExit(Clause&) {
    NotBuilt("EXIT execution");
}
bool ExecuteFinally(Clause&) {
    NotBuilt("FINALLY execution");
}
bool ExecuteIf(Clause&) {
    NotBuilt("IF execution");
}
bool ExecuteInterpret(Clause&) {
    NotBuilt("INTERPRET execution");
}
bool ExecuteIterate(Clause&) {
    NotBuilt("ITERATE execution");
}
bool ExecuteLeave(Clause&) {
    NotBuilt("LEAVE execution");
}
bool ExecuteLoop(Clause&) {
    NotBuilt("LOOP execution");
}
bool ExecuteNumeric(Clause&) {
    NotBuilt("NUMERIC execution");
}
bool ExecuteParse(Clause&) {
    NotBuilt("PARSE execution");
}
bool ExecuteProcedure(Clause&) {
    NotBuilt("PROCEDURE execution");
}
bool ExecutePull(Clause&) {
    NotBuilt("PULL execution");
}
bool ExecutePush(Clause&) {
    NotBuilt("PUSH execution");
}
bool ExecuteQueue(Clause&) {
    NotBuilt("QUEUE execution");
}
bool ExecuteReturn(Clause&) {
    NotBuilt("RETURN execution");
}
bool ExecuteSay(Clause&) {
    NotBuilt("SAY execution");
}
bool ExecuteSelect(Clause&) {
    NotBuilt("SELECT execution");
}
bool ExecuteSignal(Clause&) {
    NotBuilt("SIGNAL execution");
}
bool ExecuteTrace(Clause&) {
    NotBuilt("TRACE execution");
}
bool ExecuteUpper(Clause&) {
    NotBuilt("UPPER execution");
}
bool ExecuteWhen(Clause&) {
    NotBuilt("WHEN execution");
}
// Assignments, commands and object statements begin with no keyword, so their messages describe
// the clause in lower case.
bool ExecuteAssignment(Clause&) {
    NotBuilt("assignment execution");
}
bool ExecuteCommand(Clause&) {
    NotBuilt("command execution");
}
// A real body put in here must return a bool on each path, since only the throw excuses its
// absence.
bool ExecuteObjectStatement(Clause&) {
    NotBuilt("object statement execution");
}
