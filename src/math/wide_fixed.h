// math/wide_fixed.h — a signed fixed-point number of many bits, for the rare results the fast
// trigonometry cannot round with certainty. Integer operations only, so every machine and
// every compiler gets the very same bits.
#pragma once

#include <cstddef>
#include <cstdint>

namespace pelmora {

// Words held in place, up to a fixed count: the slow path allocates nothing.
class WideWords {
public:
    static constexpr std::size_t capacity = 96;   // a product of two numbers of the most words

    WideWords(std::size_t count, std::uint32_t value) : count(count)
    {
        for (std::size_t i = 0; i < count; ++i)
            w[i] = value;
    }
    // Only the words in use are copied: the slow path copies its numbers often.
    WideWords(const WideWords& other) : count(other.count)
    {
        for (std::size_t i = 0; i < count; ++i)
            w[i] = other.w[i];
    }
    WideWords& operator=(const WideWords& other)
    {
        count = other.count;
        for (std::size_t i = 0; i < count; ++i)
            w[i] = other.w[i];
        return *this;
    }
    std::size_t size() const { return count; }
    std::uint32_t& operator[](std::size_t i) { return w[i]; }
    std::uint32_t operator[](std::size_t i) const { return w[i]; }
    std::uint32_t back() const { return w[count - 1]; }
    const std::uint32_t* begin() const { return w; }
    const std::uint32_t* end() const { return w + count; }
    void push_back(std::uint32_t value) { w[count++] = value; }

private:
    std::size_t count;
    std::uint32_t w[capacity];
};

// limbs 32-bit words (at most mostLimbs), lowest first, in two's complement; the last word is
// the integer part, so the value lies within ±2^31 and has 32·(limbs − 1) bits after the point.
class WideFixed {
public:
    static constexpr int mostLimbs = int(WideWords::capacity / 2);

    explicit WideFixed(int limbs);                                   // zero
    static WideFixed fromDouble(double x, int limbs);               // exact when |x| < 2^31 and x has no bit below the last
    static WideFixed powerOfTwo(int exponent, int limbs);            // 2^exponent, when it fits

    int limbs() const { return int(words.size()); }
    int fractionBits() const { return 32 * (limbs() - 1); }
    bool negative() const { return (words.back() >> 31) != 0; }
    bool isZero() const;
    // The nearest double, ties to even (no subnormal results: every caller's value is far larger).
    double rounded() const;
    // The binary exponent of the highest bit of |value| (floor of log2), or a very low number for zero.
    int magnitudeExponent() const;
    // The k-th word of 32 bits after the point (k from 1), as a two's complement number holds it.
    std::uint32_t fractionWord(int k) const { return words[std::size_t(limbs() - 1 - k)]; }

    WideFixed operator+(const WideFixed& b) const;
    WideFixed operator-(const WideFixed& b) const;
    WideFixed operator-() const;
    WideFixed operator*(const WideFixed& b) const;                   // toward zero: off by less than one last bit
    WideFixed operator/(const WideFixed& b) const;                   // toward zero: off by less than one last bit
    WideFixed times(std::uint32_t m) const;                          // exact
    WideFixed dividedBy(std::uint32_t d) const;                      // toward zero: off by less than one last bit
    bool operator<(const WideFixed& b) const { return (*this - b).negative(); }
    WideFixed withLimbs(int limbs) const;                            // more bits after the point, or fewer (toward −∞)

private:
    WideWords words;
    WideFixed magnitude() const;
};

}  // namespace pelmora
