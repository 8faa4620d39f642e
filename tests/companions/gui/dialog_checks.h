// What the dialog checks share: a scratch registry store, the kept images of the dialogs with
// the places of their controls, answering message boxes, and the words of a printed page.
#pragma once

#include <QImage>
#include <QRect>
#include <QString>
#include <QTimer>
#include <memory>
#include <string>
#include <vector>

#include "common/template_dialog.h"
#include "scratch_folder.h"

namespace companions_test {

// Every test has its own registry store and home.
class DialogTest : public ::testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;
    ScratchFolder folder_;
};

struct ControlBox {
    int id;
    QRect place;  // pixels in the dialog
    bool operator==(const ControlBox&) const = default;
};

// The shown controls of the dialog, in template order.
std::vector<ControlBox> ShownControlBoxes(const companions::TemplateDialog& dialog,
                                          const companions::DialogTemplate& layout);

// Grabs the dialog and compares it with the kept image of that name: the image's size and the
// boxes of its controls (kept in the image as text), each within a few pixels, so that other
// fonts pass and another layout does not. With ZAV_UPDATE_KEPT_IMAGES set, the kept image is
// written anew instead.
void ExpectLooksLikeKeptImage(const companions::TemplateDialog& dialog, const companions::DialogTemplate& layout,
                              const std::string& keptName);

// Answers the next message box with Return once it shows, and remembers its text.
class MessageBoxAnswer {
  public:
    MessageBoxAnswer();
    const QString& text() const { return text_; }

  private:
    QString text_;
    std::unique_ptr<QTimer> poll_;
};

struct PdfWord {
    double xMin;
    double yMin;
    std::string text;
};

// The words of a PDF with their places in points from the page's top left.
std::vector<PdfWord> ReadPdfWords(const std::string& pdf);

}  // namespace companions_test
