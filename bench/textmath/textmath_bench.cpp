// The regular-expression search and the MATH functions on their own, for bench/textmath/run.
//   textmath_bench regex FILE PATTERN...  writes the 1 MB subject to FILE, then prints for each
//                                          pattern "count seconds" (the median of five runs)
//   textmath_bench math DIGITS             prints "function microseconds-per-call" lines
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "textmath/math_functions.h"
#include "textmath/regex.h"
#include "values/numeric.h"

namespace {

// Lines of words of one to ten letters, with a "needle" now and then: the same text every run.
std::string Subject(size_t size) {
    std::string text;
    text.reserve(size + 16);
    uint64_t x = 12345;
    auto next = [&x]() {
        x = x * 6364136223846793005ULL + 1442695040888963407ULL;
        return static_cast<unsigned>(x >> 33);
    };
    int words = 0;
    while (text.size() < size) {
        if (next() % 97 == 0) {
            text += "needle";
        } else {
            const unsigned length = 1 + next() % 10;
            for (unsigned i = 0; i < length; ++i) text.push_back(static_cast<char>('a' + next() % 26));
        }
        text.push_back(++words % 12 == 0 ? '\n' : ' ');
    }
    return text;
}

// The matches grep -o reports: each search starts where the last match ended.
size_t CountMatches(CompiledPattern& pattern, const std::string& text) {
    size_t count = 0;
    size_t start = 1;
    while (start <= text.size() + 1 && pattern.Search(text, start, {})) {
        ++count;
        const size_t end = static_cast<size_t>(pattern.matchEnd);
        start = end + (pattern.matchedText.empty() ? 2 : 1);
    }
    return count;
}

template <class Work>
double MedianSeconds(int runs, Work work) {
    std::vector<double> times;
    for (int i = 0; i < runs; ++i) {
        const auto begin = std::chrono::steady_clock::now();
        work();
        times.push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count());
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

int Regex(int argc, char** argv) {
    const std::string text = Subject(1 << 20);
    std::ofstream(argv[2], std::ios::binary) << text;
    for (int i = 3; i < argc; ++i) {
        CompiledPattern pattern;
        pattern.source = argv[i];
        pattern.Compile();
        size_t count = 0;
        const double seconds = MedianSeconds(5, [&] { count = CountMatches(pattern, text); });
        std::printf("%zu %.4f\n", count, seconds);
    }
    return 0;
}

int Math(int digits) {
    SetNumericDigits(digits);
    const std::pair<const char*, std::function<Value()>> cases[] = {
        {"SIN(1)", [] { return MathSine("1"); }},
        {"COS(1E6)", [] { return MathCosine("1E6"); }},
        {"ARCTAN(0.5)", [] { return MathArcTangent("0.5"); }},
        {"NATURALLOGARITHM(3)", [] { return MathNaturalLogarithm("3"); }},
        {"NATURALPOWER(-20)", [] { return MathNaturalPower("-20"); }},
        {"POWER(2,0.5)", [] { return MathPower("2", "0.5"); }},
    };
    for (const auto& [name, call] : cases) {
        int calls = 0;
        const auto begin = std::chrono::steady_clock::now();
        double elapsed = 0;
        do {
            call();
            ++calls;
            elapsed = std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
        } while (elapsed < 0.3);
        std::printf("%s %.2f\n", name, elapsed / calls * 1e6);
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc >= 3 && std::strcmp(argv[1], "regex") == 0) return Regex(argc, argv);
    if (argc == 3 && std::strcmp(argv[1], "math") == 0) return Math(std::atoi(argv[2]));
    std::fprintf(stderr, "usage: textmath_bench regex FILE PATTERN... | math DIGITS\n");
    return 2;
}
