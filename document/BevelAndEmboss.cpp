// Bevel and emboss in three passes over out, each splitting rows over the pool:
//  1. the normal map: every pixel within reach of an edge takes the kernel entry of its nearest
//     edge pixel (ties: the edge pixel first in row order, with the edge pixels visited one
//     beyond every side of the picture). Each row gathers its own pixels' entries, so no row
//     writes another's and 1 and N threads give the same map;
//  2. softening: the average of the entries on the pixel's own side (inside or outside) in a
//     square window, from running window sums;
//  3. shading: the normal lit by the light vector mixes the highlight or shadow colour in.
// Inside a loop scope whose cancellation has been cancelled no pass starts further rows: out is then left partly
// shaded, for work whose result is thrown away.
#include "document/BevelAndEmboss.h"

#include "base/ParallelFor.h"
#include "document/StyleItems_p.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace Style
{

namespace
{

// A map entry: byte 0 the normal's z, byte 1 its y, byte 2 its x (signed, length 127), byte 3
// the distance to the edge pixel it came from. Untouched pixels hold z = -1, distance 127.
constexpr uint32_t kUntouched = 0x7F0000FF;

inline uint32_t Pack(int32_t z, int32_t y, int32_t x, int32_t distance)
{
    return uint32_t(uint8_t(int8_t(z))) | uint32_t(uint8_t(int8_t(y))) << 8 | uint32_t(uint8_t(int8_t(x))) << 16 |
           uint32_t(uint8_t(distance)) << 24;
}
inline int32_t Z(uint32_t e) { return int8_t(uint8_t(e)); }
inline int32_t Y(uint32_t e) { return int8_t(uint8_t(e >> 8)); }
inline int32_t X(uint32_t e) { return int8_t(uint8_t(e >> 16)); }
inline int32_t Distance(uint32_t e) { return uint8_t(e >> 24); }

// The entry with its x and y negated (the outer side of the outer bevel and the emboss).
inline uint32_t Mirrored(uint32_t e)
{
    return Pack(Z(e), -Y(e), -X(e), Distance(e));
}

// One kernel entry: the edge pixel lies at (dx, dy) from the pixel that takes the entry.
struct cKernelEntry
{
    int32_t dx;
    int32_t dy;
    int32_t distance;
    uint32_t entry;
};

// The centred (2s + 1)^2 kernel, only the entries that can ever be taken (distance below the
// untouched 127), ordered so that the first edge pixel found is the one a serial stamping in
// row order would leave: by distance, then row, then column of the edge pixel.
std::vector<cKernelEntry> BuildKernel(int32_t s)
{
    std::vector<cKernelEntry> kernel;
    for (int32_t r = 0; r <= 2 * s; ++r) {
        for (int32_t c = 0; c <= 2 * s; ++c) {
            const int32_t dx = s - c, dy = s - r;
            const int32_t l = static_cast<int32_t>(std::sqrt(double(dx * dx + dy * dy)));
            if (l >= 127)
                continue;
            const int32_t xp = l != 0 ? dx * s / l : dx;
            const int32_t yp = l != 0 ? dy * s / l : dy;
            const int32_t m = static_cast<int32_t>(std::sqrt(double(xp * xp + yp * yp + s * s)));
            if (m == 0)
                continue;
            kernel.push_back({dx, dy, l, Pack(s * 127 / m, yp * 127 / m, xp * 127 / m, l)});
        }
    }
    std::sort(kernel.begin(), kernel.end(), [](const cKernelEntry& a, const cKernelEntry& b) {
        if (a.distance != b.distance)
            return a.distance < b.distance;
        if (a.dy != b.dy)
            return a.dy < b.dy;
        return a.dx < b.dx;
    });
    return kernel;
}

// One side of the normal map: the pixels of targetInside (alpha non-zero or zero) take the
// entry of the nearest edge pixel from the other side. Edge pixels of the inner side include
// the ring one pixel beyond the picture.
void GatherSide(std::vector<uint32_t>& map, const Painter::cPicture& out, const std::vector<cKernelEntry>& kernel,
                int32_t s, bool targetInside, bool mirror)
{
    const int32_t w = out.GetWidth(), h = out.GetHeight();
    // Edge flags over the picture and its one-pixel ring (grid = picture coordinates + 1).
    const int64_t gw = int64_t(w) + 2, gh = int64_t(h) + 2;
    std::vector<uint8_t> edge(static_cast<size_t>(gw * gh), targetInside ? 1 : 0);
    for (int32_t y = 0; y < h; ++y) {
        const uint8_t* p = out.GetRow(y);
        uint8_t* e = edge.data() + (y + 1) * gw + 1;
        for (int32_t x = 0; x < w; ++x)
            e[x] = (p[x * 4 + 3] != 0) != targetInside ? 1 : 0;
    }
    // rowsAway = for each grid pixel, the distance in rows to the nearest edge pixel of its
    // column within s rows (kNone when there is none). With it each pixel finds the smallest
    // squared distance to an edge pixel in its kernel window, and so the first kernel distance
    // worth trying: the scan skips the entries nearer than any edge pixel.
    constexpr uint8_t kNone = 255;
    std::vector<uint8_t> rowsAway(edge.size(), kNone);
    const auto columnReach = [&](int32_t x) {
        int64_t last = -1000;
        for (int64_t y = 0; y < gh; ++y) {
            if (edge[y * gw + x])
                last = y;
            if (y - last <= s)
                rowsAway[y * gw + x] = static_cast<uint8_t>(y - last);
        }
        last = gh + 1000;
        for (int64_t y = gh - 1; y >= 0; --y) {
            if (edge[y * gw + x])
                last = y;
            if (last - y <= s && last - y < rowsAway[y * gw + x])
                rowsAway[y * gw + x] = static_cast<uint8_t>(last - y);
        }
    };
    Thread::ParallelFor(0, static_cast<int32_t>(gw), columnReach, Thread::cLoopScope::CurrentCancellation());
    // firstAt[l] = the index of the first kernel entry of distance l or more.
    std::vector<size_t> firstAt(128, kernel.size());
    for (size_t i = kernel.size(); i-- > 0;)
        for (int32_t l = 0; l <= kernel[i].distance; ++l)
            firstAt[l] = i;

    const auto gatherRow = [&](int32_t y) {
        const uint8_t* p = out.GetRow(y);
        uint32_t* m = map.data() + int64_t(y) * w;
        const uint8_t* away = rowsAway.data() + (int64_t(y) + 1) * gw;
        for (int32_t x = 0; x < w; ++x) {
            if ((p[x * 4 + 3] != 0) != targetInside)
                continue;
            const int64_t gx = int64_t(x) + 1;
            int64_t nearest = INT64_MAX;
            for (int64_t ex = std::max<int64_t>(0, gx - s); ex <= std::min<int64_t>(gw - 1, gx + s); ++ex) {
                if (away[ex] == kNone)
                    continue;
                const int64_t d2 = (ex - gx) * (ex - gx) + int64_t(away[ex]) * away[ex];
                nearest = std::min(nearest, d2);
            }
            if (nearest == INT64_MAX)
                continue;
            const int64_t l = static_cast<int64_t>(std::sqrt(double(nearest)));
            if (l >= 127)
                continue;
            for (size_t i = firstAt[l]; i < kernel.size(); ++i) {
                const cKernelEntry& k = kernel[i];
                const int64_t ex = gx + k.dx, ey = int64_t(y) + 1 + k.dy;
                if (ex < 0 || ex >= gw || ey < 0 || ey >= gh || edge[ey * gw + ex] == 0)
                    continue;
                m[x] = mirror ? Mirrored(k.entry) : k.entry;
                break;
            }
        }
    };
    Thread::ParallelFor(0, h, gatherRow, Thread::cLoopScope::CurrentCancellation());
}

// Each pixel becomes the average of the entries on its own side within the (2r + 1) square.
// Nine planes are summed over the window: the inside flag, the inside pixels' z, y, x and
// distance, and every pixel's z, y, x and distance (the outside sums are the differences).
// Rows go in bands; each band slides per-column window sums down its rows, and each row takes
// its windows from a prefix of those column sums, so the work does not grow with the radius.
void Soften(std::vector<uint32_t>& map, const Painter::cPicture& out, int32_t radius)
{
    const int32_t w = out.GetWidth(), h = out.GetHeight();
    // A window wider than the picture holds the same pixels as one just as wide.
    const int64_t r = std::min<int64_t>(radius, std::max(w, h));
    constexpr int kPlanes = 9;
    const auto addRow = [&](std::vector<int32_t>& columns, int64_t y, int32_t sign) {
        const uint8_t* p = out.GetRow(static_cast<int32_t>(y));
        const uint32_t* m = map.data() + y * w;
        for (int32_t x = 0; x < w; ++x) {
            const uint32_t e = m[x];
            const int32_t inside = p[x * 4 + 3] != 0 ? sign : 0;
            const int32_t values[4] = {Z(e), Y(e), X(e), Distance(e)};
            int32_t* c = columns.data() + int64_t(x) * kPlanes;
            c[0] += inside;
            for (int k = 0; k < 4; ++k) {
                c[1 + k] += inside * values[k];
                c[5 + k] += sign * values[k];
            }
        }
    };

    std::vector<uint32_t> softened(map.size());
    const int64_t bandRows = std::max<int64_t>(32, r);
    const int32_t bands = static_cast<int32_t>((h + bandRows - 1) / bandRows);
    const auto softenBand = [&](int32_t band) {
        const int64_t first = band * bandRows, last = std::min<int64_t>(h, first + bandRows);
        std::vector<int32_t> columns(static_cast<size_t>(int64_t(w) * kPlanes), 0);
        std::vector<int64_t> prefix(static_cast<size_t>((int64_t(w) + 1) * kPlanes), 0);
        for (int64_t y = std::max<int64_t>(0, first - r); y <= std::min<int64_t>(h - 1, first + r); ++y)
            addRow(columns, y, 1);
        for (int64_t y = first; y < last; ++y) {
            if (y > first) {
                if (y + r < h)
                    addRow(columns, y + r, 1);
                if (y - r - 1 >= 0)
                    addRow(columns, y - r - 1, -1);
            }
            for (int32_t x = 0; x < w; ++x)
                for (int k = 0; k < kPlanes; ++k)
                    prefix[(int64_t(x) + 1) * kPlanes + k] = prefix[int64_t(x) * kPlanes + k] + columns[int64_t(x) * kPlanes + k];
            const uint8_t* p = out.GetRow(static_cast<int32_t>(y));
            const int64_t rows = std::min<int64_t>(h - 1, y + r) - std::max<int64_t>(0, y - r) + 1;
            for (int32_t x = 0; x < w; ++x) {
                const int64_t x0 = std::max<int64_t>(0, x - r), x1 = std::min<int64_t>(w - 1, x + r);
                int64_t sum[kPlanes];
                for (int k = 0; k < kPlanes; ++k)
                    sum[k] = prefix[(x1 + 1) * kPlanes + k] - prefix[x0 * kPlanes + k];
                const bool inside = p[x * 4 + 3] != 0;
                const int64_t n = inside ? sum[0] : (x1 - x0 + 1) * rows - sum[0];
                int64_t avg[4];
                for (int k = 0; k < 4; ++k)
                    avg[k] = (inside ? sum[1 + k] : sum[5 + k] - sum[1 + k]) / n;
                softened[y * w + x] = Pack(static_cast<int32_t>(avg[0]), static_cast<int32_t>(avg[1]),
                                           static_cast<int32_t>(avg[2]), static_cast<int32_t>(avg[3]));
            }
        }
    };
    Thread::ParallelFor(0, bands, softenBand, Thread::cLoopScope::CurrentCancellation());
    map.swap(softened);
}

// Moves each colour channel of the pixel toward the colour by strength v (1..255), as an
// opaque pixel or, under partial alpha, raising the alpha with it.
inline void Mix(uint8_t* pixel, uint32_t colour, int32_t v)
{
    const int32_t a = pixel[3];
    int32_t weight = v;
    if (a != 255) {
        const int32_t c = ((255 - v) * a + 127) / 255 + v;
        weight = v * 255 / c;
        pixel[3] = static_cast<uint8_t>(c);
    }
    const int32_t target[3] = {int32_t(colour & 0xFF), int32_t((colour >> 8) & 0xFF), int32_t((colour >> 16) & 0xFF)};
    for (int i = 0; i < 3; ++i)
        pixel[i] = static_cast<uint8_t>(pixel[i] + weight * (target[i] - pixel[i]) / 255);
}

inline void SetColour(uint8_t* pixel, uint32_t colour, int64_t alpha)
{
    pixel[0] = static_cast<uint8_t>(colour);
    pixel[1] = static_cast<uint8_t>(colour >> 8);
    pixel[2] = static_cast<uint8_t>(colour >> 16);
    pixel[3] = static_cast<uint8_t>(alpha);
}

}  // namespace

cStyle::cItem* cStyle::cBevelAndEmboss::Clone() const
{
    return new cBevelAndEmboss(*this);
}

uint32_t cStyle::cBevelAndEmboss::GetSize() const
{
    return sizeof(*this);
}

int32_t cStyle::cBevelAndEmboss::GetUsedSize() const
{
    return std::clamp<int32_t>(size, 0, 127);
}

void cStyle::cBevelAndEmboss::GetExtent(cRect& out, int32_t left, int32_t top, int32_t right, int32_t bottom) const
{
    const bool grows = kind >= 1 && kind <= 3;
    Detail::GrowExtent(out, left, top, right, bottom, grows ? GetUsedSize() : 0);
}

void cStyle::cBevelAndEmboss::GetLight(int32_t& x, int32_t& y, int32_t& z) const
{
    const float pi = 3.141592653589793f;
    const float a = static_cast<float>(angle) * pi / 180.0f;
    const float e = static_cast<float>(altitude) * pi / 180.0f;
    const int32_t lx = int8_t(static_cast<int32_t>(std::cos(a) * 100.0f));
    const int32_t ly = int8_t(static_cast<int32_t>(std::sin(a) * 100.0f));
    const int32_t lz = int8_t(static_cast<int32_t>(std::cos(e) * 100.0f));
    const int32_t len = static_cast<int32_t>(std::sqrt(double(lx * lx + ly * ly + lz * lz)));
    if (len == 0) {
        x = y = z = 0;
        return;
    }
    x = lx * 127 / len;
    y = ly * 127 / len;
    z = lz * 127 / len;
}

void cStyle::cBevelAndEmboss::BuildNormalMap(std::vector<uint32_t>& map, const Painter::cPicture& picture,
                                             int32_t kind, int32_t size)
{
    const int32_t s = std::clamp<int32_t>(size, 0, 127);
    map.assign(static_cast<size_t>(int64_t(picture.GetWidth()) * picture.GetHeight()), kUntouched);
    if (s == 0 || picture.IsEmpty())
        return;
    const std::vector<cKernelEntry> kernel = BuildKernel(s);
    if (kind == 0 || kind == 2 || kind == 3)
        GatherSide(map, picture, kernel, s, true, false);
    if (kind == 1 || kind == 2 || kind == 3)
        GatherSide(map, picture, kernel, s, false, kind == 1 || kind == 2);
}

void cStyle::cBevelAndEmboss::Render(Painter::cPicture& out, const Painter::cPicture& source)
{
    cRect extent;
    GetExtent(extent, 0, 0, source.GetWidth(), source.GetHeight());
    if (!Detail::RenderSourceOnly(out, source, extent) || source.IsEmpty())
        return;
    const int32_t w = out.GetWidth(), h = out.GetHeight();
    const int32_t s = GetUsedSize();

    std::vector<uint32_t> map;
    BuildNormalMap(map, out, kind, s);
    if (soften > 0)
        Soften(map, out, soften);

    int32_t lx = 0, ly = 0, lz = 0;
    GetLight(lx, ly, lz);
    const bool emboss = kind == 2;
    const int64_t highlightAlpha = highlightColour >> 24, shadowAlpha = shadowColour >> 24;
    const auto shadeRow = [&](int32_t y) {
        uint8_t* p = out.GetRow(y);
        const uint32_t* m = map.data() + int64_t(y) * w;
        for (int32_t x = 0; x < w; ++x, p += 4) {
            const uint32_t e = m[x];
            int64_t g = int64_t(Z(e) * lz + X(e) * lx + Y(e) * ly) * 255 / 16129;
            g = g * depth / 100;
            if (directionDown)
                g = -g;
            if (g == 0)
                continue;
            const int64_t a = p[3];
            if (a != 0) {
                int64_t v;
                uint32_t colour;
                if (g > 0) {
                    g = std::min<int64_t>(g, 255);
                    v = emboss ? g * highlightAlpha / 255 : (a * g / 255) * highlightAlpha / 255;
                    colour = highlightColour;
                } else {
                    g = std::max<int64_t>(g, -255);
                    v = emboss ? g * shadowAlpha / -255 : (a * g / -255) * shadowAlpha / 255;
                    colour = shadowColour;
                }
                if (v != 0)
                    Mix(p, colour, static_cast<int32_t>(v));
            } else if (Distance(e) < 128) {
                if (g > 0) {
                    const int64_t alpha = std::min<int64_t>(g, 255) * highlightAlpha / 255;
                    if (alpha != 0)
                        SetColour(p, highlightColour, alpha);
                } else {
                    const int64_t alpha = std::max<int64_t>(g, -255) * shadowAlpha / -255;
                    if (alpha != 0)
                        SetColour(p, shadowColour, alpha);
                }
            }
        }
    };
    Thread::ParallelFor(0, h, shadeRow, Thread::cLoopScope::CurrentCancellation());
}

}  // namespace Style
