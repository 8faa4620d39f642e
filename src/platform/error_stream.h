// The error stream: unit-buffered, and standard output is flushed before each write so that
// program output and diagnostics appear in the order they were produced.
#pragma once

#include <string_view>

void ErrorStreamWrite(std::string_view text);
