#include "platform/error_stream.h"

#include <cstdio>

void ErrorStreamWrite(std::string_view text) {
    std::fflush(stdout);
    std::fwrite(text.data(), 1, text.size(), stderr);
    std::fflush(stderr);
}
