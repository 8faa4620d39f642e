// zav's arithmetic operations on the operands that operands.py gives Python's decimal module;
// run through bench/arith/run, which prints both figures side by side.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>

#include "values/numeric.h"
#include "values/operators.h"

namespace {

std::string Digits(uint64_t seed, int count) {
    uint64_t x = seed;
    std::string out;
    for (int i = 0; i < count; ++i) {
        // The product wraps modulo 2^64, and the digit is taken from the upper bits because the
        // low bits of such a generator repeat with short periods.
        x = x * 6364136223846793005ULL + 1442695040888963407ULL;
        int d = static_cast<int>((x >> 33) % 10);
        // A leading zero would leave the operand with fewer than `count` significant digits.
        if (i == 0 && d == 0) d = 7;
        out.push_back(static_cast<char>('0' + d));
    }
    return out;
}

std::string Operand(uint64_t seed, int count, int point) {
    std::string s = Digits(seed, count);
    // `point` is the number of digits before the decimal point, so 9 digits with point 4 give
    // dddd.ddddd; 0 leaves an integer.
    if (point != 0) s.insert(static_cast<size_t>(point), ".");
    return s;
}

void RunOperator(benchmark::State& state, int digits, OperatorCode code, const std::string& x,
                 const std::string& y) {
    // The precision is state shared by the whole process, so it is put back afterwards for the
    // next benchmark. The operands are built before the loop to keep their construction out of the
    // timing.
    const int saved = NumericDigits;
    SetNumericDigits(digits);
    const Value left(x), right(y);
    Value result;
    for (auto _ : state) {
        ApplyBinaryOperator(result, static_cast<int>(code), left, right);
        benchmark::DoNotOptimize(result);
    }
    SetNumericDigits(saved);
}

void add_d9_integers(benchmark::State& s) {
    RunOperator(s, 9, OperatorCode::Add, Operand(1, 7, 0), Operand(2, 7, 0));
}
void add_d9_decimals(benchmark::State& s) {
    RunOperator(s, 9, OperatorCode::Add, Operand(3, 9, 4), Operand(4, 9, 5));
}
void mul_d9(benchmark::State& s) {
    RunOperator(s, 9, OperatorCode::Multiply, Operand(5, 9, 4), Operand(6, 9, 5));
}

template <int N>
void mul(benchmark::State& s) {
    // For N = 100 the seeds are 110 and 120, with 50 and 33 digits before the point; the exact
    // product has 199 or 200 digits, about twice the precision set.
    RunOperator(s, N, OperatorCode::Multiply, Operand(10 + N, N, N / 2), Operand(20 + N, N, N / 3));
}

template <int N>
void div(benchmark::State& s) {
    RunOperator(s, N, OperatorCode::Divide, Operand(30 + N, N, N / 2), Operand(40 + N, N, N / 3));
}

}  // namespace

BENCHMARK(add_d9_integers);
BENCHMARK(add_d9_decimals);
BENCHMARK(mul_d9);
BENCHMARK(mul<100>)->Name("mul_d100");
BENCHMARK(div<100>)->Name("div_d100");
BENCHMARK(mul<1000>)->Name("mul_d1000");
BENCHMARK(div<1000>)->Name("div_d1000");
BENCHMARK(mul<10000>)->Name("mul_d10000");
BENCHMARK(div<10000>)->Name("div_d10000");

BENCHMARK_MAIN();
