#include "platform/error_stream.h"

#include <cstdio>

#include "platform/stdio.h"

void ErrorStreamWrite(std::string_view text) {
    // Program output waits in the stdout block; it goes first so both streams keep their order.
    platform::FlushStandardOutput();
    std::fwrite(text.data(), 1, text.size(), stderr);
    std::fflush(stderr);
}
