#include "builtins/file_stream.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>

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
    void TearDown() override { SetFileStreamLockWait(platform::kLockWaitMilliseconds); }
    std::unique_ptr<FileStream> Open(const std::string& file) {
        return std::make_unique<FileStream>(Value(file), true);
    }
    // A character device that refuses every write for want of space: /dev/full, or where the
    // system has none a node of that device in the scratch folder (which only root may make).
    std::string FullDevice() const {
        struct stat info;
        if (::stat("/dev/full", &info) == 0 && S_ISCHR(info.st_mode)) return "/dev/full";
        const std::string node = scratch.path() + "/full";
        return ::mknod(node.c_str(), S_IFCHR | 0666, makedev(1, 7)) == 0 ? node : std::string();
    }
    ScratchFolder scratch;
};

// Files may grow only to a few bytes while it lives; the signal that would end the process at
// the limit is ignored, so that the write fails instead.
class FileSizeLimit {
  public:
    explicit FileSizeLimit(rlim_t bytes) {
        ::getrlimit(RLIMIT_FSIZE, &kept_);
        struct rlimit limited = kept_;
        limited.rlim_cur = bytes;
        ::setrlimit(RLIMIT_FSIZE, &limited);
        keptAction_ = ::signal(SIGXFSZ, SIG_IGN);
    }
    ~FileSizeLimit() {
        ::setrlimit(RLIMIT_FSIZE, &kept_);
        ::signal(SIGXFSZ, keptAction_);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

  private:
    struct rlimit kept_;
    void (*keptAction_)(int);
};

TEST_F(FileStreamTest, AFileThatIsOnlyReadIsNotLocked) {
    std::string file = scratch.Write("data.txt", "one\ntwo\n");
    auto reader = Open(file);
    EXPECT_EQ(reader->LineIn(-1, 1).str(), "one");
    // Another writer of the same file (a second open file description) still gets its lock.
    auto writer = Open(file);
    EXPECT_EQ(writer->LineOut(Value("three"), -1).str(), "0");
    // Now the first one is refused at its first write, at once (it would wait for its own
    // program), and says why.
    NotreadyRecorder activation;
    EXPECT_EQ(reader->CharOut(Value("x"), -1).str(), "1");
    ASSERT_EQ(activation.raised.size(), 1u);
    EXPECT_EQ(activation.raised[0],
              "An error occurred accessing stream " + file + "\nReason: " + file + " could not be locked.");
    writer->Flush(true);
    EXPECT_EQ(scratch.Read(file), "one\ntwo\nthree\n");
}

TEST_F(FileStreamTest, AFirstWriteReadsAgainWhatChangedSinceTheOpen) {
    std::string file = scratch.Write("data.txt", "one\ntwo\n");
    auto appender = Open(file);
    auto positioned = Open(file);
    EXPECT_EQ(appender->LineIn(-1, 1).str(), "one");
    // Another program writes the file while both streams hold what they read.
    scratch.Write("data.txt", "one\ntwo\nthree\n");
    EXPECT_EQ(appender->LineOut(Value("four"), -1).str(), "0");
    EXPECT_EQ(appender->LineIn(-1, 1).str(), "two");  // reading goes on where it stood
    EXPECT_EQ(appender->LineIn(-1, 1).str(), "three");
    appender->Flush(true);
    appender.reset();
    EXPECT_EQ(scratch.Read(file), "one\ntwo\nthree\nfour\n");
    // A write at a position goes over the file as it is now.
    EXPECT_EQ(positioned->CharOut(Value("ONE"), 0).str(), "0");
    positioned->Flush(true);
    EXPECT_EQ(scratch.Read(file), "ONE\ntwo\nthree\nfour\n");
}

TEST_F(FileStreamTest, AFirstWriteWaitsForAnotherProcesssLockAndThenGivesUp) {
    std::string file = scratch.Write("data.txt", "one\n");
    auto stream = Open(file);
    // An open file description of its own stands for the other process.
    const platform::LockedFile other = platform::OpenLockedFile(file.c_str(), 0, 0600, 0, nullptr);
    ASSERT_EQ(other.outcome, platform::LockedFile::kLocked);
    SetFileStreamLockWait(50);
    NotreadyRecorder activation;
    EXPECT_EQ(stream->LineOut(Value("two"), -1).str(), "1");
    ASSERT_EQ(activation.raised.size(), 1u);
    EXPECT_EQ(activation.raised[0], "An error occurred accessing stream " + file + "\nReason: " + file +
                                        " could not be locked: another process is still writing it.");
    platform::CloseFile(other.descriptor);
    EXPECT_EQ(stream->LineOut(Value("two"), -1).str(), "0");
    stream->Flush(true);
    EXPECT_EQ(scratch.Read(file), "one\ntwo\n");
}

TEST_F(FileStreamTest, WritesToADeviceGoStraightThroughAndFailThere) {
    // Two streams of one device: nothing is locked, nothing held back.
    auto sink = Open("/dev/null");
    auto secondSink = Open("/dev/null");
    EXPECT_EQ(sink->LineOut(Value("a"), -1).str(), "0");
    EXPECT_EQ(secondSink->CharOut(Value("b"), 5).str(), "0");
    EXPECT_EQ(sink->StateText().str(), "READY");

    const std::string full = FullDevice();
    if (full.empty()) GTEST_SKIP() << "no full device here, and none can be made";
    auto stream = Open(full);
    NotreadyRecorder activation;
    EXPECT_EQ(stream->LineOut(Value("lost"), -1).str(), "1");
    EXPECT_EQ(stream->CharOut(Value("abc"), -1).str(), "3");
    EXPECT_EQ(activation.raised,
              std::vector<std::string>(2, "File output error -- No space left on device"));
    EXPECT_EQ(stream->StateText().str(), "ERROR");
    stream->ClearError();
    EXPECT_EQ(stream->StateText().str(), "READY");
    EXPECT_NO_THROW(stream->Flush(true));  // nothing was held back to fail later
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
    auto stream = Open(scratch.path() + "/big.txt");
    EXPECT_EQ(stream->LineOut(Value(std::string(4096, 'x')), -1).str(), "0");
    FileSizeLimit limit(1024);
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
