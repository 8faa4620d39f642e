/*
 * Runs the form window: it fills the template's slots from the definition, exchanges values with
 * the program that computes the outputs, and prints or scrolls the form. OnInitDialog must follow
 * construction and come before exec. SelectForm is the centre: it empties the slots, refills them
 * from the field lines and lays the stored values over them. The current form's index and field
 * count steer the saving, loading and printing, and a negative index means that no form is chosen.
 * Changes to a field's text reach OnFieldChange, which decides whether OK is enabled.
 */
#include "formassist/form_dialog.h"

#include <QApplication>
#include <QCheckBox>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QResizeEvent>
#include <QScrollBar>
#include <QShortcut>
#include <QStyle>
#include <QTabWidget>
#include <QTextEdit>
#include <algorithm>
#include <chrono>
#include <random>

#include "common/about_box.h"
#include "common/characters.h"
#include "common/companion_files.h"
#include "common/help_opener.h"
#include "common/message_box.h"
#include "formassist/form_controls.h"
#include "formassist/form_exchange.h"
#include "formassist/quips.h"
#include "formassist/run_command.h"
#include "formassist/scrolling.h"

namespace companions {

namespace {

constexpr int kPrintFontPoints = 10;
constexpr int kTenthsOfMillimetrePerInch = 254;

// Dragging and the other slider actions become kOther, which OnScroll ignores.
ScrollEvent ScrollEventOf(int action) {
    switch (action) {
        case QAbstractSlider::SliderSingleStepSub: return ScrollEvent::kLineBack;
        case QAbstractSlider::SliderSingleStepAdd: return ScrollEvent::kLineForward;
        case QAbstractSlider::SliderPageStepSub: return ScrollEvent::kPageBack;
        case QAbstractSlider::SliderPageStepAdd: return ScrollEvent::kPageForward;
        default: return ScrollEvent::kOther;
    }
}

// PrintedPage measures with this font and PrintForm draws with it; the two must stay the same, or
// the columns would no longer fit their texts. The style hint guides the choice when neither
// family is installed.
QFont PrintFont() {
    QFont font;
    font.setFamilies({"Lucida Console", "monospace"});
    font.setStyleHint(QFont::TypeWriter);
    font.setPointSize(kPrintFontPoints);
    return font;
}

}  // namespace

// The constructor only wires the controls; the definition file is not read until OnInitDialog.
CFormDlg::CFormDlg(std::string definitionFileName, bool scrollMode)
    : TemplateDialog(FormDialogTemplate()),
      definitionFileName_(std::move(definitionFileName)),
      scrollMode_(scrollMode),
      slotShown_(kSlotCount, false) {
    setWindowIcon(CompanionIcon(CompanionKind::kFormAssistant));
    setWindowFlag(Qt::WindowMinimizeButtonHint, true);
    for (int slot = 0; slot < kSlotCount; ++slot) {
        // textChanged also fires for texts set by code, so filling a form or loading values passes
        // through OnFieldChange as typing does.
        connect(Field(slot), &QLineEdit::textChanged, this, [this, slot] { OnFieldChange(slot); });
        // "&" in a caption marks the key that reaches its field.
        Caption(slot)->setBuddy(Field(slot));
    }
    connect(ControlAs<QPushButton>(kOkButton), &QPushButton::clicked, this, [this] { OnOK(); });
    connect(ControlAs<QPushButton>(kCloseButton), &QPushButton::clicked, this, &QDialog::reject);
    connect(ControlAs<QPushButton>(kResetButton), &QPushButton::clicked, this, [this] { OnReset(); });
    connect(ControlAs<QPushButton>(kPrintButton), &QPushButton::clicked, this, [this] { OnPrint(); });
    connect(ControlAs<QPushButton>(kHelpButton), &QPushButton::clicked, this, [this] { OnHelpButton(); });
    connect(ControlAs<QCheckBox>(kStayOnTopBox), &QCheckBox::clicked, this, [this] { OnStayOnTop(); });
    // Changing the tab saves the form being left and loads the one chosen, since noExchange is
    // false.
    connect(ControlAs<QTabWidget>(kFormTabs), &QTabWidget::currentChanged, this,
            [this](int index) { SelectForm(index, false); });
    auto* help = new QShortcut(QKeySequence(Qt::Key_F1), this);
    connect(help, &QShortcut::activated, this, [this] { OnHelpButton(); });
    SetAboutItem("&About Dorvane...", [this] {
        CAboutDlg about(CompanionKind::kFormAssistant, "Dorvane", "Version 1.12", this);
        about.exec();
    });
}

QLineEdit* CFormDlg::Field(int slot) const {
    return ControlAs<QLineEdit>(kFirstField + slot);
}

QLabel* CFormDlg::Caption(int slot) const {
    return ControlAs<QLabel>(kFirstCaption + slot);
}

bool CFormDlg::OnInitDialog() {
    std::string message;
    // The message gets no parent window, as this dialog is not on the screen yet.
    if (!ReadDefinitionFile(definitionFileName_, definition_, message)) {
        ShowMessage(nullptr, message, QMessageBox::Critical);
        return false;
    }
    const bool acquisition = definition_.dataAcquisition;
    // The built-in tips come first so that ApplyButtonCaptions can replace them with tips from the
    // file.
    for (const ButtonTip& tip : kButtonTips)
        Control(tip.controlId)->setToolTip(acquisition ? tip.dataAcquisition : tip.normal);
    ApplyButtonCaptions();
    if (definition_.title) setWindowTitle(ToQString(*definition_.title));
    if (!definition_.helpDocument.empty()) Control(kHelpButton)->show();
    auto* tabs = ControlAs<QTabWidget>(kFormTabs);
    {
        // The tabs are filled before any form is current: their own selection changes must not
        // select forms yet.
        const QSignalBlocker quiet(tabs);
        for (const FormEntry& form : definition_.forms) tabs->addTab(new QWidget(), ToQString(form.tabCaption));
    }

    // SelectForm puts the form's description into the same box, so this text stays only when the
    // file defines no forms.
    ShowQuip();
    // The tab widget's signals were blocked while it was filled, so the first form has to be
    // selected by hand.
    if (!definition_.forms.empty()) SelectForm(0, false);

    auto* ok = ControlAs<QPushButton>(kOkButton);
    auto* close = ControlAs<QPushButton>(kCloseButton);
    if (acquisition) {
        Control(kInteractiveBox)->hide();
        // The mode's own caption is used only when the file gave none.
        if (!definition_.closeCaptionSet) close->setText("Cancel");
    } else {
        if (!definition_.okCaptionSet) ok->setText("&Perform");
        ControlAs<QCheckBox>(kInteractiveBox)->setChecked(true);
    }
    // Scroll mode comes last and lifts the fixed size that the base constructor set.
    if (scrollMode_) SetUpScrollMode();
    return true;
}

void CFormDlg::ApplyButtonCaptions() {
    // The captions apply in file order, so the last line for a button wins. The cast to
    // QAbstractButton covers push buttons and check boxes alike.
    for (const ButtonCaption& caption : definition_.buttonCaptions) {
        QWidget* control = Control(caption.controlId);
        if (auto* button = dynamic_cast<QAbstractButton*>(control)) button->setText(ToQString(caption.caption));
        if (caption.tip) control->setToolTip(ToQString(*caption.tip));
    }
}

// With noExchange the stored values are neither written nor read, and the form shows the texts of
// its field lines. The current form and indexes out of range are ignored, which includes the -1 of
// an empty tab widget.
void CFormDlg::SelectForm(int form, bool noExchange) {
    if (form == currentForm_ || form < 0 || form >= static_cast<int>(definition_.forms.size())) return;
    // This must come before currentForm_ changes and the fields are cleared, because the request
    // takes its key from the one and its texts from the other.
    if (!noExchange && currentForm_ >= 0) SaveRequest();
    currentForm_ = form;
    std::fill(slotShown_.begin(), slotShown_.end(), false);
    inputSlots_.clear();
    // All slots are emptied, not just those of the new form, as the previous form may have used
    // more. Text changes on the way test OK on a half-filled form; the call at the end settles it.
    for (int slot = 0; slot < kSlotCount; ++slot) {
        Caption(slot)->hide();
        Field(slot)->hide();
        Field(slot)->clear();
        Field(slot)->setReadOnly(false);
    }
    const FormEntry& entry = definition_.forms[static_cast<size_t>(form)];
    SetCentredText(ControlAs<QTextEdit>(kTopBox), ToQString(WithoutGetPrefix(entry.description)));

    const size_t firstField = definition_.FirstFieldOf(static_cast<size_t>(form));
    // ShownFormSlots reads as many slots as this count says, so it is set before the stored values
    // are loaded.
    fieldCount_ = static_cast<int>(entry.fieldCount);
    longestCaption_ = 0;
    for (int slot = 0; slot < fieldCount_; ++slot) {
        const FieldLine line = ParseFieldLine(definition_.fieldLines[firstField + static_cast<size_t>(slot)]);
        QLineEdit* field = Field(slot);
        field->setToolTip(ToQString(line.tip));
        field->setText(ToQString(WithoutTabs(line.text)));
        // A field without a caption stays hidden but keeps its slot and text, so slot numbers
        // still match the order of the field lines.
        if (!line.caption.empty()) {
            Caption(slot)->setText(ToQString(line.caption));
            longestCaption_ = std::max(longestCaption_, static_cast<int>(CharacterCount(line.caption)));
            Caption(slot)->show();
            field->show();
            slotShown_[static_cast<size_t>(slot)] = true;
        }
        if (line.input) {
            inputSlots_.push_back(slot);
        } else {
            field->setReadOnly(true);
        }
    }
    if (!noExchange) {
        // The response is loaded second and starts from the texts that the request left in the
        // fields.
        LoadRequest();
        LoadResponse();
    }
    // 16 fields get wide places, 17 get two columns. Hidden fields count too.
    const bool oneWideColumn = fieldCount_ <= kSlotsPerColumn;
    for (int slot = 0; slot < fieldCount_; ++slot)
        PlaceControl(kFirstField + slot, oneWideColumn ? WideFieldPlace(slot) : FieldPlace(slot));
    FocusFirstField();
    // -1 names no field and only sets the state of OK.
    OnFieldChange(-1);
}

void CFormDlg::FocusFirstField() {
    if (fieldCount_ == 0) return;
    // A form without input fields puts the focus on slot 0.
    QLineEdit* field = Field(inputSlots_.empty() ? 0 : inputSlots_.front());
    field->setFocus();
    field->selectAll();
}

bool CFormDlg::IsInputSlot(int slot) const {
    return std::find(inputSlots_.begin(), inputSlots_.end(), slot) != inputSlots_.end();
}

// Hidden fields are included and marked as such, so an entry's index is its slot number;
// ShowSlotTexts relies on that.
std::vector<FormSlot> CFormDlg::ShownFormSlots() const {
    std::vector<FormSlot> slots;
    if (currentForm_ < 0) return slots;
    for (int slot = 0; slot < fieldCount_; ++slot)
        slots.push_back({slotShown_[static_cast<size_t>(slot)], IsInputSlot(slot), ToStdString(Field(slot)->text())});
    return slots;
}

void CFormDlg::ShowSlotTexts(const std::vector<FormSlot>& slots) {
    for (size_t slot = 0; slot < slots.size(); ++slot) {
        QLineEdit* field = Field(static_cast<int>(slot));
        const QString text = ToQString(slots[slot].text);
        // Equal texts are left alone, because setText would move the cursor and drop the undo
        // history.
        if (field->text() != text) field->setText(text);
    }
}

// A tab becomes a blank. setText calls this method again before it returns, and that inner call
// sets the state of OK. The length does not change, so the old cursor position still fits.
void CFormDlg::OnFieldChange(int slot) {
    if (slot >= 0) {
        QLineEdit* field = Field(slot);
        if (field->text().contains('\t')) {
            const int cursor = field->cursorPosition();
            field->setText(field->text().replace('\t', ' '));
            field->setCursorPosition(cursor);
            return;  // setText came back here with the mended text
        }
    }
    Control(kOkButton)->setEnabled(currentForm_ >= 0 && OkAllowed(ShownFormSlots()));
}

// A form must be current here, since its index is used without a test; the callers return early
// when there is none.
std::string CFormDlg::FormKey() const {
    return FormKeyPath(definition_.registryKey, definition_.forms[static_cast<size_t>(currentForm_)].programName);
}

void CFormDlg::SaveRequest() {
    if (currentForm_ < 0) return;
    WriteFormValue(FormKey(), kRequestValue, EncodeRequest(ShownFormSlots()));
}

// The decoder works on the slots as they stand, and the result goes back to the fields.
void CFormDlg::LoadRequest() {
    if (currentForm_ < 0) return;
    std::vector<FormSlot> slots = ShownFormSlots();
    DecodeRequest(ReadFormValue(FormKey(), kRequestValue), slots);
    ShowSlotTexts(slots);
}

void CFormDlg::LoadResponse() {
    if (currentForm_ < 0) return;
    std::vector<FormSlot> slots = ShownFormSlots();
    DecodeResponse(ReadFormValue(FormKey(), kResponseValue), slots);
    ShowSlotTexts(slots);
}

void CFormDlg::ShowQuip() {
    const std::optional<std::vector<std::string>> quips =
        ReadQuips(FindCompanionFile(CompanionDataFolders(), kQuipFileName));
    // Without quips the top box keeps its text.
    if (!quips) return;
    // The generator is seeded anew on each call from the clock's milliseconds, so no state is kept
    // between calls.
    std::minstd_rand random(static_cast<unsigned>(
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
            .count()));
    const std::optional<std::string> quip = ChooseQuip(*quips, static_cast<unsigned>(random()));
    if (quip) SetCentredText(ControlAs<QTextEdit>(kTopBox), ToQString(*quip));
}

// The request is saved first in both modes. In data acquisition mode the dialog then closes as
// accepted, which gives the program its OK exit code. Otherwise it stays open, runs the program
// with the form's program name and shows the response.
void CFormDlg::OnOK() {
    if (currentForm_ < 0) return;
    SaveRequest();
    if (definition_.dataAcquisition) {
        accept();
        return;
    }
    const std::vector<std::string> command = {ProgramToRun(definition_.programToRun),
                                              definition_.forms[static_cast<size_t>(currentForm_)].programName};
    // The dialog waits for the script on its only thread.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    RunCommand(command, ControlAs<QCheckBox>(kInteractiveBox)->isChecked());
    // Qt stacks override cursors, so each one set needs its own restore.
    QApplication::restoreOverrideCursor();
    // The response is read only after RunCommand has returned; the quip then takes the place of
    // the description in the top box.
    LoadResponse();
    ShowQuip();
}

// The index is set to -1 because SelectForm ignores the form that is already current. noExchange
// brings back the default texts without touching the stored values. With no form chosen, -1 is
// passed on and nothing happens.
void CFormDlg::OnReset() {
    const int form = currentForm_;
    currentForm_ = -1;
    SelectForm(form, true);
}

void CFormDlg::OnStayOnTop() {
    const bool onTop = ControlAs<QCheckBox>(kStayOnTopBox)->isChecked();
    const QPoint place = pos();
    // Changing a window flag makes Qt hide the window, so it is moved back to its old place and
    // shown again.
    setWindowFlag(Qt::WindowStaysOnTopHint, onTop);
    move(place);
    show();
}

void CFormDlg::OnHelpButton() {
    // F1 comes here even while the help button is hidden, hence the test.
    if (!definition_.helpDocument.empty()) OpenHelpDocument(definition_.helpDocument, this);
}

void CFormDlg::OnPrint() {
    QPrinter printer(QPrinter::HighResolution);
    QPrintDialog dialog(&printer, this);
    // The form is printed whole, so the choices of a part are switched off.
    dialog.setOption(QAbstractPrintDialog::PrintSelection, false);
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, false);
    dialog.setOption(QAbstractPrintDialog::PrintCurrentPage, false);
    if (dialog.exec() != QDialog::Accepted) return;
    PrintForm(printer);
}

// Measures are turned from printer dots into tenths of a millimetre. At 600 dots per inch a
// character 50 dots wide gives 50 * 254 / 600 = 21. The multiplication comes first, as 50 / 600
// would already be 0 in whole numbers.
std::vector<PrintedText> CFormDlg::PrintedPage(QPrinter& printer) const {
    const QFontMetrics font(PrintFont(), &printer);
    const int dotsPerInch = printer.resolution();
    // The button's place is taken relative to the dialog, not to the contents widget it lies on.
    const int okTop = Control(kOkButton)->mapTo(this, QPoint(0, 0)).y();
    const PrintMetrics metrics{font.averageCharWidth() * kTenthsOfMillimetrePerInch / dotsPerInch,
                               font.height() * kTenthsOfMillimetrePerInch / dotsPerInch,
                               frameGeometry().x() - geometry().x(), okTop,
                               style()->pixelMetric(QStyle::PM_TitleBarHeight)};
    std::vector<PrintedSlot> printed;
    for (int slot = 0; slot < fieldCount_; ++slot)
        printed.push_back({ToStdString(Caption(slot)->text()), ToStdString(Field(slot)->text()),
                           slotShown_[static_cast<size_t>(slot)]});
    return LayOutPrintedForm(DocumentName(), metrics, longestCaption_, printed);
}

// Without a current form the name is empty. It serves as the print job's name and is also handed
// to the page layout.
std::string CFormDlg::DocumentName() const {
    return currentForm_ < 0 ? std::string()
                            : WithoutGetPrefix(definition_.forms[static_cast<size_t>(currentForm_)].description);
}

void CFormDlg::PrintForm(QPrinter& printer) {
    // Places are measured from the paper's corner, whatever the printer cannot reach.
    printer.setFullPage(true);
    printer.setDocName(ToQString(DocumentName()));
    const std::vector<PrintedText> page = PrintedPage(printer);
    QPainter painter;
    // When the printer cannot be started, nothing is drawn.
    if (!painter.begin(&printer)) return;
    painter.setFont(PrintFont());
    painter.setPen(Qt::black);
    painter.setBackground(Qt::white);
    // The factor keeps its fraction: at 600 dots per inch it is about 2.36, so a y of -100 lands
    // some 236 dots below the top.
    const qreal dotsPerTenth = static_cast<qreal>(printer.resolution()) / kTenthsOfMillimetrePerInch;
    // drawText takes the baseline, so the ascent is added to bring the top of the text to its
    // point.
    const int ascent = painter.fontMetrics().ascent();
    // A text hangs from its point; the page's y grows upward, the painter's downward.
    for (const PrintedText& text : page)
        painter.drawText(QPointF(text.x * dotsPerTenth, -text.y * dotsPerTenth + ascent), ToQString(text.text));
    painter.end();
}

void CFormDlg::SetUpScrollMode() {
    // Both limits of the fixed size are lifted so that the user can resize the window; the
    // contents widget keeps its full size.
    setMinimumSize(0, 0);
    setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    setSizeGripEnabled(true);
    // The bars are children of the dialog and not of the contents widget, so they stay in place
    // while the contents move.
    horizontalBar_ = new QScrollBar(Qt::Horizontal, this);
    verticalBar_ = new QScrollBar(Qt::Vertical, this);
    for (QScrollBar* bar : {horizontalBar_, verticalBar_}) {
        bar->setRange(0, kScrollBarMaximum);
        bar->setValue(0);
        const Qt::Orientation orientation = bar->orientation();
        connect(bar, &QAbstractSlider::actionTriggered, this,
                [this, orientation](int action) { OnScroll(orientation, action); });
        // A release needs its own signal, because OnScroll passes over the drag itself; the
        // contents then jump to where the thumb was left.
        connect(bar, &QAbstractSlider::sliderReleased, this, [this, bar, orientation] {
            ScrollTo(orientation, NextScrollPosition(ScrollPosition(orientation), ScrollEvent::kThumbReleased,
                                                     bar->sliderPosition()));
        });
        bar->show();
    }
    horizontalPosition_ = 0;
    verticalPosition_ = 0;
    // The bars exist before the resize, so the resize event that follows can place them.
    resize(kScrollWindowWidth, kScrollWindowHeight);
}

QScrollBar* CFormDlg::ScrollBar(Qt::Orientation orientation) const {
    return orientation == Qt::Horizontal ? horizontalBar_ : verticalBar_;
}

int CFormDlg::ScrollPosition(Qt::Orientation orientation) const {
    return orientation == Qt::Horizontal ? horizontalPosition_ : verticalPosition_;
}

void CFormDlg::OnScroll(Qt::Orientation orientation, int action) {
    const ScrollEvent event = ScrollEventOf(action);
    // A dragged thumb moves alone; the contents follow when it is let go.
    if (event == ScrollEvent::kOther) return;
    ScrollTo(orientation, NextScrollPosition(ScrollPosition(orientation), event, 0));
}

// The distance is worked out from the old position, so it must be computed before `stored`
// changes. The stored position is kept as given, while the bar is held to its maximum.
void CFormDlg::ScrollTo(Qt::Orientation orientation, int position) {
    QScrollBar* bar = ScrollBar(orientation);
    const bool across = orientation == Qt::Horizontal;
    int& stored = across ? horizontalPosition_ : verticalPosition_;
    const int moved = ScrollPixels(stored, position, across ? clientWidth_ : clientHeight_);
    stored = position;
    // Qt emits actionTriggered before it takes over the slider's new position, so setting it here
    // replaces Qt's own step with ours.
    bar->setSliderPosition(std::min(position, kScrollBarMaximum));
    QWidget* contents = Contents();
    // A positive distance moves the contents left or up.
    contents->move(contents->pos() - (across ? QPoint(moved, 0) : QPoint(0, moved)));
}

void CFormDlg::resizeEvent(QResizeEvent* event) {
    TemplateDialog::resizeEvent(event);
    // The size is kept for ScrollTo, which passes it on when it works out how far to move.
    clientWidth_ = event->size().width();
    clientHeight_ = event->size().height();
    // Outside scroll mode, and before it is set up, there are no bars to place.
    if (horizontalBar_ == nullptr) return;
    const int thickness = style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    // Each bar stops one thickness short of the corner. In a 400 by 300 window with bars 16 thick,
    // the horizontal one lies at y 284 and is 384 wide.
    horizontalBar_->setGeometry(0, clientHeight_ - thickness, clientWidth_ - thickness, thickness);
    verticalBar_->setGeometry(clientWidth_ - thickness, 0, thickness, clientHeight_ - thickness);
    // Raising keeps the bars above the contents widget, which may reach under them.
    horizontalBar_->raise();
    verticalBar_->raise();
}

}  // namespace companions
