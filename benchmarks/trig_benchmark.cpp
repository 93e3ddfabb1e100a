// The game's rounded sin, cos, acos and atan2 against glibc's, per call, side by side: the same
// inputs, drawn from the ranges the game passes (the green's ripple, aims and turns, the face
// test's cosines, the rotate gesture's handle), one after another through a table.
#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

#include <benchmark/benchmark.h>

#include "math/rounded_trig.h"

namespace pelmora {
namespace {

constexpr std::size_t inputCount = 4096;

std::vector<double> inputs(double low, double high)
{
    std::vector<double> values;
    std::mt19937_64 random(7);
    std::uniform_real_distribution<double> draw(low, high);
    for (std::size_t i = 0; i < inputCount; ++i)
        values.push_back(draw(random));
    return values;
}

template <double (*f)(double)>
void oneArgument(benchmark::State& state, double low, double high)
{
    const std::vector<double> x = inputs(low, high);
    f(x[0]);   // the tables are made at the first call, not timed
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(f(x[i]));
        i = (i + 1) % inputCount;
    }
    state.SetItemsProcessed(std::int64_t(state.iterations()));
}

template <double (*f)(double, double)>
void twoArguments(benchmark::State& state)
{
    const std::vector<double> y = inputs(-40.0, 40.0);
    std::vector<double> x = y;
    std::rotate(x.begin(), x.begin() + 1000, x.end());
    f(y[0], x[0]);
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(f(y[i], x[i]));
        i = (i + 1) % inputCount;
    }
    state.SetItemsProcessed(std::int64_t(state.iterations()));
}

double glibcSin(double x) { return std::sin(x); }
double glibcCos(double x) { return std::cos(x); }
double glibcAcos(double x) { return std::acos(x); }
double glibcAtan2(double y, double x) { return std::atan2(y, x); }

void BM_SinGlibc(benchmark::State& s) { oneArgument<glibcSin>(s, -400.0, 400.0); }
void BM_SinRounded(benchmark::State& s) { oneArgument<roundedSin>(s, -400.0, 400.0); }
void BM_CosRippleGlibc(benchmark::State& s) { oneArgument<glibcCos>(s, 0.0, 28.0); }
void BM_CosRippleRounded(benchmark::State& s) { oneArgument<roundedCos>(s, 0.0, 28.0); }
void BM_AcosGlibc(benchmark::State& s) { oneArgument<glibcAcos>(s, -1.0, 1.0); }
void BM_AcosRounded(benchmark::State& s) { oneArgument<roundedAcos>(s, -1.0, 1.0); }
void BM_Atan2Glibc(benchmark::State& s) { twoArguments<glibcAtan2>(s); }
void BM_Atan2Rounded(benchmark::State& s) { twoArguments<roundedAtan2>(s); }

BENCHMARK(BM_SinGlibc);
BENCHMARK(BM_SinRounded);
BENCHMARK(BM_CosRippleGlibc);
BENCHMARK(BM_CosRippleRounded);
BENCHMARK(BM_AcosGlibc);
BENCHMARK(BM_AcosRounded);
BENCHMARK(BM_Atan2Glibc);
BENCHMARK(BM_Atan2Rounded);

}  // namespace
}  // namespace pelmora
