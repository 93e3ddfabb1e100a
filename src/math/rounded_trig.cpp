// How the results are made (Ziv's strategy):
// - A fast path in double-double: an exact-remainder argument reduction (Cody and Waite, π/2 in
//   three pieces), a table of 256 points a radian, short polynomials. Its relative error stays
//   below 2^−67 (the terms' sizes are in the comments below; the largest error measured against
//   MPFR is about 2^−70); a rounding test with twice 2^−67 decides whether the nearest double
//   is certain.
// - When it is not (about one call in ten thousand), a slow path in wide fixed point with
//   at least 288 bits after the point and a proven error bound, tested again, and retried with
//   twice the bits (up to 1504) until the rounding is certain. The exact results are
//   transcendental for every input that reaches it, so they are never a tie.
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

std::uint64_t trigWidePathCount = 0;

namespace {

constexpr int firstLimbs = 10;                    // 288 bits after the point on the slow path's first try
constexpr int mostLimbs = WideFixed::mostLimbs;   // the retries stop at 1504 bits (never reached in practice)
constexpr double roundingMargin = 0x1p-66;        // twice the fast paths' error bound, 2^−67 relative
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

double wideSinOrCos(double x, bool wantCos)
{
    ++trigWidePathCount;
    const double ax = std::fabs(x);
    int exponent = 0;
    std::frexp(ax, &exponent);   // ax < 2^exponent
    const int doublings = exponent > 30 ? exponent - 30 : 0;
    double result = 0.0;
    for (int limbs = firstLimbs + (doublings + 40) / 32;; limbs = std::min(2 * limbs, mostLimbs)) {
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
// from the fast path's guess; then π − θ when the x given was negative.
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

// acos x for 2^−55 ≤ |x| < 1, by Newton's method on cos θ − x from the fast path's guess.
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

// The leading 33 bits of a double.
double leading33Bits(double x)
{
    std::uint64_t bits = 0;
    std::memcpy(&bits, &x, sizeof bits);
    bits &= ~((std::uint64_t(1) << 20) - 1);
    std::memcpy(&x, &bits, sizeof bits);
    return x;
}

struct Tables {
    DoubleDouble halfPi;
    DoubleDouble pi;
    double halfPiPieces[3];                             // π/2 = sum + 2^−150 or so: the first two of 33 bits
    std::array<DoubleDouble, sinCosEntries> sinCosOf[2];   // sin, then cos, of i/256
    std::array<DoubleDouble, atanEntries> atanOf;       // of j/256
};

// Worked out once, in wide fixed point, within about 2^−260: identical on every machine.
Tables makeTables()
{
    Tables t{};
    const int limbs = firstLimbs;
    const WideFixed c = halfPi(limbs);
    t.halfPi = toDoubleDouble(c);
    t.pi = toDoubleDouble(c.times(2));
    t.halfPiPieces[0] = leading33Bits(c.rounded());
    const WideFixed rest = c - WideFixed::fromDouble(t.halfPiPieces[0], limbs);
    t.halfPiPieces[1] = leading33Bits(rest.rounded());
    t.halfPiPieces[2] = (rest - WideFixed::fromDouble(t.halfPiPieces[1], limbs)).rounded();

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

// The double when the fast result v, within 2^−67 of its own size, surely rounds to it.
bool roundsSurely(DoubleDouble v, double* out)
{
    const double margin = roundingMargin * std::fabs(v.hi);
    *out = v.hi + (v.lo - margin);
    return *out == v.hi + (v.lo + margin);
}

// sin r (cosine 0) or cos r (cosine 1) for r = rh + rl, |r| at most a little over π/4, from the
// table's nearest point a: sin(a + t) = sin a + cos a·t + sin a·(cos t − 1) + cos a·(sin t − t),
// cos(a + t) = cos a − sin a·t + cos a·(cos t − 1) − sin a·(sin t − t). The choices are
// products by ±1 and table rows, not branches, which the quadrants would make unpredictable.
DoubleDouble sinOrCosNear(double rh, double rl, int cosine, const Tables& t)
{
    constexpr double plusMinus[2] = {1.0, -1.0};
    const double sign = plusMinus[rh < 0];
    rh *= sign;
    rl *= sign;
    const int i = int(rh * tableSteps + 0.5);
    const double th = rh - i * (1.0 / tableSteps);   // exact
    const double t2 = th * (th + 2.0 * rl);   // t², with t·rl, of the order 2^−63, kept
    const double sinRest = th * t2 * (-1.0 / 6 + t2 * (1.0 / 120 - t2 * (1.0 / 5040)));
    const double cosRest = t2 * (-0.5 + t2 * (1.0 / 24 - t2 * (1.0 / 720)));
    const DoubleDouble p = t.sinCosOf[cosine][std::size_t(i)];
    const DoubleDouble other = t.sinCosOf[1 - cosine][std::size_t(i)];
    const DoubleDouble q{plusMinus[cosine] * other.hi, plusMinus[cosine] * other.lo};
    const DoubleDouble qt = multiply(q, DoubleDouble{th, rl});
    const DoubleDouble head = twoSum(p.hi, qt.hi);
    const DoubleDouble v = fastTwoSum(head.hi, head.lo + (p.lo + qt.lo + (p.hi * cosRest + q.hi * sinRest)));
    const double odd = cosine == 1 ? 1.0 : sign;   // sin(−r) = −sin r, cos(−r) = cos r
    return {odd * v.hi, odd * v.lo};
}

double sinOrCos(double x, bool wantCos, bool wideOnly)
{
    const double ax = std::fabs(x);
    if (!(ax < fastReductionLimit))
        return std::isfinite(x) ? wideSinOrCos(x, wantCos) : x - x;
    if (ax < (wantCos ? 0x1p-27 : 0x1p-26))   // the neighbours of x (of 1) are nearer than x³/6 (x²/2)
        return wantCos ? 1.0 : x;
    const Tables& t = tables();
    double rh = x;
    double rl = 0.0;
    int quadrant = 0;
    if (ax > 0x1.921fb54442d18p-1) {   // beyond π/4: x − k·π/2, exactly to about 2^−98
        const double k = (x * 0x1.45f306dc9c883p-1 + 0x1.8p52) - 0x1.8p52;   // nearest to x·2/π
        const double first = x - k * t.halfPiPieces[0];                      // exact: Sterbenz
        const DoubleDouble second = twoSum(first, -(k * t.halfPiPieces[1])); // the product exact
        const DoubleDouble r = fastTwoSum(second.hi, second.lo - k * t.halfPiPieces[2]);
        if (std::fabs(r.hi) < 0x1p-28)   // too near a multiple of π/2 for 2^−67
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
    if (!wideOnly && roundsSurely(v, &result))
        return result;
    return wideSinOrCos(x, wantCos);
}

// atan(n/d) for 0 ≤ n ≤ d, d above 2^−60: atan(b) + atan(u) for the table's nearest tangent b,
// u = (n − b·d)/(d + b·n), |u| ≤ 1/512, by u's series.
DoubleDouble atanOfRatio(DoubleDouble n, DoubleDouble d, const Tables& t)
{
    const int j = int(n.hi / d.hi * tableSteps + 0.5);
    const double b = j * (1.0 / tableSteps);
    const DoubleDouble bd = twoProduct(b, d.hi);
    const DoubleDouble bn = twoProduct(b, n.hi);
    const DoubleDouble num = add(n, {-bd.hi, -(bd.lo + b * d.lo)});
    const DoubleDouble den = add(d, {bn.hi, bn.lo + b * n.lo});
    const DoubleDouble u = divide(num, den);
    const double u2 = u.hi * u.hi;
    const double rest = u.hi * u2 * (-1.0 / 3 + u2 * (1.0 / 5 + u2 * (-1.0 / 7 + u2 * (1.0 / 9))));
    return add(t.atanOf[std::size_t(j)], fastTwoSum(u.hi, u.lo + rest));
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
        const int scale = -(ex > ey ? ex : ey);   // both exact, the larger in [1/2, 1)
        const double sx = scaled(ax, scale);
        const double sy = scaled(ay, scale);
        const DoubleDouble theta = sy <= sx ? atanOfRatio({sy, 0.0}, {sx, 0.0}, t)
                                            : subtract(t.halfPi, atanOfRatio({sx, 0.0}, {sy, 0.0}, t));
        const DoubleDouble angle = std::signbit(x) ? subtract(t.pi, theta) : theta;
        if (wideOnly || !roundsSurely(angle, &result))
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
    // acos x = atan2(√((1 − x)(1 + x)), x)
    const DoubleDouble y = squareRoot(multiply(twoSum(1.0, -x), twoSum(1.0, x)));
    const DoubleDouble theta = y.hi <= ax ? atanOfRatio(y, {ax, 0.0}, t)
                                          : subtract(t.halfPi, atanOfRatio({ax, 0.0}, y, t));
    const DoubleDouble angle = x < 0 ? subtract(t.pi, theta) : theta;
    double result = 0.0;
    if (!wideOnly && roundsSurely(angle, &result))
        return result;
    return wideAcosInside(x, angle);
}

}  // namespace

double roundedSin(double x) { return sinOrCos(x, false, false); }
double roundedCos(double x) { return sinOrCos(x, true, false); }
double roundedAcos(double x) { return acosOf(x, false); }
double roundedAtan2(double y, double x) { return atan2Of(y, x, false); }

double wideSin(double x) { return sinOrCos(x, false, true); }
double wideCos(double x) { return sinOrCos(x, true, true); }
double wideAcos(double x) { return acosOf(x, true); }
double wideAtan2(double y, double x) { return atan2Of(y, x, true); }

}  // namespace pelmora
