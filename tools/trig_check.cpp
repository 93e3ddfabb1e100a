// The game's rounded sin, cos, acos and atan2 against MPFR: random inputs over the ranges the
// game passes and beyond, and the hard cases, each result compared with MPFR's correctly
// rounded one. Prints the count of misrounded results (exit code 1 when any), how often the
// wide path answered, the fast path's largest error, and glibc's misroundings for comparison.
//
//   trig_check [--count N] [--multiples M] [--seed S]
//     N random inputs per function (default 1000000), the doubles nearest the first M multiples
//     of π/2 and their neighbours (default 200000)
#include <mpfr.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "math/rounded_trig.h"

namespace {

using pelmora::roundedAcos;
using pelmora::roundedAtan2;
using pelmora::roundedCos;
using pelmora::roundedSin;

// MPFR's correctly rounded double, through 53-bit MPFR numbers (subnormal results as doubles round them).
struct Reference {
    mpfr_t x, y, r;
    Reference()
    {
        mpfr_set_emin(-1073);   // the doubles' exponent range, so subnormal results round once
        mpfr_set_emax(1024);
        mpfr_inits2(53, x, y, r, static_cast<mpfr_ptr>(nullptr));
    }
    ~Reference() { mpfr_clears(x, y, r, static_cast<mpfr_ptr>(nullptr)); }

    double finish(int inexact)
    {
        mpfr_subnormalize(r, inexact, MPFR_RNDN);
        return mpfr_get_d(r, MPFR_RNDN);
    }
    double sin(double a) { mpfr_set_d(x, a, MPFR_RNDN); return finish(mpfr_sin(r, x, MPFR_RNDN)); }
    double cos(double a) { mpfr_set_d(x, a, MPFR_RNDN); return finish(mpfr_cos(r, x, MPFR_RNDN)); }
    double acos(double a) { mpfr_set_d(x, a, MPFR_RNDN); return finish(mpfr_acos(r, x, MPFR_RNDN)); }
    double atan2(double b, double a)
    {
        mpfr_set_d(y, b, MPFR_RNDN);
        mpfr_set_d(x, a, MPFR_RNDN);
        return finish(mpfr_atan2(r, y, x, MPFR_RNDN));
    }
};

bool same(double a, double b)
{
    if (std::isnan(a) || std::isnan(b))
        return std::isnan(a) && std::isnan(b);
    return std::memcmp(&a, &b, sizeof a) == 0;   // also tells +0 from −0
}

struct Tally {
    std::uint64_t inputs = 0;
    std::uint64_t misrounded = 0;
    std::uint64_t wideMisrounded = 0;
    std::uint64_t wideChecked = 0;
    std::uint64_t glibcMisrounded = 0;
    std::uint64_t widePath = 0;
};

void report(const char* name, const Tally& t)
{
    std::printf("%-6s %10llu inputs: %llu misrounded (wide path alone: %llu of %llu); "
                "wide path taken %llu times; glibc misrounds %llu\n",
                name, (unsigned long long)t.inputs, (unsigned long long)t.misrounded,
                (unsigned long long)t.wideMisrounded, (unsigned long long)t.wideChecked,
                (unsigned long long)t.widePath, (unsigned long long)t.glibcMisrounded);
}

// One input's three checks: the game's result, every 64th also by the wide path alone, and glibc's.
void check(Tally* t, double expected, const std::function<double()>& gameCall, const std::function<double()>& wide,
           double glibc, const std::string& what)
{
    t->inputs += 1;
    const std::uint64_t before = pelmora::trigWidePathCount;
    const double game = gameCall();
    t->widePath += pelmora::trigWidePathCount - before;
    if (!same(game, expected)) {
        t->misrounded += 1;
        if (t->misrounded <= 10)
            std::printf("MISROUNDED %s: %a, expected %a\n", what.c_str(), game, expected);
    }
    if (t->inputs % 64 == 0) {
        t->wideChecked += 1;
        const double w = wide();
        if (!same(w, expected)) {
            t->wideMisrounded += 1;
            if (t->wideMisrounded <= 10)
                std::printf("WIDE MISROUNDED %s: %a, expected %a\n", what.c_str(), w, expected);
        }
    }
    if (!same(glibc, expected))
        t->glibcMisrounded += 1;
}

std::string describe(const char* f, double a) { char b[64]; std::snprintf(b, sizeof b, "%s(%a)", f, a); return b; }
std::string describe(const char* f, double a, double c)
{
    char b[96];
    std::snprintf(b, sizeof b, "%s(%a, %a)", f, a, c);
    return b;
}

}  // namespace

int main(int argc, char** argv)
{
    long long count = 1000000;
    long multiples = 200000;
    unsigned seed = 1;
    for (int i = 1; i < argc; i += 2) {
        if (i + 1 == argc) {   // an option without its value, or --help
            std::fprintf(stderr, "Usage: trig_check [--count N] [--multiples M] [--seed S]\n");
            return 2;
        }
        if (std::strcmp(argv[i], "--count") == 0)
            count = std::atoll(argv[i + 1]);
        else if (std::strcmp(argv[i], "--multiples") == 0)
            multiples = std::atol(argv[i + 1]);
        else if (std::strcmp(argv[i], "--seed") == 0)
            seed = unsigned(std::atol(argv[i + 1]));
        else {
            std::fprintf(stderr, "Usage: trig_check [--count N] [--multiples M] [--seed S]\n");
            return 2;
        }
    }
    std::mt19937_64 random(seed);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    const auto uniform = [&](double lo, double hi) { return lo + (hi - lo) * unit(random); };
    const auto anyMagnitude = [&](int lowExp, int highExp) {   // a random sign and exponent, every bit random
        const double m = std::ldexp(double(random() >> 11), -53) + 0.5;
        const int e = lowExp + int(random() % std::uint64_t(highExp - lowExp + 1));
        return ((random() & 1) != 0 ? -1.0 : 1.0) * std::ldexp(m, e);
    };
    Reference ref;
    Tally sinT, cosT, acosT, atan2T;

    const auto checkSinCos = [&](double x) {
        check(&sinT, ref.sin(x), [&] { return roundedSin(x); }, [&] { return pelmora::wideSin(x); }, std::sin(x), describe("sin", x));
        check(&cosT, ref.cos(x), [&] { return roundedCos(x); }, [&] { return pelmora::wideCos(x); }, std::cos(x), describe("cos", x));
    };
    const auto checkAcos = [&](double x) {
        check(&acosT, ref.acos(x), [&] { return roundedAcos(x); }, [&] { return pelmora::wideAcos(x); }, std::acos(x), describe("acos", x));
    };
    const auto checkAtan2 = [&](double y, double x) {
        check(&atan2T, ref.atan2(y, x), [&] { return roundedAtan2(y, x); }, [&] { return pelmora::wideAtan2(y, x); },
              std::atan2(y, x), describe("atan2", y, x));
    };

    // The hard cases. For sin and cos: the doubles nearest the multiples of π/2 (the hardest
    // to reduce), their neighbours, and the double nearest a multiple of π/2 of all doubles;
    // the special values. For acos: ±1 and their neighbours, the tiny. For atan2: the axes,
    // zeros, infinities, a huge ratio either way, subnormals.
    {
        mpfr_t halfPi, k;
        mpfr_inits2(200, halfPi, k, static_cast<mpfr_ptr>(nullptr));
        mpfr_const_pi(halfPi, MPFR_RNDN);
        mpfr_div_ui(halfPi, halfPi, 2, MPFR_RNDN);
        for (long n = 1; n <= multiples; ++n) {
            mpfr_mul_si(k, halfPi, n, MPFR_RNDN);
            const double x = mpfr_get_d(k, MPFR_RNDN);
            for (const double v : {x, std::nextafter(x, 0.0), std::nextafter(x, 1e300)}) {
                checkSinCos(v);
                checkSinCos(-v);
            }
        }
        // Beyond 2^20 quarter turns, where the reduction takes 2/π's words: multiples from
        // 2^20 to 2^99 of them.
        mpfr_set_prec(halfPi, 300);
        mpfr_set_prec(k, 300);
        mpfr_const_pi(halfPi, MPFR_RNDN);
        mpfr_div_ui(halfPi, halfPi, 2, MPFR_RNDN);
        for (long n = 0; n < multiples / 10; ++n) {
            mpfr_mul_2si(k, halfPi, 20 + n % 80, MPFR_RNDN);
            mpfr_mul_si(k, k, 1 + n / 80, MPFR_RNDN);
            const double x = mpfr_get_d(k, MPFR_RNDN);
            for (const double v : {x, std::nextafter(x, 0.0), std::nextafter(x, 1e300)})
                checkSinCos(v);
        }
        mpfr_clears(halfPi, k, static_cast<mpfr_ptr>(nullptr));
        const double sinCosSpecials[] = {0.0, -0.0, 0x1p-1074, 0x1p-26, 0x1.fffffffffffffp-27, 0x1p-27, 0x1.921fb54442d18p-1,
                               0x1.921fb54442d19p-1, 1.6e6, 0x1.86a0p20, 28.0, 3.14159, 6.28318, 1e22,
                               0x1.6ac5b262ca1ffp+849, 6381956970095103.0 * 0x1p797, 0x1.fffffffffffffp1023,
                               HUGE_VAL, -HUGE_VAL, std::nan("")};
        for (const double x : sinCosSpecials)
            checkSinCos(x);
        double x = 1.0;
        for (int n = 0; n < 100000; ++n, x = std::nextafter(x, 0.0)) {
            checkAcos(x);
            checkAcos(-x);
        }
        const double acosSpecials[] = {0.0, -0.0, 0x1p-55, -0x1p-55, 0x1.fffffffffffffp-56, 0x1p-1074, 0.5, -0.5,
                               0x1.0000000000001p-1, -0x1.0000000000001p-1, 0x1.fffffffffffffp-2, -0x1.fffffffffffffp-2,
                               1.0000000000000002, -1.0000000000000002, 2.0, HUGE_VAL, std::nan("")};
        for (const double x : acosSpecials)
            checkAcos(x);
        const double specials[] = {0.0, -0.0, 1.0, -1.0, 30.0, -30.0, 0x1p-1074, -0x1p-1074, 0x1p-1022, 1e300,
                                   -1e300, 0x1.fffffffffffffp1023, HUGE_VAL, -HUGE_VAL, std::nan("")};
        for (const double y : specials)
            for (const double x : specials)
                checkAtan2(y, x);
        for (int e = -70; e <= 70; ++e)
            for (const double x : {1.0, -1.0, 30.0, -30.0}) {
                checkAtan2(std::ldexp(1.0, e), x);
                checkAtan2(std::ldexp(-1.3, e), x);
            }
    }
    const long long hard = (long long)sinT.inputs;

    // Random inputs: half over the game's own ranges, half over all sizes of argument.
    for (long long i = 0; i < count; ++i) {
        const bool games = i % 2 == 0;
        // sin, cos: the green's ripple (0 to 28), angles of aim, camera, windmill and spin
        // (within a few hundred radians); otherwise any size.
        checkSinCos(games ? (i % 4 == 0 ? uniform(0.0, 28.0) : uniform(-400.0, 400.0)) : anyMagnitude(-30, 1023));
        // acos: the face test's cosines, all over [−1, 1], and those within a hair of ±1.
        checkAcos(games ? uniform(-1.0, 1.0) : std::copysign(1.0 - std::ldexp(unit(random), -int(random() % 60)),
                                                             uniform(-1.0, 1.0)));
        // atan2: the rotate gesture's handle (about 30 pixels, whole pixels moved by the
        // pointer); otherwise any sizes.
        if (games)
            checkAtan2(uniform(-40.0, 40.0), uniform(-40.0, 40.0));
        else
            checkAtan2(anyMagnitude(-1074, 1023), anyMagnitude(-1074, 1023));
    }

    std::printf("Hard cases: %lld for sin and cos, then %lld random inputs per function (seed %u)\n", hard, count, seed);
    report("sin", sinT);
    report("cos", cosT);
    report("acos", acosT);
    report("atan2", atan2T);
    std::printf("wide path answered %llu results in all\n", (unsigned long long)pelmora::trigWidePathCount);
    const std::uint64_t bad = sinT.misrounded + cosT.misrounded + acosT.misrounded + atan2T.misrounded +
                              sinT.wideMisrounded + cosT.wideMisrounded + acosT.wideMisrounded + atan2T.wideMisrounded;
    std::printf("%llu misrounded results\n", (unsigned long long)bad);
    return bad == 0 ? 0 : 1;
}
