/*
 * Reads byte by byte and notes whether one came, so an empty line still differs from ended input.
 */
#include "platform/input_line.h"

#include <cstdio>

namespace platform {

bool ReadStandardInputLine(std::string& line) {
    line.clear();
    int c;
    bool gotAny = false;
    while ((c = std::getc(stdin)) != EOF) {
        gotAny = true;
        if (c == '\n') break;
        line.push_back(static_cast<char>(c));
    }
    return gotAny;
}

}  // namespace platform
