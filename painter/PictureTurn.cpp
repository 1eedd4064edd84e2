// Flips, quarter turns and the Exif orientation. Pixels move as units of bits per pixel / 8
// bytes, so pictures of 4 bits per pixel are not moved within their rows.
#include "painter/Picture.h"

#include "painter/PictureMetadata.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace Painter
{

namespace
{

template <size_t N>
struct cUnit
{
    uint8_t bytes[N];
};

// Reverses a row of pixels of type T in place.
template <typename T>
void ReverseRow(uint8_t* row, int32_t width)
{
    T* p = reinterpret_cast<T*>(row);
    std::reverse(p, p + width);
}

// Exchanges row a with row b reversed (a half turn of the pair), both width pixels of type T.
template <typename T>
void SwapReversed(uint8_t* rowA, uint8_t* rowB, int32_t width)
{
    T* a = reinterpret_cast<T*>(rowA);
    T* b = reinterpret_cast<T*>(rowB) + width - 1;
    for (int32_t x = 0; x < width; ++x, ++a, --b)
        std::swap(*a, *b);
}

void ReverseRowBytes(uint8_t* row, int32_t width, int32_t size)
{
    switch (size) {
    case 1: ReverseRow<uint8_t>(row, width); break;
    case 2: ReverseRow<uint16_t>(row, width); break;
    case 3: ReverseRow<cUnit<3>>(row, width); break;
    case 4: ReverseRow<uint32_t>(row, width); break;
    default:
        for (int32_t x = 0; x < width / 2; ++x)
            std::swap_ranges(row + ptrdiff_t(x) * size, row + ptrdiff_t(x + 1) * size, row + ptrdiff_t(width - 1 - x) * size);
        break;
    }
}

void SwapReversedBytes(uint8_t* rowA, uint8_t* rowB, int32_t width, int32_t size)
{
    switch (size) {
    case 1: SwapReversed<uint8_t>(rowA, rowB, width); break;
    case 2: SwapReversed<uint16_t>(rowA, rowB, width); break;
    case 3: SwapReversed<cUnit<3>>(rowA, rowB, width); break;
    case 4: SwapReversed<uint32_t>(rowA, rowB, width); break;
    default:
        for (int32_t x = 0; x < width; ++x)
            std::swap_ranges(rowA + ptrdiff_t(x) * size, rowA + ptrdiff_t(x + 1) * size, rowB + ptrdiff_t(width - 1 - x) * size);
        break;
    }
}

// Square tiles keep the source rows of one tile in the cache while the target rows are written.
constexpr int32_t kTile = 64;

// Target pixel (x, y) takes source pixel (sx, sy): sx = y or Ws - 1 - y, sy = x or Hs - 1 - x.
template <typename T>
void Turn(uint8_t* target, int32_t targetStride, const uint8_t* source, int32_t sourceStride, int32_t sourceWidth,
          int32_t sourceHeight, bool mirrorX, bool mirrorY)
{
    const int32_t targetWidth = sourceHeight, targetHeight = sourceWidth;
    // Moving one target pixel right moves the source one row down (or up).
    const ptrdiff_t step = mirrorY ? -ptrdiff_t(sourceStride) : ptrdiff_t(sourceStride);
    for (int32_t ty = 0; ty < targetHeight; ty += kTile) {
        const int32_t yEnd = std::min(ty + kTile, targetHeight);
        for (int32_t tx = 0; tx < targetWidth; tx += kTile) {
            const int32_t xEnd = std::min(tx + kTile, targetWidth);
            const uint8_t* sourceRow = source + ptrdiff_t(mirrorY ? sourceHeight - 1 - tx : tx) * sourceStride;
            for (int32_t y = ty; y < yEnd; ++y) {
                const int32_t sx = mirrorX ? sourceWidth - 1 - y : y;
                const uint8_t* s = sourceRow + ptrdiff_t(sx) * ptrdiff_t(sizeof(T));
                T* d = reinterpret_cast<T*>(target + ptrdiff_t(y) * targetStride) + tx;
                T* const end = d + (xEnd - tx);
                // Four independent loads per round keep several cache misses in flight.
                for (; end - d >= 4; d += 4, s += 4 * step) {
                    T p0, p1, p2, p3;
                    std::memcpy(&p0, s, sizeof(T));
                    std::memcpy(&p1, s + step, sizeof(T));
                    std::memcpy(&p2, s + 2 * step, sizeof(T));
                    std::memcpy(&p3, s + 3 * step, sizeof(T));
                    d[0] = p0;
                    d[1] = p1;
                    d[2] = p2;
                    d[3] = p3;
                }
                for (; d < end; ++d, s += step)
                    std::memcpy(d, s, sizeof(T));
            }
        }
    }
}

}  // namespace

bool cPicture::Flip(bool horizontal, bool vertical)
{
    if (m_pixels == nullptr)
        return true;
    const int32_t size = BitsPerPixel(m_format) / 8;
    if (horizontal && vertical) {
        if (size == 0)
            return true;
        for (int32_t i = 0; i < m_height / 2; ++i)
            SwapReversedBytes(GetRow(i), GetRow(m_height - 1 - i), m_width, size);
        if (m_height % 2 != 0)
            ReverseRowBytes(GetRow(m_height / 2), m_width, size);
    } else if (horizontal) {
        if (size == 0)
            return true;
        for (int32_t y = 0; y < m_height; ++y)
            ReverseRowBytes(GetRow(y), m_width, size);
    } else if (vertical) {
        for (int32_t i = 0; i < m_height / 2; ++i)
            std::swap_ranges(GetRow(i), GetRow(i) + m_stride, GetRow(m_height - 1 - i));
    }
    return true;
}

void cPicture::TurnFrom(const cPicture& source, bool mirrorSourceX, bool mirrorSourceY)
{
    if (m_pixels == nullptr || source.m_pixels == nullptr || m_format != source.m_format ||
        m_width != source.m_height || m_height != source.m_width)
        return;
    const int32_t size = BitsPerPixel(m_format) / 8;
    auto turn = [&](auto unit) {
        Turn<decltype(unit)>(m_pixels, m_stride, source.m_pixels, source.m_stride, source.m_width, source.m_height,
                             mirrorSourceX, mirrorSourceY);
    };
    switch (size) {
    case 0: break;
    case 1: turn(uint8_t()); break;
    case 2: turn(uint16_t()); break;
    case 3: turn(cUnit<3>()); break;
    case 4: turn(uint32_t()); break;
    default:
        for (int32_t y = 0; y < m_height; ++y) {
            const int32_t sx = mirrorSourceX ? source.m_width - 1 - y : y;
            for (int32_t x = 0; x < m_width; ++x) {
                const int32_t sy = mirrorSourceY ? source.m_height - 1 - x : x;
                std::memcpy(GetRow(y) + ptrdiff_t(x) * size, source.GetRow(sy) + ptrdiff_t(sx) * size, size_t(size));
            }
        }
        break;
    }
}

void cPicture::Rotate90(const cPicture& source, bool clockwise)
{
    // Clockwise: target (x, y) = source (y, Hs - 1 - x); counter-clockwise: source (Ws - 1 - y, x).
    if (clockwise)
        TurnFrom(source, false, true);
    else
        TurnFrom(source, true, false);
}

void cPicture::QuarterTurn(bool mirrorSourceX, bool mirrorSourceY)
{
    cPicture original;
    original.TakeFrom(*this);
    if (!Create(original.m_format, original.m_height, original.m_width)) {
        TakeFrom(original);
        return;
    }
    SetPalette(original.m_palette, original.m_paletteCount);
    m_metadata = original.m_metadata;
    original.m_metadata = nullptr;
    TurnFrom(original, mirrorSourceX, mirrorSourceY);
}

void cPicture::ApplyOrientation()
{
    if (m_metadata == nullptr || m_pixels == nullptr)
        return;
    // Target pixel (x, y) takes source pixel:
    //   2 (Ws-1-x, y)   3 (Ws-1-x, Hs-1-y)   4 (x, Hs-1-y)
    //   5 (y, x)        6 (y, Hs-1-x)        7 (Ws-1-y, Hs-1-x)   8 (Ws-1-y, x)
    switch (m_metadata->GetOrientation()) {
    case 2: Flip(true, false); break;
    case 3: Flip(true, true); break;
    case 4: Flip(false, true); break;
    case 5: QuarterTurn(false, false); break;
    case 6: QuarterTurn(false, true); break;
    case 7: QuarterTurn(true, true); break;
    case 8: QuarterTurn(true, false); break;
    default: break;
    }
}

}  // namespace Painter
