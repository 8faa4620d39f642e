// The interpreter's entry: command line, start-up switches, the halt flag, the top-level
// program and its exit code.
#pragma once

#include <csignal>
#include <string>
#include <vector>

#include "source/switches.h"
#include "values/value.h"

// Set by SIGINT and SIGQUIT (and by the console and line-file prompts) through RequestHalt; the
// platform's waits watch it, and only TakeHaltRequest clears it.
extern volatile std::sig_atomic_t HaltRequested;
// Asks for a halt: the flag and the process-wide attention bit. Safe in an interrupt handler.
void RequestHalt();
// Whether a halt was asked for since the last take; clears the request.
bool TakeHaltRequest();

// The command line after the interpreter's own name, in the words the shell split it into: an
// optional validation switch, the procedure name as one whole word (blanks and all), and the
// remaining words joined by one blank as the argument string.
struct CommandLine {
    bool validateOnly = false;
    std::string procedureName;
    std::string argumentString;  // inner blanks kept, leading and trailing blanks removed
};
CommandLine ParseCommandLine(const std::vector<std::string>& words);

// Reads ZAV_ALT_DEBUG, ZAV_PLUS, ZAV_STRICT, ZAV_TRACE_LOCAL and ZAV_ANSI_FUNCTIONS.
void ReadStartupSwitches(StartupSwitches& switches);

// The text that ShowUsageAndExit writes; `note` may be null.
std::string UsageText(const char* note);
// Writes the usage text to the error stream and ends the process at once.
[[noreturn]] void ShowUsageAndExit(const char* note, int exitCode);

// The leading integer of a program's result: blanks skipped, an optional sign, the digits;
// 0 when it does not begin with a number. Out-of-range values are clamped to the int range.
int ExitCodeFromResult(const Value& result);

// Runs the named procedure as the top-level program and answers the exit code.
int RunProcedureFile(const Value& name, const ValueList& arguments);

// Ctrl-C, the break key, and a request to end the process (SIGTERM, SIGHUP) set HaltRequested,
// so that the run ends through its normal end; nothing else is handled.
bool ConsoleCtrlHandler(int event);

// The whole of main: answers the process exit code (Linux keeps its low 8 bits).
int ZavMain(int argc, char** argv);
