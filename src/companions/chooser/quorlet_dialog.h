// The pick list: a caption and a list of choices; the chosen entry's number is the exit code.
#pragma once

#include <string>
#include <vector>

#include "common/split_string_array.h"
#include "common/template_dialog.h"

class QListWidget;

namespace companions {

inline constexpr int kChoiceList = 1000;
inline constexpr int kPickListHelpButton = 1002;
inline constexpr const char* kPickListHelp = "quorlet.htm";

const DialogTemplate& PickListDialogTemplate();

// The clipboard's text; false when it holds none.
bool ReadClipboardText(std::string& text);

class CQuorletDlg : public TemplateDialog {
  public:
    // The caption, then the choices.
    explicit CQuorletDlg(CSplitStringArray items);

    enum InitResult { kShow, kEnded };
    // Fills the list. kEnded, with the exit code, when a message has ended the run instead.
    InitResult OnInitDialog(int& exitCode);
    // The selected entry's index, -1 for none.
    int Selection() const;
    QListWidget* List() const;

  private:
    CSplitStringArray choices_;
};

class CQuorletApp {
  public:
    int InitInstance(const std::vector<std::string>& words);
    int ExitInstance() const { return exitCode_; }

  private:
    int exitCode_ = 0;
};

}  // namespace companions
