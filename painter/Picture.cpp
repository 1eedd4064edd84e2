// The picture record: life cycle, palette storage, copies and conversion into Bgra32.
#include "painter/Picture.h"

#include "painter/PictureMetadata.h"
#include "painter/PixelBlockCache.h"
#include "painter/RowBands_p.h"

#include <bit>
#include <cstring>
#include <new>

namespace Painter
{

// Pixels are handled as 32-bit words 0xAARRGGBB holding the bytes B, G, R, A.
static_assert(std::endian::native == std::endian::little, "pixel words assume a little-endian machine");

namespace
{

// Palettes of this many entries or more are not allocated.
constexpr uint64_t kPaletteLimit = uint64_t(1) << 30;

inline uint32_t Load32(const uint8_t* p)
{
    return uint32_t(p[0]) | (uint32_t(p[1]) << 8) | (uint32_t(p[2]) << 16) | (uint32_t(p[3]) << 24);
}

// A palette entry as an opaque pixel; indexes at or past the count give opaque black.
inline uint32_t PaletteColour(const uint32_t* palette, uint32_t count, uint32_t index)
{
    return index < count ? (palette[index] | 0xFF000000u) : 0xFF000000u;
}

inline uint32_t Grey(uint32_t level)
{
    return 0xFF000000u | (level << 16) | (level << 8) | level;
}

}  // namespace

// ---- Life cycle.

cPicture::cPicture() = default;

cPicture::cPicture(const cPicture& other)
{
    if (other.m_pixels != nullptr)
        CopyFrom(other);
}

cPicture& cPicture::operator=(const cPicture& other)
{
    if (this != &other) {
        Free();
        if (other.m_pixels != nullptr)
            CopyFrom(other);
    }
    return *this;
}

cPicture::~cPicture()
{
    Free();
}

void cPicture::SetClip(const cRect& clip)
{
    cRect r = clip;
    r.IntersectInPlace(GetRect());
    m_clip = r;
}

void cPicture::Free()
{
    if (m_ownsPixels)
        cPixelBlockCache::Release(m_pixels, static_cast<size_t>(uint64_t(m_stride) * uint64_t(m_height)));
    m_pixels = nullptr;
    m_ownsPixels = false;
    m_width = 0;
    m_height = 0;
    delete m_metadata;
    m_metadata = nullptr;
    ReleasePalette();
}

bool cPicture::Create(PixelFormat format, int32_t width, int32_t height)
{
    if (m_pixels != nullptr && m_ownsPixels && width == m_width && height == m_height && format == m_format)
        return true;
    if (width < 1 || width > kMaxSide || height < 1 || height > kMaxSide)
        return false;
    Free();
    const int32_t bits = BitsPerPixel(format);
    if (bits != 4 && (bits == 0 || bits % 8 != 0))
        return false;

    int64_t stride = RowBytes(format, width);
    if (stride < 1)
        stride = 1;
    stride = (stride + 3) & ~int64_t(3);
    // The size is formed in 64 bits: on a 32-bit build a buffer beyond the address space is an
    // allocation failure, never a wrapped, too small buffer.
    const uint64_t size = uint64_t(stride) * uint64_t(height);
    if (size > SIZE_MAX)
        throw std::bad_alloc();
    uint8_t* pixels = cPixelBlockCache::Allocate(static_cast<size_t>(size));

    m_format = format;
    m_width = width;
    m_height = height;
    m_stride = static_cast<int32_t>(stride);
    m_clip = cRect(0, 0, width, height);
    m_pixels = pixels;
    m_ownsPixels = true;
    return true;
}

bool cPicture::Create32(int32_t width, int32_t height)
{
    if (m_pixels != nullptr && m_ownsPixels && width == m_width && height == m_height &&
        m_format == PixelFormat::Bgra32)
        return true;
    Free();
    return Create(PixelFormat::Bgra32, width, height);
}

bool cPicture::CopyFrom(const cPicture& source)
{
    if (&source == this) {
        // Copying a picture onto itself goes through a temporary: Create would free the source.
        cPicture copy;
        if (!copy.CopyFrom(source)) {
            Free();
            return false;
        }
        TakeFrom(copy);
        return true;
    }
    if (!Create(PixelFormat::Bgra32, source.m_width, source.m_height) || !CopyPixels(source)) {
        Free();
        return false;
    }
    return true;
}

void cPicture::Attach(cPicture& source, bool owns)
{
    if (&source == this)
        return;
    Free();
    m_pixels = source.m_pixels;
    m_width = source.m_width;
    m_height = source.m_height;
    m_format = source.m_format;
    m_stride = source.m_stride;
    m_clip = source.m_clip;
    m_ownsPixels = owns;
    // The view gets its own palette entries and metadata: both pictures free theirs.
    if (source.m_paletteCapacity != 0) {
        m_palette = new uint32_t[source.m_paletteCapacity]();
        if (source.m_paletteCount != 0)
            std::memcpy(m_palette, source.m_palette, size_t(source.m_paletteCount) * 4);
        m_paletteCapacity = source.m_paletteCapacity;
        m_paletteCount = source.m_paletteCount;
    }
    if (source.m_metadata != nullptr)
        m_metadata = source.m_metadata->Clone();
}

void cPicture::TakeFrom(cPicture& source)
{
    if (&source == this)
        return;
    Free();
    m_pixels = source.m_pixels;
    m_width = source.m_width;
    m_height = source.m_height;
    m_format = source.m_format;
    m_stride = source.m_stride;
    m_clip = source.m_clip;
    m_ownsPixels = source.m_ownsPixels;
    m_palette = source.m_palette;
    m_paletteCount = source.m_paletteCount;
    m_paletteCapacity = source.m_paletteCapacity;
    m_metadata = source.m_metadata;

    source.m_ownsPixels = false;
    source.m_pixels = nullptr;
    source.m_palette = nullptr;
    source.m_paletteCount = 0;
    source.m_paletteCapacity = 0;
    source.m_width = 0;
    source.m_height = 0;
    source.m_metadata = nullptr;
}

// ---- Palette.

void cPicture::ReservePalette(uint32_t count)
{
    if (count <= m_paletteCapacity)
        return;
    const uint64_t step = m_paletteGrowStep != 0 ? m_paletteGrowStep : (m_paletteCapacity != 0 ? m_paletteCapacity : 1);
    const uint64_t missing = uint64_t(count) - m_paletteCapacity;
    const uint64_t capacity = m_paletteCapacity + step * ((missing + step - 1) / step);
    if (capacity >= kPaletteLimit)
        throw std::bad_alloc();
    uint32_t* entries = new uint32_t[static_cast<size_t>(capacity)]();
    if (m_paletteCapacity != 0)
        std::memcpy(entries, m_palette, size_t(m_paletteCapacity) * 4);
    delete[] m_palette;
    m_palette = entries;
    m_paletteCapacity = static_cast<uint32_t>(capacity);
}

void cPicture::ReleasePalette()
{
    delete[] m_palette;
    m_palette = nullptr;
    m_paletteCount = 0;
    m_paletteCapacity = 0;
}

uint32_t* cPicture::SetPaletteSize(uint32_t count)
{
    ReservePalette(count);
    m_paletteCount = count;
    return m_palette;
}

void cPicture::SetPalette(const uint32_t* entries, uint32_t count)
{
    ReservePalette(count);
    m_paletteCount = count;
    if (count != 0 && entries != m_palette)
        std::memmove(m_palette, entries, size_t(count) * 4);
}

// ---- Metadata.

void cPicture::SetMetadata(cPictureMetadata* metadata)
{
    if (metadata == m_metadata)
        return;
    delete m_metadata;
    m_metadata = metadata;
}

bool cPicture::CopyMetadata(const cPicture& source)
{
    if (&source == this)
        return true;
    delete m_metadata;
    m_metadata = nullptr;
    if (source.m_metadata != nullptr)
        m_metadata = source.m_metadata->Clone();
    return true;
}

// ---- Pixel copies and conversion.

namespace
{

// Pictures of at least this many pixels are copied and converted in row bands on the pool: below
// it the loop is over before the workers would have woken.
constexpr int64_t kParallelPixels = int64_t(1) << 18;

// One row of a conversion into Bgra32: width pixels from the source row into the target row,
// each a loop without branches. The 5-5-5 and Bgrx32 loops are vectorised by the compiler;
// Bgr24 is read in whole words, which with SSE2 is faster than the compiler's byte shuffles;
// indexed pixels are one table load each.

void RowFromTable(const uint8_t* s, uint32_t* d, int32_t width, const uint32_t* table)
{
    for (int32_t x = 0; x < width; ++x)
        d[x] = table[s[x]];
}

// Two pixels a byte, the even one in the high nibble; an odd width ends on a high nibble.
void RowFromNibbles(const uint8_t* s, uint32_t* d, int32_t width, const uint32_t* table)
{
    const int32_t pairs = width / 2;
    for (int32_t k = 0; k < pairs; ++k) {
        d[2 * k] = table[s[k] >> 4];
        d[2 * k + 1] = table[s[k] & 0x0F];
    }
    if (width & 1)
        d[width - 1] = table[s[pairs] >> 4];
}

void RowFromRgb555(const uint8_t* s, uint32_t* d, int32_t width)
{
    for (int32_t x = 0; x < width; ++x)
        d[x] = ExpandRgb555(uint32_t(s[2 * x]) | (uint32_t(s[2 * x + 1]) << 8));
}

void RowFromBgr24(const uint8_t* s, uint32_t* d, int32_t width)
{
    int32_t x = 0;
    // Four pixels from three little-endian words: B0 G0 R0 B1 | G1 R1 B2 G2 | R2 B3 G3 R3.
    for (; x + 4 <= width; x += 4, s += 12) {
        uint32_t w0, w1, w2;
        std::memcpy(&w0, s, 4);
        std::memcpy(&w1, s + 4, 4);
        std::memcpy(&w2, s + 8, 4);
        d[x] = w0 | 0xFF000000u;
        d[x + 1] = (w0 >> 24) | (w1 << 8) | 0xFF000000u;
        d[x + 2] = (w1 >> 16) | (w2 << 16) | 0xFF000000u;
        d[x + 3] = (w2 >> 8) | 0xFF000000u;
    }
    for (; x < width; ++x, s += 3)
        d[x] = uint32_t(s[0]) | (uint32_t(s[1]) << 8) | (uint32_t(s[2]) << 16) | 0xFF000000u;
}

void RowFromBgrx32(const uint8_t* s, uint32_t* d, int32_t width)
{
    for (int32_t x = 0; x < width; ++x)
        d[x] = Load32(s + 4 * x) | 0xFF000000u;
}

}  // namespace

bool cPicture::CopyPixels(const cPicture& source)
{
    if (&source == this)
        return true;
    if (source.m_format == m_format) {
        const size_t rowBytes = static_cast<size_t>(RowBytes(m_format, m_width));
        ForEachRowBand(m_height, int64_t(m_width) * m_height >= kParallelPixels, [&](int32_t first, int32_t end) {
            for (int32_t y = first; y < end; ++y)
                std::memcpy(GetRow(y), source.GetRow(y), rowBytes);
        });
    } else {
        const uint32_t* palette = source.m_paletteCount != 0 ? source.m_palette : nullptr;
        if (!ConvertPixels(source.m_pixels, palette, source.m_paletteCount, source.m_format, source.m_stride))
            return false;
    }

    ReservePalette(source.m_paletteCount);
    m_paletteGrowStep = source.m_paletteGrowStep;
    m_paletteCount = source.m_paletteCount;
    if (m_paletteCount != 0)
        std::memcpy(m_palette, source.m_palette, size_t(m_paletteCount) * 4);
    return CopyMetadata(source);
}

bool cPicture::ConvertPixels(const uint8_t* sourcePixels, const uint32_t* palette, uint32_t paletteCount,
                             PixelFormat sourceFormat, int32_t sourceStride)
{
    const int32_t width = m_width;
    // Sources of 16-bit and 32-bit pixels are addressed in whole words: their stride is taken
    // down to a multiple of the word.
    const int32_t bits = BitsPerPixel(sourceFormat);
    const int32_t stride = bits == 16 ? (sourceStride & ~int32_t(1)) : bits == 32 ? (sourceStride & ~int32_t(3)) : sourceStride;
    auto sourceRow = [&](int32_t y) { return sourcePixels + static_cast<ptrdiff_t>(y) * stride; };
    const bool parallel = int64_t(width) * m_height >= kParallelPixels;
    // Converts every row with convert(source row, target row), in bands over the pool when large.
    auto convertRows = [&](auto convert) {
        ForEachRowBand(m_height, parallel, [&](int32_t first, int32_t end) {
            for (int32_t y = first; y < end; ++y)
                convert(sourceRow(y), reinterpret_cast<uint32_t*>(GetRow(y)));
        });
    };

    if (sourceFormat == m_format) {
        const size_t rowBytes = static_cast<size_t>(RowBytes(m_format, width));
        ForEachRowBand(m_height, parallel, [&](int32_t first, int32_t end) {
            for (int32_t y = first; y < end; ++y)
                std::memcpy(GetRow(y), sourceRow(y), rowBytes);
        });
        return true;
    }
    if (m_format != PixelFormat::Bgra32)
        return false;

    // Indexed pixels go through a table of every index's colour: the palette's entries (opaque
    // black past its count) or grey levels.
    uint32_t table[256];
    if (sourceFormat == PixelFormat::Indexed4 || sourceFormat == PixelFormat::Indexed8) {
        const uint32_t levels = sourceFormat == PixelFormat::Indexed4 ? 16 : 256;
        const uint32_t greyStep = sourceFormat == PixelFormat::Indexed4 ? 17 : 1;
        for (uint32_t i = 0; i < levels; ++i)
            table[i] = palette != nullptr ? PaletteColour(palette, paletteCount, i) : Grey(i * greyStep);
    }

    switch (sourceFormat) {
    case PixelFormat::Indexed4:
        convertRows([&](const uint8_t* s, uint32_t* d) { RowFromNibbles(s, d, width, table); });
        return true;
    case PixelFormat::Indexed8:
        convertRows([&](const uint8_t* s, uint32_t* d) { RowFromTable(s, d, width, table); });
        return true;
    case PixelFormat::Rgb15:
    case PixelFormat::Rgb16:
        convertRows([&](const uint8_t* s, uint32_t* d) { RowFromRgb555(s, d, width); });
        return true;
    case PixelFormat::Bgr24:
        convertRows([&](const uint8_t* s, uint32_t* d) { RowFromBgr24(s, d, width); });
        return true;
    case PixelFormat::Bgrx32:
        convertRows([&](const uint8_t* s, uint32_t* d) { RowFromBgrx32(s, d, width); });
        return true;
    case PixelFormat::Bgra32:
        // Only reached when this picture is not Bgra32, which returned above.
        break;
    }
    return false;
}

}  // namespace Painter
