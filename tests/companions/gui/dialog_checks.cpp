/*
 * Supports tests of dialogs: it gives a test its own environment, compares a dialog with a kept
 * image, answers a message box and reads the words of a PDF. The comparison looks at no pixels; it
 * checks the overall size and the boxes of the visible controls, which travel as text inside the
 * kept PNG. One run with ZAV_UPDATE_KEPT_IMAGES set writes that file, and later runs without it
 * read it back.
 */
#include "dialog_checks.h"

#include <QApplication>
#include <QMessageBox>
#include <QTest>
#include <QTimer>
#include <cstdlib>
#include <regex>
#include <sstream>

#include "platform/environment.h"
#include "platform/files.h"
#include "platform/process_spawn.h"

namespace companions_test {

namespace {

constexpr int kTolerancePixels = 4;
constexpr double kToleranceShare = 0.04;

// One line per box, id then x, y, width and height, so control 7 at 10,20 sized 80x24 becomes "7
// 10 20 80 24". Parsed relies on this order.
QString Serialized(const std::vector<ControlBox>& boxes) {
    QString text;
    for (const ControlBox& box : boxes)
        text += QString("%1 %2 %3 %4 %5\n").arg(box.id).arg(box.place.x()).arg(box.place.y()).arg(box.place.width()).arg(box.place.height());
    return text;
}

std::vector<ControlBox> Parsed(const QString& text) {
    std::vector<ControlBox> boxes;
    std::istringstream lines(text.toStdString());
    int id, x, y, width, height;
    while (lines >> id >> x >> y >> width >> height) boxes.push_back({id, QRect(x, y, width, height)});
    return boxes;
}

// The larger of the two tolerances counts: an extent of 50 allows 4 pixels, one of 400 allows 16.
bool Near(int a, int b, int extent) {
    return std::abs(a - b) <= std::max<int>(kTolerancePixels, static_cast<int>(extent * kToleranceShare));
}

std::string KeptImagePath(const std::string& name) {
    return std::string(ZAV_KEPT_IMAGES) + "/" + name;
}

}  // namespace

void DialogTest::SetUp() {
    platform::SetEnvironmentVariable("ZAV_REGISTRY", folder_.path() + "/registry.sqlite");
    platform::SetEnvironmentVariable("HOME", folder_.path());
    platform::UnsetEnvironmentVariable("DORVANE_PROGRAM_TO_EXECUTE");
}

void DialogTest::TearDown() {
    // ZAVPATH is cleared too, though SetUp does not set it, so a value set by one test does not
    // reach the next.
    for (const char* name : {"ZAV_REGISTRY", "ZAVPATH", "DORVANE_PROGRAM_TO_EXECUTE"})
        platform::UnsetEnvironmentVariable(name);
}

std::vector<ControlBox> ShownControlBoxes(const companions::TemplateDialog& dialog,
                                          const companions::DialogTemplate& layout) {
    std::vector<ControlBox> boxes;
    for (const companions::ControlTemplate& row : layout.controls) {
        const QWidget* control = dialog.Control(row.id);
        // isVisibleTo also holds for a dialog not yet on screen, and mapTo gives dialog
        // coordinates even for a control nested in another widget.
        if (control->isVisibleTo(&dialog)) boxes.push_back({row.id, QRect(control->mapTo(&dialog, QPoint(0, 0)), control->size())});
    }
    return boxes;
}

void ExpectLooksLikeKeptImage(const companions::TemplateDialog& dialog, const companions::DialogTemplate& layout,
                              const std::string& keptName) {
    // grab() is not a const member, hence the cast.
    QImage grabbed = const_cast<companions::TemplateDialog&>(dialog).grab().toImage();
    const std::vector<ControlBox> boxes = ShownControlBoxes(dialog, layout);
    const std::string path = KeptImagePath(keptName);
    if (std::getenv("ZAV_UPDATE_KEPT_IMAGES") != nullptr) {
        // A palette image without dithering compresses well. For PNG the 9 passed to save sets
        // only the compression, a low number meaning a smaller file.
        QImage small = grabbed.convertToFormat(QImage::Format_Indexed8, Qt::ThresholdDither | Qt::AvoidDither);
        small.setText("controls", Serialized(boxes));
        ASSERT_TRUE(small.save(QString::fromStdString(path), "PNG", 9)) << path;
        return;
    }
    const QImage kept(QString::fromStdString(path));
    ASSERT_FALSE(kept.isNull()) << path;
    EXPECT_TRUE(Near(grabbed.width(), kept.width(), kept.width()) && Near(grabbed.height(), kept.height(), kept.height()))
        << "grabbed " << grabbed.width() << "x" << grabbed.height() << ", kept " << kept.width() << "x" << kept.height();
    const std::vector<ControlBox> keptBoxes = Parsed(kept.text("controls"));
    // The loop below indexes both lists together, so differing counts must end the function here.
    ASSERT_EQ(boxes.size(), keptBoxes.size()) << "shown now:\n" << Serialized(boxes).toStdString();
    for (size_t i = 0; i < boxes.size(); ++i) {
        const QRect& now = boxes[i].place;
        const QRect& then = keptBoxes[i].place;
        EXPECT_EQ(boxes[i].id, keptBoxes[i].id);
        // Comparing all four edges bounds shifts and changes of size alike. The tolerance comes
        // from the whole image, not the control: 20 pixels across for a kept width of 500.
        EXPECT_TRUE(Near(now.x(), then.x(), kept.width()) && Near(now.y(), then.y(), kept.height()) &&
                    Near(now.right(), then.right(), kept.width()) && Near(now.bottom(), then.bottom(), kept.height()))
            << "control " << boxes[i].id << " at " << now.x() << "," << now.y() << " " << now.width() << "x"
            << now.height() << ", kept at " << then.x() << "," << then.y() << " " << then.width() << "x"
            << then.height();
    }
}

// A modal box blocks the code that opens it but keeps running events, so this object must exist
// beforehand and its timer finds the box from within. The callback holds `this`, and destroying
// the timer ends it.
MessageBoxAnswer::MessageBoxAnswer() : poll_(std::make_unique<QTimer>()) {
    QObject::connect(poll_.get(), &QTimer::timeout, [this] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (box == nullptr) return;
        text_ = box->text();
        // Stopping first means one object answers one box; the Return key then presses the default
        // button.
        poll_->stop();
        QTest::keyClick(box, Qt::Key_Return);
    });
    poll_->start(10);
}

std::vector<PdfWord> ReadPdfWords(const std::string& pdf) {
    const std::string html = pdf + ".html";
    EXPECT_EQ(platform::RunProgram({"pdftotext", "-bbox", pdf, html}), 0);
    std::string text;
    EXPECT_TRUE(platform::ReadWholeFile(html.c_str(), text));
    // Keeps the left and top edges and the text, which stays as escaped in the HTML: an ampersand
    // reads as "&amp;".
    const std::regex word(R"re(<word xMin="([0-9.]+)" yMin="([0-9.]+)" xMax="[0-9.]+" yMax="[0-9.]+">([^<]*)</word>)re");
    std::vector<PdfWord> words;
    for (auto match = std::sregex_iterator(text.begin(), text.end(), word); match != std::sregex_iterator(); ++match)
        words.push_back({std::stod((*match)[1]), std::stod((*match)[2]), (*match)[3]});
    return words;
}

}  // namespace companions_test
