/*
 * Puts byte strings behind the process's real standard input and compares the lines read back.
 */
#include "platform/input_line.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "scratch_folder.h"

namespace {

// Every line ReadStandardInputLine answers for `bytes` as standard input, until it reports the end.
std::vector<std::string> LinesOfInput(const std::string& bytes) {
    ScratchFolder scratch;
    std::string file = scratch.Write("input.txt", bytes);
    // stdin is shared by the whole process, so each case reopens it on its own file. Binary mode
    // hands the bytes over unchanged.
    EXPECT_NE(std::freopen(file.c_str(), "rb", stdin), nullptr);
    std::vector<std::string> lines;
    // Starts with text so that the check after the loop proves the line is cleared at the end of
    // input.
    std::string line = "stale";
    while (platform::ReadStandardInputLine(line)) lines.push_back(line);
    EXPECT_EQ(line, "");
    // The end stays: a further read answers nothing either.
    EXPECT_FALSE(platform::ReadStandardInputLine(line));
    return lines;
}

TEST(StandardInputLine, SplitsAtLineEndsAndKeepsAnUnendedLastLine) {
    struct Case {
        const char* input;
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        {"", {}},
        {"\n", {""}},
        {"one\ntwo\n", {"one", "two"}},
        {"one\n\nthree", {"one", "", "three"}},
        {"carriage\r\n", {"carriage\r"}},
    };
    for (const Case& c : cases) EXPECT_EQ(LinesOfInput(c.input), c.lines) << c.input;
}

TEST(StandardInputLine, KeepsHighBytesAndEmbeddedNuls) {
    // Explicit lengths carry the text past its NUL: 5 bytes with the line end, 4 without.
    std::string bytes("a\0b\xff\n", 5);
    EXPECT_EQ(LinesOfInput(bytes), (std::vector<std::string>{std::string("a\0b\xff", 4)}));
}

}  // namespace
