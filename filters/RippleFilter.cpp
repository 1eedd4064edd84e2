#include "filters/RippleFilter.h"

#include <algorithm>
#include <cmath>

namespace Quorvane
{

cFilter* cRippleFilter::Clone() const { return CloneOf(*this); }

void cRippleFilter::Assign(const cFilter& other) { AssignOf(*this, other); }

namespace
{

// The sines in double and each result rounded once, so every C library gives the same points.
double Wave(int32_t i)
{
    constexpr double kTwoPi = 6.283185307179586;
    return 5.0 * std::sin(kTwoPi * double(i) / 32.0);
}

// The wave of i from the table when it holds i, computed otherwise.
double WaveOf(const std::vector<double>& table, int32_t i)
{
    return i >= 0 && size_t(i) < table.size() ? table[size_t(i)] : Wave(i);
}

}  // namespace

void cRippleFilter::PrepareTransform()
{
    const int64_t width = int64_t(bounds.right) - bounds.left;
    const int64_t height = int64_t(bounds.bottom) - bounds.top;
    m_columnWaves.resize(static_cast<size_t>(std::max<int64_t>(width, 0)));
    for (size_t i = 0; i < m_columnWaves.size(); ++i)
        m_columnWaves[i] = Wave(static_cast<int32_t>(i));
    m_rowWaves.resize(static_cast<size_t>(std::max<int64_t>(height, 0)));
    for (size_t i = 0; i < m_rowWaves.size(); ++i)
        m_rowWaves[i] = Wave(static_cast<int32_t>(i));
}

void cRippleFilter::MapPoint(int32_t x, int32_t y, float& fx, float& fy)
{
    fx = static_cast<float>(double(x) + WaveOf(m_rowWaves, y));
    fy = static_cast<float>(double(y) + WaveOf(m_columnWaves, x));
}

}  // namespace Quorvane
