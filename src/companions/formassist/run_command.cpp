/*
 * Picks the program for a form's script and runs a command, handling "echo" in-process and passing
 * everything else to the platform layer.
 */
#include "formassist/run_command.h"

#include <cstdio>

#include "common/command_line.h"
#include "platform/environment.h"
#include "platform/process_spawn.h"
#include "platform/stdio.h"
#include "values/case_folding.h"

namespace companions {

std::string ProgramToRun(const std::string& definitionProgram) {
    const std::optional<std::string> chosen = platform::GetEnvironmentVariable(kProgramVariable);
    // A variable that is set but empty counts as unset, so the definition file's program still
    // applies.
    if (chosen && !chosen->empty()) return *chosen;
    return definitionProgram.empty() ? kDefaultProgram : definitionProgram;
}

int RunCommand(const std::vector<std::string>& arguments, bool show) {
    if (!arguments.empty() && EqualsIgnoringCase(arguments.front(), "echo")) {
        // Joining starts at index 1 to leave out "echo" itself; "echo" alone prints an empty line.
        const std::string line = JoinWords(arguments, 1) + '\n';
        std::fwrite(line.data(), 1, line.size(), stdout);
        platform::FlushStandardOutput();
        return 0;
    }
    return platform::RunProgram(arguments, show);
}

}  // namespace companions
