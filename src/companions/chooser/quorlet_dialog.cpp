/*
 * Carries a pick list run from the parsed words to the exit code. InitInstance answers a help
 * request or a missing choice with exit code 0 and builds no dialog. Otherwise it creates the
 * dialog, has OnInitDialog fill the list, and only then runs it, because filling can end the run
 * with a message instead. The exit code stays 0 until a refusal or an accepted selection changes
 * it.
 */
#include "chooser/quorlet_dialog.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QListWidget>
#include <QMimeData>
#include <QPushButton>

#include "chooser/pick_list.h"
#include "common/about_box.h"
#include "common/help_opener.h"
#include "common/message_box.h"

namespace companions {

namespace {

constexpr int kOkButton = 1;
constexpr int kCancelButton = 2;
constexpr int kLeftIcon = 1003;
constexpr int kRightIcon = 1004;

DialogTemplate MakePickListDialogTemplate() {
    return {"Select an item in the list !",
            "MS Sans Serif",
            8,
            287,
            188,
            {
                {kChoiceList, ControlKind::kListBox, "", {33, 7, 221, 156}},
                {kOkButton, ControlKind::kDefaultPushButton, "OK", {64, 167, 50, 14}},
                {kCancelButton, ControlKind::kPushButton, "Cancel", {119, 167, 50, 14}},
                {kPickListHelpButton, ControlKind::kPushButton, "?", {173, 167, 50, 14}},
                {kLeftIcon, ControlKind::kIcon, "", {7, 7, 20, 20}},
                {kRightIcon, ControlKind::kIcon, "", {259, 7, 20, 20}},
            }};
}

}  // namespace

const DialogTemplate& PickListDialogTemplate() {
    // Built on the first call and kept for the rest of the run, so the returned reference stays
    // valid.
    static const DialogTemplate dialog = MakePickListDialogTemplate();
    return dialog;
}

bool ReadClipboardText(std::string& text) {
    const QMimeData* data = QGuiApplication::clipboard()->mimeData(QClipboard::Clipboard);
    if (data == nullptr || !data->hasText()) return false;
    text = ToStdString(data->text());
    return true;
}

CQuorletDlg::CQuorletDlg(CSplitStringArray items) : TemplateDialog(PickListDialogTemplate()), choices_(std::move(items)) {
    const QIcon icon = CompanionIcon(CompanionKind::kPickList);
    setWindowIcon(icon);
    setWindowFlag(Qt::WindowMinimizeButtonHint, true);
    for (int id : {kLeftIcon, kRightIcon}) ControlAs<QLabel>(id)->setPixmap(icon.pixmap(32, 32));
    Control(kOkButton)->setToolTip("Return selected index");
    Control(kCancelButton)->setToolTip("Cancel");
    Control(kPickListHelpButton)->setToolTip("Show help information");
    connect(ControlAs<QPushButton>(kOkButton), &QPushButton::clicked, this, &QDialog::accept);
    connect(ControlAs<QPushButton>(kCancelButton), &QPushButton::clicked, this, &QDialog::reject);
    connect(ControlAs<QPushButton>(kPickListHelpButton), &QPushButton::clicked, this,
            [] { OpenHelpDocument(kPickListHelp, nullptr); });
    // A double click answers like OK, and the entry is then read by Selection as usual.
    connect(List(), &QListWidget::itemDoubleClicked, this, &QDialog::accept);
    SetAboutItem("&About Quorlet...", [this] {
        CAboutDlg about(CompanionKind::kPickList, "Quorlet", "Version 1.0", this);
        about.exec();
    });
}

QListWidget* CQuorletDlg::List() const {
    return ControlAs<QListWidget>(kChoiceList);
}

// Call this once, before exec: it takes the caption out of choices_, so a second call would take
// the first choice for a caption.
CQuorletDlg::InitResult CQuorletDlg::OnInitDialog(int& exitCode) {
    exitCode = 0;
    if (choices_.empty()) return kShow;
    setWindowTitle(ToQString(choices_.front()));
    // With the caption gone, an index in choices_ is also the row in the list, which the exit code
    // relies on.
    choices_.erase(choices_.begin());
    if (!choices_.empty() && NamesClipboard(choices_.front())) {
        // SplitLines appends, so the marker has to be cleared first. Any choices given after it on
        // the command line are dropped too.
        choices_.clear();
        std::string text;
        if (!ReadClipboardText(text)) {
            ShowMessage(nullptr, kClipboardUnavailable);
            return kEnded;
        }
        // Blank lines are kept as entries so that the answer matches the clipboard's line number:
        // the third line gives 3 even when the second is empty.
        choices_.SplitLines(text, false);
    }
    // Counted only now, so that the limit covers clipboard lines as well as choices from the
    // command line.
    const std::string refusal = TooManyChoicesMessage(choices_.size());
    if (!refusal.empty()) {
        ShowMessage(nullptr, refusal, QMessageBox::Critical);
        exitCode = kTooManyChoicesExitCode;
        return kEnded;
    }
    QListWidget* list = List();
    for (const std::string& choice : choices_) list->addItem(ToQString(choice));
    list->setFocus();
    if (list->count() > 0) list->setCurrentRow(0);
    return kShow;
}

int CQuorletDlg::Selection() const {
    const QList<QListWidgetItem*> selected = List()->selectedItems();
    // Reads the selection rather than the current row, since a list can have a current row that is
    // not selected.
    return selected.isEmpty() ? -1 : List()->row(selected.front());
}

int CQuorletApp::InitInstance(const std::vector<std::string>& words) {
    exitCode_ = 0;
    PickListStart start = ParsePickListLine(words);
    if (start.action == PickListStart::kHelp) {
        OpenHelpDocument(kPickListHelp, nullptr);
        return exitCode_;
    }
    if (start.action == PickListStart::kUsage) {
        ShowMessage(nullptr, std::string(kNoChoicesMessage) + kPickListUsage);
        return exitCode_;
    }
    CQuorletDlg dialog(std::move(start.items));
    if (dialog.OnInitDialog(exitCode_) == CQuorletDlg::kEnded) return exitCode_;
    // Cancelling or closing the dialog leaves the 0 set at the start.
    if (dialog.exec() == QDialog::Accepted) exitCode_ = PickListExitCode(dialog.Selection());
    return exitCode_;
}

}  // namespace companions
