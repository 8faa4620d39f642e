/*
 * Builds Qt widgets from the rows of a dialog template and keeps them findable by number. The
 * constructor sets the font first, because the base units come from its metrics and each later
 * conversion between dialog units and pixels uses those units. The controls are children of one
 * contents widget, so their geometry stays relative to it when that widget moves. Placing a
 * control and reading its place back go through the same lookup and the same units. The context
 * menu is separate and depends only on what SetAboutItem stored.
 */
#include "common/template_dialog.h"

#include <QCheckBox>
#include <QContextMenuEvent>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <QTextEdit>

namespace companions {

namespace {

// Only the width of this text is used: the advance of all 52 letters goes to BaseUnitsOf together
// with the font height.
constexpr const char* kAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";

// The parent owns the new widget. A kind without a case gives nullptr, which the constructor would
// use at once, so a new ControlKind needs its case here before a template names it.
QWidget* MakeControl(const ControlTemplate& row, QWidget* parent) {
    const QString text = ToQString(row.text);
    switch (row.kind) {
        case ControlKind::kPushButton:
        case ControlKind::kDefaultPushButton: {
            auto* button = new QPushButton(text, parent);
            button->setDefault(row.kind == ControlKind::kDefaultPushButton);
            return button;
        }
        case ControlKind::kCheckBox:
        case ControlKind::kCheckBoxTextLeft: {
            auto* box = new QCheckBox(text, parent);
            // Right-to-left layout puts the text to the left of the box.
            if (row.kind == ControlKind::kCheckBoxTextLeft) box->setLayoutDirection(Qt::RightToLeft);
            return box;
        }
        case ControlKind::kEdit:
            return new QLineEdit(text, parent);
        case ControlKind::kTopBox: {
            auto* box = new QTextEdit(parent);
            box->setReadOnly(true);
            box->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
            SetCentredText(box, text);
            return box;
        }
        case ControlKind::kSunkenLabel: {
            auto* label = new QLabel(text, parent);
            label->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
            label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
            return label;
        }
        case ControlKind::kLabel:
            return new QLabel(text, parent);
        case ControlKind::kTabControl: {
            // The tab widget starts without pages; the dialog's user adds them.
            auto* tabs = new QTabWidget(parent);
            tabs->setDocumentMode(false);
            return tabs;
        }
        case ControlKind::kListBox: {
            auto* list = new QListWidget(parent);
            list->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
            return list;
        }
        case ControlKind::kIcon: {
            auto* icon = new QLabel(parent);
            icon->setAlignment(Qt::AlignCenter);
            return icon;
        }
    }
    return nullptr;
}

QRect ToQRect(const DialogRect& place) {
    return QRect(place.x, place.y, place.width, place.height);
}

}  // namespace

QString ToQString(const std::string& text) {
    return QString::fromStdString(text);
}

std::string ToStdString(const QString& text) {
    return text.toStdString();
}

TemplateDialog::TemplateDialog(const DialogTemplate& dialog, QWidget* parent)
    : QDialog(parent), contents_(new QWidget(this)) {
    setWindowTitle(ToQString(dialog.caption));
    QFont font(ToQString(dialog.fontFamily));
    font.setPointSize(dialog.fontPoints);
    // The children inherit this font, so they draw with the same font that the units are measured
    // from.
    setFont(font);
    const QFontMetrics metrics(font);
    units_ = BaseUnitsOf(metrics.horizontalAdvance(QString::fromLatin1(kAlphabet)), metrics.height());
    const DialogRect size = ToPixels({0, 0, dialog.width, dialog.height}, units_);
    // The fixed size sets both the minimum and the maximum, so a resizable dialog has to lift both
    // limits first.
    setFixedSize(size.width, size.height);
    contents_->setGeometry(0, 0, size.width, size.height);
    // Rows come in tab order; a later row lies above an earlier one.
    for (const ControlTemplate& row : dialog.controls) {
        QWidget* control = MakeControl(row, contents_);
        control->setGeometry(ToQRect(ToPixels(row.place, units_)));
        control->setVisible(row.visible);
        control->setEnabled(row.enabled);
        // When two rows share a number, the later one takes the map entry; the earlier widget
        // stays on the dialog but can no longer be found.
        controls_[row.id] = control;
    }
}

// An unknown number gives nullptr, and ControlAs passes that on, as it also does for a control of
// another class.
QWidget* TemplateDialog::Control(int id) const {
    const auto found = controls_.find(id);
    return found == controls_.end() ? nullptr : found->second;
}

void TemplateDialog::PlaceControl(int id, const DialogRect& place) {
    if (QWidget* control = Control(id)) control->setGeometry(ToQRect(ToPixels(place, units_)));
}

// An unknown number gives an all-zero place. Width and height are differences of converted edges,
// so that left plus width meets the converted right edge. With units_.x = 6, a control at pixel 10
// and 10 wide has edges (40+3)/6 = 7 and (80+3)/6 = 13, hence width 6; converting the width alone
// would give 7.
DialogRect TemplateDialog::PlaceOf(int id) const {
    const QWidget* control = Control(id);
    if (control == nullptr) return {};
    const QRect pixels = control->geometry();
    // The inverse of ToPixels, rounded to the nearest unit.
    auto across = [this](int pixels) { return (pixels * 4 + units_.x / 2) / units_.x; };
    auto down = [this](int pixels) { return (pixels * 8 + units_.y / 2) / units_.y; };
    const int left = across(pixels.x());
    const int top = down(pixels.y());
    return {left, top, across(pixels.x() + pixels.width()) - left, down(pixels.y() + pixels.height()) - top};
}

void TemplateDialog::SetAboutItem(const QString& text, std::function<void()> show) {
    aboutText_ = text;
    showAbout_ = std::move(show);
}

// Without both a text and a function to call, the event keeps QDialog's own handling.
void TemplateDialog::contextMenuEvent(QContextMenuEvent* event) {
    if (!showAbout_ || aboutText_.isEmpty()) {
        QDialog::contextMenuEvent(event);
        return;
    }
    QMenu menu(this);
    QAction* about = menu.addAction(aboutText_);
    // exec blocks until the menu closes and gives null when nothing was chosen, which differs from
    // the item.
    if (menu.exec(event->globalPos()) == about) showAbout_();
}

void SetCentredText(QTextEdit* box, const QString& text) {
    box->setPlainText(text);
    // The alignment is applied after setPlainText, since it belongs to the text blocks just made.
    // Selecting the whole document reaches every paragraph, and merging changes the alignment
    // alone.
    QTextCursor cursor(box->document());
    cursor.select(QTextCursor::Document);
    QTextBlockFormat centred;
    centred.setAlignment(Qt::AlignHCenter);
    cursor.mergeBlockFormat(centred);
}

}  // namespace companions
