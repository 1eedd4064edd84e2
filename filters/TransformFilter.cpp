#include "filters/TransformFilter.h"

#include "filters/ThreadRandom.h"

#include <cmath>
#include <cstring>

namespace Quorvane
{

namespace
{

// Source coordinates are held to +-2^30 before floor (NaN to -2^30): a far-away point then only
// picks its neighbours by the edge mode, and floor of it fits an int32 with room for + 1.
constexpr float kFarthest = 1073741824.0f;

inline float HoldCoordinate(float value)
{
    if (!(value >= -kFarthest))
        return -kFarthest;
    return value > kFarthest ? kFarthest : value;
}

inline uint32_t ReadWord(const uint8_t* p)
{
    uint32_t word;
    std::memcpy(&word, p, sizeof word);
    return word;
}

}  // namespace

uint32_t cTransformFilter::FetchPixel(const Painter::cPicture& source, int32_t edgeMode, int32_t px, int32_t py)
{
    const int32_t width = source.GetWidth();
    const int32_t height = source.GetHeight();
    if (px < 0 || px >= width || py < 0 || py >= height) {
        if (edgeMode == 0)
            return 0xFF000000u;
        if (edgeMode == 2) {
            px %= width;
            py %= height;
            if (px < 0)
                px += width;
            if (py < 0)
                py += height;
        } else {
            px = px < 0 ? 0 : px >= width ? width - 1 : px;
            py = py < 0 ? 0 : py >= height ? height - 1 : py;
        }
    }
    return ReadWord(source.GetPixel(px, py));
}

bool cTransformFilter::Apply(Painter::cPicture& destination, const Painter::cPicture& source, cRect, cRect,
                             Pattern::cProgress& progress)
{
    if (!CanFilter(destination, source))
        return false;
    const int32_t width = source.GetWidth();
    const int32_t height = source.GetHeight();
    bounds = cRect(0, 0, width, height);
    progress.Begin(height, 0);
    PrepareTransform();
    ThreadRandom::Seed(0);
    const int32_t base = progress.GetPos();
    const ptrdiff_t stride = source.GetStride();
    for (int32_t y = 0; y < height; ++y) {
        if (progress.IsCancelled())
            break;
        progress.SetPos(base + y + 1);
        uint8_t* d = destination.GetRow(y);
        for (int32_t x = 0; x < width; ++x, d += 4) {
            float fx, fy;
            MapPoint(x, y, fx, fy);
            fx = HoldCoordinate(fx);
            fy = HoldCoordinate(fy);
            const float floorX = std::floor(fx), floorY = std::floor(fy);
            const int32_t ix = static_cast<int32_t>(floorX), iy = static_cast<int32_t>(floorY);
            const float dx = fx - floorX, dy = fy - floorY;
            uint32_t p[4];
            if (ix >= 0 && ix < width - 1 && iy >= 0 && iy < height - 1) {
                const uint8_t* s = source.GetPixel(ix, iy);
                p[0] = ReadWord(s);
                p[1] = ReadWord(s + 4);
                p[2] = ReadWord(s + stride);
                p[3] = ReadWord(s + stride + 4);
            } else {
                p[0] = FetchPixel(source, edgeMode, ix, iy);
                p[1] = FetchPixel(source, edgeMode, ix + 1, iy);
                p[2] = FetchPixel(source, edgeMode, ix, iy + 1);
                p[3] = FetchPixel(source, edgeMode, ix + 1, iy + 1);
            }
            const double ox = 1.0f - dx, oy = 1.0f - dy;
            const double w00 = ox * oy, w10 = dx * oy, w01 = ox * dy, w11 = double(dx) * dy;
            uint32_t result = 0;
            for (int shift = 0; shift < 32; shift += 8) {
                const double sum = w00 * double((p[0] >> shift) & 0xFF) + w10 * double((p[1] >> shift) & 0xFF) +
                                   w01 * double((p[2] >> shift) & 0xFF) + w11 * double((p[3] >> shift) & 0xFF);
                // The weights add up to 1 within rounding, so the sum stays below 256.
                const uint32_t channel = static_cast<uint32_t>(sum);
                result |= (channel > 255 ? 255u : channel) << shift;
            }
            std::memcpy(d, &result, sizeof result);
        }
    }
    return !progress.IsCancelled();
}

}  // namespace Quorvane
