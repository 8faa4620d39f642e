// How the form assistant starts a form's script: the program named by DORVANE_PROGRAM_TO_EXECUTE,
// else by the definition file, else "q9", with the form's program name as its one argument. No
// shell sees either: the program is searched on PATH and gets the name as one argument vector
// entry, whatever it holds.
#pragma once

#include <string>
#include <vector>

namespace companions {

inline constexpr const char* kProgramVariable = "DORVANE_PROGRAM_TO_EXECUTE";
inline constexpr const char* kDefaultProgram = "q9";

std::string ProgramToRun(const std::string& definitionProgram);

// Runs the command and waits: the exit code, or -1 when it could not be started. "echo" (any
// case) starts nothing and writes its arguments and a line end to standard output. With `show`
// the script may read the form assistant's terminal; otherwise its standard input is
// /dev/null, so that a script run invisibly never waits for input nobody can see it ask for.
int RunCommand(const std::vector<std::string>& arguments, bool show);

}  // namespace companions
