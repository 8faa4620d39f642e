/*
 * Checks a table of named file streams, then the reading and writing of default lines, without a
 * real terminal or real output. The table tests swap in an opener that builds fakes; each fake
 * logs its flushes and its destruction, so the order in the log shows what the table did. That log
 * and the list of failing names are globals shared between tests, so they are cleared before each
 * table test. The default-line tests install a stream over in-memory standard streams and read
 * back what reached them. The last test joins both halves by closing everything at once.
 */
#include "builtins/stream_table.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "builtins/default_stream.h"
#include "engine/session.h"
#include "scratch_folder.h"
#include "source/mfile.h"
#include "stream_test_support.h"

namespace {

// What the fake file streams did, in order: "flush NAME final", "close NAME".
std::vector<std::string> events;
// Names are matched exactly, and the list stays in force until it is cleared, so one entry can
// fail several flushes of the same stream.
std::vector<std::string> failingFlushes;  // names whose final flush throws

class FakeFileStream : public StreamBase {
  public:
    explicit FakeFileStream(const Value& streamName) : StreamBase(streamName.c_str()) {}
    // Logged on destruction, so a "close" entry proves that the table let go of the object, not
    // merely that a close was asked for.
    ~FakeFileStream() override { events.push_back("close " + name.str()); }

    Value CharIn(int, int) override { return Value(); }
    Value CharOut(const Value&, int) override { return Value("0"); }
    Value Chars() override { return Value("0"); }
    // The call is logged before the failure is thrown, so a failed flush still appears in the
    // events. The failure does not depend on the final argument: a plain flush from Close throws
    // as well.
    void Flush(bool final) override {
        events.push_back("flush " + name.str() + (final ? " final" : ""));
        for (const std::string& failing : failingFlushes) {
            if (failing == name.str()) throw MFileException(name + " could not be accessed for writing.");
        }
    }
    Value LineIn(int, int) override { return Value(); }
    Value LineOut(const Value&, int) override { return Value("0"); }
    Value Lines() override { return Value("0"); }
    Value StateText() override { return Value("READY"); }
    void ClearError() override {}
};

// The result is a bare new object that the table destroys on closing. The refusal comes before the
// allocation, so a failed open leaves no stream behind and no "close" event.
StreamBase* OpenFake(const Value& streamName, bool) {
    if (streamName.view() == "locked.txt") throw MFileException(streamName + " could not be locked.");
    return new FakeFileStream(streamName);
}

class StreamTableTest : public ::testing::Test {
  protected:
    void SetUp() override {
        events.clear();
        failingFlushes.clear();
        SetFileStreamOpener(&OpenFake);
    }
    // The failing names go first. Otherwise CloseAll would meet them again, for example the stream
    // "bad" that a test leaves open, and note lost output that later tests would see.
    void TearDown() override {
        failingFlushes.clear();
        table.CloseAll();
        SetFileStreamOpener(nullptr);
        InstallConsoleStream(nullptr);
    }

    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (StreamBase* stream : table.streams) names.push_back(stream->name.str());
        return names;
    }

    StreamTable table;
};

TEST_F(StreamTableTest, FileStreamsAreKeptInByteOrderOfTheirNames) {
    StreamBase* b = table.FindOrOpen(Value("b.txt"), true);
    table.FindOrOpen(Value("a.txt"), true);
    table.FindOrOpen(Value("c.txt"), true);
    StreamBase* upper = table.FindOrOpen(Value("B.txt"), true);
    table.FindOrOpen(Value("\xc3\xa9.txt"), true);
    // Bytes compare as unsigned values: "B" (0x42) comes before "a" (0x61), and the lead byte 0xC3
    // comes after all the ASCII letters. A signed comparison would put that last name first.
    EXPECT_EQ(Names(), (std::vector<std::string>{"B.txt", "a.txt", "b.txt", "c.txt", "\xc3\xa9.txt"}));
    EXPECT_NE(b, upper);
    EXPECT_EQ(table.FindOrOpen(Value("b.txt"), true), b);  // found again, not reopened
    EXPECT_EQ(table.streams.size(), 5u);
}

TEST_F(StreamTableTest, ConsoleAndDefaultNamesNeverNameAFile) {
    auto console = std::make_unique<FakeFileStream>(Value(""));
    // The plain pointer is taken before ownership moves to the installer, so later lookups can be
    // compared with the very same object.
    StreamBase* consoleStream = console.get();
    InstallConsoleStream(std::move(console));
    for (const char* name : {"!", "console", "CONSOLE", "Console"}) {
        EXPECT_EQ(table.FindOrOpen(Value(name), true), consoleStream) << name;
        // Closing by a console name must leave the console installed, or the next name in the loop
        // would find nothing.
        table.CloseByName(Value(name));
        EXPECT_EQ(GlobalConsoleStream, consoleStream) << name;
    }
    // Only the whole name counts: one more character after "!" or "console" makes it an ordinary
    // file name.
    table.FindOrOpen(Value("!x"), true);
    table.FindOrOpen(Value("consoles"), true);
    EXPECT_EQ(Names(), (std::vector<std::string>{"!x", "consoles"}));
    EXPECT_TRUE(IsDefaultStreamName(Value("")));
    EXPECT_FALSE(IsDefaultStreamName(Value(" ")));
}

TEST_F(StreamTableTest, AFailedOpenEntersNothing) {
    // The opener throws from inside the lookup, so the table may add an entry only once it holds a
    // stream.
    EXPECT_THROW(table.FindOrOpen(Value("locked.txt"), true), MFileException);
    EXPECT_TRUE(table.streams.empty());
}

TEST_F(StreamTableTest, CloseFlushesAndDestroysOnlyThatStream) {
    table.FindOrOpen(Value("a"), true);
    table.FindOrOpen(Value("b"), true);
    // Neither call finds a stream: one name was never opened, and "A" differs from "a" because
    // names are case-sensitive. Both are quietly ignored.
    table.Close(Value("never-opened"));
    table.CloseByName(Value("A"));
    EXPECT_TRUE(events.empty());
    table.CloseByName(Value("a"));
    // A single close flushes without the final mark, unlike CloseAll, and the flush comes before
    // the destruction.
    EXPECT_EQ(events, (std::vector<std::string>{"flush a", "close a"}));
    EXPECT_EQ(Names(), std::vector<std::string>{"b"});
    // Opened again after a close, the name gets a new stream.
    table.FindOrOpen(Value("a"), true);
    EXPECT_EQ(Names(), (std::vector<std::string>{"a", "b"}));
}

TEST_F(StreamTableTest, AStreamWhoseFlushFailsStaysOpen) {
    table.FindOrOpen(Value("bad"), true);
    failingFlushes = {"bad"};
    // The flush runs before the entry is removed, so the exception leaves the stream in the table
    // and the caller can still reach it.
    EXPECT_THROW(table.Close(Value("bad")), MFileException);
    EXPECT_EQ(Names(), std::vector<std::string>{"bad"});
}

TEST_F(StreamTableTest, CloseAllWritesBackEveryStreamAndNotesALostOne) {
    // The note of lost output is kept outside the table, so it is reset here and again at the end
    // to keep the tests independent.
    ResetStreamOutputLost();
    table.FindOrOpen(Value("c"), true);
    table.FindOrOpen(Value("a"), true);
    table.FindOrOpen(Value("b"), true);
    failingFlushes = {"a", "b"};
    EXPECT_FALSE(table.CloseAll());  // reported on the error stream, not thrown
    // Opened as c, a, b but closed in name order. The failures of "a" and "b" neither keep those
    // streams alive nor stop the loop before "c".
    EXPECT_EQ(events, (std::vector<std::string>{"flush a final", "close a", "flush b final", "close b",
                                                "flush c final", "close c"}));
    EXPECT_TRUE(table.streams.empty());
    EXPECT_TRUE(StreamOutputWasLost());
    // Lost output turns a successful exit code of 0 into 1, but a code that already reports a
    // failure, here 7, is kept.
    EXPECT_EQ(ExitCodeAfterStreamsClosed(0), 1);
    EXPECT_EQ(ExitCodeAfterStreamsClosed(7), 7);
    ResetStreamOutputLost();
    EXPECT_EQ(ExitCodeAfterStreamsClosed(0), 0);
}

// --- Default lines --------------------------------------------------------------------------

class DefaultLinesTest : public ::testing::Test {
  protected:
    // The input text goes to a scratch file that the stream opens by name, while output goes to
    // the fake io.
    void Install(const std::string& input) {
        std::string file = scratch.Write("input", input);
        InstallDefaultStream(std::make_unique<DefaultStream>(io, file.c_str()));
    }
    // Runs before the fixture's members are destroyed, so the stream is removed while the io it
    // uses still exists.
    void TearDown() override { InstallDefaultStream(nullptr); }

    ScratchFolder scratch;
    FakeStandardStreams io;
};

TEST_F(DefaultLinesTest, ReadDefaultInputLineGivesEmptyForTheOmittedArgumentTextAndAtTheEnd) {
    // Must exist before the reads, because it is the activation that receives NOTREADY and records
    // its text.
    NotreadyRecorder activation;
    Install("first\n->nil<-\n");
    EXPECT_EQ(ReadDefaultInputLine().str(), "first");
    Value nilLine = ReadDefaultInputLine();
    EXPECT_EQ(nilLine.str(), "");
    EXPECT_FALSE(nilLine.IsNil());
    // The omitted-argument text gives the same empty answer as the end of input, but only the end
    // raises the condition.
    EXPECT_TRUE(activation.raised.empty());
    EXPECT_EQ(ReadDefaultInputLine().str(), "");
    EXPECT_EQ(activation.raised, std::vector<std::string>{"File input EOF or error"});
}

TEST_F(DefaultLinesTest, EndOfTerminalInputReadsAsAnEmptyLine) {
    io.inputTerminal = true;
    Install("");
    io.TypeEnd();
    Value line;
    ReadDefaultInputLine(line);
    EXPECT_EQ(line.str(), "");
    EXPECT_FALSE(line.IsNil());
}

TEST_F(DefaultLinesTest, SayWritesOneLineAndNothingForTheOmittedArgumentText) {
    Install("");
    WriteDefaultOutputLine(Value("hello"));
    WriteDefaultOutputLine(Value("->nil<-"));
    WriteDefaultOutputLine(Value(""));
    // Three writes leave two line ends: one after "hello" and one for the empty line. The
    // omitted-argument text adds not even a line end.
    EXPECT_EQ(io.output, "hello\n\n");
}

TEST_F(DefaultLinesTest, PullReadsTheDefaultStreamWhenTheQueueIsEmpty) {
    Install("from input\n");
    OpenProcessStreams();  // connects the queue to the installed stream; builds nothing new
    Session->QueueLine(Value("queued"));
    Value line;
    Session->PullLine(line, false);
    EXPECT_EQ(line.str(), "queued");
    Session->PullLine(line, false);
    EXPECT_EQ(line.str(), "from input");
    // Disconnects the queue before TearDown removes the stream it would read from.
    Session->SetDefaultInputReader(nullptr);
}

TEST_F(DefaultLinesTest, TheProgramEndFlushesOutputAndClosesFileStreams) {
    Install("");
    SetFileStreamOpener(&OpenFake);
    events.clear();
    GlobalStreamTable.FindOrOpen(Value("kept.txt"), true);
    WriteDefaultOutputLine(Value("out"));
    int flushesBefore = io.flushes;
    CloseAllStreamsAndPools();
    // Compared with the count taken just before, since earlier writes may have flushed too.
    // Closing everything adds exactly one flush.
    EXPECT_EQ(io.flushes, flushesBefore + 1);
    EXPECT_EQ(events, (std::vector<std::string>{"flush kept.txt final", "close kept.txt"}));
    EXPECT_TRUE(GlobalStreamTable.streams.empty());
    SetFileStreamOpener(nullptr);
}

}  // namespace
