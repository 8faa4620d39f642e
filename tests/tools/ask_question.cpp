// Puts one yes/no question on the controlling terminal, for the question's tests:
//   zav_ask CAPTION QUESTION        exit code 0 for Yes, 1 for No
// SIGUSR1 requests a halt while the question waits, as Ctrl-C does in the interpreter.
#include <signal.h>

#include <csignal>

#include "platform/question.h"

namespace {

volatile std::sig_atomic_t haltRequested = 0;

void OnHalt(int) {
    haltRequested = 1;
}

}  // namespace

int main(int argc, char** argv) {
    struct sigaction action = {};
    action.sa_handler = &OnHalt;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    ::sigaction(SIGUSR1, &action, nullptr);
    return platform::AskYesNo(argc > 1 ? argv[1] : "", argc > 2 ? argv[2] : "", &haltRequested) ? 0 : 1;
}
