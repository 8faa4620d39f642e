/*
 * Resolves a help name, then either shows why it is refused or hands it to the desktop.
 */
#include "common/help_opener.h"

#include "common/companion_files.h"
#include "common/help_document.h"
#include "common/message_box.h"

namespace companions {

void OpenHelpDocument(const std::string& name, QWidget* owner) {
    const HelpDocument document = ResolveHelpDocument(name, CompanionDataFolders());
    const std::string refusal = HelpRefusalMessage(document);
    if (!refusal.empty()) {
        ShowMessage(owner, refusal, QMessageBox::Information);
        return;
    }
    // Reports only a viewer that could not be started.
    if (!StartHelpViewer(document)) ShowMessage(owner, kNoBrowser);
}

}  // namespace companions
