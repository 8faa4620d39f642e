// The clipboard on a display of its own (Xvfb), against another X client (xclip): texts set here
// are read there and the other way round, large texts travel in parts, the text stays after the
// process that set it has ended, and without a display or with an owner that does not answer
// neither call hangs.
#include "platform/clipboard.h"

#include <gtest/gtest.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "virtual_display.h"

namespace {

// Hands the text to xclip, which takes the clipboard from a background process of its own.
void SetWithXclip(const std::string& text) {
    FILE* pipe = ::popen("timeout 10 xclip -i -selection clipboard >/dev/null 2>&1", "w");
    ASSERT_NE(pipe, nullptr);
    std::fwrite(text.data(), 1, text.size(), pipe);
    ::pclose(pipe);
}

std::string ReadWithXclip(const char* target = "UTF8_STRING") {
    return OutputOf(std::string("xclip -o -selection clipboard -t ") + target);
}

// xclip takes the clipboard shortly after it was started: the text read once it has.
std::string ReadOnceItCame(const std::string& expected) {
    std::string text;
    for (int attempt = 0; attempt < 200 && text != expected; ++attempt) {
        text = platform::ClipboardText();
        if (text != expected) ::usleep(50000);
    }
    return text;
}

std::string LargeText() {
    std::string text;
    for (int i = 0; text.size() < (1u << 20); ++i) text += "line " + std::to_string(i) + " \xc3\xa9\n";
    return text;
}

class ClipboardTest : public ::testing::Test {
  protected:
    void SetUp() override { ASSERT_TRUE(display.Running()) << "Xvfb did not start (./test installs it)"; }
    VirtualDisplay display;
};

TEST(ClipboardWithoutDisplayTest, SettingFailsAndReadingAnswersNothingAtOnce) {
    SavedVariable saved("DISPLAY");
    for (const char* name : {static_cast<const char*>(nullptr), "", ":4093"}) {
        if (name != nullptr) {
            ::setenv("DISPLAY", name, 1);
        } else {
            ::unsetenv("DISPLAY");
        }
        Clock::time_point started = Clock::now();
        EXPECT_FALSE(platform::SetClipboardText("text")) << (name ? name : "unset");
        EXPECT_EQ(platform::ClipboardText(), "") << (name ? name : "unset");
        EXPECT_LT(Clock::now() - started, std::chrono::seconds(1)) << (name ? name : "unset");
    }
}

TEST_F(ClipboardTest, AnotherProgramReadsTheTextAsItWasSetUpToItsFirstNul) {
    struct Case {
        std::string text;
        std::string read;
    } cases[] = {
        {"plain", "plain"},
        {"a\r\nb\nc\r", "a\r\nb\nc\r"},
        {"UTF-8 \xc3\xa9 \xe2\x82\xac", "UTF-8 \xc3\xa9 \xe2\x82\xac"},
        {std::string("ab\0cd", 5), "ab"},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(platform::SetClipboardText(c.text)) << c.read;
        EXPECT_EQ(ReadWithXclip(), c.read);
        EXPECT_EQ(ReadWithXclip("STRING"), c.read);
        EXPECT_EQ(platform::ClipboardText(), c.read);
    }
    std::string targets = ReadWithXclip("TARGETS");
    EXPECT_NE(targets.find("UTF8_STRING"), std::string::npos) << targets;
    EXPECT_NE(targets.find("STRING"), std::string::npos) << targets;
}

TEST_F(ClipboardTest, TheTextAnotherProgramSetIsRead) {
    SetWithXclip("from xclip \xc3\xa9");
    EXPECT_EQ(ReadOnceItCame("from xclip \xc3\xa9"), "from xclip \xc3\xa9");
}

TEST_F(ClipboardTest, TheTextStaysAfterTheProcessThatSetItHasEndedAndHoldsNoneOfItsFiles) {
    int output[2];
    ASSERT_EQ(::pipe(output), 0);
    pid_t setter = ::fork();
    if (setter == 0) {
        ::dup2(output[1], 1);
        ::close(output[0]);
        ::_exit(platform::SetClipboardText("kept") ? 0 : 1);
    }
    ::close(output[1]);
    int status = -1;
    ASSERT_EQ(::waitpid(setter, &status, 0), setter);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    // A pipeline reading the setter's output ends with the setter, not with the keeper.
    pollfd watch = {output[0], POLLIN, 0};
    char byte;
    EXPECT_TRUE(::poll(&watch, 1, 2000) == 1 && ::read(output[0], &byte, 1) == 0);
    ::close(output[0]);
    EXPECT_EQ(ReadWithXclip(), "kept");
    EXPECT_EQ(platform::ClipboardText(), "kept");
}

TEST_F(ClipboardTest, ANewTextEndsTheProcessThatKeptTheOldOne) {
    // Orphaned keepers become this process's children, so that their end can be seen.
    ASSERT_EQ(::prctl(PR_SET_CHILD_SUBREAPER, 1), 0);
    ASSERT_TRUE(platform::SetClipboardText("one"));
    ASSERT_TRUE(platform::SetClipboardText("two"));
    EXPECT_EQ(ReadWithXclip(), "two");
    pid_t ended = 0;
    Clock::time_point deadline = Clock::now() + std::chrono::seconds(15);
    while (ended <= 0 && Clock::now() < deadline) {
        ended = ::waitpid(-1, nullptr, WNOHANG);
        if (ended <= 0) ::usleep(10000);
    }
    EXPECT_GT(ended, 0) << "the first keeper did not end";
    EXPECT_NE(ended, display.pid());
    // The second one keeps the text.
    EXPECT_EQ(::waitpid(-1, nullptr, WNOHANG), 0);
    EXPECT_EQ(platform::ClipboardText(), "two");
}

TEST_F(ClipboardTest, LargeTextsTravelInPartsBothWays) {
    const std::string text = LargeText();
    ASSERT_TRUE(platform::SetClipboardText(text));
    EXPECT_TRUE(ReadWithXclip() == text) << "xclip read " << ReadWithXclip().size() << " bytes";
    EXPECT_TRUE(platform::ClipboardText() == text);
    SetWithXclip("x" + text);
    std::string read = ReadOnceItCame("x" + text);
    EXPECT_TRUE(read == "x" + text) << "read " << read.size() << " bytes";
}

TEST_F(ClipboardTest, AnOwnerThatDoesNotAnswerIsGivenUp) {
    int input[2];
    ASSERT_EQ(::pipe(input), 0);
    pid_t owner = ::fork();
    if (owner == 0) {
        ::dup2(input[0], 0);
        ::close(input[0]);
        ::close(input[1]);
        int nothing = ::open("/dev/null", O_WRONLY);
        ::dup2(nothing, 1);
        ::dup2(nothing, 2);
        ::execlp("xclip", "xclip", "-i", "-selection", "clipboard", "-quiet", static_cast<char*>(nullptr));
        ::_exit(127);
    }
    ::close(input[0]);
    ASSERT_EQ(::write(input[1], "held", 4), 4);
    ::close(input[1]);
    EXPECT_EQ(ReadOnceItCame("held"), "held");
    ::kill(owner, SIGSTOP);
    // Stopped for certain, not only signalled: a request it could still take would be answered.
    int status = 0;
    ASSERT_EQ(::waitpid(owner, &status, WUNTRACED), owner);
    ASSERT_TRUE(WIFSTOPPED(status));
    Clock::time_point started = Clock::now();
    EXPECT_EQ(platform::ClipboardText(), "");
    // Given up after its answer waits (a few seconds in all), never a hang: the bound leaves
    // room for a loaded machine.
    EXPECT_LT(Clock::now() - started, std::chrono::seconds(20));
    ::kill(owner, SIGKILL);
    ::waitpid(owner, nullptr, 0);
}

}  // namespace
