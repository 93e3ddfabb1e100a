// math/double_double.h — a number carried as the unevaluated sum of two doubles, about 106 bits,
// built from plain IEEE additions and multiplications only (no fused multiply-add), so every
// machine computes the same two doubles.
#pragma once

#include <cmath>

namespace pelmora {

struct DoubleDouble {
    double hi;   // the leading double
    double lo;   // what hi leaves out, at most half a unit of its last place
};

// a + b exactly (Knuth).
inline DoubleDouble twoSum(double a, double b)
{
    const double s = a + b;
    const double bb = s - a;
    return {s, (a - (s - bb)) + (b - bb)};
}

// a + b exactly when |a| ≥ |b| (Dekker).
inline DoubleDouble fastTwoSum(double a, double b)
{
    const double s = a + b;
    return {s, b - (s - a)};
}

// a·b exactly, by Dekker's splitting into halves of 26 bits (|a|, |b| well inside the range).
inline DoubleDouble twoProduct(double a, double b)
{
    constexpr double splitter = 134217729.0;   // 2^27 + 1
    const double ca = splitter * a;
    const double ah = ca - (ca - a);
    const double al = a - ah;
    const double cb = splitter * b;
    const double bh = cb - (cb - b);
    const double bl = b - bh;
    const double p = a * b;
    return {p, ((ah * bh - p) + ah * bl + al * bh) + al * bl};
}

inline DoubleDouble add(DoubleDouble a, DoubleDouble b)
{
    const DoubleDouble s = twoSum(a.hi, b.hi);
    return fastTwoSum(s.hi, s.lo + (a.lo + b.lo));
}

inline DoubleDouble subtract(DoubleDouble a, DoubleDouble b) { return add(a, {-b.hi, -b.lo}); }

inline DoubleDouble multiply(DoubleDouble a, DoubleDouble b)
{
    const DoubleDouble p = twoProduct(a.hi, b.hi);
    return fastTwoSum(p.hi, p.lo + (a.hi * b.lo + a.lo * b.hi));
}

inline DoubleDouble multiply(DoubleDouble a, double b)
{
    const DoubleDouble p = twoProduct(a.hi, b);
    return fastTwoSum(p.hi, p.lo + a.lo * b);
}

// a/b within about 2^−104 of its size: the double quotient and one correction.
inline DoubleDouble divide(DoubleDouble a, DoubleDouble b)
{
    const double q1 = a.hi / b.hi;
    const DoubleDouble r = subtract(a, multiply(b, q1));
    return fastTwoSum(q1, r.hi / b.hi);
}

// √a for a > 0: one Newton correction of the double square root.
inline DoubleDouble squareRoot(DoubleDouble a)
{
    const double s = std::sqrt(a.hi);
    const DoubleDouble square = twoProduct(s, s);
    const double correction = ((a.hi - square.hi) - square.lo + a.lo) / (2.0 * s);
    return fastTwoSum(s, correction);
}

}  // namespace pelmora
