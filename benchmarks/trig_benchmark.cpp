// The game's rounded sin, cos, acos and atan2 against glibc's, per call, side by side: the same
// inputs, one after another through a table, over two sets. The game's ranges: the green's
// ripple (0 to 28) and the angles of aim, camera, windmill and spin (within a few hundred
// radians); the face test's cosines, all over [−1, 1]; the rotate gesture's handle (about 30
// pixels either way). All magnitudes: a random sign and exponent, every bit random (sin and cos
// 2^−30 to 2^1023, atan2 2^−1074 to 2^1023 each), acos of 1 − u·2^−k for k to 59 either side.
// The rounded functions also count how often their plain first stage could not round
// ("second stage", a fraction of the calls) and how often the wide path ran ("wide"). Each
// runs over 4096 inputs, whose branches a predictor learns (glibc's branch by quadrant and
// range), and over 65536, whose it does not; the latter also shows the rare stages nearer
// their rate, a few in 10 000.
#include <cmath>
#include <cstdint>
#include <random>
#include <vector>

#include <benchmark/benchmark.h>

#include "math/rounded_trig.h"

namespace pelmora {
namespace {


enum class Range { game, anyMagnitude };

struct Draw {
    std::mt19937_64 random{7};
    std::uniform_real_distribution<double> unit{0.0, 1.0};

    double uniform(double low, double high) { return low + (high - low) * unit(random); }
    double anyMagnitude(int lowExponent, int highExponent)
    {
        const double m = std::ldexp(double(random() >> 11), -53) + 0.5;
        const int e = lowExponent + int(random() % std::uint64_t(highExponent - lowExponent + 1));
        return ((random() & 1) != 0 ? -1.0 : 1.0) * std::ldexp(m, e);
    }
};

std::vector<double> angles(Range range, std::size_t count)
{
    Draw draw;
    std::vector<double> x;
    for (std::size_t i = 0; i < count; ++i)
        x.push_back(range == Range::anyMagnitude ? draw.anyMagnitude(-30, 1023)
                    : i % 4 == 0                 ? draw.uniform(0.0, 28.0)
                                                 : draw.uniform(-400.0, 400.0));
    return x;
}

std::vector<double> cosines(Range range, std::size_t count)
{
    Draw draw;
    std::vector<double> x;
    for (std::size_t i = 0; i < count; ++i)
        x.push_back(range == Range::game ? draw.uniform(-1.0, 1.0)
                                         : std::copysign(1.0 - std::ldexp(draw.unit(draw.random), -int(draw.random() % 60)),
                                                         draw.uniform(-1.0, 1.0)));
    return x;
}

std::vector<double> handles(Range range, std::size_t count)
{
    Draw draw;
    std::vector<double> x;
    for (std::size_t i = 0; i < count; ++i)
        x.push_back(range == Range::game ? draw.uniform(-40.0, 40.0) : draw.anyMagnitude(-1074, 1023));
    return x;
}

void countStages(benchmark::State& state, std::uint64_t secondBefore, std::uint64_t wideBefore)
{
    const double calls = double(state.iterations());
    state.counters["second stage"] = double(trigSecondStageCount - secondBefore) / calls;
    state.counters["wide"] = double(trigWidePathCount - wideBefore) / calls;
    state.SetItemsProcessed(std::int64_t(state.iterations()));
}

template <double (*f)(double)>
void oneArgument(benchmark::State& state, const std::vector<double>& x)
{
    f(x[0]);   // the tables are made at the first call, not timed
    const std::uint64_t second = trigSecondStageCount;
    const std::uint64_t wide = trigWidePathCount;
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(f(x[i]));
        i = i + 1 == x.size() ? 0 : i + 1;
    }
    countStages(state, second, wide);
}

template <double (*f)(double, double)>
void twoArguments(benchmark::State& state, Range range)
{
    const std::vector<double> y = handles(range, std::size_t(state.range(0)));
    std::vector<double> x(y.rbegin(), y.rend());
    f(y[0], x[0]);
    const std::uint64_t second = trigSecondStageCount;
    const std::uint64_t wide = trigWidePathCount;
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(f(y[i], x[i]));
        i = i + 1 == y.size() ? 0 : i + 1;
    }
    countStages(state, second, wide);
}

std::size_t count(const benchmark::State& s) { return std::size_t(s.range(0)); }

double glibcSin(double x) { return std::sin(x); }
double glibcCos(double x) { return std::cos(x); }
double glibcAcos(double x) { return std::acos(x); }
double glibcAtan2(double y, double x) { return std::atan2(y, x); }

void BM_SinGameGlibc(benchmark::State& s) { oneArgument<glibcSin>(s, angles(Range::game, count(s))); }
void BM_SinGameRounded(benchmark::State& s) { oneArgument<roundedSin>(s, angles(Range::game, count(s))); }
void BM_SinAnyGlibc(benchmark::State& s) { oneArgument<glibcSin>(s, angles(Range::anyMagnitude, count(s))); }
void BM_SinAnyRounded(benchmark::State& s) { oneArgument<roundedSin>(s, angles(Range::anyMagnitude, count(s))); }
void BM_CosGameGlibc(benchmark::State& s) { oneArgument<glibcCos>(s, angles(Range::game, count(s))); }
void BM_CosGameRounded(benchmark::State& s) { oneArgument<roundedCos>(s, angles(Range::game, count(s))); }
void BM_CosAnyGlibc(benchmark::State& s) { oneArgument<glibcCos>(s, angles(Range::anyMagnitude, count(s))); }
void BM_CosAnyRounded(benchmark::State& s) { oneArgument<roundedCos>(s, angles(Range::anyMagnitude, count(s))); }
void BM_AcosGameGlibc(benchmark::State& s) { oneArgument<glibcAcos>(s, cosines(Range::game, count(s))); }
void BM_AcosGameRounded(benchmark::State& s) { oneArgument<roundedAcos>(s, cosines(Range::game, count(s))); }
void BM_AcosAnyGlibc(benchmark::State& s) { oneArgument<glibcAcos>(s, cosines(Range::anyMagnitude, count(s))); }
void BM_AcosAnyRounded(benchmark::State& s) { oneArgument<roundedAcos>(s, cosines(Range::anyMagnitude, count(s))); }
void BM_Atan2GameGlibc(benchmark::State& s) { twoArguments<glibcAtan2>(s, Range::game); }
void BM_Atan2GameRounded(benchmark::State& s) { twoArguments<roundedAtan2>(s, Range::game); }
void BM_Atan2AnyGlibc(benchmark::State& s) { twoArguments<glibcAtan2>(s, Range::anyMagnitude); }
void BM_Atan2AnyRounded(benchmark::State& s) { twoArguments<roundedAtan2>(s, Range::anyMagnitude); }

BENCHMARK(BM_SinGameGlibc)->Arg(4096)->Arg(65536);
BENCHMARK(BM_SinGameRounded)->Arg(4096)->Arg(65536);
BENCHMARK(BM_SinAnyGlibc)->Arg(4096)->Arg(65536);
BENCHMARK(BM_SinAnyRounded)->Arg(4096)->Arg(65536);
BENCHMARK(BM_CosGameGlibc)->Arg(4096)->Arg(65536);
BENCHMARK(BM_CosGameRounded)->Arg(4096)->Arg(65536);
BENCHMARK(BM_CosAnyGlibc)->Arg(4096)->Arg(65536);
BENCHMARK(BM_CosAnyRounded)->Arg(4096)->Arg(65536);
BENCHMARK(BM_AcosGameGlibc)->Arg(4096)->Arg(65536);
BENCHMARK(BM_AcosGameRounded)->Arg(4096)->Arg(65536);
BENCHMARK(BM_AcosAnyGlibc)->Arg(4096)->Arg(65536);
BENCHMARK(BM_AcosAnyRounded)->Arg(4096)->Arg(65536);
BENCHMARK(BM_Atan2GameGlibc)->Arg(4096)->Arg(65536);
BENCHMARK(BM_Atan2GameRounded)->Arg(4096)->Arg(65536);
BENCHMARK(BM_Atan2AnyGlibc)->Arg(4096)->Arg(65536);
BENCHMARK(BM_Atan2AnyRounded)->Arg(4096)->Arg(65536);

}  // namespace
}  // namespace pelmora
