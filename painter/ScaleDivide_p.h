#pragma once
// Exact divisions by divisors that stay the same over many pixels of a scale.
//
// cScaleDivider: numerators below 2^31 by a divisor fixed in advance, with one multiply and
// one shift (Granlund and Montgomery): with l = ceil(log2 d) and m = ceil(2^(31 + l) / d),
// 2^(31 + l) <= m * d <= 2^(31 + l) + 2^l, so floor(n / d) = floor(n * m / 2^(31 + l)) for every
// 0 <= n < 2^31. m stays below 2^32 + 1 and n * m below 2^63.

#include <cstdint>

namespace Painter
{

class cScaleDivider
{
public:
    static constexpr uint64_t kLimit = uint64_t(1) << 31;  // numerators must stay below

    cScaleDivider() = default;
    // d from 1 to 2^31.
    explicit cScaleDivider(uint32_t d)
    {
        int l = 0;
        while ((uint64_t(1) << l) < d)
            ++l;
        m_shift = 31 + l;
        m_multiplier = ((uint64_t(1) << m_shift) + d - 1) / d;
    }

    uint32_t operator()(uint64_t n) const { return static_cast<uint32_t>((n * m_multiplier) >> m_shift); }

    // m below 2^32 (2^31 <= m < 2^32 for every d) and the shift, for loops that multiply themselves.
    uint32_t Multiplier() const { return static_cast<uint32_t>(m_multiplier); }
    uint32_t Shift() const { return static_cast<uint32_t>(m_shift); }

private:
    uint64_t m_multiplier = uint64_t(1) << 31;
    int m_shift = 31;
};

// Exact division of numerators below 2^52 by a divisor fixed in advance: the quotient through
// a double reciprocal is off by at most one and is corrected with one multiplication.
class cWideScaleDivider
{
public:
    static constexpr uint64_t kLimit = uint64_t(1) << 52;  // numerators must stay below

    cWideScaleDivider() = default;
    // d from 1 to 2^52.
    explicit cWideScaleDivider(uint64_t d) : m_divisor(d), m_reciprocal(1.0 / double(d)) {}

    uint64_t Divisor() const { return m_divisor; }

    uint64_t operator()(uint64_t n) const
    {
        uint64_t q = static_cast<uint64_t>(double(n) * m_reciprocal);
        if (q * m_divisor > n)
            --q;
        else if ((q + 1) * m_divisor <= n)
            ++q;
        return q;
    }

private:
    uint64_t m_divisor = 1;
    double m_reciprocal = 1.0;
};

}  // namespace Painter
