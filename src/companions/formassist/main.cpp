// Dorvane, the form assistant: Dorvane [-s] [definitionFile]
#include "common/companion_main.h"
#include "formassist/form_assistant_app.h"

int main(int argc, char** argv) {
    return companions::RunCompanion<companions::CFormAssistantApp>(argc, argv, "Dorvane", companions::kNoDialogExitCode);
}
