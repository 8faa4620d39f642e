#include "platform/process.h"

#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <vector>

#include "platform/terminal.h"

namespace platform {

namespace {

bool (*interruptHandler)(int event) = nullptr;
volatile std::sig_atomic_t endRequested = 0;
volatile std::sig_atomic_t runningChild = 0;

constexpr int kHandledSignals[] = {SIGINT, SIGQUIT, SIGTERM, SIGHUP};

// The signal's default action, as if nobody had handled it: it is delivered once this handler
// returns and the signal is no longer blocked.
void TakeDefaultAction(int signalNumber) {
    RestoreTerminalMode();
    ::signal(signalNumber, SIG_DFL);
    ::raise(signalNumber);
}

void OnSignal(int signalNumber) {
    const int savedError = errno;
    const bool asksToEnd = signalNumber == SIGTERM || signalNumber == SIGHUP;
    const int event = asksToEnd ? kEndEvent : signalNumber == SIGQUIT ? kBreakEvent : kInterruptEvent;
    // The handled signals block each other while one is handled, so the flag is never torn.
    if (asksToEnd && endRequested) {
        TakeDefaultAction(signalNumber);
    } else if (interruptHandler != nullptr && interruptHandler(event)) {
        // A command that runs on would keep the run from reaching its end.
        if (asksToEnd) endRequested = 1;
        if (asksToEnd && runningChild > 0) ::kill(static_cast<pid_t>(runningChild), signalNumber);
    } else {
        TakeDefaultAction(signalNumber);
    }
    errno = savedError;
}

}  // namespace

std::string ExecutablePath() {
    std::vector<char> buffer(256);
    for (;;) {
        ssize_t length = ::readlink("/proc/self/exe", buffer.data(), buffer.size());
        if (length < 0) return std::string();
        if (static_cast<size_t>(length) < buffer.size()) return std::string(buffer.data(), length);
        buffer.resize(buffer.size() * 2);  // the link may have been cut: try a larger buffer
    }
}

void InstallInterruptHandler(bool (*handler)(int event)) {
    interruptHandler = handler;
    struct sigaction action = {};
    action.sa_handler = OnSignal;
    sigemptyset(&action.sa_mask);
    for (int signalNumber : kHandledSignals) sigaddset(&action.sa_mask, signalNumber);
    // Restart interrupted reads: the run loop notices the flag between clauses.
    action.sa_flags = SA_RESTART;
    for (int signalNumber : kHandledSignals) ::sigaction(signalNumber, &action, nullptr);
}

void NoteRunningChild(int processId) {
    runningChild = processId;
    // A request to end that came while the command was being started found no child to pass it
    // to; the command would otherwise run to its own end before the run could take it.
    if (processId > 0 && endRequested) ::kill(static_cast<pid_t>(processId), SIGTERM);
}

}  // namespace platform
