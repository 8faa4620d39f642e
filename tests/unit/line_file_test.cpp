/*
 * Drives LineFile through its whole life and checks what ends up on disk, in the stream table, in
 * the raised conditions and in the questions asked. A test hands one line store to every call on
 * an instance: Initialize opens the file and loads lines, the read and write methods work on the
 * store, and Emit or Finish carries the stored lines out to the stream. Finish comes last and also
 * closes the stream. The question hook, its answer, the stream table and HaltRequested are
 * globals, so the fixture resets them around each test.
 */
#include "system/line_file.h"

#include <gtest/gtest.h>

#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "builtins/default_stream.h"
#include "builtins/stream_table.h"
#include "engine/startup.h"
#include "platform/files.h"
#include "scratch_folder.h"
#include "stream_test_support.h"
#include "values/exception.h"

namespace {

// The lines as a vector holds them (an index outside them is error 59) or as a list does (an
// index at or below 0 is the first line, one past the end reads "").
class TestLines : public LineStore {
  public:
    explicit TestLines(bool asList = false) : asList_(asList) {}

    int LineCount() override { return static_cast<int>(lines.size()); }
    Value LineAt(int index) override {
        if (asList_) {
            // The test for no lines has to come before the clamp: with an empty deque, index -1 is
            // not past the end, yet clamping it to 0 would read an element that isn't there. With
            // three lines, index -2 reads the first and index 3 reads "".
            if (lines.empty() || index >= LineCount()) return Value();
            return Value(lines[static_cast<size_t>(std::max(index, 0))]);
        }
        if (index < 0 || index >= LineCount()) throw ExecutorException(kConditionSyntax, 59, "range");
        return Value(lines[static_cast<size_t>(index)]);
    }
    // An index equal to the count grows the store by one line, so writing can run on past the end
    // one step at a time. Anything further out, or negative (which becomes a huge size_t), makes
    // at() throw std::out_of_range, so a wrong position shows up as a failure and not as a gap in
    // the lines.
    void StoreLine(int index, const Value& line) override {
        if (index == LineCount()) {
            lines.push_back(line.str());
        } else {
            lines.at(static_cast<size_t>(index)) = line.str();
        }
    }
    void AppendLine(const Value& line) override { lines.push_back(line.str()); }

    std::deque<std::string> lines;

  private:
    bool asList_;
};

// The program's activation with NOTREADY and HALT taken in place (as CALL ON takes them), or
// HALT passing out as an untrapped condition does.
class ConditionRecorder : public ProcedureActivation {
  public:
    // NOTREADY is switched on as a CALL ON trap here, so a test can see the condition in raised
    // and still get the answer of the method that raised it. The haltTrapped argument decides only
    // what RaiseCondition does with HALT.
    explicit ConditionRecorder(bool haltTrapped = true)
        : ProcedureActivation(ExternalProgramTag{}, Value("prog"), &NoClauses(), nullptr, false),
          haltTrapped_(haltTrapped) {
        GetTrap(kConditionNotready)->TurnOn(Value("NOTREADY"), kTrapCallOn);
        SetTrapState(kConditionNotready, kTrapOn);
    }
    // Keeps each condition as "condition error text", for example "2 4 File did not exist" for a
    // HALT with error 4. The entry is made before the throw, so an untrapped HALT is recorded as
    // well.
    void RaiseCondition(int condition, int errorNumber, const Value& text, const Token*) override {
        raised.push_back(std::to_string(condition) + " " + std::to_string(errorNumber) + " " + text.str());
        if (condition == kConditionHalt && !haltTrapped_) throw ExecutorException(condition, errorNumber, text);
    }

    std::vector<std::string> raised;

  private:
    // A function-local static gives the base constructor a clause vector that already exists,
    // which a member of this class would not at that point. All recorders share the one empty
    // vector.
    static ClauseVector& NoClauses() {
        static ClauseVector none;
        return none;
    }
    bool haltTrapped_;
};

// What the questions asked, and the answer every one of them gets.
std::vector<std::string> questionsAsked;
bool answerYes = false;

// The two parts are copied into one string because a string_view need not outlive the call. A
// typical entry is "ZAV, prog | Output file ... exists. Do you want to replace it ?".
bool RecordQuestion(std::string_view caption, std::string_view question) {
    questionsAsked.push_back(std::string(caption) + " | " + std::string(question));
    return answerYes;
}

// A null pointer becomes NilValue, which stands for an omitted argument, while "" becomes an
// argument that is given but empty. The tables below rely on that difference.
ValueList Args(std::initializer_list<const char*> texts) {
    ValueList list;
    for (const char* text : texts) list.push_back(text != nullptr ? Value(text) : NilValue);
    return list;
}

// An answer without a value means the method returned its own instance. Giving it a text of its
// own keeps it apart from "", which is a real answer, such as that of a successful Initialize.
std::string Text(const std::optional<Value>& answer) {
    return answer ? answer->str() : "(the instance)";
}

// A line file and its lines, initialised on a file with the option N (no question).
struct Opened {
    // Members are initialised in the order they are declared, so className exists by the time file
    // is built from it; keep it declared before file. The this-> is needed because the parameter
    // of the same name hides the member. Only an in-out file gets a store that behaves like a
    // list.
    Opened(LineFileType type, const char* className, const std::string& name)
        : lines(type == LineFileType::kInOut), className(className), file(type, this->className) {
        note = Text(file.Initialize(lines, Args({name.c_str(), "N"})));
    }
    // Writes each text with its own WRITELINE.
    void Write(std::initializer_list<const char*> texts) {
        for (const char* text : texts) file.WriteLine(lines, Args({text}));
    }

    TestLines lines;
    Value className;
    LineFile file;
    std::string note;
};

class LineFileTest : public ::testing::Test {
  protected:
    // The recorder replaces the real question, so a test can't stop to wait for a user. The answer
    // starts as No, which means a test that wants Yes has to set it itself.
    void SetUp() override {
        questionsAsked.clear();
        answerYes = false;
        HaltRequested = 0;
        SetLineFileQuestion(&RecordQuestion);
    }
    // Runs while the scratch folder still exists, since the fixture's members are destroyed only
    // afterwards. Streams that a failed test left open are therefore closed before their files go
    // away, and later tests find an empty table.
    void TearDown() override {
        GlobalStreamTable.CloseAll();
        ResetStreamOutputLost();
        SetLineFileQuestion(nullptr);
        HaltRequested = 0;
    }

    std::string Path(const std::string& name) const { return scratch.path() + "/" + name; }
    bool Exists(const std::string& name) const { return platform::PathExists(Path(name).c_str()); }

    ScratchFolder scratch;
    // Receives the conditions raised during a test. A test that needs HALT to pass out builds a
    // second recorder, which then gets them in place of this one.
    ConditionRecorder activation;
};

TEST_F(LineFileTest, AnOutLineFileWritesItsLinesWhenItEndsAndAnInLineFileReadsThemBack) {
    const std::string file = Path("p.txt");
    {
        TestLines lines;
        const Value outClass("OUTLINEFILE");
        LineFile out(LineFileType::kOutput, outClass);
        EXPECT_EQ(Text(out.Initialize(lines, Args({file.c_str(), "N"}))), "");
        // One call stores one line per argument, so three arguments give three lines. The "0" says
        // that nothing was left unwritten.
        EXPECT_EQ(Text(out.WriteLine(lines, Args({"one", "two", "three"}))), "0");
        out.Finish(lines);
    }
    EXPECT_EQ(scratch.Read(file), "one\ntwo\nthree\n");

    TestLines lines;
    const Value inClass("INLINEFILE");
    LineFile in(LineFileType::kInput, inClass);
    EXPECT_EQ(Text(in.Initialize(lines, Args({file.c_str(), "N"}))), "");
    EXPECT_EQ(Text(in.Locate(lines, Args({"3"}))), "1");
    EXPECT_EQ(Text(in.ReadLine(lines, {})), "three");
    EXPECT_EQ(Text(in.ReadLine(lines, {})), "");
    EXPECT_EQ(Text(in.Locate(lines, Args({"4"}))), "0");
    in.Finish(lines);
    EXPECT_EQ(GlobalStreamTable.Find(Value(file)), nullptr) << "the end closes the stream";
    EXPECT_TRUE(questionsAsked.empty());
}

TEST_F(LineFileTest, AnInOutLineFileReadsAndWritesAtPositionsOfItsOwn) {
    const std::string file = scratch.Write("abc.txt", "a\nb\nc\n");
    TestLines lines(true);
    const Value ioClass("INOUTLINEFILE");
    LineFile io(LineFileType::kInOut, ioClass);
    EXPECT_EQ(Text(io.Initialize(lines, Args({file.c_str()}))), "");
    EXPECT_EQ(io.readLine(), 1);
    EXPECT_EQ(io.writeLine(), 1);
    std::vector<std::string> read;
    // One read more than there are lines: the fourth gives "". The write position has to stay
    // where it was through all of this, as the two positions are independent.
    for (int i = 0; i < 4; ++i) read.push_back(Text(io.ReadLine(lines, {})));
    EXPECT_EQ(read, (std::vector<std::string>{"a", "b", "c", ""}));
    EXPECT_EQ(Text(io.LocateToRead(lines, Args({"2"}))), "1");
    EXPECT_EQ(Text(io.ReadLine(lines, {})), "b");
    EXPECT_EQ(Text(io.LocateToWrite(lines, Args({"4"}))), "1");
    EXPECT_EQ(Text(io.WriteLine(lines, Args({"d"}))), "0");
    EXPECT_EQ(Text(io.Emit(lines, {})), "(the instance)");
    EXPECT_EQ(scratch.Read(file), "a\nb\nc\nd\n");
    try {
        io.LocateToWrite(lines, Args({"6"}));
        FAIL() << "LOCATETOWRITE past one beyond the last line was taken";
    } catch (const ExecutorException& error) {
        EXPECT_EQ(error.errorNumber, 40);
        EXPECT_NE(error.text.str().find("InOutLineFileClassInstance^LocateToWrite"), std::string::npos)
            << error.text.str();
    }
    // Finish writes the whole store a second time after Emit. The content stays the same because
    // the file is replaced and not added to.
    io.Finish(lines);
    EXPECT_EQ(scratch.Read(file), "a\nb\nc\nd\n");
    EXPECT_TRUE(questionsAsked.empty()) << "the file exists";
}

TEST_F(LineFileTest, WritesReplaceFromTheWriteLineOnAndAnOmittedArgumentIsAnEmptyLine) {
    // Each case starts from the lines a, b, c with the write position at 1. Locating to 3 and
    // writing x and y replaces c and then appends, giving a, b, x, y. A call with no arguments
    // still writes one line, an empty one, and a null in the middle of the arguments becomes an
    // empty line without shifting those after it.
    struct Case {
        std::vector<const char*> locateTo;  // LOCATETOWRITE before the write, or none
        ValueList written;
        std::vector<std::string> lines;
    } cases[] = {
        {{}, Args({"x"}), {"x", "b", "c"}},
        {{}, Args({"x", "y"}), {"x", "y", "c"}},
        {{}, {}, {"", "b", "c"}},
        {{"3"}, Args({"x", "y"}), {"a", "b", "x", "y"}},
        {{"2"}, Args({"x", nullptr, "z"}), {"a", "x", "", "z"}},
    };
    for (const Case& c : cases) {
        const std::string file = scratch.Write("w.txt", "a\nb\nc\n");
        TestLines lines(true);
        const Value ioClass("INOUTLINEFILE");
        LineFile io(LineFileType::kInOut, ioClass);
        io.Initialize(lines, Args({file.c_str()}));
        // The list holds no position or one, so the loop either leaves the write position at its
        // start or moves it once.
        for (const char* line : c.locateTo) io.LocateToWrite(lines, Args({line}));
        io.WriteLine(lines, c.written);
        EXPECT_EQ(std::vector<std::string>(lines.lines.begin(), lines.lines.end()), c.lines);
        io.Finish(lines);
    }
}

TEST_F(LineFileTest, TheQuestionsAskAboutAMissingOrAnExistingFileAndNoHaltsWithItsOwnText) {
    // Whether a question is asked depends on the type, the class name, the file and the option.
    // Input and in-out files ask when the file is missing, output files when it exists. An option
    // of "N", "no" or even "" silences the question; only leaving it out allows one. For an in-out
    // file the class name makes no difference, so MYEDITOR asks just as INOUTLINEFILE does.
    struct Case {
        LineFileType type;
        const char* className;
        bool fileExists;
        const char* option;  // null: not given
        const char* question;  // null: none asked
        const char* halt;      // the HALT raised on No, or null
    } cases[] = {
        {LineFileType::kInput, "INLINEFILE", false, nullptr, "Input file %s does not exist. Do you want to continue ?",
         "2 4 File did not exist"},
        {LineFileType::kInput, "INLINEFILE", true, nullptr, nullptr, nullptr},
        {LineFileType::kInput, "INLINEFILE", false, "N", nullptr, nullptr},
        {LineFileType::kInput, "INLINEFILE", false, "", nullptr, nullptr},
        {LineFileType::kOutput, "OUTLINEFILE", true, nullptr, "Output file %s exists. Do you want to replace it ?",
         "2 4 Output file exists"},
        {LineFileType::kOutput, "OUTLINEFILE", false, nullptr, nullptr, nullptr},
        {LineFileType::kOutput, "OUTLINEFILE", true, "no", nullptr, nullptr},
        {LineFileType::kInOut, "INOUTLINEFILE", false, nullptr, "File %s does not exist. Do you want to continue ?",
         "2 4 File did not exist"},
        {LineFileType::kInOut, "INOUTLINEFILE", true, nullptr, nullptr, nullptr},
        {LineFileType::kInOut, "MYEDITOR", false, nullptr, "File %s does not exist. Do you want to continue ?",
         "2 4 File did not exist"},
        // A class that extends INLINEFILE or OUTLINEFILE asks nothing.
        {LineFileType::kInput, "MYREADER", false, nullptr, nullptr, nullptr},
        {LineFileType::kOutput, "MYWRITER", true, nullptr, nullptr, nullptr},
    };
    int n = 0;
    for (const Case& c : cases) {
        // A fresh name for each case keeps a file written by an earlier one from making a
        // "missing" file exist.
        const std::string name = "q" + std::to_string(++n) + ".txt";
        const std::string file = c.fileExists ? scratch.Write(name, "old\n") : Path(name);
        questionsAsked.clear();
        // One activation serves the whole table, so conditions left from the case before would
        // spoil the comparison.
        activation.raised.clear();
        TestLines lines(c.type == LineFileType::kInOut);
        const Value className(c.className);
        LineFile lineFile(c.type, className);
        ValueList args = Args({file.c_str()});
        // The argument is added only when the case has one. Passing a null through Args would hand
        // over a nil argument, which is not the same list as one with a single argument.
        if (c.option) args.push_back(Value(c.option));
        lineFile.Initialize(lines, args);
        std::vector<std::string> expectedQuestions;
        if (c.question) {
            std::string question = c.question;
            // Puts the full path in place of the two characters "%s", as the question is expected
            // to name the file just as it was passed in.
            question.replace(question.find("%s"), 2, file);
            expectedQuestions.push_back("ZAV, prog | " + question);
        }
        EXPECT_EQ(questionsAsked, expectedQuestions) << c.className << " " << name;
        std::vector<std::string> expectedRaised;
        if (c.halt) expectedRaised.push_back(c.halt);
        EXPECT_EQ(activation.raised, expectedRaised) << c.className << " " << name;
        // No leaves nothing to be written at the end.
        EXPECT_EQ(lineFile.writeAtEnd(), c.halt == nullptr || c.type == LineFileType::kInput) << c.className;
        EXPECT_EQ(HaltRequested, 0) << "the HALT is raised once, not left pending too";
        lineFile.Finish(lines);
    }
}

TEST_F(LineFileTest, YesGoesOnAndAnUntrappedNoEndsInHalt) {
    const std::string existing = scratch.Write("keep.txt", "old\n");
    {
        answerYes = true;
        TestLines lines;
        const Value outClass("OUTLINEFILE");
        LineFile out(LineFileType::kOutput, outClass);
        EXPECT_EQ(Text(out.Initialize(lines, Args({existing.c_str()}))), "");
        EXPECT_EQ(questionsAsked.size(), 1u);
        EXPECT_EQ(scratch.Read(existing), "old\n") << "the old content stays until the lines are written";
        out.WriteLine(lines, Args({"new"}));
        out.Finish(lines);
        EXPECT_EQ(scratch.Read(existing), "new\n");
    }
    answerYes = false;
    // Built after the fixture's own activation, so the HALT goes to this one, which throws it on
    // and lets it leave Initialize.
    ConditionRecorder untrapped(false);
    TestLines lines;
    const Value outClass("OUTLINEFILE");
    LineFile out(LineFileType::kOutput, outClass);
    try {
        out.Initialize(lines, Args({existing.c_str()}));
        FAIL() << "No did not halt";
    } catch (const ExecutorException& error) {
        EXPECT_EQ(error.category, kConditionHalt);
        EXPECT_EQ(error.errorNumber, 4);
        EXPECT_EQ(error.text.str(), "Output file exists");
    }
    // The instance is finished even though its Initialize was cut short by the exception. After a
    // No there is nothing to write, so the file keeps the "new" from the first half of the test.
    out.Finish(lines);
    EXPECT_EQ(scratch.Read(existing), "new\n");
}

TEST_F(LineFileTest, AFileIsLeftAsItWasWhenNothingIsToBeWritten) {
    // Emit writes at once, while PermitWriteAtEnd only governs what Finish does. With "x" stored,
    // emitting and then forbidding the final write therefore leaves "x", whereas forbidding it
    // without an Emit leaves "old". An empty store doesn't truncate the file either, whether it is
    // emitted or finished.
    struct Case {
        const char* name;
        std::vector<const char*> written;
        bool permitWriteAtEnd;
        bool emitFirst;
        const char* content;
    } cases[] = {
        {"no lines at all", {}, true, false, "old\n"},
        {"no lines, emitted", {}, true, true, "old\n"},
        {"lines kept back", {"x"}, false, false, "old\n"},
        {"lines emitted, then kept back", {"x"}, false, true, "x\n"},
        {"lines written at the end", {"x", "y"}, true, false, "x\ny\n"},
    };
    for (const Case& c : cases) {
        // Written anew for each case, because the case before may have replaced the content.
        const std::string file = scratch.Write("keep.txt", "old\n");
        Opened out(LineFileType::kOutput, "OUTLINEFILE", file);
        for (const char* line : c.written) out.Write({line});
        if (c.emitFirst) out.file.Emit(out.lines, {});
        if (!c.permitWriteAtEnd) {
            EXPECT_EQ(Text(out.file.PermitWriteAtEnd(out.lines, Args({"0"}))), "(the instance)");
        }
        out.file.Finish(out.lines);
        EXPECT_EQ(scratch.Read(file), c.content) << c.name;
    }
}

TEST_F(LineFileTest, AnInOutLineFileKeptBackLeavesItsFileWhateverItsLinesBecame) {
    const std::string file = scratch.Write("kept.txt", "a\nb\n");
    TestLines lines(true);
    const Value ioClass("INOUTLINEFILE");
    LineFile io(LineFileType::kInOut, ioClass);
    io.Initialize(lines, Args({file.c_str()}));
    // The store now holds x, b while the file still holds a, b. Comparing the file afterwards
    // shows that the change stayed in memory.
    io.WriteLine(lines, Args({"x"}));
    io.PermitWriteAtEnd(lines, Args({"0"}));
    io.Finish(lines);
    EXPECT_EQ(scratch.Read(file), "a\nb\n");
}

TEST_F(LineFileTest, AReadOnlyFileTakesNoLineAndIsNotChanged) {
    const std::string file = scratch.Write("ro.txt", "old\n");
    ASSERT_TRUE(platform::MakeReadOnly(file.c_str()));
    // Some users, such as root on Unix systems, can write to a file in spite of its read-only
    // mark. The refusal can't be provoked for them, so the test is skipped.
    if (platform::CanWrite(file.c_str())) GTEST_SKIP() << "the file stays writable for this user";
    Opened out(LineFileType::kOutput, "OUTLINEFILE", file);
    // The answer is "0" although the line is refused, so a caller learns of the failure from the
    // condition with error 49 and not from the result.
    EXPECT_EQ(Text(out.file.WriteLine(out.lines, Args({"x"}))), "0");
    EXPECT_TRUE(out.lines.lines.empty());
    EXPECT_EQ(activation.raised, std::vector<std::string>{"4 49 File output error -- file is not writeable"});
    // Goes straight to the store, past the check in WriteLine. Emit and Finish then do have a line
    // to write, and the unchanged file shows that they hold back as well.
    out.lines.AppendLine(Value("added"));
    EXPECT_EQ(Text(out.file.Emit(out.lines, {})), "(the instance)");
    out.file.Finish(out.lines);
    EXPECT_EQ(scratch.Read(file), "old\n");
}

TEST_F(LineFileTest, AFileThatCannotBeOpenedIsTheNoteOfInitialize) {
    // A folder exists under this name but can't be opened as a file. The other cases fail because
    // the folder above the file is missing, which must not be created along the way.
    scratch.MakeFolder("folder");
    struct Case {
        LineFileType type;
        const char* className;
        std::string name;
        const char* note;
    } cases[] = {
        {LineFileType::kInput, "INLINEFILE", Path("folder"), " could not be accessed for reading."},
        {LineFileType::kOutput, "OUTLINEFILE", Path("folder"), " could not be accessed for writing."},
        {LineFileType::kOutput, "OUTLINEFILE", Path("missing/p.txt"), " could not be accessed for writing."},
        {LineFileType::kInOut, "INOUTLINEFILE", Path("missing/p.txt"), " could not be accessed for writing."},
    };
    for (const Case& c : cases) {
        TestLines lines(c.type == LineFileType::kInOut);
        const Value className(c.className);
        LineFile lineFile(c.type, className);
        // The failure comes back as the text of the answer, the file name followed by the reason,
        // and not as an exception. The option "N" keeps a question about the missing file out of
        // the way.
        EXPECT_EQ(Text(lineFile.Initialize(lines, Args({c.name.c_str(), "N"}))), c.name + c.note);
        EXPECT_EQ(Text(lineFile.WriteLine(lines, Args({"x"}))), "0") << "no stream, nothing stored";
        lineFile.Finish(lines);
    }
    EXPECT_FALSE(Exists("missing"));
}

TEST_F(LineFileTest, TheConsoleAndForAnInOutLineFileTheDefaultStreamAreRefused) {
    // Both "!" and "Console" name the console. The empty name means the default stream, which is
    // refused only for an in-out file. The text for input and output files carries the class name,
    // while the one for in-out files is fixed.
    struct Case {
        LineFileType type;
        const char* className;
        const char* name;
        const char* answer;
    } cases[] = {
        {LineFileType::kInput, "INLINEFILE", "!",
         "The INLINEFILE built-in class does not support the console. Please use the Console class instead."},
        {LineFileType::kOutput, "OUTLINEFILE", "Console",
         "The OUTLINEFILE built-in class does not support the console. Please use the Console class instead."},
        {LineFileType::kInOut, "INOUTLINEFILE", "",
         "The InOutLineFile built-in class cannot be used with the console or the default input stream. Please use "
         "either the Console or the InStream class instead"},
        {LineFileType::kInOut, "INOUTLINEFILE", "!",
         "The InOutLineFile built-in class cannot be used with the console or the default input stream. Please use "
         "either the Console or the InStream class instead"},
    };
    for (const Case& c : cases) {
        TestLines lines(c.type == LineFileType::kInOut);
        const Value className(c.className);
        LineFile lineFile(c.type, className);
        EXPECT_EQ(Text(lineFile.Initialize(lines, Args({c.name, "N"}))), c.answer);
        EXPECT_EQ(lineFile.readLine(), 0);
        EXPECT_EQ(Text(lineFile.WriteLine(lines, Args({"x"}))), "0") << "nothing goes to the console";
        lineFile.Finish(lines);
    }
}

// With the question silenced, a missing input file is no error: the note is empty and reads give
// "". No stream is registered, and the file isn't created by trying to read it.
TEST_F(LineFileTest, AMissingInputFileGivesNoLinesAndNoStream) {
    const std::string file = Path("none.txt");
    Opened in(LineFileType::kInput, "INLINEFILE", file);
    EXPECT_EQ(in.note, "");
    EXPECT_EQ(Text(in.file.ReadLine(in.lines, {})), "");
    EXPECT_EQ(GlobalStreamTable.Find(Value(file)), nullptr);
    in.file.Finish(in.lines);
    EXPECT_FALSE(Exists("none.txt"));
}

TEST_F(LineFileTest, AClassExtendingTheLineFilesReadsNothingAndWritesNothing) {
    const std::string file = scratch.Write("sub.txt", "a\nb\n");
    {
        TestLines lines;
        const Value readerClass("MYREADER");
        LineFile reader(LineFileType::kInput, readerClass);
        EXPECT_EQ(Text(reader.Initialize(lines, Args({file.c_str()}))), "");
        // The file has two lines, but a class name other than INLINEFILE leaves them unread, so
        // the store stays empty.
        EXPECT_EQ(lines.LineCount(), 0);
        reader.Finish(lines);
    }
    TestLines lines;
    const Value writerClass("MYWRITER");
    LineFile writer(LineFileType::kOutput, writerClass);
    writer.Initialize(lines, Args({file.c_str()}));
    EXPECT_EQ(Text(writer.WriteLine(lines, Args({"x"}))), "0");
    EXPECT_TRUE(lines.lines.empty()) << "its stream is open for reading only";
    writer.Finish(lines);
    EXPECT_EQ(scratch.Read(file), "a\nb\n");
}

TEST_F(LineFileTest, ALineThatReadsLikeTheOmittedArgumentIsKeptAsALine) {
    const std::string file = scratch.Write("nil.txt", "a\n->nil<-\nb\n");
    {
        TestLines lines(true);
        const Value ioClass("INOUTLINEFILE");
        LineFile io(LineFileType::kInOut, ioClass);
        io.Initialize(lines, Args({file.c_str()}));
        // NilValue has the same text as the second line, so a load that compared texts would turn
        // that line into an empty one. All three lines have to arrive as they are.
        EXPECT_EQ(lines.lines, (std::deque<std::string>{"a", "->nil<-", "b"}));
        io.LocateToWrite(lines, Args({"4"}));
        io.WriteLine(lines, Args({"c"}));
        io.Finish(lines);
    }
    EXPECT_EQ(scratch.Read(file), "a\n->nil<-\nb\nc\n");
}

TEST_F(LineFileTest, LinesStillReachTheFileAfterTheRunClosedEveryStream) {
    const std::string file = Path("late.txt");
    Opened out(LineFileType::kOutput, "OUTLINEFILE", file);
    out.Write({"before"});
    // The end of the top-level program closes every file stream; the instance lives on.
    GlobalStreamTable.CloseAll();
    // The closed stream doesn't stop the line from being stored. The text lives in the line store,
    // so Finish can still write "before" and "after" together, and it leaves no stream open behind
    // it.
    EXPECT_EQ(Text(out.file.WriteLine(out.lines, Args({"after"}))), "0");
    out.file.Finish(out.lines);
    EXPECT_EQ(scratch.Read(file), "before\nafter\n");
    EXPECT_EQ(GlobalStreamTable.Find(Value(file)), nullptr);
}

TEST_F(LineFileTest, TwoLineFilesOnOneFileEachStillWriteAfterTheOtherClosedTheStream) {
    const std::string file = Path("shared.txt");
    Opened one(LineFileType::kOutput, "OUTLINEFILE", file);
    Opened two(LineFileType::kOutput, "OUTLINEFILE", file);
    one.Write({"one"});
    two.Write({"two"});
    // Finishing the first closes the stream that both use by name. The second still writes its own
    // store and replaces the content, so the file ends as "two" and not as both lines.
    one.file.Finish(one.lines);
    EXPECT_EQ(scratch.Read(file), "one\n");
    two.file.Finish(two.lines);
    EXPECT_EQ(scratch.Read(file), "two\n");
}

TEST_F(LineFileTest, TheLinesTakeTheLineBreakOfTheStream) {
    const std::string file = Path("crlf.txt");
    Opened out(LineFileType::kOutput, "OUTLINEFILE", file);
    // The break is set on the registered stream before Finish, since it is added when lines go out
    // and is not part of the stored text.
    GlobalStreamTable.Find(Value(file))->lineBreak = Value("\r\n");
    out.Write({"a"});
    // As ADD would put it there: a WRITELINE argument of that text is an omitted one.
    out.lines.AppendLine(Value("->nil<-"));
    out.file.Finish(out.lines);
    EXPECT_EQ(scratch.Read(file), "a\r\n->nil<-\r\n");
}

TEST_F(LineFileTest, ADeviceThatRefusesTheLinesIsTheAnswerOfEmit) {
    // On Linux this device can be opened for writing, but every write to it fails for lack of
    // space. That gives a failing write after a successful Initialize.
    if (!platform::PathExists("/dev/full")) GTEST_SKIP() << "no /dev/full";
    Opened out(LineFileType::kOutput, "OUTLINEFILE", "/dev/full");
    ASSERT_EQ(out.note, "");
    out.Write({"x"});
    EXPECT_EQ(Text(out.file.Emit(out.lines, {})),
              "An error occurred accessing stream /dev/full\nReason: File output error");
    // Without this, Finish would try the same failing write again.
    out.file.PermitWriteAtEnd(out.lines, Args({"0"}));
    out.file.Finish(out.lines);
}

TEST_F(LineFileTest, ArgumentsAreCheckedUnderTheLabelOfTheClass) {
    // The label in error 40 is the class name for input and output files, even for a class such as
    // MYREADER, but a fixed name for in-out files. Positions start at 1, so "0" is refused, and
    // Locate can't do without its argument. PermitWriteAtEnd takes neither "2" nor "10", so a
    // valid first digit is not enough.
    struct Case {
        LineFileType type;
        const char* className;
        LineFile::Method method;
        ValueList args;
        const char* label;
    } cases[] = {
        {LineFileType::kInput, "INLINEFILE", &LineFile::Initialize, Args({"x", "Y"}), "INLINEFILE^Initialize"},
        {LineFileType::kInput, "INLINEFILE", &LineFile::Locate, Args({"0"}), "INLINEFILE^Locate"},
        {LineFileType::kInput, "INLINEFILE", &LineFile::Locate, {}, "INLINEFILE^Locate"},
        {LineFileType::kInput, "MYREADER", &LineFile::ReadLine, Args({"1"}), "MYREADER^ReadLine"},
        {LineFileType::kOutput, "OUTLINEFILE", &LineFile::Emit, Args({"1"}), "OUTLINEFILE^Emit"},
        {LineFileType::kOutput, "OUTLINEFILE", &LineFile::PermitWriteAtEnd, Args({"2"}),
         "OUTLINEFILE^PermitWriteAtEnd"},
        {LineFileType::kOutput, "OUTLINEFILE", &LineFile::PermitWriteAtEnd, Args({"10"}),
         "OUTLINEFILE^PermitWriteAtEnd"},
        {LineFileType::kInOut, "MYEDITOR", &LineFile::Initialize, Args({"x", "A"}),
         "InOutLineFileClassInstance^Initialize"},
        {LineFileType::kInOut, "INOUTLINEFILE", &LineFile::LocateToRead, Args({"x"}),
         "InOutLineFileClassInstance^LocateToRead"},
        {LineFileType::kInOut, "INOUTLINEFILE", &LineFile::ReadLine, Args({"x"}),
         "InOutLineFileClassInstance^ReadLine"},
    };
    for (const Case& c : cases) {
        TestLines lines(c.type == LineFileType::kInOut);
        const Value className(c.className);
        LineFile lineFile(c.type, className);
        // Apart from the Initialize cases, the method is called on an instance that was never
        // initialised, so its arguments have to be checked before it needs a file.
        try {
            (lineFile.*c.method)(lines, c.args);
            // ADD_FAILURE, unlike FAIL, doesn't return from the test, so Finish and the remaining
            // cases still run.
            ADD_FAILURE() << "taken: " << c.label;
        } catch (const ExecutorException& error) {
            EXPECT_EQ(error.category, kConditionSyntax);
            EXPECT_EQ(error.errorNumber, 40);
            EXPECT_NE(error.text.str().find(c.label), std::string::npos) << error.text.str();
        }
        lineFile.Finish(lines);
    }
}

TEST_F(LineFileTest, LocateToReadHasNoUpperLimitOnAnEmptyFile) {
    const std::string file = Path("empty.txt");
    Opened io(LineFileType::kInOut, "INOUTLINEFILE", file);
    EXPECT_EQ(io.file.readLine(), 0);
    EXPECT_EQ(Text(io.file.ReadLine(io.lines, {})), "");
    EXPECT_EQ(io.file.readLine(), 1);
    EXPECT_EQ(Text(io.file.LocateToRead(io.lines, Args({"7"}))), "1");
    EXPECT_EQ(Text(io.file.ReadLine(io.lines, {})), "");
    // The write position is not dragged along by the read position of 7 or beyond, so the text
    // becomes the first line of the file.
    io.Write({"first"});
    io.file.Finish(io.lines);
    EXPECT_EQ(scratch.Read(file), "first\n");
}

// --- The default stream -----------------------------------------------------------------------

class LineFileOnStandardStreamsTest : public LineFileTest {
  protected:
    // The input text goes into a scratch file that the default stream reads as standard input,
    // while its output is collected in io.
    void Install(const std::string& input) {
        const std::string file = scratch.Write("stdin", input);
        InstallDefaultStream(std::make_unique<DefaultStream>(io, file.c_str()));
    }
    // The default stream is taken out first, while the io it was built on still exists. The
    // pending prompt flag is global and is set back for the tests that follow.
    void TearDown() override {
        InstallDefaultStream(nullptr);
        ConsoleInputPromptPending = true;
        LineFileTest::TearDown();
    }

    FakeStandardStreams io;
};

TEST_F(LineFileOnStandardStreamsTest, TheEmptyNameReadsStandardInputAndWritesStandardOutput) {
    Install("x\n->nil<-\ny\n");
    TestLines in;
    const Value readerClass("INLINEFILE");
    LineFile reader(LineFileType::kInput, readerClass);
    // No arguments at all select the default stream, just as the empty name does for the writer
    // below.
    EXPECT_EQ(Text(reader.Initialize(in, {})), "");
    EXPECT_EQ(in.lines, (std::deque<std::string>{"x", "->nil<-", "y"}));
    reader.Finish(in);

    TestLines out;
    const Value writerClass("OUTLINEFILE");
    LineFile writer(LineFileType::kOutput, writerClass);
    EXPECT_EQ(Text(writer.Initialize(out, Args({""}))), "");
    writer.WriteLine(out, Args({"one"}));
    out.AppendLine(Value("->nil<-"));
    // WriteLine only fills the store; nothing shows on standard output before Emit. Standard
    // output can't be replaced as a file can, so the later Finish adds the same lines a second
    // time.
    EXPECT_EQ(io.output, "");
    writer.Emit(out, {});
    EXPECT_EQ(io.output, "one\n->nil<-\n");
    writer.Finish(out);
    EXPECT_EQ(io.output, "one\n->nil<-\none\n->nil<-\n") << "written at EMIT and again at the end";
}

TEST_F(LineFileOnStandardStreamsTest, TypedLinesAreReadUpToTheEndOfInput) {
    io.inputTerminal = true;
    Install("");
    // Everything is typed ahead, with the end of input after it, because Initialize reads until
    // that end. The empty line in the middle is kept as a line and doesn't stop the reading.
    io.Type("first\n->nil<-\n\nlast\n");
    io.TypeEnd();
    TestLines in;
    const Value readerClass("INLINEFILE");
    LineFile reader(LineFileType::kInput, readerClass);
    reader.Initialize(in, {});
    EXPECT_EQ(in.lines, (std::deque<std::string>{"first", "->nil<-", "", "last"}));
    reader.Finish(in);
}

// Compares whole vectors, so the order counts too: the names have to come out alphabetically. A
// new method needs its name added here at the right place. GETAT stands for a name that none of
// the three types knows, and the lookup answers it with null.
TEST(LineFileMethods, EachClassHasItsOwnNames) {
    struct Case {
        LineFileType type;
        std::vector<std::string> names;
    } cases[] = {
        {LineFileType::kInput, {"INITIALIZE", "LOCATE", "READLINE", "READLN"}},
        {LineFileType::kOutput, {"EMIT", "INITIALIZE", "PERMITWRITEATEND", "PRINTLN", "WRITELINE"}},
        {LineFileType::kInOut,
         {"EMIT", "INITIALIZE", "LOCATETOREAD", "LOCATETOWRITE", "PERMITWRITEATEND", "PRINTLN", "READLINE",
          "READLN", "WRITELINE"}},
    };
    for (const Case& c : cases) {
        std::vector<std::string> names;
        for (const LineFileMethod& method : LineFileMethods(c.type)) names.push_back(method.name);
        EXPECT_EQ(names, c.names);
        for (const std::string& name : c.names) EXPECT_NE(FindLineFileMethod(c.type, name), nullptr);
        EXPECT_EQ(FindLineFileMethod(c.type, "GETAT"), nullptr);
    }
}

}  // namespace
