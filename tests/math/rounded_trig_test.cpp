#include "math/rounded_trig.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <functional>
#include <random>

#include <gtest/gtest.h>

namespace pelmora {
namespace {

// Bit for bit, so +0 and −0 differ and any NaN equals any NaN.
bool sameBits(double a, double b)
{
    if (std::isnan(a) || std::isnan(b))
        return std::isnan(a) && std::isnan(b);
    return std::memcmp(&a, &b, sizeof a) == 0;
}

constexpr double pi = 0x1.921fb54442d18p+1;      // the double nearest π
constexpr double halfPi = 0x1.921fb54442d18p+0;

TEST(RoundedTrig, SpecialValuesAsTheCLibraryGivesThem)
{
    const double inf = HUGE_VAL;
    const double nan = std::nan("");
    struct Case { const char* what; double got, expected; } cases[] = {
        {"sin(+0)", roundedSin(0.0), 0.0},
        {"sin(−0)", roundedSin(-0.0), -0.0},
        {"sin(tiny) is tiny", roundedSin(0x1p-30), 0x1p-30},
        {"sin(inf)", roundedSin(inf), nan},
        {"sin(nan)", roundedSin(nan), nan},
        {"cos(−0)", roundedCos(-0.0), 1.0},
        {"cos(−inf)", roundedCos(-inf), nan},
        {"cos(largest)", roundedCos(0x1.fffffffffffffp1023), -0x1.fffe62ecfab75p-1},
        {"acos(1)", roundedAcos(1.0), 0.0},
        {"acos(−1)", roundedAcos(-1.0), pi},
        {"acos(0)", roundedAcos(0.0), halfPi},
        {"acos(above 1)", roundedAcos(1.0000000000000002), nan},
        {"acos(nan)", roundedAcos(nan), nan},
        {"atan2(+0, +0)", roundedAtan2(0.0, 0.0), 0.0},
        {"atan2(−0, +0)", roundedAtan2(-0.0, 0.0), -0.0},
        {"atan2(+0, −0)", roundedAtan2(0.0, -0.0), pi},
        {"atan2(−0, −1)", roundedAtan2(-0.0, -1.0), -pi},
        {"atan2(1, 0)", roundedAtan2(1.0, 0.0), halfPi},
        {"atan2(−1, −0)", roundedAtan2(-1.0, -0.0), -halfPi},
        {"atan2(inf, inf)", roundedAtan2(inf, inf), 0x1.921fb54442d18p-1},
        {"atan2(inf, −inf)", roundedAtan2(inf, -inf), 0x1.2d97c7f3321d2p+1},
        {"atan2(1, inf)", roundedAtan2(1.0, inf), 0.0},
        {"atan2(−1, −inf)", roundedAtan2(-1.0, -inf), -pi},
        {"atan2(nan, 1)", roundedAtan2(nan, 1.0), nan},
        {"atan2(1, 1)", roundedAtan2(1.0, 1.0), 0x1.921fb54442d18p-1},
        {"atan2(tiny, 1): the quotient", roundedAtan2(0x1p-1074, 1.0), 0x1p-1074},
    };
    for (const auto& c : cases)
        EXPECT_TRUE(sameBits(c.got, c.expected)) << c.what << ": " << std::hexfloat << c.got;
}

// The wide path alone and the whole function agree, also where the first stages cannot decide:
// the doubles nearest multiples of π/2, huge arguments (reduced by 2/π's words from 2^20 up),
// acos within a hair of ±1 and either side of ±1/2, atan2 at the ratios the first stage hands on.
// Sin and cos also either side of where the first stage's reduction changes: half a step of
// π/512 and a step (the first point off 0), the quarter turns, 1024 (by π/2 first from there),
// 1.6·10^6 and 2^20.
TEST(RoundedTrig, TheWidePathAloneGivesTheSameResults)
{
    const double xs[] = {0x1.921fb54442d18p+0, 0x1.921fb54442d18p+1, 0x1.2d97c7f3321d2p+2, 355.0, 28.0, 1e22,
                         6381956970095103.0 * 0x1p797, -3.14159, 0.5, 1.6e6, -0x1.0000000000001p20, 1e300,
                         -0x1.fffffffffffffp1023, 0x1.7p-27, 0x1.921fb54442d18p-10, -0x1.921fb54442d18p-10,
                         0x1.921fb54442d18p-9, 1024.0, -1024.0};
    for (const double x : xs)
        for (const double v : {x, std::nextafter(x, 0.0), std::nextafter(x, 2 * x)}) {
            EXPECT_TRUE(sameBits(roundedSin(v), wideSin(v))) << std::hexfloat << v;
            EXPECT_TRUE(sameBits(roundedCos(v), wideCos(v))) << std::hexfloat << v;
        }
    const double cosines[] = {0x1.fffffffffffffp-1, -0x1.fffffffffffffp-1, 0.5, -0.3, 0x1p-54, 0x1.0000000000001p-1,
                              -0x1.fffffffffffffp-2, 0.99999, -0.75};
    for (const double c : cosines)
        EXPECT_TRUE(sameBits(roundedAcos(c), wideAcos(c))) << std::hexfloat << c;
    const double handles[][2] = {{30.0, 0.0001}, {-29.5, 5.4}, {1e-300, -1e-290}, {3.0, -4.0}, {1.0, 1.0},
                                 {-0x1p-57, 1.0}, {0x1p-1074, -0x1p-1030}, {1e308, 1e307}};
    for (const auto& h : handles)
        EXPECT_TRUE(sameBits(roundedAtan2(h[0], h[1]), wideAtan2(h[0], h[1]))) << h[0] << ", " << h[1];
}

// Sines and cosines within 2^−74 of their size of the midpoint between two doubles, found with
// MPFR over the game's angles: nearer than the first stage's error bound (2^−66), so it must
// hand them on, and the second stage rounds them as the wide path does.
TEST(RoundedTrig, TheFirstStageHandsOnResultsNearAMidpoint)
{
    struct Case { bool cosine; double x; } cases[] = {
        {false, -0x1.2471e8671d56p+8}, {false, -0x1.568f731a3b7fap+8}, {false, 0x1.ec6384a7591p+2},
        {false, -0x1.406dad3c9ce2p+6}, {true, 0x1.a3866417a2ac4p+9}, {true, -0x1.394fd1d0f8c18p+8},
        {true, 0x1.84ddd56e65b48p+7},
    };
    roundedSin(1.0);   // the tables are made at the first call, which takes the second stage itself
    for (const Case& c : cases) {
        const std::uint64_t before = trigSecondStageCount;
        const double result = c.cosine ? roundedCos(c.x) : roundedSin(c.x);
        EXPECT_EQ(trigSecondStageCount, before + 1) << std::hexfloat << c.x;
        EXPECT_TRUE(sameBits(result, c.cosine ? wideCos(c.x) : wideSin(c.x))) << std::hexfloat << c.x;
    }
}

// What the first stage cannot round, the second decides, over the game's ranges: the wide path
// stays for the rare hard cases, and the second stage's answers are the wide path's.
TEST(RoundedTrig, TheSecondStageDecidesWhatTheFirstHandsOn)
{
    std::mt19937_64 random(3);
    const auto uniform = [&random](double low, double high) { return low + (high - low) * double(random() >> 11) * 0x1p-53; };
    struct Function {
        const char* name;
        std::function<double()> draw;
        std::function<double(double)> rounded;
        std::function<double(double)> wide;
    };
    double y = 0.0;
    const Function functions[] = {
        {"sin", [&] { return uniform(-400.0, 400.0); }, roundedSin, wideSin},
        {"cos", [&] { return uniform(-400.0, 400.0); }, roundedCos, wideCos},
        {"acos", [&] { return uniform(-1.0, 1.0); }, roundedAcos, wideAcos},
        {"atan2", [&] { y = uniform(-40.0, 40.0); return uniform(-40.0, 40.0); },
         [&y](double x) { return roundedAtan2(y, x); }, [&y](double x) { return wideAtan2(y, x); }},
    };
    for (const Function& f : functions) {
        int handedOn = 0;
        std::uint64_t wideRuns = 0;
        for (int i = 0; i < 100000; ++i) {
            const double x = f.draw();
            const std::uint64_t second = trigSecondStageCount;
            const std::uint64_t wide = trigWidePathCount;
            const double result = f.rounded(x);
            wideRuns += trigWidePathCount - wide;
            if (trigSecondStageCount == second)
                continue;
            ++handedOn;
            EXPECT_TRUE(sameBits(result, f.wide(x))) << f.name << " of " << std::hexfloat << x << " (y " << y << ")";
        }
        EXPECT_GT(handedOn, 10) << f.name;   // about 40 to 70 at the first stage's rate
        EXPECT_EQ(wideRuns, 0u) << f.name;
    }
}

}  // namespace
}  // namespace pelmora
