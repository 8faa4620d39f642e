/*
 * Takes the program from its command line to its exit code. The definition file's name comes from
 * the words or, failing that, from a file dialog, and must pass the checks before the form dialog
 * is built. Each early way out before that point leaves the exit code at its starting value.
 */
#include "formassist/form_assistant_app.h"

#include <QFileDialog>

#include "common/help_opener.h"
#include "common/message_box.h"
#include "common/template_dialog.h"
#include "formassist/definition_file.h"
#include "formassist/form_assistant_start.h"
#include "formassist/form_dialog.h"
#include "platform/files.h"
#include "platform/paths.h"

namespace companions {

namespace {

std::optional<std::string> ChooseDefinitionFile(const std::string& given) {
    QFileDialog dialog(nullptr, QString(), QString(), kDefinitionFilter);
    // AnyFile lets the user type the name of a file that does not exist yet, which
    // AcceptDefinitionFile then offers to create.
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    if (!given.empty()) dialog.selectFile(ToQString(given));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
    return WithDefinitionExtension(platform::FullPath(ToStdString(dialog.selectedFiles().front())));
}

// The checks before the dialog; a missing file is made, empty, when the user says so.
bool AcceptDefinitionFile(const std::string& name) {
    const DefinitionCheck check = CheckDefinitionFile(name);
    switch (check.outcome) {
        case DefinitionCheck::kAccepted:
            return true;
        case DefinitionCheck::kRefused:
            ShowMessage(nullptr, check.message);
            return false;
        case DefinitionCheck::kMissing:
            if (!AskYesNo(nullptr, check.message)) return false;
            // Opening and closing at once is enough, since an empty file reads as a definition
            // without title or forms.
            platform::CloseFile(platform::OpenFile(name.c_str(), true, true));
            return true;
    }
    return false;
}

}  // namespace

int CFormAssistantApp::InitInstance(const std::vector<std::string>& words) {
    exitCode_ = kNoDialogExitCode;
    const FormAssistantStart start = ParseFormAssistantLine(words);
    if (start.help) {
        OpenHelpDocument(kFormAssistantHelp, nullptr);
        return exitCode_;
    }
    std::optional<std::string> name = ExistingDefinitionFile(start.name);
    if (!name) name = ChooseDefinitionFile(start.name);
    if (!name || !AcceptDefinitionFile(*name)) return exitCode_;

    CFormDlg dialog(*name, start.scrollMode);
    // This must come before exec, because it reads the definition and fills the form. A failure
    // has already shown its message and counts as closed, not as "no dialog".
    if (!dialog.OnInitDialog()) {
        exitCode_ = kClosedExitCode;
        return exitCode_;
    }
    exitCode_ = dialog.exec() == QDialog::Accepted ? kOkExitCode : kClosedExitCode;
    return exitCode_;
}

}  // namespace companions
