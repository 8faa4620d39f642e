/*
 * Paints a small icon for each companion program and shows it, with the program's name and
 * version, in a modal About box. The same drawing serves as the window icon, so the two cannot
 * differ. The box's widgets are children of the dialog and are deleted with it.
 */
#include "common/about_box.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QPainter>
#include <QPixmap>

namespace companions {

namespace {

constexpr int kIconSize = 32;

// Drawn here rather than kept as an image file: a sheet with lines of a form, or a list with
// its chosen line marked.
QPixmap DrawIcon(CompanionKind kind) {
    QPixmap pixmap(kIconSize, kIconSize);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(40, 60, 110), 1.5));
    painter.setBrush(QColor(250, 250, 240));
    painter.drawRoundedRect(QRectF(4.5, 2.5, 23, 27), 2, 2);
    for (int row = 0; row < 4; ++row) {
        // The rows fall at 8.5, 14, 19.5 and 25, all inside the sheet, which runs from 2.5 to
        // 29.5.
        const qreal y = 8.5 + row * 5.5;
        if (kind == CompanionKind::kPickList && row == 1) {
            painter.fillRect(QRectF(6.5, y - 2.5, 19, 5), QColor(60, 110, 200));
            // The bar stands in place of this row's line.
            continue;
        }
        // The form's line stops at 14 to leave room for the box that starts at 16.
        painter.drawLine(QPointF(8, y), QPointF(kind == CompanionKind::kFormAssistant ? 14 : 24, y));
        if (kind == CompanionKind::kFormAssistant) painter.drawRect(QRectF(16, y - 2, 8, 4));
    }
    return pixmap;
}

}  // namespace

QIcon CompanionIcon(CompanionKind kind) {
    return QIcon(DrawIcon(kind));
}

CAboutDlg::CAboutDlg(CompanionKind kind, const QString& programName, const QString& version, QWidget* parent)
    : QDialog(parent) {
    setWindowTitle("About");
    auto* layout = new QGridLayout(this);
    auto* icon = new QLabel(this);
    icon->setPixmap(DrawIcon(kind));
    // The icon spans the name and version rows.
    layout->addWidget(icon, 0, 0, 2, 1, Qt::AlignTop);
    layout->addWidget(new QLabel(programName, this), 0, 1);
    layout->addWidget(new QLabel(version, this), 1, 1);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    layout->addWidget(buttons, 2, 0, 1, 2);
}

}  // namespace companions
