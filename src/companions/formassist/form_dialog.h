// The form assistant's dialog: the forms of a definition file as tabs of caption/field pairs,
// with the buttons that run the form's script, reset, print, and return the inputs.
#pragma once

#include <string>
#include <vector>

#include "common/template_dialog.h"
#include "formassist/definition_file.h"
#include "formassist/form_fields.h"
#include "formassist/print_layout.h"

class QLabel;
class QLineEdit;
class QPrinter;
class QScrollBar;

namespace companions {

class CFormDlg : public TemplateDialog {
  public:
    CFormDlg(std::string definitionFileName, bool scrollMode);

    // Reads the definition file and sets the dialog up; false, after the reader's message, when
    // the file was refused (the dialog must then not be shown).
    bool OnInitDialog();

    void SelectForm(int form, bool noExchange);
    bool IsInputSlot(int slot) const;
    void ShowQuip();
    void SaveRequest();
    void LoadRequest();
    void LoadResponse();

    void OnOK();
    void OnReset();
    void OnPrint();
    void OnStayOnTop();
    void OnHelpButton();
    // Prints the shown form on the chosen printer.
    void PrintForm(QPrinter& printer);
    // The texts of the shown form's page on that printer, in 0.1 mm from the page's top left.
    std::vector<PrintedText> PrintedPage(QPrinter& printer) const;

    QLineEdit* Field(int slot) const;
    QLabel* Caption(int slot) const;
    const FormDefinition& Definition() const { return definition_; }
    int CurrentForm() const { return currentForm_; }
    QScrollBar* ScrollBar(Qt::Orientation orientation) const;
    int ScrollPosition(Qt::Orientation orientation) const;

  protected:
    void resizeEvent(QResizeEvent* event) override;

  private:
    std::vector<FormSlot> ShownFormSlots() const;
    void ShowSlotTexts(const std::vector<FormSlot>& slots);
    std::string FormKey() const;
    std::string DocumentName() const;
    void OnFieldChange(int slot);
    void ApplyButtonCaptions();
    void SetUpScrollMode();
    void OnScroll(Qt::Orientation orientation, int action);
    void ScrollTo(Qt::Orientation orientation, int position);
    void FocusFirstField();

    std::string definitionFileName_;
    bool scrollMode_;
    FormDefinition definition_;
    int currentForm_ = -1;
    int fieldCount_ = 0;
    std::vector<bool> slotShown_;
    std::vector<int> inputSlots_;
    int longestCaption_ = 30;
    int clientWidth_ = 0;
    int clientHeight_ = 0;
    int horizontalPosition_ = 0;
    int verticalPosition_ = 0;
    QScrollBar* horizontalBar_ = nullptr;
    QScrollBar* verticalBar_ = nullptr;
};

}  // namespace companions
