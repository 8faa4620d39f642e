// The companions' message boxes, titled with the program's name; Return answers the default
// button.
#pragma once

#include <QMessageBox>
#include <string>

namespace companions {

void ShowMessage(QWidget* owner, const std::string& text, QMessageBox::Icon icon = QMessageBox::NoIcon);
// True for Yes.
bool AskYesNo(QWidget* owner, const std::string& question);

}  // namespace companions
