// Reading a program in parts gives exactly the clauses of reading it whole: every program of the
// end-to-end cases, the examples and the benchmark workloads is parsed both ways, with parts as
// small as one line so that every line end is a part boundary somewhere.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/parse_driver.h"
#include "source/loop_control.h"
#include "source/scanner.h"
#include "source/source_file.h"
#include "values/exception.h"

namespace {

namespace fs = std::filesystem;

std::vector<fs::path> Programs() {
    const fs::path root = fs::path(__FILE__).parent_path().parent_path().parent_path();
    std::vector<fs::path> programs;
    for (const char* folder : {"tests/programs", "examples", "bench/programs"}) {
        for (const auto& entry : fs::recursive_directory_iterator(root / folder)) {
            if (entry.is_regular_file() && entry.path().extension() == ".rex") programs.push_back(entry.path());
        }
    }
    return programs;
}

// Kind, line and shown text of each clause.
std::vector<std::string> Shape(const std::vector<Clause>& clauses) {
    std::vector<std::string> shape;
    for (const Clause& clause : clauses) {
        Value text;
        clause.SourceText(text);
        shape.push_back(std::to_string(clause.kind) + " " + std::to_string(clause.line) + " " + text.str());
    }
    return shape;
}

TEST(SourceParts, ReadingInPartsGivesTheClausesOfReadingWhole) {
    const std::vector<fs::path> programs = Programs();
    ASSERT_FALSE(programs.empty());
    int compared = 0;
    for (const fs::path& program : programs) {
        SourceFile source;
        std::vector<Clause> whole;
        bool wholeParsed = false;
        try {
            source.Load(program.string().c_str());
        } catch (const ExecutorException&) {
            continue;  // a damaged chilled file: its case checks the report
        }
        try {
            TokenVector tokens;
            const Value name(program.string());
            wholeParsed = ReadSourceTokens(source, tokens) == 0 && ParseClauses(tokens, whole, &name);
        } catch (const ExecutorException&) {
            // An error the run reports: the parts must refuse it too.
        }
        for (int partLines : {1, 2, 7, kSourcePartLines}) {
            std::vector<Clause> parts;
            const bool partsParsed = ParseSourceInParts(source, parts, partLines);
            // A source with anything to report is read whole by the caller: nothing may be kept.
            if (!partsParsed) {
                EXPECT_TRUE(parts.empty()) << program;
                continue;
            }
            EXPECT_TRUE(wholeParsed) << program << " parsed in parts of " << partLines << " lines only";
            if (wholeParsed) {
                EXPECT_EQ(Shape(parts), Shape(whole)) << program << ", parts of " << partLines;
            }
            ++compared;
            DeleteLoopControls(parts);
        }
        DeleteLoopControls(whole);
    }
    EXPECT_GT(compared, 0);
}

}  // namespace
