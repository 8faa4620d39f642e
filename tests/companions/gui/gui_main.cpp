// The dialog checks run on Qt's offscreen platform, one application for all of them.
#include <gtest/gtest.h>

#include <QApplication>
#include <cstdlib>
#include <string>

#include "platform/files.h"

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    // The toolkit wants a private runtime folder; a test run has its own.
    std::string runtime;
    if (std::getenv("XDG_RUNTIME_DIR") == nullptr) {
        runtime = platform::MakeTemporaryFolder();
        setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1);
    }
    int result;
    {
        int toolkitArgc = 1;
        QApplication application(toolkitArgc, argv);
        result = RUN_ALL_TESTS();
    }
    if (!runtime.empty()) platform::RemoveTree(runtime.c_str());
    return result;
}
