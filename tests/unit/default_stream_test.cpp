/*
 * Drives a DefaultStream over fake standard streams and checks what its reads answer, what its
 * counts and state text say, which NOTREADY texts are raised and which bytes go out. Redirected
 * input comes from a scratch file and terminal input from text queued with io.Type, while output
 * collects in io.output and the prompt in io.errors. The terminal flags in io are set before the
 * stream that depends on them is built. The prompt flag and the colour writer are global, so the
 * fixture resets them around each test.
 */
#include "builtins/default_stream.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/environment.h"
#include "scratch_folder.h"
#include "stream_test_support.h"
#include "values/exception.h"

namespace {

// The streams a test makes are locals of its body, so they are gone before the fixture destroys
// the io and the scratch folder they work on.
class DefaultStreamTest : public ::testing::Test {
  protected:
    // Output to a terminal clears this global flag and so silences the prompt. Setting it before
    // and after a test keeps the prompt tests independent of the order in which tests run.
    void SetUp() override { ConsoleInputPromptPending = true; }
    void TearDown() override {
        ConsoleInputPromptPending = true;
        // Without this, a writer that calls FAIL in one test would still be installed for the
        // next.
        SetConsoleColourWriter(nullptr);
    }

    // A stream whose redirected input holds `input`.
    std::unique_ptr<DefaultStream> Redirected(const std::string& input) {
        // The counter gives each stream a file of its own (input1, input2 and so on), so a test
        // that opens several streams does not overwrite a file an earlier one may still be
        // reading.
        std::string file = scratch.Write("input" + std::to_string(++files), input);
        return std::make_unique<DefaultStream>(io, file.c_str());
    }
    // A stream whose input is a terminal.
    std::unique_ptr<DefaultStream> Console() {
        // The flag has to be set before the stream is built. It stays set, so a later Redirected
        // call in the same test would also get terminal input. The empty file merely satisfies
        // Redirected; the text to read comes from io.Type.
        io.inputTerminal = true;
        return Redirected("");
    }

    ScratchFolder scratch;
    FakeStandardStreams io;
    int files = 0;
};

// Runs the call and requires a syntax condition with error 49 and exactly this text. A call that
// returns normally is a failure too, and an exception of another type is left to the test
// framework.
void ExpectUnsupported(const std::function<void()>& call, const char* text) {
    try {
        call();
        FAIL() << "no error for: " << text;
    } catch (const ExecutorException& error) {
        EXPECT_EQ(error.category, kConditionSyntax);
        EXPECT_EQ(error.errorNumber, 49);
        EXPECT_EQ(error.text.str(), text);
    }
}

// --- Redirected input -----------------------------------------------------------------------

TEST_F(DefaultStreamTest, RedirectedInputSplitsLinesAtEveryKindOfLineEnd) {
    struct Case {
        const char* input;
        std::vector<std::string> lines;
    } cases[] = {
        {"a\nb\nc\n", {"a", "b", "c"}},
        {"a\r\nb\r\n", {"a", "b"}},  // the CR before LF is no part of the line
        {"a\nlast", {"a", "last"}},  // a final line without a line end is a line
        {"a\rb", {"a", "b"}},        // a lone CR ends a line
        {"a\n\r b", {"a", " b"}},    // LF CR is one break
        {"a\n\nb", {"a", "", "b"}},  // two LFs: an empty line between
        {"\n", {""}},
        {"", {}},
    };
    // Lines() is asked before anything is read, so it has to count the lines without consuming
    // them. For "a\n\r b" it answers 2, the two reads give "a" and " b", and the count is then 0.
    // A start of -1 reads on from the current position.
    for (const Case& c : cases) {
        auto stream = Redirected(c.input);
        EXPECT_EQ(stream->Lines().str(), std::to_string(c.lines.size())) << c.input;
        for (const std::string& line : c.lines) EXPECT_EQ(stream->LineIn(-1, 1).str(), line) << c.input;
        EXPECT_EQ(stream->Lines().str(), "0") << c.input;
    }
}

TEST_F(DefaultStreamTest, RedirectedInputKeepsEveryByteOfALine) {
    // The explicit length of 6 keeps the zero byte in the string; without it the text would end
    // after "x". The expected 5 bytes are the same ones less the line feed.
    auto stream = Redirected(std::string("x\0y\xe9\x1b\n", 6));
    EXPECT_EQ(stream->LineIn(-1, 1).str(), std::string("x\0y\xe9\x1b", 5));
}

TEST_F(DefaultStreamTest, LineInAfterTheLastLineAnswersEmptyAndReportsNotready) {
    NotreadyRecorder activation;
    auto stream = Redirected("one\ntwo\nthree\n");
    EXPECT_EQ(stream->Lines().str(), "3");
    EXPECT_EQ(stream->LineIn(-1, 1).str(), "one");
    EXPECT_EQ(stream->Lines().str(), "2");
    EXPECT_EQ(stream->LineIn(-1, 1).str(), "two");
    EXPECT_EQ(stream->LineIn(-1, 1).str(), "three");
    EXPECT_TRUE(activation.raised.empty());
    // The report belongs to the read that finds nothing, not to the one that takes the last line.
    // Redirected input then answers an empty text, where terminal input would answer nil.
    Value end = stream->LineIn(-1, 1);
    EXPECT_EQ(end.str(), "");
    EXPECT_FALSE(end.IsNil());
    EXPECT_EQ(activation.raised, std::vector<std::string>{"File input EOF or error"});
}

TEST_F(DefaultStreamTest, NotreadyIsNotRaisedWhenItsTrapIsOff) {
    // With the trap off the answers stay the same and just the report is dropped, for line reads
    // and character reads alike.
    NotreadyRecorder activation(false);
    auto stream = Redirected("");
    EXPECT_EQ(stream->LineIn(-1, 1).str(), "");
    EXPECT_EQ(stream->CharIn(-1, 3).str(), "");
    EXPECT_TRUE(activation.raised.empty());
}

TEST_F(DefaultStreamTest, LineInWithAStartLineReadsFromTheBeginning) {
    NotreadyRecorder activation;
    // Starts count from 0, so 0 names the first line and 2 the third.
    auto stream = Redirected("1\n2\n3\n");
    EXPECT_EQ(stream->LineIn(-1, 1).str(), "1");
    EXPECT_EQ(stream->LineIn(-1, 1).str(), "2");
    EXPECT_EQ(stream->LineIn(0, 1).str(), "1");  // line 1 again
    EXPECT_EQ(stream->LineIn(2, 0).str(), "");   // positions before line 3, reads nothing
    EXPECT_EQ(stream->LineIn(-1, 1).str(), "3");
    EXPECT_EQ(stream->LineIn(-1, 0).str(), "");  // count 0 at the end: no report
    EXPECT_TRUE(activation.raised.empty());
    // With three lines, start 5 lies past the end. One line is asked for and none is there, so
    // this read is reported, unlike the read of 0 lines before it.
    EXPECT_EQ(stream->LineIn(5, 1).str(), "");
    EXPECT_EQ(activation.raised, std::vector<std::string>{"File input EOF or error"});
}

TEST_F(DefaultStreamTest, CharInReadsBytesAndStopsAtTheEndOfTheContent) {
    NotreadyRecorder activation;
    // The content is 8 bytes: 3, a two-byte line break, and 3 more. CharIn(1, 2) leaves the
    // position at byte 3, the CR, so the LineIn after it takes just the break and moves to byte 5,
    // where "def" starts.
    auto stream = Redirected("abc\r\ndef");
    EXPECT_EQ(stream->Chars().str(), "8");
    EXPECT_EQ(stream->CharIn(-1, 5).str(), "abc\r\n");  // line ends are data
    EXPECT_EQ(stream->Chars().str(), "3");
    EXPECT_EQ(stream->CharIn(1, 2).str(), "bc");  // a start moves the read position
    EXPECT_EQ(stream->LineIn(-1, 1).str(), "");   // the rest of line 1 (its break)
    EXPECT_EQ(stream->CharIn(-1, 0).str(), "");
    EXPECT_TRUE(activation.raised.empty());
    EXPECT_EQ(stream->CharIn(-1, 10).str(), "def");  // fewer remain: the rest, reported
    EXPECT_EQ(activation.raised, std::vector<std::string>{"End of file input reached"});
    EXPECT_EQ(stream->Chars().str(), "0");
    EXPECT_EQ(stream->CharIn(100, 1).str(), "");  // a start beyond the end reads nothing
    EXPECT_EQ(stream->Chars().str(), "0");
    // Running out of redirected input leaves no lasting state behind, whereas a terminal line cut
    // off by the end of input leaves "END INPUT".
    EXPECT_EQ(stream->StateText().str(), "READY");
}

// --- Terminal input -------------------------------------------------------------------------

TEST_F(DefaultStreamTest, ConsoleInputShowsThePromptOnceBeforeTheFirstRead) {
    auto stream = Console();
    io.Type("first\nsecond\n");
    EXPECT_EQ(stream->LineIn(-1, 1).str(), "first");
    EXPECT_EQ(stream->LineIn(-1, 1).str(), "second");
    // The prompt goes to the error stream, so it does not mix with the program's output. Comparing
    // the whole text shows that the second read added nothing.
    EXPECT_EQ(io.errors, "Reading console input (Press Ctrl-D to quit):\n");
}

TEST_F(DefaultStreamTest, ConsoleInputShowsNoPromptAfterOutputToTheTerminal) {
    io.outputTerminal = true;
    auto stream = Console();
    // A line written to the terminal clears the pending flag, so the read that follows shows no
    // prompt.
    stream->LineOut(Value("x"), -1);
    io.Type("typed\n");
    EXPECT_EQ(stream->LineIn(-1, 1).str(), "typed");
    EXPECT_EQ(io.errors, "");
}

TEST_F(DefaultStreamTest, RedirectedOutputLeavesThePromptPending) {
    auto stream = Console();
    // Output is not a terminal here, so this line does not count as console output and the first
    // read still has to prompt.
    stream->LineOut(Value("to a file"), -1);
    io.Type("\n");
    EXPECT_EQ(stream->LineIn(-1, 1).str(), "");  // an empty line typed gives ""
    EXPECT_EQ(io.errors, "Reading console input (Press Ctrl-D to quit):\n");
}

TEST_F(DefaultStreamTest, ConsoleLineDropsCarriageReturns) {
    auto stream = Console();
    // A lone CR is dropped inside a terminal line, while in redirected input it would end the
    // line: there "a\rb" is two lines, here it is "ab".
    io.Type("a\rb\r\n");
    EXPECT_EQ(stream->LineIn(-1, 1).str(), "ab");
}

TEST_F(DefaultStreamTest, EndOfConsoleInputAtTheStartOfALineGivesTheEndMarkAndReadingGoesOn) {
    NotreadyRecorder activation;
    auto stream = Console();
    // The end is queued ahead of the text, so the first read meets it with no character taken.
    // That gives nil without a NOTREADY report, and the stream can be read again at once.
    io.TypeEnd();
    io.Type("after\n");
    EXPECT_TRUE(stream->LineIn(-1, 1).IsNil());
    EXPECT_EQ(stream->StateText().str(), "READY");  // the end state was cleared
    EXPECT_EQ(stream->LineIn(-1, 1).str(), "after");
    EXPECT_TRUE(activation.raised.empty());
}

TEST_F(DefaultStreamTest, EndOfConsoleInputInsideALineEndsItAndTheNextReadReportsTheEnd) {
    NotreadyRecorder activation;
    auto stream = Console();
    io.Type("part");
    io.TypeEnd();
    io.Type("next\n");
    // The characters before the end are handed over without a report, and the end is remembered in
    // the state. The next read meets that state, answers nil and reports it once; the one after
    // that reads "next".
    EXPECT_EQ(stream->LineIn(-1, 1).str(), "part");
    EXPECT_EQ(stream->StateText().str(), "END INPUT");
    EXPECT_TRUE(stream->LineIn(-1, 1).IsNil());
    EXPECT_EQ(activation.raised, std::vector<std::string>{"File input EOF or error"});
    EXPECT_EQ(stream->LineIn(-1, 1).str(), "next");
}

TEST_F(DefaultStreamTest, ConsoleCharInReadsEveryByteAndReportsTheEnd) {
    NotreadyRecorder activation;
    auto stream = Console();
    io.Type("ab\r\n");
    EXPECT_EQ(stream->CharIn(-1, 4).str(), "ab\r\n");
    io.Type("z");
    // Three characters are wanted and one is typed. Running out of typed text counts as the end of
    // input, so the single "z" comes back together with a report.
    EXPECT_EQ(stream->CharIn(-1, 3).str(), "z");
    EXPECT_EQ(activation.raised, std::vector<std::string>{"Default input stream end of input reached"});
    // A start of 0 counts as given; -1 is the value that stands for an omitted start.
    ExpectUnsupported(
        [&] { stream->CharIn(0, 1); },
        "The 'start' argument is not supported for a default input stream that is not redirected");
}

TEST_F(DefaultStreamTest, ConsoleCharsAndLinesLookAheadWithoutConsuming) {
    auto stream = Console();
    // The unfinished line counts as one line, and neither count takes the "q", which CharIn still
    // finds afterwards.
    io.Type("q");
    EXPECT_EQ(stream->Chars().str(), "1");
    EXPECT_EQ(stream->Lines().str(), "1");
    EXPECT_EQ(stream->CharIn(-1, 1).str(), "q");
    EXPECT_EQ(stream->Chars().str(), "0");
}

// --- Output ---------------------------------------------------------------------------------

TEST_F(DefaultStreamTest, LinesGoOutWithALineFeedAndTheirBytesUnchanged) {
    auto stream = Redirected("");
    stream->WriteLine(Value("plain"));
    stream->WriteLine(Value(""));
    // Mixed line ends inside the text pass through as they are, and one line feed is added at the
    // end. CharOut adds none and answers the number of characters it could not write.
    stream->WriteLine(Value("a\r\nb\n\rc"));
    EXPECT_EQ(io.output, "plain\n\na\r\nb\n\rc\n");
    EXPECT_EQ(stream->CharOut(Value("x\r\ny"), -1).str(), "0");
    EXPECT_EQ(io.output, "plain\n\na\r\nb\n\rc\nx\r\ny");
}

TEST_F(DefaultStreamTest, RedirectedOutputIsNotFlushedPerLine) {
    auto stream = Redirected("");
    // A thousand lines leave the flush count at 0, so writing many lines to a file does not cost a
    // flush for each. An explicit Flush makes it 1.
    for (int i = 0; i < 1000; ++i) stream->LineOut(Value("line"), -1);
    EXPECT_EQ(io.flushes, 0);
    stream->Flush(false);
    EXPECT_EQ(io.flushes, 1);
}

TEST_F(DefaultStreamTest, TheOmittedArgumentTextWritesNothing) {
    auto stream = Redirected("");
    EXPECT_EQ(stream->LineOut(NilValue, -1).str(), "0");
    // The text of nil is treated like nil itself, so LineOut writes neither the text nor a line
    // feed for it.
    EXPECT_EQ(stream->LineOut(Value("->nil<-"), -1).str(), "0");
    EXPECT_EQ(io.output, "");
}

TEST_F(DefaultStreamTest, UnsupportedPositionsAreError49) {
    // This stream is built and used while output is still redirected. The flag set below affects
    // the second stream, whose CharOut refuses the start that redirected output accepts.
    auto redirected = Redirected("");
    ExpectUnsupported([&] { redirected->LineOut(Value("x"), 0); },
                      "The 'line' argument is not supported for a default output stream");
    io.outputTerminal = true;
    auto console = Redirected("");
    ExpectUnsupported(
        [&] { console->CharOut(Value("abc"), 0); },
        "The 'start' argument is not supported for a default output stream that is not redirected");
    // Both calls are refused before any byte goes out.
    EXPECT_EQ(io.output, "");
}

TEST_F(DefaultStreamTest, CharOutWithAStartPositionsRedirectedOutput) {
    auto stream = Redirected("");
    EXPECT_EQ(stream->CharOut(Value("abc"), 0).str(), "0");
    // A start of 0 causes a seek as well, so it is not mistaken for an omitted one. With an empty
    // text the seek is the whole effect.
    EXPECT_EQ(io.seeks, std::vector<int64_t>{0});
    EXPECT_EQ(io.output, "abc");
    EXPECT_EQ(stream->CharOut(Value(""), 5).str(), "0");  // positions, writes nothing
    EXPECT_EQ(io.seeks, (std::vector<int64_t>{0, 5}));
}

TEST_F(DefaultStreamTest, AShortRedirectedWriteReportsNotreadyUntilTheErrorIsCleared) {
    NotreadyRecorder activation;
    auto stream = Redirected("");
    // Room for 4 bytes lets "abcd" out and leaves 2 of the 6 unwritten, which is the answer. While
    // the error stands, LineOut writes nothing and still answers "0", so the second report is what
    // shows the failure.
    io.outputRoom = 4;
    EXPECT_EQ(stream->CharOut(Value("abcdef"), -1).str(), "2");
    EXPECT_EQ(stream->StateText().str(), "ERROR");
    EXPECT_EQ(stream->LineOut(Value("more"), -1).str(), "0");
    EXPECT_EQ(activation.raised,
              (std::vector<std::string>{"Default output stream error .. output is redirected",
                                        "Default output stream error .. output is redirected"}));
    stream->ClearError();
    EXPECT_EQ(stream->StateText().str(), "READY");
    // The largest size_t value lifts the limit. Clearing the error alone would leave the output
    // without room for "ok".
    io.outputRoom = static_cast<size_t>(-1);
    EXPECT_EQ(stream->CharOut(Value("ok"), -1).str(), "0");
    EXPECT_EQ(io.output, "abcdok");
    EXPECT_EQ(activation.raised.size(), 2u);
}

TEST_F(DefaultStreamTest, ColourTextOnATerminalGoesThroughTheColourWriter) {
    // Static, because a lambda without captures can still name it. It is cleared first since it
    // would keep its content if the test ran again in the same process.
    static std::vector<std::string> coloured;
    coloured.clear();
    SetConsoleColourWriter(
        [](platform::StandardStreams&, std::string_view text) { coloured.emplace_back(text); });
    io.outputTerminal = true;
    auto stream = Console();
    EXPECT_EQ(stream->CharOut(Value("\x1b[1;31mRed"), -1).str(), "0");
    EXPECT_TRUE(ConsoleInputPromptPending);  // colour characters do not count as console output
    stream->LineOut(Value("\x1b[0mplain"), -1);
    EXPECT_FALSE(ConsoleInputPromptPending);
    EXPECT_EQ(coloured, (std::vector<std::string>{"\x1b[1;31mRed", "\x1b[0mplain"}));
    // The coloured text itself bypasses io.output; just the line feed that LineOut adds arrives
    // there.
    EXPECT_EQ(io.output, "\n");  // the line end of the coloured line
}

TEST_F(DefaultStreamTest, ColourTextToRedirectedOutputIsWrittenUnchanged) {
    // Installing a writer that fails turns any use of the colour path into a test failure.
    SetConsoleColourWriter([](platform::StandardStreams&, std::string_view) { FAIL(); });
    auto stream = Redirected("");
    stream->LineOut(Value("\x1b[31mx"), -1);
    EXPECT_EQ(io.output, "\x1b[31mx\n");
}

TEST_F(DefaultStreamTest, NewStreamsTakeTheLineBreakSetting) {
    // The environment belongs to the whole process, so the variable is removed before the default
    // is checked and again at the end.
    platform::UnsetEnvironmentVariable("ZAVLINEBREAK");
    EXPECT_EQ(Redirected("")->lineBreak.str(), "\n");
    // The variable holds four characters, two backslash escapes, which the stream turns into the
    // two bytes CR and LF. A new stream is made for each check because the setting is taken when a
    // stream is created.
    platform::SetEnvironmentVariable("ZAVLINEBREAK", "\\r\\n");
    EXPECT_EQ(Redirected("")->lineBreak.str(), "\r\n");
    platform::UnsetEnvironmentVariable("ZAVLINEBREAK");
}

}  // namespace
