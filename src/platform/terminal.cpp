#include "platform/terminal.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>

namespace platform {

namespace {

constexpr int kNotOpened = -2;
constexpr int kPollSliceMilliseconds = 100;

int terminalDescriptor = kNotOpened;
struct termios savedMode;
// Read by the signal handlers: the saved mode must be put back.
volatile std::sig_atomic_t rawModeActive = 0;
int rawDepth = 0;
int pushedBackKey = -1;
bool handlersInstalled = false;

struct SavedAction {
    int signalNumber;
    struct sigaction previous;
};
SavedAction savedActions[] = {{SIGTERM, {}}, {SIGHUP, {}}, {SIGINT, {}}, {SIGQUIT, {}}};

void OnEndingSignal(int signalNumber) {
    RestoreTerminalMode();
    // The signal's earlier disposition takes over: the default ends the process as it would have.
    for (SavedAction& saved : savedActions) {
        if (saved.signalNumber == signalNumber) ::sigaction(signalNumber, &saved.previous, nullptr);
    }
    ::raise(signalNumber);
}

void InstallEndingHandlers() {
    if (handlersInstalled) return;
    handlersInstalled = true;
    std::atexit(&RestoreTerminalMode);
    for (SavedAction& saved : savedActions) {
        struct sigaction current;
        if (::sigaction(saved.signalNumber, nullptr, &current) != 0) continue;
        // SIGINT and SIGQUIT usually belong to the interpreter's own handler, which only sets
        // the halt flag; a default action would end the process in raw mode, so it is wrapped.
        bool isDefault = !(current.sa_flags & SA_SIGINFO) && current.sa_handler == SIG_DFL;
        if (!isDefault) continue;
        saved.previous = current;
        struct sigaction action = {};
        action.sa_handler = &OnEndingSignal;
        sigemptyset(&action.sa_mask);
        action.sa_flags = SA_RESTART;
        ::sigaction(saved.signalNumber, &action, nullptr);
    }
}

void EnterRawMode() {
    if (rawDepth++ > 0 || !TerminalAvailable()) return;
    if (::tcgetattr(terminalDescriptor, &savedMode) != 0) return;
    InstallEndingHandlers();
    struct termios raw = savedMode;
    raw.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO | ECHONL | ISIG | IEXTEN);
    raw.c_iflag &= ~static_cast<tcflag_t>(IXON | ICRNL | INLCR | IGNCR | ISTRIP | BRKINT);
    raw.c_cc[VMIN] = 1;
    raw.c_cc[VTIME] = 0;
    rawModeActive = 1;
    // TCSANOW keeps keys typed ahead; a flush would throw them away.
    if (::tcsetattr(terminalDescriptor, TCSANOW, &raw) != 0) rawModeActive = 0;
}

void LeaveRawMode() {
    if (rawDepth > 0 && --rawDepth == 0) RestoreTerminalMode();
}

// Waits until the terminal can be read; false on a halt or when it can never be read again.
bool WaitReadable(const volatile std::sig_atomic_t* halt, int& outcome) {
    for (;;) {
        if (halt != nullptr && *halt) {
            outcome = kTerminalInterrupted;
            return false;
        }
        struct pollfd watch = {terminalDescriptor, POLLIN, 0};
        int ready = ::poll(&watch, 1, halt != nullptr ? kPollSliceMilliseconds : -1);
        if (ready < 0 && errno == EINTR) continue;
        if (ready < 0) {
            outcome = kTerminalEnd;
            return false;
        }
        if (ready > 0) return true;
    }
}

}  // namespace

bool TerminalAvailable() {
    if (terminalDescriptor == kNotOpened) {
        int descriptor;
        do {
            descriptor = ::open("/dev/tty", O_RDWR | O_NOCTTY | O_CLOEXEC);
        } while (descriptor < 0 && errno == EINTR);
        terminalDescriptor = descriptor >= 0 ? descriptor : -1;
    }
    return terminalDescriptor >= 0;
}

RawKeyboardScope::RawKeyboardScope() {
    EnterRawMode();
}

RawKeyboardScope::~RawKeyboardScope() {
    LeaveRawMode();
}

int ReadTerminalKey(const volatile std::sig_atomic_t* halt) {
    if (pushedBackKey >= 0) {
        int key = pushedBackKey;
        pushedBackKey = -1;
        return key;
    }
    if (!TerminalAvailable()) return kTerminalEnd;
    RawKeyboardScope raw;
    for (;;) {
        int outcome = kTerminalEnd;
        if (!WaitReadable(halt, outcome)) return outcome;
        unsigned char byte = 0;
        ssize_t got = ::read(terminalDescriptor, &byte, 1);
        if (got == 1) return byte;
        if (got < 0 && (errno == EINTR || errno == EAGAIN)) continue;
        return kTerminalEnd;
    }
}

void UnreadTerminalKey(int key) {
    if (key >= 0 && key <= 255) pushedBackKey = key;
}

bool TerminalKeyWaiting() {
    if (pushedBackKey >= 0) return true;
    if (!TerminalAvailable()) return false;
    // In line mode a key is readable only once its line is finished.
    RawKeyboardScope raw;
    struct pollfd watch = {terminalDescriptor, POLLIN, 0};
    return ::poll(&watch, 1, 0) > 0 && (watch.revents & POLLIN) != 0;
}

bool ReadTerminalLine(std::string& line) {
    line.clear();
    bool gotAny = false;
    if (pushedBackKey >= 0) {
        // Read without echo while waiting; shown now as the start of the line.
        line.push_back(static_cast<char>(pushedBackKey));
        pushedBackKey = -1;
        gotAny = true;
        if (line[0] != '\n' && line[0] != '\r') WriteTerminal(line);
        if (line[0] == '\n' || line[0] == '\r') {
            WriteTerminal("\n");
            line.clear();
            return true;
        }
    }
    if (!TerminalAvailable()) return gotAny;
    char buffer[4096];
    for (;;) {
        ssize_t got = ::read(terminalDescriptor, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) break;
        gotAny = true;
        line.append(buffer, static_cast<size_t>(got));
        if (line.back() == '\n') break;
    }
    if (!line.empty() && line.back() == '\n') line.pop_back();
    if (!line.empty() && line.back() == '\r') line.pop_back();
    return gotAny;
}

bool WriteTerminal(std::string_view bytes) {
    if (!TerminalAvailable()) return false;
    size_t done = 0;
    while (done < bytes.size()) {
        ssize_t put = ::write(terminalDescriptor, bytes.data() + done, bytes.size() - done);
        if (put < 0 && errno == EINTR) continue;
        if (put <= 0) return false;
        done += static_cast<size_t>(put);
    }
    return true;
}

void RestoreTerminalMode() {
    if (!rawModeActive || terminalDescriptor < 0) return;
    rawModeActive = 0;
    ::tcsetattr(terminalDescriptor, TCSANOW, &savedMode);
}

bool DescriptorIsTerminal(int descriptor) {
    return ::isatty(descriptor) == 1;
}

}  // namespace platform
