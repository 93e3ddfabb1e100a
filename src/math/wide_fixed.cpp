/*
 * Arithmetic on signed fixed-point numbers held as 32-bit words, lowest first. Addition and
 * negation work directly on the two's complement words, while multiplication and division work on
 * magnitudes and put the sign back last, which makes them cut toward zero. Both operands of an
 * operation need the same number of words, since nothing here aligns them. Results too large for
 * the integer word lose their upper bits without notice. Doubles enter through fromDouble and
 * leave through rounded.
 */
#include "math/wide_fixed.h"

#include <cmath>

namespace pelmora {

namespace {

using Words = WideWords;

bool bitOf(const Words& w, int i) { return ((w[std::size_t(i / 32)] >> (i % 32)) & 1u) != 0; }

// a − b on words of the same length, in place; both unsigned.
void subtractInPlace(Words& a, const Words& b)
{
    // A negative difference wraps to its 32-bit word and borrows from the next: 0 − 1 leaves
    // 0xFFFFFFFF and a borrow of 1. The last borrow is dropped, so a must not be below b.
    std::int64_t borrow = 0;
    for (std::size_t i = 0; i < a.size(); ++i) {
        const std::int64_t d = std::int64_t(a[i]) - std::int64_t(b[i]) - borrow;
        borrow = d < 0 ? 1 : 0;
        a[i] = std::uint32_t(d);
    }
}

// a ≥ b, both unsigned and of the same length.
bool notBelow(const Words& a, const Words& b)
{
    // From the highest word down, the first difference decides.
    for (std::size_t i = a.size(); i-- > 0;)
        if (a[i] != b[i])
            return a[i] > b[i];
    return true;
}

}  // namespace

WideFixed::WideFixed(int limbs) : words(std::size_t(limbs), 0u) {}

WideFixed WideFixed::fromDouble(double x, int limbs)
{
    WideFixed v(limbs);
    if (x == 0.0)
        return v;
    int exponent = 0;
    const double m = std::frexp(std::fabs(x), &exponent);   // |x| = m·2^exponent, m in [0.5, 1)
    std::uint64_t mantissa = std::uint64_t(std::ldexp(m, 53));   // exact: 53 bits
    // For x = 1 in two words the mantissa is 2^52 and shift is 1 − 53 + 32 = −20, so 2^32 remains:
    // bit 32, the lowest of the integer word.
    int shift = exponent - 53 + v.fractionBits();               // position of the mantissa's lowest bit
    if (shift < 0) {
        // bits below the last place are dropped: the low half of a guess may reach below it
        mantissa = -shift < 64 ? mantissa >> -shift : 0;
        shift = 0;
    }
    for (int bit = 0; bit < 64 && mantissa != 0; ++bit, mantissa >>= 1)
        if ((mantissa & 1u) != 0 && shift + bit < 32 * limbs)
            v.words[std::size_t((shift + bit) / 32)] |= 1u << ((shift + bit) % 32);
    return x < 0 ? -v : v;
}

WideFixed WideFixed::powerOfTwo(int exponent, int limbs)
{
    WideFixed v(limbs);
    // An exponent below the last place gives zero; 31 would set the sign bit, so 30 is the highest
    // for a positive result.
    const int bit = exponent + v.fractionBits();
    if (bit >= 0)
        v.words[std::size_t(bit / 32)] = 1u << (bit % 32);
    return v;
}

bool WideFixed::isZero() const
{
    for (const std::uint32_t w : words)
        if (w != 0)
            return false;
    return true;
}

WideFixed WideFixed::magnitude() const { return negative() ? -*this : *this; }

int WideFixed::magnitudeExponent() const
{
    const WideFixed m = magnitude();
    for (int i = 32 * limbs() - 1; i >= 0; --i)
        if (bitOf(m.words, i))
            return i - fractionBits();
    // Below any real exponent, so zero compares as smaller than every other value.
    return -1000000;
}

double WideFixed::rounded() const
{
    const WideFixed m = magnitude();
    int top = 32 * limbs() - 1;
    while (top >= 0 && !bitOf(m.words, top))
        --top;
    if (top < 0)
        return 0.0;
    const int lowest = top - 52;   // the lowest bit a double keeps
    std::uint64_t mantissa = 0;
    for (int i = top; i >= lowest && i >= 0; --i)
        mantissa = (mantissa << 1) | (bitOf(m.words, i) ? 1u : 0u);
    // Round to nearest on the bits cut off: half is the first of them, beyond tells whether any
    // lower one is set. In two words, 2^21 + 2^−32 is an exact tie with an even mantissa and stays
    // 2^21; 2^21 + 3·2^−32 is a tie with an odd one and goes up to 2^21 + 4·2^−32.
    if (lowest > 0) {
        const bool half = bitOf(m.words, lowest - 1);
        bool beyond = false;
        for (int i = lowest - 2; i >= 0 && !beyond; --i)
            beyond = bitOf(m.words, i);
        if (half && (beyond || (mantissa & 1u) != 0))
            mantissa += 1;   // may reach 2^53: still exact in a double
    }
    // When lowest is not positive the loop stopped at bit 0, so the mantissa is the whole number
    // and needs no rounding.
    const double value = std::ldexp(double(mantissa), (lowest > 0 ? lowest : 0) - fractionBits());
    return negative() ? -value : value;
}

WideFixed WideFixed::operator+(const WideFixed& b) const
{
    WideFixed s(limbs());
    std::uint64_t carry = 0;
    for (std::size_t i = 0; i < words.size(); ++i) {
        const std::uint64_t t = std::uint64_t(words[i]) + b.words[i] + carry;
        s.words[i] = std::uint32_t(t);
        carry = t >> 32;
    }
    return s;
}

WideFixed WideFixed::operator-() const
{
    WideFixed n(limbs());
    // Inverting every bit and adding one negates; −2^31 comes back unchanged.
    std::uint64_t carry = 1;
    for (std::size_t i = 0; i < words.size(); ++i) {
        const std::uint64_t t = std::uint64_t(~words[i]) + carry;
        n.words[i] = std::uint32_t(t);
        carry = t >> 32;
    }
    return n;
}

WideFixed WideFixed::operator-(const WideFixed& b) const { return *this + (-b); }

WideFixed WideFixed::operator*(const WideFixed& b) const
{
    const WideFixed x = magnitude();
    const WideFixed y = b.magnitude();
    const std::size_t n = words.size();
    // Twice the words, which is why a number may use only half of the capacity.
    Words product(2 * n, 0u);
    for (std::size_t i = 0; i < n; ++i) {
        std::uint64_t carry = 0;
        for (std::size_t j = 0; j < n; ++j) {
            // Cannot overflow: (2^32 − 1)² plus two more words of 2^32 − 1 is exactly 2^64 − 1.
            const std::uint64_t t = std::uint64_t(x.words[i]) * y.words[j] + product[i + j] + carry;
            product[i + j] = std::uint32_t(t);
            carry = t >> 32;
        }
        product[i + n] = std::uint32_t(carry);
    }
    WideFixed p(limbs());
    for (std::size_t i = 0; i < n; ++i)
        p.words[i] = product[i + n - 1];   // drop the lowest n − 1 words: the extra bits after the point
    return negative() != b.negative() ? -p : p;
}

WideFixed WideFixed::operator/(const WideFixed& b) const
{
    // Binary long division of |a|·2^fractionBits by |b|, one quotient bit at a time.
    const WideFixed x = magnitude();
    const WideFixed y = b.magnitude();
    const int n = limbs();
    Words divisor(y.words);
    // The extra zero word gives the divisor the remainder's length, which the comparison and
    // subtraction need.
    divisor.push_back(0u);
    Words remainder(std::size_t(n) + 1, 0u);
    WideFixed q(n);
    const int fraction = fractionBits();
    // Before each step the remainder is below the divisor, so after doubling one subtraction is
    // enough and the quotient bit is 0 or 1. The divisor must not be zero.
    for (int i = 32 * n - 1 + fraction; i >= 0; --i) {
        // From the top down, so each word takes its neighbour's high bit before that neighbour is
        // shifted.
        for (std::size_t k = remainder.size(); k-- > 1;)
            remainder[k] = (remainder[k] << 1) | (remainder[k - 1] >> 31);
        remainder[0] = (remainder[0] << 1) | (i >= fraction && bitOf(x.words, i - fraction) ? 1u : 0u);
        if (notBelow(remainder, divisor)) {
            subtractInPlace(remainder, divisor);
            if (i < 32 * n)
                q.words[std::size_t(i / 32)] |= 1u << (i % 32);
        }
    }
    return negative() != b.negative() ? -q : q;
}

WideFixed WideFixed::times(std::uint32_t m) const
{
    const WideFixed x = magnitude();
    WideFixed p(limbs());
    std::uint64_t carry = 0;
    for (std::size_t i = 0; i < words.size(); ++i) {
        const std::uint64_t t = std::uint64_t(x.words[i]) * m + carry;
        p.words[i] = std::uint32_t(t);
        carry = t >> 32;
    }
    return negative() ? -p : p;
}

WideFixed WideFixed::dividedBy(std::uint32_t d) const
{
    const WideFixed x = magnitude();
    WideFixed q(limbs());
    std::uint64_t rest = 0;
    for (std::size_t i = words.size(); i-- > 0;) {
        // rest is below d, so t / d always fits in one word. Dividing 1 by 3 in two words leaves
        // rest 1 from the integer word, then 2^32 / 3 gives 0x55555555.
        const std::uint64_t t = (rest << 32) | x.words[i];
        q.words[i] = std::uint32_t(t / d);
        rest = t % d;
    }
    return negative() ? -q : q;
}

WideFixed WideFixed::withLimbs(int limbs) const
{
    WideFixed v(limbs);
    const int shift = limbs - this->limbs();   // words gained after the point
    for (int i = 0; i < limbs; ++i) {
        // The integer words line up at the top end, so words are added or cut at the low end.
        // Cutting two's complement words rounds down: −2^−32 reduced to one word becomes −1.
        const int from = i - shift;
        if (from >= 0 && from < this->limbs())
            v.words[std::size_t(i)] = words[std::size_t(from)];
    }
    return v;
}

}  // namespace pelmora
