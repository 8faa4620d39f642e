// The running process: its own executable and the keyboard interrupts.
#pragma once

#include <string>

namespace platform {

// The full path of the running executable; empty when the system cannot tell.
std::string ExecutablePath();

// Keyboard interrupt events passed to the handler.
enum InterruptEvent : int {
    kInterruptEvent = 0,  // Ctrl-C (SIGINT)
    kBreakEvent = 1,      // Ctrl-\ (SIGQUIT), the terminal's break key
};

// Installs `handler` for SIGINT and SIGQUIT. It runs inside the signal handler, so it may only
// store into a lock-free flag. When it answers false the signal gets its default action.
void InstallInterruptHandler(bool (*handler)(int event));

}  // namespace platform
