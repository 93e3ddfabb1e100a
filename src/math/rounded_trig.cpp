// How the results are made (Ziv's strategy), in three stages; each returns the nearest double
// only when a rounding test with twice its proven error bound says it is certain:
// - A first stage in plain doubles: sin and cos from a table of 256 points a quarter turn, the
//   point and the quadrant found by one reduction by π/512 below 1024 (above, by π/2 first as
//   below, from 2^20 up x·2/π over a window of 192 bits of 2/π); atan2 and acos by Taylor series
//   of degree 8 about 1/256 steps of the tangent or the sine. The few products that must be exact
//   are made so by a table value cut to 33 bits times an argument cut to 20. Its relative error is
//   below 2^−66 for sin and cos and 2^−65 for atan2 and acos (argued term by term beside them).
// - When its test fails, a second stage in double-double: an exact-remainder argument reduction
//   (Cody and Waite, π/2 in four pieces, within 2^−104 of the remainder; from 2^20 up the first
//   stage's, within 2^−103), sin and cos from 256 points a radian, atan2 and acos from the first
//   stage's tangents, series whose leading terms are double-double too.
//   Its relative error stays below 2^−90 for sin and cos (with the huge reduction's 2^−103 on
//   top) and 2^−89 for atan2 and acos (the terms' sizes are in the comments below; the largest
//   errors measured against MPFR over a million inputs each, game's ranges and all magnitudes,
//   are 2^−91.7 for sin and cos, the huge reduction's part counted whole, and 2^−90.4 for
//   atan2 and acos).
// - When that fails too, a slow path in wide fixed point with 128 bits after the point first
//   and a proven error bound, tested again, and retried with twice the bits (up to 1504) until
//   the rounding is certain. The exact results are transcendental for every input that reaches
//   it, so they are never a tie.
// How often, measured over 10 million random inputs each (the benchmark counts them too): over
// the game's ranges (sin and cos in [−400, 400] and [0, 28], acos in [−1, 1], atan2 of
// [−40, 40]²) the first stage hands on 1 call in 2 450 (sin) or 2 500 (cos), 1 in 1 480 (acos)
// or 1 470 (atan2); over all magnitudes (sin and cos 2^−30 to 2^1023, acos of 1 − u·2^−k for k
// to 59, atan2 of 2^−1074 to 2^1023 each) sin and cos 1 in 2 600, acos 1 in 1 200, atan2, most
// of whose ratios are extreme and answered at once, 1 in 29 000. The wide path ran for none of
// them: the second stage decides all but about one in 2^24 of what it is handed, and sends
// straight on only the remainders below 2^−28 (sin and cos of arguments that near a multiple of
// π/2, about 1 in 2·10^8 at random).
#include "math/rounded_trig.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <map>
#include <mutex>

#include "math/double_double.h"
#include "math/wide_fixed.h"

namespace pelmora {

std::uint64_t trigSecondStageCount = 0;
std::uint64_t trigWidePathCount = 0;

namespace {

constexpr int tableLimbs = 10;                    // 288 bits after the point for the tables
constexpr int firstLimbs = 5;                     // 128 bits after the point on the slow path's first try
constexpr int windowLimbs = 12;                   // the most bits the slow path reduces by 2/π's words
constexpr int twoOverPiWords = 46;                // 2/π's words the largest double needs at windowLimbs
constexpr int mostLimbs = WideFixed::mostLimbs;   // the retries stop at 1504 bits (never reached in practice)
constexpr double atanMargin = 0x1p-88;            // twice the second stage's bound for acos and atan2, 2^−89
constexpr double sinCosMargin = 0x1p-89;          // twice its bound for sin and cos, 2^−90 of the result
constexpr double hugeReductionMargin = 0x1p-102;  // twice the huge reduction's 2^−103, which the result takes whole
constexpr int tableSteps = 256;                   // table points a radian (or a unit of tangent)
constexpr int sinCosEntries = 204;                // points up to just past π/4, where a reduced argument may reach
constexpr int atanEntries = tableSteps + 1;       // tangents 0 to 1
constexpr double fastReductionLimit = 1.6e6;      // below 2^20 quarter turns the pieces' products are exact

WideFixed one(int limbs) { return WideFixed::powerOfTwo(0, limbs); }

// atan(1/m), by its series.
WideFixed arctanOfInverse(std::uint32_t m, int limbs)
{
    WideFixed sum(limbs);
    WideFixed power = one(limbs).dividedBy(m);
    for (std::uint32_t n = 0; !power.isZero(); ++n) {
        const WideFixed term = power.dividedBy(2 * n + 1);
        sum = n % 2 == 0 ? sum + term : sum - term;
        power = power.dividedBy(m * m);
    }
    return sum;
}

// π/2 within 2^(1 − fraction bits), by Machin's formula π/4 = 4·atan(1/5) − atan(1/239), worked
// out with a word to spare.
WideFixed halfPi(int limbs)
{
    static std::mutex guard;
    static std::map<int, WideFixed> known;
    const std::lock_guard<std::mutex> lock(guard);
    const auto found = known.find(limbs);
    if (found != known.end())
        return found->second;
    const WideFixed quarter = arctanOfInverse(5, limbs + 1).times(4) - arctanOfInverse(239, limbs + 1);
    const WideFixed value = quarter.times(2).withLimbs(limbs);
    known.emplace(limbs, value);
    return value;
}

struct WideSinCos {
    WideFixed sin;
    WideFixed cos;
};

// sin r and cos r for |r| ≤ 1 by their series, each within 2^(12 − fraction bits).
WideSinCos taylorSinCos(const WideFixed& r)
{
    const int limbs = r.limbs();
    WideSinCos sc{WideFixed(limbs), one(limbs)};
    WideFixed power = one(limbs);
    for (std::uint32_t k = 1;; ++k) {
        power = (power * r).dividedBy(k);
        if (power.isZero())
            break;
        switch (k % 4) {
        case 1: sc.sin = sc.sin + power; break;
        case 2: sc.cos = sc.cos - power; break;
        case 3: sc.sin = sc.sin - power; break;
        default: sc.cos = sc.cos + power; break;
        }
    }
    return sc;
}

// sin and cos of r + quadrant·π/2.
WideSinCos turnByQuadrants(const WideSinCos& sc, int quadrant)
{
    switch (quadrant & 3) {
    case 0: return sc;
    case 1: return {sc.cos, -sc.sin};
    case 2: return {-sc.sin, -sc.cos};
    default: return {-sc.cos, sc.sin};
    }
}

struct WideReduced {
    WideFixed r;    // the remainder, within about ±π/4
    int quadrant;   // the quarter turns taken off, modulo 4
};

// a − k·π/2 for the nearest k, |a| < 2^31: within 2^(32 − fraction bits).
WideReduced reduceWide(const WideFixed& a)
{
    const WideFixed c = halfPi(a.limbs());
    const double k = std::nearbyint(a.rounded() / c.rounded());
    const WideFixed taken = c.times(std::uint32_t(std::fabs(k)));
    return {k < 0 ? a + taken : a - taken, int(std::int64_t(k) & 3)};
}

// sin and cos of a wide angle below 2^31, each within 2^(13 − fraction bits) for |a| ≤ 4.
WideSinCos wideSinCosOf(const WideFixed& a)
{
    const WideReduced reduced = reduceWide(a);
    return turnByQuadrants(taylorSinCos(reduced.r), reduced.quadrant);
}

// The value when both ends of value ± 2^errorExponent round to the same double.
bool roundsWide(const WideFixed& value, int errorExponent, double* out)
{
    const WideFixed error = WideFixed::powerOfTwo(errorExponent, value.limbs());
    *out = (value - error).rounded();
    return *out == (value + error).rounded();
}

using TwoOverPi = std::array<std::uint32_t, twoOverPiWords>;

// 2/π's bits after the point, 32 a word, first made for the first huge argument.
const TwoOverPi& twoOverPi()
{
    static const TwoOverPi words = [] {
        const WideFixed value = one(mostLimbs) / halfPi(mostLimbs);   // within 2^−1500
        TwoOverPi w{};
        for (int k = 0; k < twoOverPiWords; ++k)
            w[std::size_t(k)] = value.fractionWord(k + 1);
        return w;
    }();
    return words;
}

// m·2^e·2/π for x = m·2^e ≥ 2^20 (m of 53 bits), exactly over a window of the given words of
// 2/π: the words before it add whole multiples of 4 quarter turns, those after it less than
// 2^53·2^(e − 32·(first + words)) ≤ 2^(86 − 32·words) of one. The product, lowest word first,
// and its bits after the point.
struct Turns {
    std::array<std::uint32_t, windowLimbs + 6> product;
    int point;

    std::uint64_t bitsFrom(int lowest) const   // 64 bits, from this one up
    {
        const std::size_t i = std::size_t(lowest / 32);
        const int shift = lowest % 32;
        const auto at = [this](std::size_t k) { return k < product.size() ? std::uint64_t(product[k]) : 0; };
        const std::uint64_t low = at(i) | at(i + 1) << 32;
        return shift == 0 ? low : low >> shift | at(i + 2) << (64 - shift);
    }
};

Turns turnsOf(double x, int words)
{
    std::uint64_t bits = 0;
    std::memcpy(&bits, &x, sizeof bits);
    const int e = int(bits >> 52) - 1075;
    const std::uint64_t m = (bits & ((std::uint64_t(1) << 52) - 1)) | (std::uint64_t(1) << 52);
    const int first = e >= 2 ? (e - 2) / 32 : 0;
    const TwoOverPi& w = twoOverPi();
    Turns t{{}, 32 * (first + words) - e};
    const std::uint32_t halves[2] = {std::uint32_t(m), std::uint32_t(m >> 32)};
    for (std::size_t i = 0; i < 2; ++i) {
        std::uint64_t carry = 0;
        for (std::size_t k = 0; k < std::size_t(words); ++k) {
            const std::uint64_t sum =
                t.product[i + k] + std::uint64_t(halves[i]) * w[std::size_t(first + words - 1) - k] + carry;
            t.product[i + k] = std::uint32_t(sum);
            carry = sum >> 32;
        }
        t.product[i + std::size_t(words)] = std::uint32_t(carry);
    }
    return t;
}

// x − k·π/2 for the nearest k, for 2^20 ≤ x < ∞ and limbs ≤ windowLimbs: the window's
// error (2^(22 − fraction bits) of a quarter turn at limbs + 2 words), the fraction's cut and
// the product by π/2 keep it within 2^(2 − fraction bits).
WideReduced reduceByWords(double x, int limbs)
{
    const Turns t = turnsOf(x, limbs + 2);
    WideFixed f(limbs);
    for (int k = 1; k < limbs; ++k)
        f = f + WideFixed::fromDouble(std::ldexp(double(std::uint32_t(t.bitsFrom(t.point - 32 * k))), -32 * k), limbs);
    int quadrant = int(t.bitsFrom(t.point) & 3);
    if ((t.bitsFrom(t.point - 32) & 0x80000000) != 0) {   // half a quarter turn or more: the next one, less
        f = f - one(limbs);
        quadrant += 1;
    }
    return {f * halfPi(limbs), quadrant & 3};
}

double wideSinOrCos(double x, bool wantCos)
{
    ++trigWidePathCount;
    const double ax = std::fabs(x);
    int exponent = 0;
    std::frexp(ax, &exponent);   // ax < 2^exponent
    const int doublings = exponent > 30 ? exponent - 30 : 0;
    double result = 0.0;
    for (int limbs = firstLimbs;; limbs = std::min(2 * limbs, mostLimbs)) {
        if (doublings > 0 && limbs <= windowLimbs) {
            const WideReduced reduced = reduceByWords(ax, limbs);
            const WideSinCos sc = turnByQuadrants(taylorSinCos(reduced.r), reduced.quadrant);
            const WideFixed& value = wantCos ? sc.cos : sc.sin;
            if (roundsWide(value, 14 - value.fractionBits(), &result))
                break;
            continue;
        }
        // |x| scaled below 2^31 and reduced; then doubled back, modulo π/2, one bit at a time,
        // which multiplies the error of π/2 by at most 2^doublings.
        const WideFixed c = halfPi(limbs);
        WideReduced reduced = reduceWide(WideFixed::fromDouble(std::ldexp(ax, -doublings), limbs));
        if (doublings > 0) {
            if (reduced.r.negative()) {
                reduced.r = reduced.r + c;
                reduced.quadrant -= 1;
            }
            for (int i = 0; i < doublings; ++i) {
                reduced.r = reduced.r + reduced.r;
                reduced.quadrant *= 2;
                if (!(reduced.r < c)) {
                    reduced.r = reduced.r - c;
                    reduced.quadrant += 1;
                }
                reduced.quadrant &= 3;
            }
            if (c < reduced.r + reduced.r) {
                reduced.r = reduced.r - c;
                reduced.quadrant += 1;
            }
        }
        const WideSinCos sc = turnByQuadrants(taylorSinCos(reduced.r), reduced.quadrant);
        const WideFixed& value = wantCos ? sc.cos : sc.sin;
        if (roundsWide(value, doublings + 35 - value.fractionBits(), &result) || limbs >= mostLimbs)
            break;
    }
    return !wantCos && x < 0 ? -result : result;
}

// atan2(y, x) for 0 < x, y < 2 (neither below 2^−60), by Newton's method on y·cos θ − x·sin θ
// from the second stage's guess; then π − θ when the x given was negative.
double wideAtan2Positive(double y, double x, bool xNegative, DoubleDouble guess)
{
    ++trigWidePathCount;
    double result = 0.0;
    for (int limbs = firstLimbs;; limbs = std::min(2 * limbs, mostLimbs)) {
        const WideFixed wx = WideFixed::fromDouble(x, limbs);
        const WideFixed wy = WideFixed::fromDouble(y, limbs);
        const int fraction = wx.fractionBits();
        WideFixed theta = WideFixed::fromDouble(guess.hi, limbs) + WideFixed::fromDouble(guess.lo, limbs);
        // Each step's error is about the cube of the last; it stops once the step is below
        // 2^(−fraction/2), leaving the rounding errors, below 2^(17 − fraction).
        for (int step = 0; step < 40; ++step) {
            const WideSinCos sc = wideSinCosOf(theta);
            const WideFixed delta = (wy * sc.cos - wx * sc.sin) / (wx * sc.cos + wy * sc.sin);
            theta = theta + delta;
            if (delta.magnitudeExponent() < -fraction / 2)
                break;
        }
        const WideFixed angle = xNegative ? halfPi(limbs).times(2) - theta : theta;
        if (roundsWide(angle, 18 - fraction, &result) || limbs >= mostLimbs)
            break;
    }
    return result;
}

// acos x for 2^−55 ≤ |x| < 1, by Newton's method on cos θ − x from the second stage's guess.
double wideAcosInside(double x, DoubleDouble guess)
{
    ++trigWidePathCount;
    double result = 0.0;
    for (int limbs = firstLimbs;; limbs = std::min(2 * limbs, mostLimbs)) {
        const WideFixed wx = WideFixed::fromDouble(x, limbs);
        const int fraction = wx.fractionBits();
        WideFixed theta = WideFixed::fromDouble(guess.hi, limbs) + WideFixed::fromDouble(guess.lo, limbs);
        // The error after a step is at most 2^26 times the square of the step before (sin θ is
        // at least 2^−27); it stops once that is below 2^(−fraction), leaving the rounding
        // errors divided by sin θ, below 2^(41 − fraction).
        for (int step = 0; step < 40; ++step) {
            const WideSinCos sc = wideSinCosOf(theta);
            const WideFixed delta = (sc.cos - wx) / sc.sin;
            theta = theta + delta;
            if (delta.magnitudeExponent() < -fraction / 2 - 16)
                break;
        }
        if (roundsWide(theta, 42 - fraction, &result) || limbs >= mostLimbs)
            break;
    }
    return result;
}

DoubleDouble toDoubleDouble(const WideFixed& v)
{
    const double hi = v.rounded();
    return {hi, (v - WideFixed::fromDouble(hi, v.limbs())).rounded()};
}

// The leading bits of a double, the rest cut off.
double leadingBits(double x, int bits)
{
    std::uint64_t word = 0;
    std::memcpy(&word, &x, sizeof word);
    word &= ~((std::uint64_t(1) << (53 - bits)) - 1);
    std::memcpy(&x, &word, sizeof word);
    return x;
}

struct Tables {
    DoubleDouble halfPi;
    DoubleDouble pi;
    double halfPiPieces[4];                             // π/2 = sum + 2^−170 or so: the first two of 33 bits
    std::array<DoubleDouble, sinCosEntries> sinCosOf[2];   // sin, then cos, of i/256
    std::array<DoubleDouble, atanEntries> atanOf;       // of j/256
};

// Worked out once, in wide fixed point, within about 2^−260: identical on every machine.
Tables makeTables()
{
    Tables t{};
    const int limbs = tableLimbs;
    const WideFixed c = halfPi(limbs);
    t.halfPi = toDoubleDouble(c);
    t.pi = toDoubleDouble(c.times(2));
    t.halfPiPieces[0] = leadingBits(c.rounded(), 33);
    const WideFixed rest = c - WideFixed::fromDouble(t.halfPiPieces[0], limbs);
    t.halfPiPieces[1] = leadingBits(rest.rounded(), 33);
    const WideFixed third = rest - WideFixed::fromDouble(t.halfPiPieces[1], limbs);
    t.halfPiPieces[2] = third.rounded();
    t.halfPiPieces[3] = (third - WideFixed::fromDouble(t.halfPiPieces[2], limbs)).rounded();

    // Each point turned from the one before by 1/256 radian.
    const WideSinCos step = taylorSinCos(one(limbs).dividedBy(tableSteps));
    WideSinCos at{WideFixed(limbs), one(limbs)};
    for (int i = 0; i < sinCosEntries; ++i) {
        t.sinCosOf[0][std::size_t(i)] = toDoubleDouble(at.sin);
        t.sinCosOf[1][std::size_t(i)] = toDoubleDouble(at.cos);
        at = {at.sin * step.cos + at.cos * step.sin, at.cos * step.cos - at.sin * step.sin};
    }

    // atan(j/256) = atan((j − 1)/256) + atan(u), u = 256/(65536 + j(j − 1)), by u's series.
    WideFixed angle(limbs);
    for (std::uint32_t j = 0; j < atanEntries; ++j) {
        if (j > 0) {
            const WideFixed u = one(limbs).times(tableSteps).dividedBy(65536 + j * (j - 1));
            const WideFixed u2 = u * u;
            WideFixed power = u;
            for (std::uint32_t n = 0; !power.isZero(); ++n) {
                const WideFixed term = power.dividedBy(2 * n + 1);
                angle = n % 2 == 0 ? angle + term : angle - term;
                power = power * u2;
            }
        }
        t.atanOf[j] = toDoubleDouble(angle);
    }
    return t;
}

const Tables& tables()
{
    static const Tables t = makeTables();
    return t;
}

// The double when the second stage's result v surely rounds to it: v within half of
// relative·|v| + absolute of the exact result.
bool roundsSurely(DoubleDouble v, double relative, double absolute, double* out)
{
    const double margin = relative * std::fabs(v.hi) + absolute;
    *out = v.hi + (v.lo - margin);
    return *out == v.hi + (v.lo + margin);
}

// sin r (cosine 0) or cos r (cosine 1) for r = rh + rl, |r| at most a little over π/4, from the
// table's nearest point a, t = r − a, |t| ≤ 2^−9 (and 2^−54): f(a + t) = p + (q·sin t + p·(cos t − 1)),
// p = f(a), q = f′(a) (p = 0, q = 1 for sin at a = 0). sin t = t + t³·(−1/6 + σ), cos t − 1 =
// t²·(−1/2 + κ), σ = t²/120 − t⁴/5040 + t⁶/9!, κ = t²/24 − t⁴/720 + t⁶/8!, σ and κ in doubles
// from t²'s leading double (within 2^−51 of their size: four roundings), the rest in
// double-double (each product within 2^−103 of its size, each sum within 2^−104 of its terms').
// The result R is at least 2^−9.01 and p at most 2R (sin, a ≥ 1/256), or R ≥ 0.7 and p ≤ 1.003R
// (cos), or R ≥ 0.99|t| (sin, a = 0). Below R, then:
//   κ's error, 2^−51·2^−22.6 (κ ≤ t²/24), times t²·p ≤ 2^−18·2R                      2^−90.6
//   σ's error, 2^−51·2^−24.9, times t³·q ≤ 2^−27 ≤ 2^−18 R                              2^−93.9
//   the series cut after t⁹ and t⁸: t¹¹/11! and t¹⁰/10!·p                              2^−110
//   the tables (2^−107 of each value), the products, the sums, the last sum's 2^−104·3R 2^−101
// in all below 2^−90.4; the reduction's relative error (2^−104 of r below 1.6·10^6) grows by
// at most r·cot r or r·tan r ≤ 1.1 in the result: within 2^−90 of R. Above that, the huge
// reduction's absolute error of 2^−103 moves R by as much, since |f′| ≤ 1.
DoubleDouble sinOrCosNear(double rh, double rl, int cosine, const Tables& t)
{
    constexpr double plusMinus[2] = {1.0, -1.0};
    constexpr DoubleDouble minusSixth{-0x1.5555555555555p-3, -0x1.5555555555555p-57};   // within 2^−108
    const double sign = plusMinus[rh < 0];
    rh *= sign;
    rl *= sign;
    const int i = int(rh * tableSteps + 0.5);
    const DoubleDouble tt = twoSum(rh - i * (1.0 / tableSteps), rl);   // t, exactly: rh − i/256 is exact
    const DoubleDouble t2 = multiply(tt, tt);
    const double s = t2.hi;
    const double sigma = s * (1.0 / 120 + s * (-1.0 / 5040 + s * (1.0 / 362880)));
    const double kappa = s * (1.0 / 24 + s * (-1.0 / 720 + s * (1.0 / 40320)));
    const DoubleDouble sinT = add(tt, multiply(multiply(tt, t2), add(minusSixth, {sigma, 0.0})));
    const DoubleDouble cosMinusOne = multiply(t2, twoSum(-0.5, kappa));
    const DoubleDouble p = t.sinCosOf[cosine][std::size_t(i)];
    const DoubleDouble other = t.sinCosOf[1 - cosine][std::size_t(i)];
    const DoubleDouble q{plusMinus[cosine] * other.hi, plusMinus[cosine] * other.lo};
    const DoubleDouble v = add(p, add(multiply(q, sinT), multiply(p, cosMinusOne)));
    const double odd = cosine == 1 ? 1.0 : sign;   // sin(−r) = −sin r, cos(−r) = cos r
    return {odd * v.hi, odd * v.lo};
}

struct Reduced {
    double hi;   // x − k·π/2 = hi + lo
    double lo;
    int quadrant;   // k modulo 4
};

// x − k·π/2 for the nearest k, for 2^20 ≤ x < ∞, as hi + lo within 2^−103: x·2/π over a
// window of 6 words of 2/π (within 2^−106 of a quarter turn), of which the 128 bits after the
// point are kept (2^−128 more). In radians: the window's 2^−105.4; the fraction's low double
// rounded, 2^−43 of 2^−64 of a quarter turn (f.lo ≤ 2^10 of them), 2^−106.4; its product by π/2:
// π/2's own 2^−107.4, the two small products' roundings 2^−106.4 and 2^−107, their sum's
// 2^−106.3, and r.lo's sum, below 2^−52.5, rounded, 2^−105.5. In all below 2^−103.3.
Reduced reduceHuge(double x, const Tables& t)
{
    const Turns turns = turnsOf(x, 6);
    const std::uint64_t upper = turns.bitsFrom(turns.point - 64);
    const std::uint64_t lower = turns.bitsFrom(turns.point - 128);
    // From half a quarter turn up, the next quarter turn less the fraction: upper as a signed number.
    const int quadrant = int((turns.bitsFrom(turns.point) + (upper >> 63)) & 3);
    const double top = double(upper >> 21) * 0x1p21 - ((upper >> 63) != 0 ? 0x1p64 : 0.0);   // exact
    const double middle = double((upper & 0x1fffff) << 32 | lower >> 32) * 0x1p-32;          // exact
    const double bottom = double(lower & 0xffffffff) * 0x1p-64;                               // exact
    const DoubleDouble f = fastTwoSum(top, middle);
    const double fh = f.hi * 0x1p-64;
    const double fl = (f.lo + bottom) * 0x1p-64;
    const DoubleDouble r = twoProduct(fh, t.halfPi.hi);
    const DoubleDouble v = fastTwoSum(r.hi, r.lo + (fh * t.halfPi.lo + fl * t.halfPi.hi));
    return {v.hi, v.lo, quadrant};
}

double sinOrCos(double x, bool wantCos, bool wideOnly)
{
    const double ax = std::fabs(x);
    if (!std::isfinite(x))
        return x - x;
    if (ax < (wantCos ? 0x1p-27 : 0x1p-26))   // the neighbours of x (of 1) are nearer than x³/6 (x²/2)
        return wantCos ? 1.0 : x;
    trigSecondStageCount += std::uint64_t(!wideOnly);
    const Tables& t = tables();
    double rh = x;
    double rl = 0.0;
    int quadrant = 0;
    if (!(ax < fastReductionLimit)) {   // by 2/π's words, within 2^−104
        const Reduced r = reduceHuge(ax, t);
        if (std::fabs(r.hi) < 0x1p-28)
            return wideSinOrCos(x, wantCos);
        const double odd = x < 0 ? -1.0 : 1.0;
        rh = odd * r.hi;
        rl = odd * r.lo;
        quadrant = x < 0 ? -r.quadrant & 3 : r.quadrant;
    } else if (ax > 0x1.921fb54442d18p-1) {   // beyond π/4: x − k·π/2, |k| < 2^20
        // Below |r|: the pieces' 2^−172 times k; k·p3 (≤ 2^−100) and third.lo + k·p3 rounded,
        // 2^−152; then second.lo and s.lo, each ≤ 2^−53 of |second.hi| ≤ |r| + 2^−46.5 or of
        // |s.hi|, summed in two roundings: 3·2^−106 |r| (|r| ≥ 2^−28). Within 2^−104 of |r|.
        const double k = (x * 0x1.45f306dc9c883p-1 + 0x1.8p52) - 0x1.8p52;   // nearest to x·2/π
        const double first = x - k * t.halfPiPieces[0];                      // exact: Sterbenz
        const DoubleDouble second = twoSum(first, -(k * t.halfPiPieces[1])); // the product exact
        const DoubleDouble third = twoProduct(k, t.halfPiPieces[2]);
        const DoubleDouble s = twoSum(second.hi, -third.hi);
        const DoubleDouble r = fastTwoSum(s.hi, s.lo + (second.lo - (third.lo + k * t.halfPiPieces[3])));
        if (std::fabs(r.hi) < 0x1p-28)   // too near a multiple of π/2 for 2^−104 of r
            return wideSinOrCos(x, wantCos);
        rh = r.hi;
        rl = r.lo;
        quadrant = int(std::int64_t(k) & 3);
    }
    // sin x: sin r, cos r, −sin r, −cos r by quadrant; cos x: cos r, −sin r, −cos r, sin r
    constexpr double signs[2][4] = {{1.0, 1.0, -1.0, -1.0}, {1.0, -1.0, -1.0, 1.0}};
    const DoubleDouble r = sinOrCosNear(rh, rl, (quadrant + int(wantCos)) & 1, t);
    const double sign = signs[int(wantCos)][quadrant];
    const DoubleDouble v{sign * r.hi, sign * r.lo};
    double result = 0.0;
    if (!wideOnly && roundsSurely(v, sinCosMargin, ax < fastReductionLimit ? 0.0 : hugeReductionMargin, &result))
        return result;
    return wideSinOrCos(x, wantCos);
}

// atan(n/d) for 0 ≤ n ≤ d, d above 2^−60: atan(b) + atan(u) for the table's nearest tangent b,
// u = (n − b·d)/(d + b·n), |u| ≤ 2^−9, by u's series u + u³·(−1/3 + τ), τ = u²/5 − u⁴/7 +
// u⁶/9 − u⁸/11 in doubles from u²'s leading double (within 2^−51 of τ ≤ u²/5: four roundings),
// the rest in double-double. The result θ is at least 0.99|u| (b = 0) or atan(1/512) ≥ |u|
// (b ≥ 1/256). Below θ, with n and d within 2^−102.7 of their size (acos's root):
//   τ's error times |u|³: 2^−51·|u|⁵/5 ≤ 2^−89.3 |u|                                 2^−89.3
//   n − b·d's sum, within 2^−104 of n + b·d ≤ 2d, divided by d + b·n ≥ d (b ≥ 1/256)   2^−94
//   the quotient (2^−102), n and d (twice 2^−102.7, atan's relative change at most z's) 2^−100.5
//   the series cut after u¹¹: u¹³/13                                                  2^−111
//   the table (2^−107), the products, the sums, the last sum's 2^−104 of 3θ           2^−101
// in all below 2^−89.2. The turns π/2 − θ or π − θ (θ below the result) add 2^−104 of 3 times
// the result and π's 2^−107: within 2^−89.
DoubleDouble atanOfRatio(DoubleDouble n, DoubleDouble d, const Tables& t)
{
    constexpr DoubleDouble minusThird{-0x1.5555555555555p-2, -0x1.5555555555555p-56};   // within 2^−108
    const int j = int(n.hi / d.hi * tableSteps + 0.5);
    const double b = j * (1.0 / tableSteps);
    const DoubleDouble bd = twoProduct(b, d.hi);
    const DoubleDouble bn = twoProduct(b, n.hi);
    const DoubleDouble num = add(n, {-bd.hi, -(bd.lo + b * d.lo)});
    const DoubleDouble den = add(d, {bn.hi, bn.lo + b * n.lo});
    const DoubleDouble u = divide(num, den);
    const DoubleDouble u2 = multiply(u, u);
    const double s = u2.hi;
    const double tau = s * (1.0 / 5 + s * (-1.0 / 7 + s * (1.0 / 9 - s * (1.0 / 11))));
    const DoubleDouble rest = multiply(multiply(u, u2), add(minusThird, {tau, 0.0}));
    return add(t.atanOf[std::size_t(j)], add(u, rest));
}

// e with 2^(e − 1) ≤ x < 2^e for x > 0, as frexp has it, without a call for normal numbers.
int binaryExponent(double x)
{
    std::uint64_t bits = 0;
    std::memcpy(&bits, &x, sizeof bits);
    const int biased = int(bits >> 52) & 0x7ff;
    if (biased == 0) {
        int e = 0;
        std::frexp(x, &e);
        return e;
    }
    return biased - 1022;
}

// x·2^e, exact: a product by a power of two when that is a normal double.
double scaled(double x, int e)
{
    if (e < -1022 || e > 1023)
        return std::ldexp(x, e);
    const std::uint64_t bits = std::uint64_t(e + 1023) << 52;
    double power = 0.0;
    std::memcpy(&power, &bits, sizeof power);
    return x * power;
}

double atan2Of(double y, double x, bool wideOnly)
{
    if (std::isnan(x) || std::isnan(y))
        return x + y;
    const Tables& t = tables();
    const double ax = std::fabs(x);
    const double ay = std::fabs(y);
    double result = 0.0;
    if (ay == 0.0)
        result = std::signbit(x) ? t.pi.hi : 0.0;
    else if (std::isinf(ax) && std::isinf(ay))
        result = std::signbit(x) ? 0x1.2d97c7f3321d2p+1 : 0x1.921fb54442d18p-1;   // 3π/4, π/4
    else if (std::isinf(ay) || ax == 0.0)
        result = t.halfPi.hi;
    else if (std::isinf(ax))
        result = std::signbit(x) ? t.pi.hi : 0.0;
    else {
        const int ex = binaryExponent(ax);
        const int ey = binaryExponent(ay);
        if (ey < ex - 57)        // |y/x| < 2^−56: atan(q) rounds as q does, π − q as π
            return std::signbit(x) ? std::copysign(t.pi.hi, y) : y / x;
        if (ex < ey - 57)        // π/2 ± q rounds as π/2
            return std::copysign(t.halfPi.hi, y);
        trigSecondStageCount += std::uint64_t(!wideOnly);
        const int scale = -(ex > ey ? ex : ey);   // both exact, the larger in [1/2, 1)
        const double sx = scaled(ax, scale);
        const double sy = scaled(ay, scale);
        const DoubleDouble theta = sy <= sx ? atanOfRatio({sy, 0.0}, {sx, 0.0}, t)
                                            : subtract(t.halfPi, atanOfRatio({sx, 0.0}, {sy, 0.0}, t));
        const DoubleDouble angle = std::signbit(x) ? subtract(t.pi, theta) : theta;
        if (wideOnly || !roundsSurely(angle, atanMargin, 0.0, &result))
            result = wideAtan2Positive(sy, sx, std::signbit(x), theta);
    }
    return std::copysign(result, y);
}

double acosOf(double x, bool wideOnly)
{
    if (std::isnan(x))
        return x + x;
    const double ax = std::fabs(x);
    if (ax > 1.0)
        return (x - x) / (x - x);   // NaN, raising the invalid flag as C's acos does
    if (x == 1.0)
        return 0.0;
    const Tables& t = tables();
    if (x == -1.0)
        return t.pi.hi;
    if (ax < 0x1p-55)   // π/2 − x rounds as π/2
        return t.halfPi.hi;
    trigSecondStageCount += std::uint64_t(!wideOnly);
    // acos x = atan2(√((1 − x)(1 + x)), x)
    const DoubleDouble y = squareRoot(multiply(twoSum(1.0, -x), twoSum(1.0, x)));
    const DoubleDouble theta = y.hi <= ax ? atanOfRatio(y, {ax, 0.0}, t)
                                          : subtract(t.halfPi, atanOfRatio({ax, 0.0}, y, t));
    const DoubleDouble angle = x < 0 ? subtract(t.pi, theta) : theta;
    double result = 0.0;
    if (!wideOnly && roundsSurely(angle, atanMargin, 0.0, &result))
        return result;
    return wideAcosInside(x, angle);
}

// The first stage, in plain doubles. Each result comes as hi + lo, lo not reduced below hi's
// last place; its relative error is proven below 2^−66 (sin, cos) or 2^−65 (atan2, acos), and
// the rounding test takes twice that. The products that must be exact are a table value cut to
// 33 bits times an argument cut to 20 bits; the rest are sums of terms far smaller than the
// result, where a double's rounding costs 2^−53 of a term, not of the result.
constexpr double plainSinCosMargin = 0x1p-65;
constexpr double plainAtanMargin = 0x1p-64;
constexpr int higherTerms = 7;                    // the Taylor terms of h² to h⁸
constexpr int asinEntries = tableSteps / 2 + 1;   // sines 0 to 1/2
constexpr int quarterSteps = 256;                 // sin and cos: points a quarter turn, π/512 apart
constexpr double stepsPerRadian = 0x1.45f306dc9c883p7;   // 512/π, within 2^−53 of it
constexpr double directReductionLimit = 1024.0;   // below, |x·512/π| < 2^18

struct SplitValue {
    double hi;     // hi + lo: the value within 2^−105 of its size
    double lo;
    double head;   // hi's leading 33 bits: its product by a number of 20 bits is exact
    double rest;   // hi + lo − head, rounded: below 2^−32 of the value
};

SplitValue splitOf(DoubleDouble v)
{
    const double head = leadingBits(v.hi, 33);
    return {v.hi, v.lo, head, (v.hi - head) + v.lo};
}

// f(b + h) = f(b) + f′(b)·h + higher[0]·h² + … + higher[6]·h⁸.
struct SeriesRow {
    SplitValue value;
    SplitValue slope;
    double higher[higherTerms];
};

// f(a + r) = p·cos r + q·sin r at a point a: sin (p = sin a, q = cos a) or cos (p = cos a, q = −sin a).
struct PointRow {
    double p;       // p + pLo: f(a) within 2^−105 of its size
    double pLo;
    double qHead;   // q's leading 33 bits: its product by a number of 20 bits is exact
    double qRest;   // q − qHead, rounded: below 2^−32 of q
    double q;       // q rounded
};

// acos x = base + sign·asin s.
struct AcosTurn {
    DoubleDouble base;
    double sign;
};

struct PlainTables {
    const Tables* base;                                  // the second stage's
    std::array<PointRow, 2 * quarterSteps> points;       // sin, then cos, at i·π/512
    double stepPieces[3];                                // π/512 = sum within 2^−138: the first two of 35 bits
    std::array<SeriesRow, atanEntries> atanNear;         // about j/256
    std::array<SeriesRow, asinEntries> asinNear;         // about j/256
    AcosTurn acosTurns[4];                               // |x| ≤ 1/2, x ≥ 0 and x < 0; |x| > 1/2, the same
};

// asin s for 0 ≤ s ≤ 1/2 by Newton's method on sin θ − s, from the second stage's double
// (within 2^−52): the error squares at each step, to the wide numbers' 2^−280.
DoubleDouble wideAsin(double s, double guess)
{
    const WideFixed ws = WideFixed::fromDouble(s, tableLimbs);
    WideFixed theta = WideFixed::fromDouble(guess, tableLimbs);
    for (int step = 0; step < 4; ++step) {
        const WideSinCos sc = wideSinCosOf(theta);
        theta = theta + (ws - sc.sin) / sc.cos;
    }
    return toDoubleDouble(theta);
}

// Worked out once, from the second stage's tables and the wide numbers: identical on every machine.
PlainTables makePlainTables()
{
    const Tables& t = tables();
    PlainTables p{};
    p.base = &t;
    p.acosTurns[0] = {t.halfPi, -1.0};   // π/2 − asin x
    p.acosTurns[1] = {t.halfPi, 1.0};    // π/2 + asin |x|
    p.acosTurns[2] = {{0.0, 0.0}, 2.0};  // 2·asin s
    p.acosTurns[3] = {t.pi, -2.0};       // π − 2·asin s
    const WideFixed step = halfPi(tableLimbs).dividedBy(quarterSteps);
    p.stepPieces[0] = leadingBits(step.rounded(), 35);
    const WideFixed rest = step - WideFixed::fromDouble(p.stepPieces[0], tableLimbs);
    p.stepPieces[1] = leadingBits(rest.rounded(), 35);
    p.stepPieces[2] = (rest - WideFixed::fromDouble(p.stepPieces[1], tableLimbs)).rounded();
    // Each point turned from the one before by π/512.
    const WideSinCos turn = taylorSinCos(step);
    WideSinCos at{WideFixed(tableLimbs), one(tableLimbs)};
    for (std::size_t i = 0; i < std::size_t(quarterSteps); ++i) {
        const DoubleDouble sine = toDoubleDouble(at.sin);
        const DoubleDouble cosine = toDoubleDouble(at.cos);
        const auto row = [](DoubleDouble value, DoubleDouble slope) {
            const SplitValue q = splitOf(slope);
            return PointRow{value.hi, value.lo, q.head, q.rest, q.hi};
        };
        p.points[i] = row(sine, cosine);
        p.points[quarterSteps + i] = row(cosine, {-sine.hi, -sine.lo});
        at = {at.sin * turn.cos + at.cos * turn.sin, at.cos * turn.cos - at.sin * turn.sin};
    }

    // atan(b + h): the slope 1/(1 + b²) to 2^−104; then, with w = (b + i)/(1 + b²), the
    // coefficient of h^k is (−1)^(k+1)·Im(w^k)/k, each at most 1/k.
    for (std::size_t j = 0; j < std::size_t(atanEntries); ++j) {
        const double b = double(j) / tableSteps;
        const double d = 1.0 + b * b;   // exact
        const double q = 1.0 / d;
        const DoubleDouble qd = twoProduct(q, d);
        SeriesRow& row = p.atanNear[j];
        row.value = splitOf(t.atanOf[j]);
        row.slope = splitOf({q, ((1.0 - qd.hi) - qd.lo) / d});
        const double wr = b * q;
        const double wi = q;
        double pr = wr;
        double pi = wi;
        for (int k = 2; k < 2 + higherTerms; ++k) {
            const double nr = pr * wr - pi * wi;
            pi = pr * wi + pi * wr;
            pr = nr;
            row.higher[k - 2] = (k % 2 == 0 ? -pi : pi) / k;
        }
    }

    // asin(s + h) = asin s + Σ e_n·h^(n+1)/(n + 1), e_n the Taylor coefficients of the slope
    // g = (1 − s²)^(−1/2), from (1 − s²)·g′ = s·g: (1 − s²)(n + 1)·e_(n+1) = (2n + 1)·s·e_n + n·e_(n−1).
    for (std::size_t j = 0; j < std::size_t(asinEntries); ++j) {
        const double s = double(j) / tableSteps;
        const double d = 1.0 - s * s;   // exact
        const DoubleDouble slope = divide({1.0, 0.0}, squareRoot({d, 0.0}));
        SeriesRow& row = p.asinNear[j];
        row.value = splitOf(j == 0 ? DoubleDouble{0.0, 0.0} : wideAsin(s, atan2Of(s, std::sqrt(d), false)));
        row.slope = splitOf(slope);
        double e[higherTerms + 1] = {slope.hi, s * slope.hi / d};
        for (int n = 1; n < higherTerms; ++n)
            e[n + 1] = ((2 * n + 1) * s * e[n] + n * e[n - 1]) / (d * (n + 1));
        for (int k = 2; k < 2 + higherTerms; ++k)
            row.higher[k - 2] = e[k - 1] / k;
    }
    return p;
}

inline const PlainTables& plainTables()
{
    static const PlainTables p = makePlainTables();
    return p;
}

// A result of the first stage, when it could round it.
struct Attempt {
    double value;
    bool rounded;
};

// The double when v, within margin/2 of its own size, surely rounds to it.
Attempt roundsWithin(DoubleDouble v, double margin)
{
    const double m = margin * std::fabs(v.hi);
    const double low = v.hi + (v.lo - m);
    return {low, low == v.hi + (v.lo + m)};
}

// k + sign·v, for k = 0, π/2 or π and |v| ≤ π/3.
DoubleDouble turned(DoubleDouble k, double sign, DoubleDouble v)
{
    const DoubleDouble s = fastTwoSum(k.hi, sign * v.hi);
    return {s.hi, s.lo + (k.lo + sign * v.lo)};
}

// x's leading 20 bits, by Veltkamp's splitting: x less them is below 2^−20 |x|.
double leading20Bits(double x)
{
    const double c = x * 8589934593.0;   // 2^33 + 1
    return c - (c - x);
}

// From x = k·π/512 + r, |r| ≤ π/1024 and a little, j = k (sin) or k + 256 (cos, a quarter turn
// on): the row j modulo 512 and the sign of bit 512 give f(x) = ±(p·cos r + q·sin r), that is
// p + q·r + p·(cos r − 1) + q·(sin r − r) for the point a = i·π/512 of the row,
// p = f(a) ≥ 0, q = f′(a) (cos: −sin a). Only p + q·r reaches the result's size, and q's 33-bit
// head times r's leading 20 bits is exact. With |r| ≤ (1/2 + 2^−34)·π/512 ≤ 2^−8.347 (k one of
// the two points nearest) the result R is at least p/2 and 2^−8.36, or R = ±sin r (p = 0, q = 1)
// at a zero of f, at least 0.99|r|. Below R, with u = 2^−53 a rounding:
//   p(cos r − 1) ≤ r²/2·2R = 2^−16.69 R: r², the bracket, their product, p's own rounding and
//   the product by it, 6u                                                          2^−67.1
//   q(sin r − r) ≤ r²/6 R = 2^−19.27 R: r + rl, r², the bracket's 1.5, the products and r's
//   low part's sum, 9.5u                                                           2^−69.0
//   the tail's sums: above 2^−16.4 R once, and head.lo's 2^−16.4 R, the others below
//   2^−18.5 R                                                                      2^−68.1
//   q's head times r's rest (exact at a zero: q = 1), q's rest, their sum          2^−72
//   the series cut after r⁷ and r⁶, the table (2^−105 of p and q)                  below 2^−80
// in all under 2^−66.2. The reductions' error, 2^−97.3 at most, is below 2^−89 of R but at a
// zero of f, where it is below 2^−69.3 of R (|r| ≥ 2^−28, else handed on) and p = 0 drops the
// first term and most of the third: under 2^−67.8. Within 2^−66 (measured: 2^−68.0 at most over
// 8 million inputs of every range).
inline Attempt plainSinOrCosAt(double rh, double rl, std::uint64_t j, const PlainTables& p)
{
    static constexpr double signs[2] = {1.0, -1.0};
    if (std::fabs(rh) < 0x1p-28)   // too near a zero for the reductions' error: the second stage's to take
        return {0.0, false};
    const PointRow& row = p.points[j & (2 * quarterSteps - 1)];
    const double r1 = leading20Bits(rh);
    const double r2 = rh - r1;                 // exact, |r2| ≤ 2^−20 |rh|
    const double t = rh + rl;
    const double t2 = rh * (rh + 2.0 * rl);    // r², with r·rl kept
    const double t4 = t2 * t2;
    const double sinRest = (t * t2) * ((-1.0 / 6 + t2 * (1.0 / 120)) - t4 * (1.0 / 5040));
    const double cosRest = t2 * ((-0.5 + t2 * (1.0 / 24)) - t4 * (1.0 / 720));
    const DoubleDouble head = fastTwoSum(row.p, row.qHead * r1);   // exact: |q·r1| ≤ p unless p = 0
    const double tail = (row.pLo + ((row.qHead * r2 + row.qRest * rh) + row.q * (rl + sinRest))) + row.p * cosRest;
    const Attempt a = roundsWithin({head.hi, head.lo + tail}, plainSinCosMargin);   // the same for −v: the sign after
    return {signs[(j >> 9) & 1] * a.value, a.rounded};
}

// From 1024 up: x − k·π/2 first (below 1.6·10^6 by π/2 in the second stage's first three
// pieces, hi + lo within 2^−97.4; from there by 2/π's words, within 2^−103), then its nearest
// point, j ≤ 128 steps either way, as below.
Attempt plainSinOrCosFar(double x, bool wantCos)
{
    const double ax = std::fabs(x);
    if (!(ax <= 0x1.fffffffffffffp1023))   // infinite or NaN: the second stage's answers
        return {0.0, false};
    const PlainTables& p = plainTables();
    const Tables& t = *p.base;
    Reduced r{};
    if (ax < fastReductionLimit) {
        const double k = (x * 0x1.45f306dc9c883p-1 + 0x1.8p52) - 0x1.8p52;
        const double first = x - k * t.halfPiPieces[0];
        const DoubleDouble second = twoSum(first, -(k * t.halfPiPieces[1]));
        r = {second.hi, second.lo - k * t.halfPiPieces[2], int(std::int64_t(k) & 3)};
    } else {
        r = reduceHuge(ax, t);
        if (x < 0)
            r = {-r.hi, -r.lo, -r.quadrant & 3};
    }
    // As below, j < 2^8: r within another 2^−104.5.
    const double j = (r.hi * stepsPerRadian + 0x1.8p52) - 0x1.8p52;
    const double first = r.hi - j * p.stepPieces[0];
    const DoubleDouble second = twoSum(first, -(j * p.stepPieces[1]));
    const std::uint64_t point = std::uint64_t(std::int64_t(j) + (r.quadrant + int(wantCos)) * quarterSteps);
    return plainSinOrCosAt(second.hi, second.lo + (r.lo - j * p.stepPieces[2]), point, p);
}

// Below 1024, the point and the quadrant in one reduction: k nearest x·512/π (|k| < 2^18),
// x − k·π/512 by π/512 = p0 + p1 + p2 within 2^−138, p0 and p1 of 35 bits: k·p0 and k·p1 are
// exact, so is x − k·p0 (Sterbenz: p0 ≤ π/512 by 2^−39 of it, x ≥ p0/2 for k ≠ 0), and
// r = hi + lo within 2^−113.5 (the sum's low part, k·p2 and their difference rounded).
inline Attempt plainSinOrCos(double x, bool wantCos)
{
    const double ax = std::fabs(x);
    if (ax < (wantCos ? 0x1p-27 : 0x1p-26))   // as the second stage
        return {wantCos ? 1.0 : x, true};
    if (!(ax < directReductionLimit))
        return plainSinOrCosFar(x, wantCos);
    const PlainTables& p = plainTables();
    const double k = (x * stepsPerRadian + 0x1.8p52) - 0x1.8p52;
    const double first = x - k * p.stepPieces[0];
    const DoubleDouble second = twoSum(first, -(k * p.stepPieces[1]));
    const std::uint64_t point = std::uint64_t(std::int64_t(k) + (wantCos ? quarterSteps : 0));
    return plainSinOrCosAt(second.hi, second.lo - k * p.stepPieces[2], point, p);
}

// f(b + h) from its row, for h = hh + hl, hh exact, |h| ≤ 2^−9 and a little, |f′(b)·h| ≤ |f(b)|/2
// (atan: f(b) = atan(j/256); asin: asin(j/256), f′ ≤ 1.16), the slope's head times hh's
// leading 20 bits exact. Below the result θ ≥ f(b)/2 (and ≥ h for b = 0), with |c₂| ≤ 0.8·f(b)
// and |c₃| ≤ 1.6 (atan: |c₂| ≤ b, |c₃| ≤ 1/3):
//   the terms in h² to h⁸, ≤ (0.8·2 + 1.6)·2^−18 relative (θ ≥ 2^−9), seven roundings  2^−66.5
//   the tail's sum, rounded twice, and the slope's rest                             2^−68.5
//   the series cut after h⁸ (atan: ≤ h⁹/9; asin: ≤ 2^−77, worked out at every row)   2^−75
//   the tables, h's low part, the coefficients' own roundings (2^−51 of each)       below 2^−70
// in all under 2^−66, and the turns by 0, π/2 or π add 2^−105: within 2^−65.
inline DoubleDouble plainSeries(const SeriesRow& row, double hh, double hl)
{
    const double h1 = leading20Bits(hh);
    const double h2 = hh - h1;   // exact
    const double h = hh + hl;
    const double* c = row.higher;   // Estrin's scheme: the products side by side
    const double hSquared = h * h;
    const double low = (c[0] + c[1] * h) + hSquared * (c[2] + c[3] * h);
    const double high = (c[4] + c[5] * h) + hSquared * c[6];
    const double poly = low + (hSquared * hSquared) * high;
    const DoubleDouble head = fastTwoSum(row.value.hi, row.slope.head * h1);
    const double tail = (row.value.lo + (row.slope.head * h2 + row.slope.rest * hh + row.slope.hi * hl)) + hSquared * poly;
    return {head.hi, head.lo + tail};   // the tail below 2^−17 of head.hi
}

Attempt plainAtan2(double y, double x)
{
    const double ax = std::fabs(x);
    const double ay = std::fabs(y);
    if (!(ax > 0.0 && ay > 0.0 && ax <= 0x1.fffffffffffffp1023 && ay <= 0x1.fffffffffffffp1023))
        return {0.0, false};   // zeros, infinities, NaN: the second stage's answers
    const PlainTables& p = plainTables();
    const Tables& t = *p.base;
    const int ex = binaryExponent(ax);
    const int ey = binaryExponent(ay);
    if (ey < ex - 57)   // as the second stage
        return {std::signbit(x) ? std::copysign(t.pi.hi, y) : y / x, true};
    if (ex < ey - 57)
        return {std::copysign(t.halfPi.hi, y), true};
    const int scale = -(ex > ey ? ex : ey);
    const double sx = scaled(ax, scale);
    const double sy = scaled(ay, scale);
    const bool steep = sy > sx;
    const double n = steep ? sx : sy;
    const double d = steep ? sy : sx;   // in [1/2, 1), n ≥ 2^−59
    // z = n/d = zh + zl within 2^−104 of its size: the remainder n − zh·d, exact but for 2^−105.
    const double inverse = 1.0 / d;
    const double zh = n * inverse;
    const DoubleDouble back = twoProduct(zh, d);
    const double zl = ((n - back.hi) - back.lo) * inverse;
    const int j = int(zh * tableSteps + 0.5);
    const DoubleDouble theta = plainSeries(p.atanNear[std::size_t(j)], zh - j * (1.0 / tableSteps), zl);
    const bool negative = std::signbit(x);
    // atan z, π − atan z, π/2 − atan z, π/2 + atan z
    const DoubleDouble zero{0.0, 0.0};
    const DoubleDouble angle = steep ? turned(t.halfPi, negative ? 1.0 : -1.0, theta)
                                     : turned(negative ? t.pi : zero, negative ? -1.0 : 1.0, theta);
    const Attempt a = roundsWithin(angle, plainAtanMargin);
    return {std::copysign(a.value, y), a.rounded};
}

// What √s2 leaves out, s2 − root², exact, times 1/(2·root), which is worked out beside the
// square, not after it.
double rootRemainder(double s2, double root)
{
    const double half = 0.5 / root;
    const DoubleDouble square = twoProduct(root, root);
    return ((s2 - square.hi) - square.lo) * half;
}

Attempt plainAcos(double x)
{
    const double ax = std::fabs(x);
    if (!(ax < 1.0 && ax >= 0x1p-55))   // ±1, beyond, NaN and the tiny: the second stage's answers
        return {0.0, false};
    // acos x = π/2 − asin x for |x| ≤ 1/2; beyond, 2·asin s or π − 2·asin s, s = √((1 − |x|)/2)
    // = sh + sl within 2^−104 of its size.
    const PlainTables& p = plainTables();
    const bool outer = ax > 0.5;
    const double s2 = (1.0 - ax) * 0.5;   // exact when outer
    const double sh = outer ? std::sqrt(s2) : ax;
    const double sl = outer ? rootRemainder(s2, sh) : 0.0;
    const int j = int(sh * tableSteps + 0.5);
    const DoubleDouble a = plainSeries(p.asinNear[std::size_t(j)], sh - j * (1.0 / tableSteps), sl);
    // By a table, not by branches on the sign and the half, which random cosines would make unpredictable.
    const std::size_t turn = 2 * std::size_t(outer) + std::size_t(std::signbit(x));
    return roundsWithin(turned(p.acosTurns[turn].base, p.acosTurns[turn].sign, a), plainAtanMargin);
}

}  // namespace

double roundedSin(double x)
{
    const Attempt a = plainSinOrCos(x, false);
    return a.rounded ? a.value : sinOrCos(x, false, false);
}

double roundedCos(double x)
{
    const Attempt a = plainSinOrCos(x, true);
    return a.rounded ? a.value : sinOrCos(x, true, false);
}

double roundedAcos(double x)
{
    const Attempt a = plainAcos(x);
    return a.rounded ? a.value : acosOf(x, false);
}

double roundedAtan2(double y, double x)
{
    const Attempt a = plainAtan2(y, x);
    return a.rounded ? a.value : atan2Of(y, x, false);
}

double wideSin(double x) { return sinOrCos(x, false, true); }
double wideCos(double x) { return sinOrCos(x, true, true); }
double wideAcos(double x) { return acosOf(x, true); }
double wideAtan2(double y, double x) { return atan2Of(y, x, true); }

}  // namespace pelmora
