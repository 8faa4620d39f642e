/*
 * Shows modal message boxes through one helper that titles them with the application's name, which
 * RunCompanion sets before the application object runs.
 */
#include "common/message_box.h"

#include <QApplication>

#include "common/template_dialog.h"

namespace companions {

namespace {

int RunBox(QWidget* owner, const std::string& text, QMessageBox::Icon icon, QMessageBox::StandardButtons buttons,
           QMessageBox::StandardButton defaultButton) {
    QMessageBox box(icon, QApplication::applicationName(), ToQString(text), buttons, owner);
    box.setDefaultButton(defaultButton);
    return box.exec();
}

}  // namespace

void ShowMessage(QWidget* owner, const std::string& text, QMessageBox::Icon icon) {
    RunBox(owner, text, icon, QMessageBox::Ok, QMessageBox::Ok);
}

bool AskYesNo(QWidget* owner, const std::string& question) {
    // Closing the box or pressing Escape counts as No, because Qt takes the only No button as the
    // escape button.
    return RunBox(owner, question, QMessageBox::Question, QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes) ==
           QMessageBox::Yes;
}

}  // namespace companions
