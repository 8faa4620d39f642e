// The form assistant's start: the command line, the choice and the checks of the definition
// file, the dialog's run and the exit code (2 when no dialog ran, 0 after OK, 1 otherwise).
#pragma once

#include <string>
#include <vector>

namespace companions {

inline constexpr int kNoDialogExitCode = 2;
inline constexpr int kOkExitCode = 0;
inline constexpr int kClosedExitCode = 1;
inline constexpr const char* kFormAssistantHelp = "Dorvane.htm";

class CFormAssistantApp {
  public:
    // Runs the program for the words after its name; answers the exit code.
    int InitInstance(const std::vector<std::string>& words);
    int ExitInstance() const { return exitCode_; }

  private:
    int exitCode_ = kNoDialogExitCode;
};

}  // namespace companions
