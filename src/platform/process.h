// The running process: its own executable, the keyboard interrupts and the signals that ask it to
// end.
#pragma once

#include <string>

namespace platform {

// The full path of the running executable; empty when the system cannot tell.
std::string ExecutablePath();

// Interrupt events passed to the handler.
enum InterruptEvent : int {
    kInterruptEvent = 0,  // Ctrl-C (SIGINT)
    kBreakEvent = 1,      // Ctrl-\ (SIGQUIT), the terminal's break key
    kEndEvent = 2,        // SIGTERM or SIGHUP: the process is asked to end
};

// Installs `handler` for SIGINT, SIGQUIT, SIGTERM and SIGHUP. It runs inside the signal handler,
// so it may only store into a lock-free flag. When it answers false the signal gets its default
// action, after the terminal's own mode is put back. A SIGTERM or SIGHUP that it takes is passed
// on to the host command being waited for, if any, so that the run can end through its normal
// end; a second one in the same run puts the terminal's mode back and ends the process at once
// with the signal's default action.
void InstallInterruptHandler(bool (*handler)(int event));

// The child process being waited for (0: none), to which SIGTERM and SIGHUP are passed on.
void NoteRunningChild(int processId);

}  // namespace platform
