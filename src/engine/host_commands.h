// Host commands: the command clause and ADDRESS with a command hand a command string to
// ExecuteHostCommand (declared with the execute handlers). It answers the queue commands itself,
// carries the data queue to and from a command, runs zav programs and a few shell words
// in-process and everything else through /bin/sh, then sets RC, traces, and raises ERROR or
// FAILURE. The pieces below are its steps, open to the tests.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "values/value.h"

// "system", "command" and "cmd", in any case: the environments that run commands.
bool IsCommandEnvironmentName(std::string_view environment);

// A drive change (two characters, ':' second), or a text whose first word, lower-cased, is a
// word of the command processor that the interpreter knows.
bool IsShellWord(std::string_view text);

// ZAVCOMMANDWAIT, read at every command: a value beginning with Y (either case) sends every
// command through the in-process answers and a started-and-waited program.
bool CommandWaitRequested();

// The command as the shell gets it when it reads from or writes into the queue. "<!queue" and
// ">!queue" (any case, anywhere after the first character) become "<&8" and ">&9", and a
// command longer than seven characters ending in " (stack" has that suffix replaced by ">&9":
// the queue files sit at those descriptors, so the user's text reaches sh otherwise unchanged.
struct QueueRedirection {
    bool readsQueue = false;
    bool writesQueue = false;
    std::string shellText;
};
// Nothing when the command uses no queue redirection.
std::optional<QueueRedirection> RewriteQueueRedirection(std::string_view command);

// The return code of a zav program run as a command: its result read as a signed decimal
// integer (leading blanks and a sign allowed, reading stops at the first other character);
// 0 when it does not begin with a number.
int ReturnCodeOf(const Value& result);

// Runs the command and answers its return code, without the trace lines, RC and the
// conditions (environment null: the session's current one).
int RunHostCommand(const Value* environment, const Value& command);
