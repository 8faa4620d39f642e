// The companions' About box and their window icon.
#pragma once

#include <QDialog>
#include <QIcon>

namespace companions {

enum class CompanionKind { kFormAssistant, kPickList };

QIcon CompanionIcon(CompanionKind kind);

class CAboutDlg : public QDialog {
  public:
    CAboutDlg(CompanionKind kind, const QString& programName, const QString& version, QWidget* parent);
};

}  // namespace companions
