// The yes/no question on a pseudo-terminal: the prompt, the answers a line can give, keys that
// edit it, the ways it is broken off, and the terminal's modes afterwards; without a terminal the
// answer comes at once. The question runs in zav_ask (tests/tools), started on the terminal.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <string>

namespace {

using Clock = std::chrono::steady_clock;

const char* const kCaption = "ZAV, OUTLINEFILE^MAIN";
const char* const kQuestion = "Output file p.txt exists. Do you want to replace it ?";
const std::string kPrompt = std::string(kCaption) + ": " + kQuestion + " [y/N] ";
constexpr auto kLimit = std::chrono::seconds(10);

// zav_ask with a pseudo-terminal as its controlling terminal and standard streams.
class QuestionOnTerminal {
  public:
    QuestionOnTerminal() {
        pid_ = ::forkpty(&master_, nullptr, nullptr, nullptr);
        if (pid_ == 0) {
            ::execl(ZAV_TEST_ASK, "zav_ask", kCaption, kQuestion, static_cast<char*>(nullptr));
            ::_exit(127);
        }
    }
    ~QuestionOnTerminal() {
        if (pid_ > 0 && status_ < 0) {
            ::kill(pid_, SIGKILL);
            ::waitpid(pid_, nullptr, 0);
        }
        if (master_ >= 0) ::close(master_);
    }

    bool Started() const { return pid_ > 0; }
    pid_t pid() const { return pid_; }
    const std::string& screen() const { return screen_; }

    // Waits until the question reads keys in raw mode.
    bool WaitForQuestion() {
        Clock::time_point deadline = Clock::now() + kLimit;
        while (Clock::now() < deadline) {
            ReadSome(20);
            if (screen_.find(kPrompt) != std::string::npos && !(LocalModes() & (ECHO | ICANON))) return true;
        }
        return false;
    }
    void Type(const std::string& keys) { EXPECT_EQ(::write(master_, keys.data(), keys.size()), ssize_t(keys.size())); }

    // The exit code, or minus the signal that ended it; -1000 when it did not end in time.
    int Outcome() {
        Clock::time_point deadline = Clock::now() + kLimit;
        while (status_ < 0 && Clock::now() < deadline) {
            int status = 0;
            if (::waitpid(pid_, &status, WNOHANG) == pid_) status_ = status;
            ReadSome(20);
        }
        if (status_ < 0) return -1000;
        return WIFEXITED(status_) ? WEXITSTATUS(status_) : -WTERMSIG(status_);
    }
    tcflag_t LocalModes() const {
        struct termios modes = {};
        ::tcgetattr(master_, &modes);
        return modes.c_lflag;
    }

  private:
    void ReadSome(int milliseconds) {
        pollfd watch = {master_, POLLIN, 0};
        if (::poll(&watch, 1, milliseconds) <= 0) return;
        char buffer[4096];
        ssize_t got = ::read(master_, buffer, sizeof buffer);
        if (got > 0) screen_.append(buffer, static_cast<size_t>(got));
    }

    pid_t pid_ = -1;
    int master_ = -1;
    int status_ = -1;
    std::string screen_;
};

void ExpectLineModesBack(const QuestionOnTerminal& session) {
    tcflag_t modes = session.LocalModes();
    EXPECT_TRUE((modes & ECHO) && (modes & ICANON)) << "the terminal's modes were not restored";
}

TEST(QuestionTest, ALineOfYOrYesAnswersYesAndAnythingElseNo) {
    struct Case {
        const char* keys;
        int outcome;  // 0 Yes, 1 No
        const char* shown;
    } cases[] = {
        {"y\r", 0, "y"},
        {"Y\r", 0, "Y"},
        {" YeS \r", 0, " YeS "},
        {"yes\n", 0, "yes"},
        {"\r", 1, ""},
        {"n\r", 1, "n"},
        {"no\r", 1, "no"},
        {"yx\r", 1, "yx"},
        {"x\x7fy\r", 0, "x\b \by"},
        {"y\xc3\xa9\x7f\r", 0, "y\xc3\xa9\b \b"},
        {"yes\x15n\r", 1, "yes\b \b\b \b\b \bn"},
        {"\x1b[Ay\r", 0, "y"},
        {"y\x03", 1, "y"},
        {"y\x04", 1, "y"},
    };
    for (const Case& c : cases) {
        QuestionOnTerminal session;
        ASSERT_TRUE(session.Started());
        ASSERT_TRUE(session.WaitForQuestion()) << c.keys << ": the screen was " << session.screen();
        session.Type(c.keys);
        EXPECT_EQ(session.Outcome(), c.outcome) << c.keys;
        EXPECT_NE(session.screen().find(kPrompt + c.shown + "\r\n"), std::string::npos)
            << c.keys << ": the screen was " << session.screen();
        ExpectLineModesBack(session);
    }
}

TEST(QuestionTest, AHaltOrAnEndingSignalBreaksTheQuestionOffAndTheTerminalComesBack) {
    struct Case {
        int signalNumber;
        int outcome;
    } cases[] = {
        {SIGUSR1, 1},         // the halt flag: No
        {SIGTERM, -SIGTERM},  // ends the process, after the terminal was put back
    };
    for (const Case& c : cases) {
        QuestionOnTerminal session;
        ASSERT_TRUE(session.Started());
        ASSERT_TRUE(session.WaitForQuestion()) << session.screen();
        ::kill(session.pid(), c.signalNumber);
        EXPECT_EQ(session.Outcome(), c.outcome) << c.signalNumber;
        ExpectLineModesBack(session);
    }
}

TEST(QuestionTest, WithoutATerminalTheAnswerIsNoAtOnce) {
    Clock::time_point started = Clock::now();
    pid_t pid = ::fork();
    if (pid == 0) {
        ::setsid();  // a new session has no controlling terminal
        int nothing = ::open("/dev/null", O_RDWR);
        for (int standard = 0; standard <= 2; ++standard) ::dup2(nothing, standard);
        ::execl(ZAV_TEST_ASK, "zav_ask", kCaption, kQuestion, static_cast<char*>(nullptr));
        ::_exit(127);
    }
    ASSERT_GT(pid, 0);
    int status = 0;
    while (::waitpid(pid, &status, WNOHANG) == 0 && Clock::now() - started < kLimit) ::usleep(10000);
    EXPECT_TRUE(WIFEXITED(status)) << "the question waited without a terminal";
    if (!WIFEXITED(status)) {
        ::kill(pid, SIGKILL);
        ::waitpid(pid, nullptr, 0);
    }
    EXPECT_EQ(WEXITSTATUS(status), 1);
    EXPECT_LT(Clock::now() - started, std::chrono::seconds(3));
}

}  // namespace
