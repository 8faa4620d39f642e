#include "platform/process.h"

#include <signal.h>
#include <unistd.h>

#include <vector>

namespace platform {

namespace {

bool (*interruptHandler)(int event) = nullptr;

void OnInterruptSignal(int signalNumber) {
    int event = signalNumber == SIGQUIT ? kBreakEvent : kInterruptEvent;
    if (interruptHandler != nullptr && interruptHandler(event)) return;
    // Not handled: let the signal end the process the way it would have without us.
    ::signal(signalNumber, SIG_DFL);
    ::raise(signalNumber);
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
    action.sa_handler = OnInterruptSignal;
    sigemptyset(&action.sa_mask);
    // Restart interrupted reads: the run loop notices the flag between clauses.
    action.sa_flags = SA_RESTART;
    ::sigaction(SIGINT, &action, nullptr);
    ::sigaction(SIGQUIT, &action, nullptr);
}

}  // namespace platform
