// A dialog built from a DialogTemplate over Qt Widgets: every control made from its row, placed
// in pixels of the dialog's own font, and found again by its number.
#pragma once

#include <QDialog>
#include <QString>
#include <functional>
#include <map>
#include <string>

#include "common/dialog_template.h"

class QTextEdit;

namespace companions {

QString ToQString(const std::string& text);
std::string ToStdString(const QString& text);

class TemplateDialog : public QDialog {
  public:
    explicit TemplateDialog(const DialogTemplate& dialog, QWidget* parent = nullptr);

    QWidget* Control(int id) const;
    template <class Widget>
    Widget* ControlAs(int id) const {
        return dynamic_cast<Widget*>(Control(id));
    }
    // Every control lies on this widget, which scrolling moves.
    QWidget* Contents() const { return contents_; }
    DialogBaseUnits BaseUnits() const { return units_; }
    void PlaceControl(int id, const DialogRect& place);
    // A control's place in dialog units, as the layout checks see it.
    DialogRect PlaceOf(int id) const;

    // The item that the dialog's context menu offers (the system menu of other desktops).
    void SetAboutItem(const QString& text, std::function<void()> show);

  protected:
    void contextMenuEvent(QContextMenuEvent* event) override;

  private:
    QWidget* contents_;
    DialogBaseUnits units_{};
    std::map<int, QWidget*> controls_;
    QString aboutText_;
    std::function<void()> showAbout_;
};

// The text of a read-only, centred top box.
void SetCentredText(QTextEdit* box, const QString& text);

}  // namespace companions
