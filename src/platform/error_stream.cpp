#include "platform/error_stream.h"

#include <cstdio>

#include "platform/stdio.h"

namespace {
ErrorStreamHold* currentHold = nullptr;
}  // namespace

ErrorStreamHold::ErrorStreamHold() : outer_(currentHold) {
    currentHold = this;
}

ErrorStreamHold::~ErrorStreamHold() {
    currentHold = outer_;
}

void ErrorStreamWrite(std::string_view text) {
    if (currentHold) {
        currentHold->text_.append(text);
        return;
    }
    // Program output waits in the stdout block; it goes first so both streams keep their order.
    platform::FlushStandardOutput();
    std::fwrite(text.data(), 1, text.size(), stderr);
    std::fflush(stderr);
}
