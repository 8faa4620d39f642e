#include "builtins/file_stream.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "builtins/console_colours.h"
#include "platform/files.h"
#include "scratch_folder.h"
#include "source/mfile.h"
#include "stream_test_support.h"

namespace {

class FileStreamTest : public ::testing::Test {
  protected:
    std::unique_ptr<FileStream> Open(const std::string& file) {
        return std::make_unique<FileStream>(Value(file), true);
    }
    ScratchFolder scratch;
};

TEST_F(FileStreamTest, AFileThatIsOnlyReadIsNotLocked) {
    std::string file = scratch.Write("data.txt", "one\ntwo\n");
    auto reader = Open(file);
    EXPECT_EQ(reader->LineIn(-1, 1).str(), "one");
    // Another writer of the same file (a second open file description) still gets its lock.
    auto writer = Open(file);
    EXPECT_EQ(writer->LineOut(Value("three"), -1).str(), "0");
    // Now the first one is refused at its first write, and says why.
    NotreadyRecorder activation;
    EXPECT_EQ(reader->CharOut(Value("x"), -1).str(), "1");
    ASSERT_EQ(activation.raised.size(), 1u);
    EXPECT_EQ(activation.raised[0],
              "An error occurred accessing stream " + file + "\nReason: " + file + " could not be locked.");
    writer->Flush(true);
    EXPECT_EQ(scratch.Read(file), "one\ntwo\nthree\n");
}

TEST_F(FileStreamTest, PurgeThenCloseEmptiesTheFileOnDisk) {
    std::string file = scratch.Write("data.txt", "old content\n");
    auto stream = Open(file);
    stream->Purge();
    EXPECT_EQ(stream->Chars().str(), "0");
    stream->Flush(true);
    EXPECT_EQ(scratch.Read(file), "");
}

TEST_F(FileStreamTest, TheDestructorOnlyReleases) {
    std::string file = scratch.Write("data.txt", "kept\n");
    {
        auto stream = Open(file);
        stream->LineOut(Value("never written"), -1);
    }
    EXPECT_EQ(scratch.Read(file), "kept\n");
}

TEST_F(FileStreamTest, AFailedWriteBackThrowsFromTheExplicitFlush) {
    auto stream = Open("/dev/full");
    EXPECT_EQ(stream->LineOut(Value("lost"), -1).str(), "0");
    EXPECT_THROW(stream->Flush(true), MFileException);
}

TEST_F(FileStreamTest, AFolderCannotBeOpened) {
    std::string folder = scratch.MakeFolder("sub");
    EXPECT_THROW(Open(folder), MFileException);
}

TEST_F(FileStreamTest, LinesAreCountedFromTheIndexAsRead) {
    std::string file = scratch.Write("data.txt", "a\r\nb\rc\n\nd");
    auto stream = Open(file);
    EXPECT_EQ(stream->Lines().str(), "5");
    stream->LineIn(2, 0);
    EXPECT_EQ(stream->Lines().str(), "3");
    EXPECT_EQ(stream->LineIn(-1, 1).str(), "c");
    stream->LineOut(Value("e"), -1);
    EXPECT_EQ(stream->Lines().str(), "2");  // "" and "d": the new line is not in the index
}

// --- Colours --------------------------------------------------------------------------------

class ColourTest : public ::testing::Test {
  protected:
    void SetUp() override { ConsoleTextAttribute = kDefaultConsoleAttribute; }
    void TearDown() override { ConsoleTextAttribute = kDefaultConsoleAttribute; }
    std::string Write(const std::string& text) {
        std::string out;
        WriteColouredText(text, [&out](std::string_view bytes) { out.append(bytes); });
        return out;
    }
};

TEST_F(ColourTest, EachSequenceThatChangesTheAttributeBecomesOneSgr) {
    struct Case {
        uint16_t before;
        const char* text;
        const char* written;
    } cases[] = {
        {0x07, "\x1b[1;31mRed", "\x1b[0;1;31mRed"},
        {0x0C, "\x1b[0mdim", "\x1b[0;31mdim"},              // 0 turns intensity off, the colour stays
        {0x04, "\x1b[37m\x1b[44mx", "\x1b[0m\x1b[0;44mx"},  // white on black: the terminal's own
        {0x07, "\x1b[5mblink", "blink"},                    // not in the table: nothing changes
        {0x07, "\x1b[47mW", "\x1b[0;107mW"},                // a white background is bright
        {0x07, "a\x1b[32", "a32"},                          // no "m": the rest is plain text
    };
    for (const Case& c : cases) {
        ConsoleTextAttribute = c.before;
        EXPECT_EQ(Write(c.text), c.written) << c.text;
    }
}

TEST_F(ColourTest, AnEmptyParameterListTurnsIntensityOff) {
    ConsoleTextAttribute = 0x0C;
    EXPECT_EQ(Write("\x1b[mx"), "\x1b[0;31mx");
}

}  // namespace
