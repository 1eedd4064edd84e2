#include "filters/RippleFilter.h"

#include <cmath>

namespace Quorvane
{

cFilter* cRippleFilter::Clone() const { return CloneOf(*this); }

void cRippleFilter::Assign(const cFilter& other) { AssignOf(*this, other); }

void cRippleFilter::PrepareTransform() {}

namespace
{

// The sines in double and each result rounded once, so every C library gives the same points.
double Wave(int32_t i)
{
    constexpr double kTwoPi = 6.283185307179586;
    return 5.0 * std::sin(kTwoPi * double(i) / 32.0);
}

}  // namespace

void cRippleFilter::MapPoint(int32_t x, int32_t y, float& fx, float& fy)
{
    const int32_t width = bounds.right - bounds.left;
    if (x >= width || x < 0) {
        fx = static_cast<float>(double(x) + Wave(y));
        fy = static_cast<float>(double(y) + Wave(x));
        return;
    }
    if (m_columnWaves.size() < size_t(width)) {
        const size_t known = m_columnWaves.size();
        m_columnWaves.resize(size_t(width));
        for (size_t i = known; i < size_t(width); ++i)
            m_columnWaves[i] = Wave(static_cast<int32_t>(i));
    }
    if (y != m_waveRow) {
        m_rowWave = Wave(y);
        m_waveRow = y;
    }
    fx = static_cast<float>(double(x) + m_rowWave);
    fy = static_cast<float>(double(y) + m_columnWaves[size_t(x)]);
}

}  // namespace Quorvane
