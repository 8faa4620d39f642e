/*
 * Checks how a form definition file is read into a title, settings, forms and field lines, and how
 * a separate check judges its size and content. The reading tests go through Read, which writes
 * the bytes to a scratch file and returns the result, message and definition together. Position
 * matters in these inputs: the first line left after comments, blank lines and settings is the
 * title, so form, field and button lines only count once a title stands before them. The check
 * tests call CheckDefinitionFile on real paths and compare its full messages.
 */
#include "formassist/definition_file.h"

#include <gtest/gtest.h>

#include <string>

#include "formassist/form_controls.h"
#include "scratch_folder.h"

namespace {

using companions::CheckDefinitionFile;
using companions::DefinitionCheck;
using companions::FormDefinition;

// What one read produced. The definition is kept on failure too, but the tests of refused files
// look only at ok and message.
struct ReadOutcome {
    bool ok;
    std::string message;
    FormDefinition definition;
};

// The search restarts at the beginning after each replacement, so a message that names the file
// twice is shortened in both places.
ReadOutcome Read(const std::string& bytes) {
    ScratchFolder folder;
    const std::string file = folder.Write("form.Dorvane", bytes);
    ReadOutcome outcome;
    outcome.ok = companions::ReadDefinitionFile(file, outcome.definition, outcome.message);
    // Messages name the file; the tests compare them without the scratch folder.
    for (size_t at; (at = outcome.message.find(file)) != std::string::npos;)
        outcome.message.replace(at, file.size(), "form.Dorvane");
    return outcome;
}

// Line ends are mixed on purpose: the CR before the LF of the title line must not end up in the
// title.
TEST(DefinitionFile, EveryLineKindInOrder) {
    const ReadOutcome read = Read(
        "; a comment\n"
        "   ; an indented comment\n"
        "\n"
        "!  first-interpreter\n"
        ":Software\\Forms\n"
        "?help.htm\n"
        "Loan payments\r\n"
        "loan,Loan,Monthly payment\n"
        " I,Principal,1000\n"
        "\t I,Tab-led is a form line\n"
        " O,Payment\n"
        "!second-interpreter\n"
        "!   \n"
        "ButtonCaption,ok,Compute,Work it out\n"
        " buttoncaption,reset,a field line\n"
        "last,Last,   \n");
    ASSERT_TRUE(read.ok) << read.message;
    const FormDefinition& d = read.definition;
    EXPECT_EQ(d.title, "Loan payments");
    EXPECT_FALSE(d.dataAcquisition);
    // A later interpreter line replaces an earlier one, while the final one, holding only blanks,
    // leaves the name as it was.
    EXPECT_EQ(d.programToRun, "second-interpreter");
    EXPECT_EQ(d.registryKey, "Software\\Forms");
    EXPECT_EQ(d.helpDocument, "help.htm");
    // The size is asserted, not merely expected, because the lines below index into the vector.
    ASSERT_EQ(d.forms.size(), 3u);
    EXPECT_EQ(d.forms[0].programName, "loan");
    EXPECT_EQ(d.forms[0].tabCaption, "Loan");
    EXPECT_EQ(d.forms[0].description, "Monthly payment");
    EXPECT_EQ(d.forms[0].fieldCount, 1u);
    // Only a leading blank marks a field line. This line starts with a TAB, so it opens a form,
    // and the white space before its program name is dropped.
    EXPECT_EQ(d.forms[1].programName, "I");
    EXPECT_EQ(d.forms[1].tabCaption, "Tab-led is a form line");
    // The indented buttoncaption line counts here: the blank in front makes it a field line
    // whatever its first word is. With the O line that gives 2.
    EXPECT_EQ(d.forms[1].fieldCount, 2u);
    // Blanks in a description are kept, unlike those around a program name.
    EXPECT_EQ(d.forms[2].description, "   ");
    // The fields of all forms share one flat list, without their leading blank. Each form holds
    // only its count, so the order of the list decides which field belongs where.
    EXPECT_EQ(d.fieldLines, (std::vector<std::string>{"I,Principal,1000", "O,Payment", "buttoncaption,reset,a field line"}));
    // The first field of a form is the sum of the counts before it: form 0 has 1 field, so form 1
    // starts at index 1.
    EXPECT_EQ(d.FirstFieldOf(1), 1u);
    ASSERT_EQ(d.buttonCaptions.size(), 1u);
    EXPECT_EQ(d.buttonCaptions[0].controlId, companions::kOkButton);
    EXPECT_EQ(d.buttonCaptions[0].caption, "Compute");
    EXPECT_EQ(d.buttonCaptions[0].tip, "Work it out");
    EXPECT_TRUE(d.okCaptionSet);
    EXPECT_FALSE(d.closeCaptionSet);
}

// Get counts as a prefix only when a blank follows, in any case, and it switches on data
// acquisition. Blanks before it are skipped and just one after it is removed, so "  GET  x" leaves
// " x". A buttoncaption line that comes before any title becomes the title itself.
TEST(DefinitionFile, TheTitleIsTheFirstLineTheSettingsLeave) {
    struct Case {
        const char* file;
        // No value means that the file had no title line, which is still a successful read.
        std::optional<std::string> title;
        bool acquisition;
    };
    const Case cases[] = {
        {"Get Address\n", "Address", true},
        {"get address\n", "address", true},
        {"  GET  x\n", " x", true},
        {"Getaway\n", "Getaway", false},
        {"Get\n", "Get", false},
        {"!zav\nbuttoncaption,ok,Go\n", "buttoncaption,ok,Go", false},
        {"; only comments\n\n", std::nullopt, false},
        {"", std::nullopt, false},
        {"Last line without an end", "Last line without an end", false},
    };
    for (const Case& c : cases) {
        const ReadOutcome read = Read(c.file);
        EXPECT_TRUE(read.ok) << c.file;
        EXPECT_EQ(read.definition.title, c.title) << c.file;
        EXPECT_EQ(read.definition.dataAcquisition, c.acquisition) << c.file;
        EXPECT_TRUE(read.definition.forms.empty()) << c.file;
    }
}

// The button name matches without regard to case. A caption may be empty but its item must be
// there: "buttoncaption,close,," sets an empty caption, while "buttoncaption,ok" sets nothing. An
// unknown button is ignored without failing the read.
TEST(DefinitionFile, ButtonCaptionLines) {
    using companions::kCloseButton;
    using companions::kHelpButton;
    using companions::kInteractiveBox;
    using companions::kOkButton;
    using companions::kPrintButton;
    using companions::kStayOnTopBox;
    struct Case {
        const char* line;
        int controlId;  // 0: the line does nothing
        const char* caption;
        // No value covers both a missing tip and an empty one, as in "buttoncaption,print,P,".
        std::optional<std::string> tip;
    };
    const Case cases[] = {
        {"BUTTONCAPTION,Perform,Go", kOkButton, "Go", std::nullopt},
        {"buttoncaption,CLOSE,,", kCloseButton, "", std::nullopt},
        {"buttoncaption,print,P,", kPrintButton, "P", std::nullopt},
        {"buttoncaption,interactive,I,Tip", kInteractiveBox, "I", "Tip"},
        {"buttoncaption,StayOnTop,S", kStayOnTopBox, "S", std::nullopt},
        {"buttoncaption,help,\"H, please\"", kHelpButton, "H, please", std::nullopt},
        {"buttoncaption,ok", 0, "", std::nullopt},
        {"buttoncaption,nosuch,X", 0, "", std::nullopt},
        {"buttoncaptions,reset,R", companions::kResetButton, "R", std::nullopt},
    };
    for (const Case& c : cases) {
        // Without a title in front, the button line would be taken as the title.
        const ReadOutcome read = Read(std::string("Title\n") + c.line + "\n");
        ASSERT_TRUE(read.ok);
        if (c.controlId == 0) {
            EXPECT_TRUE(read.definition.buttonCaptions.empty()) << c.line;
            continue;
        }
        ASSERT_EQ(read.definition.buttonCaptions.size(), 1u) << c.line;
        EXPECT_EQ(read.definition.buttonCaptions[0].controlId, c.controlId) << c.line;
        EXPECT_EQ(read.definition.buttonCaptions[0].caption, c.caption) << c.line;
        EXPECT_EQ(read.definition.buttonCaptions[0].tip, c.tip) << c.line;
    }
    EXPECT_TRUE(Read("T\nbuttoncaption,close,Quit\n").definition.closeCaptionSet);
}

// The stray line is dropped altogether. Keeping it in the flat list would shift the fields of the
// forms after it.
TEST(DefinitionFile, FieldLinesBeforeTheFirstFormBelongToNone) {
    const ReadOutcome read = Read("Title\n I,Stray\nform,Tab,Text\n I,Kept\n");
    ASSERT_TRUE(read.ok);
    EXPECT_EQ(read.definition.fieldLines, std::vector<std::string>{"I,Kept"});
    EXPECT_EQ(read.definition.forms[0].fieldCount, 1u);
}

TEST(DefinitionFile, ShortFormLinesLeaveTheMissingItemsEmpty) {
    const ReadOutcome read = Read("Title\nonly\n");
    ASSERT_EQ(read.definition.forms.size(), 1u);
    EXPECT_EQ(read.definition.forms[0].programName, "only");
    EXPECT_EQ(read.definition.forms[0].tabCaption, "");
    EXPECT_EQ(read.definition.forms[0].description, "");
}

std::string FormWithFields(const char* program, int fields) {
    std::string text = std::string(program) + ",Tab,Text\n";
    for (int i = 0; i < fields; ++i) text += " I,Field" + std::to_string(i) + "\n";
    return text;
}

// The limit holds for each form by itself: the second file has 65 fields, yet the message blames
// only the form with 33.
TEST(DefinitionFile, ThirtyTwoFieldsAFormAtMost) {
    EXPECT_TRUE(Read("Title\n" + FormWithFields("small", 32)).ok);
    const ReadOutcome read = Read("Title\n" + FormWithFields("small", 32) + FormWithFields("big", 33));
    EXPECT_FALSE(read.ok);
    EXPECT_EQ(read.message,
              "Only 32 fields are supported per form.\n\nYour form definition file 'form.Dorvane' has 33 fields "
              "defined for program big.");
}

// The Get title alone sets the mode, so the same two forms under a plain title would not meet this
// limit.
TEST(DefinitionFile, DataAcquisitionTakesOneFormOnly) {
    EXPECT_TRUE(Read("Get Name\nform,Tab,Text\n I,Name\n").ok);
    const ReadOutcome read = Read("Get Name\nfirst,Tab,Text\nsecond,Tab,Text\n");
    EXPECT_FALSE(read.ok);
    EXPECT_EQ(read.message,
              "Only 1 form is supported in data acquisition mode.\n\nYour form definition file 'form.Dorvane' had "
              "more than one form defined.");
}

// The size limit is inclusive: 57344 bytes pass and 57345 do not. Only the first 255 bytes are
// searched for a NUL, so one at index 254 refuses the file and one at index 255 goes unnoticed. An
// empty file is accepted.
TEST(DefinitionFileCheck, SizeExistenceAndBinaryData) {
    ScratchFolder folder;
    struct Case {
        std::string name;
        std::string bytes;
        DefinitionCheck::Outcome outcome;
        std::string message;  // after the file's path
    };
    std::string binaryLate(300, 'x');
    binaryLate[255] = '\0';
    std::string binaryEarly(300, 'x');
    binaryEarly[254] = '\0';
    const Case cases[] = {
        {"largest", std::string(57344, 'x'), DefinitionCheck::kAccepted, ""},
        {"too-big", std::string(57345, 'x'), DefinitionCheck::kRefused, " is TOO BIG"},
        {"nul-at-256", binaryLate, DefinitionCheck::kAccepted, ""},
        {"nul-at-255", binaryEarly, DefinitionCheck::kRefused, " contains binary data"},
        {"short-nul", std::string("a\0b", 3), DefinitionCheck::kRefused, " contains binary data"},
        {"empty", "", DefinitionCheck::kAccepted, ""},
    };
    for (const Case& c : cases) {
        const std::string file = folder.Write(c.name, c.bytes);
        const DefinitionCheck check = CheckDefinitionFile(file);
        EXPECT_EQ(check.outcome, c.outcome) << c.name;
        // Only the size message puts "File " before the path; the one for binary data starts with
        // the path, and an accepted file has no message.
        const std::string expected = c.message.empty() ? "" : (c.message == " is TOO BIG" ? "File " : "") + file + c.message;
        EXPECT_EQ(check.message, expected) << c.name;
    }
    // A missing file has an outcome of its own and its message is a question, so it can be told
    // apart from a refusal.
    const std::string missing = folder.path() + "/missing.Dorvane";
    const DefinitionCheck check = CheckDefinitionFile(missing);
    EXPECT_EQ(check.outcome, DefinitionCheck::kMissing);
    EXPECT_EQ(check.message, "File " + missing + " does not exist. Do you want to create it?");
    // A folder exists but cannot be read as a file, which gives a third kind of message.
    EXPECT_EQ(CheckDefinitionFile(folder.path()).message, "Could not open " + folder.path());
}

}  // namespace
