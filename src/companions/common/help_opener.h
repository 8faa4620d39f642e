// Opens a help document for a companion program, or says why it cannot.
#pragma once

#include <string>

class QWidget;

namespace companions {

void OpenHelpDocument(const std::string& name, QWidget* owner);

}  // namespace companions
