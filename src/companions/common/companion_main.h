// The start shared by both companion programs.
#pragma once

#include <QApplication>
#include <string>
#include <vector>

#include "common/command_line.h"

namespace companions {

// `noDialogExitCode` ends a run that cannot show its dialog.
template <class Application>
int RunCompanion(int argc, char** argv, const char* programName, int noDialogExitCode) {
    if (!DisplayNamed(programName)) return noDialogExitCode;
    // The words are the program's own: Qt is given none of them to read as its options.
    const std::vector<std::string> words = ArgumentWords(argc, argv);
    int toolkitArgc = 1;
    QApplication toolkit(toolkitArgc, argv);
    QApplication::setApplicationName(programName);
    Application application;
    application.InitInstance(words);
    return application.ExitInstance();
}

}  // namespace companions
