/*
 * Drives the form dialog with small definition files and checks what a user would meet: layout,
 * the OK rule, stored values, script runs, printing, scrolling and help. Tests get a shown dialog
 * from Open, type or click through Qt's test events, then read slots, buttons or the stored values
 * of a form. A slot is a numbered field place, from 0, that all forms of a dialog share, so
 * changing the tab reuses the same line edits. Values pass between forms and between dialogs
 * through the registry store of the running test. A message box blocks its caller, so its answerer
 * must exist before the action that opens the box.
 */
#include "formassist/form_dialog.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPrinter>
#include <QPushButton>
#include <QScrollBar>
#include <QTabWidget>
#include <QTest>
#include <QTextEdit>
#include <memory>

#include "dialog_checks.h"
#include "formassist/form_controls.h"
#include "formassist/form_exchange.h"
#include "platform/environment.h"
#include "platform/files.h"

namespace {

using companions::CFormDlg;
using companions::kFirstField;
using companions::kOkButton;

class FormDialog : public companions_test::DialogTest {
  protected:
    // The dialog of a definition, shown.
    std::unique_ptr<CFormDlg> Open(const std::string& definition, bool scrollMode = false) {
        // A second Open in the same test writes this same file again, so a test can follow one
        // definition with another.
        const std::string file = folder_.Write("form.Dorvane", definition);
        auto dialog = std::make_unique<CFormDlg>(file, scrollMode);
        EXPECT_TRUE(dialog->OnInitDialog());
        dialog->show();
        // Handles the events that show() queued, so that focus and geometry are settled before a
        // test reads them.
        QApplication::processEvents();
        return dialog;
    }
    // The loan example, whose script runs through the real zav.
    std::unique_ptr<CFormDlg> OpenLoanExample() {
        std::string script;
        EXPECT_TRUE(platform::ReadWholeFile(ZAV_EXAMPLES "/loan.rex", script));
        // The script goes into the scratch folder, and ZAVPATH names that folder below, so the
        // interpreter can find it. Both variables must be set before a test presses Perform, since
        // the started program takes its environment from this process.
        folder_.Write("loan.rex", script);
        platform::SetEnvironmentVariable("DORVANE_PROGRAM_TO_EXECUTE", ZAV_TEST_ZAV);
        platform::SetEnvironmentVariable("ZAVPATH", folder_.path());
        std::string definition;
        EXPECT_TRUE(platform::ReadWholeFile(ZAV_EXAMPLES "/loan.Dorvane", definition));
        return Open(definition);
    }
    static bool OkEnabled(const CFormDlg& dialog) { return dialog.Control(kOkButton)->isEnabled(); }
    static QString Text(const CFormDlg& dialog, int slot) { return dialog.Field(slot)->text(); }
};

// Gives count captioned outputs and, if asked, one more line after them. FieldLines(15, "I")
// therefore makes 16 slots, of which the last has no caption.
std::string FieldLines(int count, const char* hiddenLine = nullptr) {
    std::string lines;
    for (int i = 0; i < count; ++i) lines += " O,Field " + std::to_string(i + 1) + "\n";
    if (hiddenLine != nullptr) lines += std::string(" ") + hiddenLine + "\n";
    return lines;
}

TEST_F(FormDialog, TheLoanExampleLooksAsKept) {
    const auto dialog = OpenLoanExample();
    EXPECT_EQ(dialog->windowTitle(), "Loan payments");
    EXPECT_EQ(dialog->ControlAs<QTextEdit>(companions::kTopBox)->toPlainText(), "Monthly payment of a loan");
    // Perform fills the outputs before the grab, so an image written anew shows the results as
    // well as the inputs.
    dialog->ControlAs<QPushButton>(kOkButton)->click();
    companions_test::ExpectLooksLikeKeptImage(*dialog, companions::FormDialogTemplate(), "dorvane.png");
}

TEST_F(FormDialog, SixteenFieldsTakeOneWideColumnSeventeenTwo) {
    struct Case {
        std::string fields;
        bool wide;
    };
    // A hidden field (no caption) counts: it still takes its slot.
    const Case cases[] = {
        {FieldLines(16), true},
        {FieldLines(15, "I"), true},
        {FieldLines(17), false},
        {FieldLines(16, "O"), false},
    };
    // The cases sit on both sides of the limit: 16 and 15 + 1 hidden give 16 slots and wide
    // places, while 17 and 16 + 1 hidden give 17 slots and two columns.
    for (const Case& c : cases) {
        const auto dialog = Open("Title\nform,Tab,Text\n" + c.fields);
        for (int slot = 0; slot < 17; ++slot) {
            // Only shown fields are compared. In the case of 15 fields and a hidden one, slots 15
            // and 16 are passed over here, though slot 15 still counts for the choice of layout.
            if (!dialog->Field(slot)->isVisibleTo(dialog.get())) continue;
            const companions::DialogRect expected = c.wide ? companions::WideFieldPlace(slot) : companions::FieldPlace(slot);
            EXPECT_EQ(dialog->PlaceOf(kFirstField + slot), expected) << "slot " << slot << (c.wide ? " wide" : "");
        }
        if (!c.wide) {
            // Slot 16 heads the right column, on the row of slot 0.
            EXPECT_EQ(dialog->PlaceOf(kFirstField + 16).y, dialog->PlaceOf(kFirstField).y);
            EXPECT_GT(dialog->PlaceOf(kFirstField + 16).x, dialog->PlaceOf(kFirstField).x);
        }
    }
}

// OK needs text in every captioned input of the form. Outputs do not count: slot 2 stays empty
// throughout, and OK is still enabled once Name and City are filled.
TEST_F(FormDialog, TheOkRuleIsCheckedOnEveryChange) {
    const auto dialog = Open("Title\nform,Tab,Text\n I,Name\n I,City\n O,Out,out\n I\n");
    QLineEdit* name = dialog->Field(0);
    QLineEdit* city = dialog->Field(1);
    EXPECT_TRUE(name->hasFocus());
    EXPECT_FALSE(OkEnabled(*dialog));
    QTest::keyClicks(name, "Ada");
    EXPECT_FALSE(OkEnabled(*dialog));
    QTest::keyClicks(city, "X");
    // The hidden input (slot 3) stays empty and does not block OK.
    EXPECT_TRUE(OkEnabled(*dialog));
    // City holds just "X", so one Backspace empties it and OK must go back to disabled.
    QTest::keyClick(city, Qt::Key_Backspace);
    EXPECT_FALSE(OkEnabled(*dialog));
    // setText emits textChanged but not textEdited. The rule has to follow the former, or values
    // set by code would leave the button in its old state.
    city->setText("London");
    EXPECT_TRUE(OkEnabled(*dialog));
    name->clear();
    EXPECT_FALSE(OkEnabled(*dialog));
}

TEST_F(FormDialog, WithoutFormsOkStaysDisabledAndWithoutInputsItIsEnabled) {
    // The dialog that Open returns is a temporary that lives to the end of the whole expression,
    // so the reference handed to OkEnabled stays valid during the call.
    EXPECT_FALSE(OkEnabled(*Open("; nothing but a comment\n")));
    EXPECT_TRUE(OkEnabled(*Open("Title\nform,Tab,Text\n O,Result\n")));
    EXPECT_TRUE(OkEnabled(*Open("Title\nform,Tab,Text\n")));
}

// A tab separates the parts of a stored request, so a tab inside a value would shift the inputs
// after it. Both ways in are covered: a default from the definition and text inserted at the
// cursor, as a paste does. Each tab becomes one blank.
TEST_F(FormDialog, FieldsHoldNoTabs) {
    const auto dialog = Open("Title\nform,Tab,Text\n I,Name,\"a\tdefault\"\n");
    EXPECT_EQ(Text(*dialog, 0), "a default");
    dialog->Field(0)->clear();
    dialog->Field(0)->insert("pasted\ttext");
    EXPECT_EQ(Text(*dialog, 0), "pasted text");
}

TEST_F(FormDialog, KindsCaptionsDefaultsAndTips) {
    const auto dialog = Open(
        "Title\nfirst,One,Text\n i,&Name,Ada,Who you are\n O,Only a caption\n"
        "second,Two,Text\n I,Three items,x\n");
    // The kind letter may be small: "i" makes an input that can be edited just as "I" does, while
    // "O" makes a read-only field.
    EXPECT_FALSE(dialog->Field(0)->isReadOnly());
    EXPECT_EQ(Text(*dialog, 0), "Ada");
    EXPECT_EQ(dialog->Field(0)->toolTip(), "Who you are");
    EXPECT_EQ(dialog->Caption(0)->text(), "&Name");
    EXPECT_TRUE(dialog->Field(1)->isReadOnly());
    EXPECT_EQ(Text(*dialog, 1), "");
    // The first form has two fields, so slot 2 has nothing to show and is hidden.
    EXPECT_FALSE(dialog->Field(2)->isVisibleTo(dialog.get()));
    dialog->ControlAs<QTabWidget>(companions::kFormTabs)->setCurrentIndex(1);
    EXPECT_EQ(dialog->CurrentForm(), 1);
    // The second form gives slot 0 no tip. The tip "Who you are" of the first form must be cleared
    // on the change, because both forms use the same line edit.
    EXPECT_EQ(dialog->Field(0)->toolTip(), "");
    EXPECT_FALSE(dialog->Field(1)->isVisibleTo(dialog.get()));
}

TEST_F(FormDialog, LeavingAFormSavesItsInputsAndShowingOneLoadsThem) {
    const auto dialog = Open(
        "Title\nalpha,Alpha,Text\n I,A1,d1\n O,Out\n I,A2,d2\n I,A3,d3\n"
        "beta,Beta,Text\n I,B1,b\n");
    const std::string alpha = companions::FormKeyPath("", "alpha");
    const std::string beta = companions::FormKeyPath("", "beta");
    dialog->Field(0)->setText("typed");
    auto* tabs = dialog->ControlAs<QTabWidget>(companions::kFormTabs);
    tabs->setCurrentIndex(1);
    // Only inputs are stored, each followed by a tab. Slot 1 is an output and leaves no part, so
    // slots 0, 2 and 3 give "typed", "d2" and "d3".
    EXPECT_EQ(companions::ReadFormValue(alpha, "Request"), "typed\td2\td3\t");
    // Nothing was stored for the second form yet, so its field shows the default from the
    // definition.
    EXPECT_EQ(Text(*dialog, 0), "b");
    // A request of fewer parts than inputs fills the rest with "_"; the response fills outputs.
    companions::WriteFormValue(alpha, "Request", "r1\t");
    // The values are replaced while the other form is shown, so coming back must read the store
    // and not a remembered copy. The form has one output, which takes "result", and the second
    // part "extra" has no place to go.
    companions::WriteFormValue(alpha, "Response", "result\textra");
    tabs->setCurrentIndex(0);
    EXPECT_EQ(companions::ReadFormValue(beta, "Request"), "b\t");
    EXPECT_EQ(Text(*dialog, 0), "r1");
    EXPECT_EQ(Text(*dialog, 1), "result");
    // "r1" with its tab splits into "r1" and an empty part. The second input, slot 2, takes the
    // empty part, and only the third, slot 3, finds no part at all and gets "_".
    EXPECT_EQ(Text(*dialog, 2), "");
    EXPECT_EQ(Text(*dialog, 3), "_");
    // Reset brings the defaults back and neither saves nor loads.
    dialog->ControlAs<QPushButton>(companions::kResetButton)->click();
    EXPECT_EQ(Text(*dialog, 0), "d1");
    EXPECT_EQ(Text(*dialog, 1), "");
    // The store still holds the request written above, which shows that Reset changed the fields
    // alone.
    EXPECT_EQ(companions::ReadFormValue(alpha, "Request"), "r1\t");
}

TEST_F(FormDialog, PerformRunsTheScriptAndShowsItsResponse) {
    const auto dialog = OpenLoanExample();
    EXPECT_EQ(dialog->ControlAs<QPushButton>(kOkButton)->text(), "&Perform");
    EXPECT_TRUE(dialog->ControlAs<QCheckBox>(companions::kInteractiveBox)->isChecked());
    // Return in a field presses the default button, here Perform. The outputs are read directly
    // afterwards, so the press must not return before the script has ended and its response is
    // loaded.
    QTest::keyClick(dialog->Field(0), Qt::Key_Return);
    EXPECT_EQ(Text(*dialog, 3), "555.83");
    EXPECT_EQ(Text(*dialog, 4), "166749.74");
    // A result of 0 is also what a rejected dialog holds, so visibility is checked too: in this
    // mode Perform leaves the dialog open for another run.
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(dialog->result(), 0);
    dialog->Field(1)->setText("six");
    dialog->ControlAs<QPushButton>(kOkButton)->click();
    // The script's complaint about "six" arrives as an ordinary response and replaces the earlier
    // payment in the same output.
    EXPECT_EQ(Text(*dialog, 3), "not a number");
}

// In this mode the dialog only collects values: OK stores the inputs and closes with Accepted,
// Escape closes without storing. The leading "Get " is cut from both the window title and the text
// of the top box.
TEST_F(FormDialog, DataAcquisitionOkStoresTheInputsAndEnds) {
    const std::string definition = "Get Your name\naddress,Address,Get the name\n I,Name\n";
    const std::string key = companions::FormKeyPath("", "address");
    {
        const auto dialog = Open(definition);
        EXPECT_EQ(dialog->windowTitle(), "Your name");
        EXPECT_EQ(dialog->ControlAs<QTextEdit>(companions::kTopBox)->toPlainText(), "the name");
        EXPECT_EQ(dialog->Control(kOkButton)->toolTip(), "Press OK to return input values");
        EXPECT_EQ(dialog->Control(companions::kCloseButton)->toolTip(), "Do not return input values");
        EXPECT_EQ(dialog->ControlAs<QPushButton>(kOkButton)->text(), "OK");
        EXPECT_EQ(dialog->ControlAs<QPushButton>(companions::kCloseButton)->text(), "Cancel");
        EXPECT_FALSE(dialog->Control(companions::kInteractiveBox)->isVisibleTo(dialog.get()));
        QTest::keyClick(dialog->Field(0), Qt::Key_Escape);
        EXPECT_EQ(dialog->result(), QDialog::Rejected);
        // An empty string is what the store answers for a value that was never written.
        EXPECT_EQ(companions::ReadFormValue(key, "Request"), "");
    }
    // The cancelled dialog is gone by now and stored nothing, so this one starts with an empty
    // name.
    const auto dialog = Open(definition);
    QTest::keyClick(dialog->Field(0), Qt::Key_Return);
    EXPECT_TRUE(dialog->isVisible()) << "OK is disabled while the name is empty";
    QTest::keyClicks(dialog->Field(0), "Ada");
    QTest::keyClick(dialog->Field(0), Qt::Key_Return);
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    EXPECT_EQ(companions::ReadFormValue(key, "Request"), "Ada\t");
}

TEST_F(FormDialog, ButtonCaptionLinesAndTheTipsOfNormalMode) {
    const auto dialog = Open("Title\nbuttoncaption,perform,&Go,Run it\nbuttoncaption,print,,\nform,Tab,Text\n I,A,1\n");
    EXPECT_EQ(dialog->ControlAs<QPushButton>(kOkButton)->text(), "&Go");
    EXPECT_EQ(dialog->Control(kOkButton)->toolTip(), "Run it");
    // An empty caption and an empty tip are treated differently: the print button really loses its
    // caption, but its tip falls back to the usual one. The close button has no line and keeps
    // both defaults.
    EXPECT_EQ(dialog->ControlAs<QPushButton>(companions::kPrintButton)->text(), "");
    EXPECT_EQ(dialog->Control(companions::kPrintButton)->toolTip(), "Print form fields");
    EXPECT_EQ(dialog->Control(companions::kCloseButton)->toolTip(), "Close");
    EXPECT_EQ(dialog->ControlAs<QPushButton>(companions::kCloseButton)->text(), "&Close");
    // The help button shows only for a definition with a "?" line, and this one has none.
    EXPECT_FALSE(dialog->Control(companions::kHelpButton)->isVisibleTo(dialog.get()));
}

TEST_F(FormDialog, StayOnTopKeepsTheWindowShownInFront) {
    const auto dialog = Open("Title\nform,Tab,Text\n I,A,1\n");
    auto* box = dialog->ControlAs<QCheckBox>(companions::kStayOnTopBox);
    box->click();
    EXPECT_TRUE(dialog->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    // Qt hides a window when its flags change, so the dialog must show itself again after the box
    // is switched either way.
    EXPECT_TRUE(dialog->isVisible());
    box->click();
    EXPECT_FALSE(dialog->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_TRUE(dialog->isVisible());
}

TEST_F(FormDialog, PrintingPutsEveryTextWhereTheLayoutSays) {
    const auto dialog = Open(
        "Title\nform,Tab,Get the print title\n I,&Name,Ada Lovelace of London\n I\n O,R&&D,done\n" + FieldLines(14) +
        " O,Right column,1234567890123456789\n");
    const std::string pdf = folder_.path() + "/form.pdf";
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(QString::fromStdString(pdf));
    dialog->PrintForm(printer);
    const std::vector<companions_test::PdfWord> words = companions_test::ReadPdfWords(pdf);
    ASSERT_FALSE(words.empty());
    // The layout is asked for with the printer that just printed, so the expected places and the
    // finished page rest on the same page settings.
    const std::vector<companions::PrintedText> layout = dialog->PrintedPage(printer);
    std::vector<std::string> printed;
    for (const companions::PrintedText& text : layout) {
        if (text.text.empty()) continue;
        // The words of the PDF are split at blanks, so a text is looked up by its first word.
        // Without a blank, find gives npos and substr keeps the whole text.
        const std::string first = text.text.substr(0, text.text.find(' '));
        printed.push_back(text.text);
        // The layout counts 254 units to the inch and y grows upwards from the top edge, while PDF
        // words count 72 points to the inch downwards. A text at x 254 and y -508 is thus expected
        // at 72 and 144 points.
        const double x = text.x * 72.0 / 254;
        const double y = -text.y * 72.0 / 254;
        const auto found = std::find_if(words.begin(), words.end(), [&](const companions_test::PdfWord& word) {
            return word.text == first && std::abs(word.xMin - x) < 3 && std::abs(word.yMin - y) < 4;
        });
        EXPECT_NE(found, words.end()) << '"' << first << "\" at " << x << "," << y << " pt";
    }
    // The title without "get ", captions without "&", values cut to 16 characters, hidden
    // fields left out.
    EXPECT_EQ(printed.front(), "the print title");
    // The cut counts characters and not words: "Ada Lovelace of " is 16 long with its last blank.
    EXPECT_NE(std::find(printed.begin(), printed.end(), "Ada Lovelace of "), printed.end());
    // Every "&" goes, also a doubled one that would show as a single "&" on screen.
    EXPECT_NE(std::find(printed.begin(), printed.end(), "RD"), printed.end());
    EXPECT_NE(std::find(printed.begin(), printed.end(), "1234567890123456"), printed.end());
    // One title plus a caption and a value for each shown slot makes 35 entries. Empty values stay
    // in the layout, so it can be longer than the list of printed texts.
    EXPECT_EQ(layout.size(), 1u + 2 * 17) << "17 shown slots of 18";
}

TEST_F(FormDialog, ScrollModeKeepsItsPositionWithinAHundred) {
    const auto dialog = Open("Title\nform,Tab,Text\n I,A,1\n", true);
    EXPECT_EQ(dialog->size(), QSize(600, 400));
    QScrollBar* bar = dialog->ScrollBar(Qt::Horizontal);
    ASSERT_NE(bar, nullptr);
    // The bar ends at 99 while the position may reach 100, so the dialog has to keep the position
    // itself and cannot take it from the bar's value.
    EXPECT_EQ(bar->maximum(), 99);
    const int width = dialog->width();
    for (int step = 0; step < 100; ++step) bar->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    EXPECT_EQ(dialog->ScrollPosition(Qt::Horizontal), 100);
    const QPoint contents = dialog->Contents()->pos();
    // Each step moves the contents by a hundredth of the width in whole pixels. With a width of
    // 600 that is 6 pixels, so 100 steps end at -600.
    EXPECT_EQ(contents.x(), -100 * (width / 100));
    // One more step at the end must move neither the position nor the contents, or the two would
    // drift apart.
    bar->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    EXPECT_EQ(dialog->ScrollPosition(Qt::Horizontal), 100);
    EXPECT_EQ(dialog->Contents()->pos(), contents);
    dialog->ScrollBar(Qt::Vertical)->triggerAction(QAbstractSlider::SliderPageStepAdd);
    EXPECT_EQ(dialog->ScrollPosition(Qt::Vertical), 10);
    // A page is 10 positions: with a height of 400 the contents move up by 40 pixels.
    EXPECT_EQ(dialog->Contents()->pos().y(), -10 * dialog->height() / 100);
}

TEST_F(FormDialog, TheHelpButtonOpensOnlyHelpDocuments) {
    // The answerer is made before the click, because the click does not return until the message
    // box is closed.
    companions_test::MessageBoxAnswer missing;
    auto dialog = Open("Title\n?" + folder_.path() + "/absent.htm\nform,Tab,Text\n");
    EXPECT_TRUE(dialog->Control(companions::kHelpButton)->isVisibleTo(dialog.get()));
    dialog->ControlAs<QPushButton>(companions::kHelpButton)->click();
    EXPECT_EQ(missing.text(), QString::fromStdString("File '" + folder_.path() + "/absent.htm' does not exist."));

    // The file exists, so the refusal comes from its kind and not from a failed search. F1 must
    // take the same path as the button.
    const std::string script = folder_.Write("script.sh", "");
    companions_test::MessageBoxAnswer refused;
    dialog = Open("Title\n?" + script + "\nform,Tab,Text\n");
    QTest::keyClick(dialog.get(), Qt::Key_F1);
    EXPECT_TRUE(refused.text().startsWith(QString::fromStdString("File '" + script + "' is not a help document")));
}

}  // namespace
