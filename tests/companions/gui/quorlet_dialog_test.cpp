/*
 * Checks the pick list from its comma line to the exit code. Items splits the line into a caption
 * and choices, OnInitDialog fills the list or ends the run, and the tests then read the entries,
 * the selection or the text of a message box. Calls of OnInitDialog come before any show, since
 * its answer tells whether there is a list to show. The clipboard is shared by all tests of the
 * process, so tests that depend on it set it first.
 */
#include "chooser/quorlet_dialog.h"

#include <gtest/gtest.h>

#include <QClipboard>
#include <QGuiApplication>
#include <QListWidget>
#include <QTest>
#include <QTimer>

#include "chooser/pick_list.h"
#include "dialog_checks.h"

namespace {

using companions::CQuorletDlg;
using companions::CSplitStringArray;

class PickListDialog : public companions_test::DialogTest {};

CSplitStringArray Items(const char* line) {
    CSplitStringArray items;
    items.SplitCommaList(line, -1);
    return items;
}

std::vector<std::string> Entries(const CQuorletDlg& dialog) {
    std::vector<std::string> entries;
    for (int row = 0; row < dialog.List()->count(); ++row) entries.push_back(dialog.List()->item(row)->text().toStdString());
    return entries;
}

TEST_F(PickListDialog, LooksAsKept) {
    CQuorletDlg dialog(Items("Pick a colour,red,green,blue"));
    // The start value -1 is no exit code of the program, so a test can tell whether OnInitDialog
    // wrote one.
    int exitCode = -1;
    ASSERT_EQ(dialog.OnInitDialog(exitCode), CQuorletDlg::kShow);
    dialog.show();
    QApplication::processEvents();
    EXPECT_EQ(dialog.windowTitle(), "Pick a colour");
    EXPECT_EQ(Entries(dialog), (std::vector<std::string>{"red", "green", "blue"}));
    EXPECT_EQ(dialog.Selection(), 0);
    EXPECT_TRUE(dialog.List()->hasFocus());
    companions_test::ExpectLooksLikeKeptImage(dialog, companions::PickListDialogTemplate(), "quorlet.png");
}

TEST_F(PickListDialog, ClipboardLinesBecomeTheChoices) {
    struct Case {
        const char* line;
        const char* clipboard;
        std::vector<std::string> entries;
    };
    // Line ends of both kinds are dropped, an empty line in the middle stays a choice, and the
    // last line end adds none. Items after the clipboard option are ignored. An empty text still
    // shows the list, but with no row selected.
    const Case cases[] = {
        {"Pick,-C", "one\r\n\r\nthree\r\n", {"one", "", "three"}},
        {"Pick,/c,ignored,too", "a\nb", {"a", "b"}},
        {"Pick,-Clipboard", "", {}},
    };
    for (const Case& c : cases) {
        QGuiApplication::clipboard()->setText(c.clipboard);
        CQuorletDlg dialog(Items(c.line));
        int exitCode = -1;
        ASSERT_EQ(dialog.OnInitDialog(exitCode), CQuorletDlg::kShow) << c.line;
        EXPECT_EQ(Entries(dialog), c.entries) << c.line;
        EXPECT_EQ(dialog.Selection(), c.entries.empty() ? -1 : 0) << c.line;
    }
}

TEST_F(PickListDialog, AClipboardWithoutTextEndsTheRun) {
    // A cleared clipboard holds no text at all, which differs from the empty text above: here the
    // run ends with a message and exit code 0.
    QGuiApplication::clipboard()->clear();
    companions_test::MessageBoxAnswer answer;
    CQuorletDlg dialog(Items("Pick,-C"));
    int exitCode = -1;
    EXPECT_EQ(dialog.OnInitDialog(exitCode), CQuorletDlg::kEnded);
    EXPECT_EQ(exitCode, 0);
    EXPECT_EQ(answer.text(), "Clipboard text is unavailable.");
}

// An exit code has the values 0 to 255. 0 stands for no choice and 255 for a refused list, which
// leaves 1 to 254 for the entries.
TEST_F(PickListDialog, MoreChoicesThanAnExitCodeTellsApartAreRefused) {
    std::string line = "Pick";
    for (int i = 1; i <= 254; ++i) line += "," + std::to_string(i);
    {
        CQuorletDlg dialog(Items(line.c_str()));
        int exitCode = -1;
        EXPECT_EQ(dialog.OnInitDialog(exitCode), CQuorletDlg::kShow);
        EXPECT_EQ(dialog.List()->count(), 254);
    }
    std::string lines;
    for (int i = 1; i <= 255; ++i) lines += std::to_string(i) + "\n";
    // The same limit holds for choices on the line and from the clipboard. The first source takes
    // the 254 numbers and adds one, the second reads 255 lines.
    for (const std::string& source : {line + ",255", std::string("Pick,-C")}) {
        QGuiApplication::clipboard()->setText(QString::fromStdString(lines));
        companions_test::MessageBoxAnswer answer;
        CQuorletDlg dialog(Items(source.c_str()));
        int exitCode = -1;
        EXPECT_EQ(dialog.OnInitDialog(exitCode), CQuorletDlg::kEnded);
        EXPECT_EQ(exitCode, 255);
        EXPECT_EQ(answer.text(), "Too many choices: 255 were given, but an exit code can tell at most 254 of them apart.");
    }
}

// Runs the whole program for a command line, pressing the keys once the list shows.
int RunPickList(const std::vector<std::string>& words, std::vector<Qt::Key> keys) {
    // InitInstance does not return while the list is shown, so the keys must come from a timer
    // that runs inside the dialog's own event loop.
    QTimer press;
    QObject::connect(&press, &QTimer::timeout, [&press, &keys] {
        auto* dialog = dynamic_cast<CQuorletDlg*>(QApplication::activeModalWidget());
        if (dialog == nullptr) return;
        // Stopping before the first key keeps a later tick from pressing the keys again.
        press.stop();
        for (Qt::Key key : keys) QTest::keyClick(dialog->List(), key);
    });
    press.start(10);
    companions::CQuorletApp application;
    return application.InitInstance(words);
}

TEST_F(PickListDialog, TheChosenEntrysNumberIsTheExitCode) {
    // The exit code is the row plus one: Down moves from row 0 to row 1, which gives 2. Escape
    // gives 0 wherever the selection stands, and so does Return in an empty list.
    EXPECT_EQ(RunPickList({"Pick,one,two,three"}, {Qt::Key_Down, Qt::Key_Return}), 2);
    EXPECT_EQ(RunPickList({"Pick,one,two,three"}, {Qt::Key_Return}), 1);
    EXPECT_EQ(RunPickList({"Pick,one,two,three"}, {Qt::Key_Down, Qt::Key_Escape}), 0);
    QGuiApplication::clipboard()->setText("");
    EXPECT_EQ(RunPickList({"Pick,-C"}, {Qt::Key_Return}), 0);
}

TEST_F(PickListDialog, OneItemShowsTheUsage) {
    // A caption alone leaves nothing to choose, so the usage appears in a message box, which needs
    // its answerer beforehand.
    companions_test::MessageBoxAnswer answer;
    companions::CQuorletApp application;
    EXPECT_EQ(application.InitInstance({"Only a caption"}), 0);
    EXPECT_TRUE(answer.text().startsWith("No choices were specified\n\nUsage:")) << answer.text().toStdString();
}

}  // namespace
