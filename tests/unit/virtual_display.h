// A virtual X display of a test's own (Xvfb), and the small helpers of the tests that run other X
// clients against it.
#pragma once

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

using Clock = std::chrono::steady_clock;

inline bool WaitForExit(pid_t pid, int milliseconds) {
    Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(milliseconds);
    while (Clock::now() < deadline) {
        if (::waitpid(pid, nullptr, WNOHANG) == pid) return true;
        ::usleep(10000);
    }
    return false;
}

// Keeps an environment variable as it was.
class SavedVariable {
  public:
    explicit SavedVariable(const char* name) : name_(name) {
        const char* value = std::getenv(name);
        had_ = value != nullptr;
        if (had_) value_ = value;
    }
    ~SavedVariable() {
        if (had_) {
            ::setenv(name_, value_.c_str(), 1);
        } else {
            ::unsetenv(name_);
        }
    }

  private:
    const char* name_;
    bool had_ = false;
    std::string value_;
};

// An X server of the test's own, named by DISPLAY while the object lives.
class VirtualDisplay {
  public:
    VirtualDisplay() {
        int ready[2];
        if (::pipe(ready) != 0) return;
        pid_ = ::fork();
        if (pid_ == 0) {
            int nothing = ::open("/dev/null", O_RDWR);
            ::dup2(nothing, 0);
            ::dup2(nothing, 1);
            ::dup2(nothing, 2);
            ::close(ready[0]);
            std::string descriptor = std::to_string(ready[1]);
            ::execlp("Xvfb", "Xvfb", "-displayfd", descriptor.c_str(), "-nolisten", "tcp", "-screen", "0",
                     "320x200x24", static_cast<char*>(nullptr));
            ::_exit(127);
        }
        ::close(ready[1]);
        // The server writes its display number once it accepts clients.
        std::string number;
        pollfd watch = {ready[0], POLLIN, 0};
        char c = 0;
        while (::poll(&watch, 1, 10000) > 0 && ::read(ready[0], &c, 1) == 1 && c != '\n') number += c;
        ::close(ready[0]);
        if (c == '\n' && !number.empty()) name_ = ":" + number;
        if (!name_.empty()) ::setenv("DISPLAY", name_.c_str(), 1);
    }
    ~VirtualDisplay() {
        if (pid_ <= 0) return;
        ::kill(pid_, SIGTERM);
        if (!WaitForExit(pid_, 5000)) {
            ::kill(pid_, SIGKILL);
            ::waitpid(pid_, nullptr, 0);
        }
    }
    VirtualDisplay(const VirtualDisplay&) = delete;
    VirtualDisplay& operator=(const VirtualDisplay&) = delete;

    bool Running() const { return !name_.empty(); }
    pid_t pid() const { return pid_; }

  private:
    SavedVariable display_{"DISPLAY"};
    pid_t pid_ = -1;
    std::string name_;
};

// Runs a shell command (bounded by `timeout`) and answers its standard output.
inline std::string OutputOf(const std::string& command) {
    std::string output;
    FILE* pipe = ::popen(("timeout 10 " + command + " 2>/dev/null").c_str(), "r");
    if (pipe == nullptr) return output;
    char buffer[65536];
    size_t got;
    while ((got = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) output.append(buffer, got);
    ::pclose(pipe);
    return output;
}
