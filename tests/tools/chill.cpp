// Writes the chilled form of a plain source, for preparing test cases:
//     chill PLAIN CHILLED
// The key is ZAV_CHILL_KEY's, as the loader reads it. Built with tests/unit/chill_helper.cpp.
#include <cstdio>
#include <string>

#include "chill_helper.h"
#include "platform/files.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fputs("usage: chill PLAIN CHILLED\n", stderr);
        return 2;
    }
    ChillKey key;
    if (!ChillKeyFromEnvironment(key)) {
        std::fputs("chill: ZAV_CHILL_KEY is not KEY[,WORD_ROTATION[,KEY_ROTATION]]\n", stderr);
        return 2;
    }
    std::string plain;
    if (!platform::ReadWholeFile(argv[1], plain)) {
        std::fprintf(stderr, "chill: %s could not be read: %s\n", argv[1], platform::LastErrorText().c_str());
        return 1;
    }
    if (!platform::WriteWholeFile(argv[2], ChillSource(plain, key))) {
        std::fprintf(stderr, "chill: %s could not be written: %s\n", argv[2],
                     platform::LastErrorText().c_str());
        return 1;
    }
    return 0;
}
