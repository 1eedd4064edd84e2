// The codec adapter's image and its pixel operations.
#include "picturefile/kit/KitImage.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace PictureFile
{

namespace
{

// Saturates diffused values back into 0..255 so they can be packed into a cache key and compared
// with palette bytes.
int32_t ClampToByte(int32_t value)
{
    return value < 0 ? 0 : (value > 255 ? 255 : value);
}

// Squared distance over blue, green and red only; alpha plays no part. The largest value, 3 x 255
// x 255 = 195075, fits easily in int32_t.
int32_t Distance(const cKitColour& a, int32_t blue, int32_t green, int32_t red)
{
    const int32_t db = int32_t(a.blue) - blue;
    const int32_t dg = int32_t(a.green) - green;
    const int32_t dr = int32_t(a.red) - red;
    return db * db + dg * dg + dr * dr;
}

// The palette used when a reduction is given none: black and white for 1 bit, the sixteen classic colours for
// 4 bits, a 6 x 6 x 6 colour cube and 40 grey levels for 8 bits.
std::vector<cKitColour> FixedPalette(int32_t depth)
{
    std::vector<cKitColour> palette;
    auto add = [&palette](int32_t red, int32_t green, int32_t blue) {
        palette.push_back(cKitColour{uint8_t(blue), uint8_t(green), uint8_t(red), 0});
    };
    if (depth == 1) {
        add(0, 0, 0);
        add(255, 255, 255);
    } else if (depth == 4) {
        static const uint8_t kColours[16][3] = {
            {0, 0, 0},     {128, 0, 0},   {0, 128, 0},   {128, 128, 0}, {0, 0, 128},   {128, 0, 128},
            {0, 128, 128}, {192, 192, 192}, {128, 128, 128}, {255, 0, 0}, {0, 255, 0},   {255, 255, 0},
            {0, 0, 255},   {255, 0, 255}, {0, 255, 255}, {255, 255, 255}};
        for (const auto& c : kColours)
            add(c[0], c[1], c[2]);
    } else {
        // The 216-entry cube has channel levels 0, 51, 102, 153, 204 and 255; with the 40 greys
        // the 8-bit palette has exactly 256 entries.
        for (int32_t r = 0; r < 6; ++r)
            for (int32_t g = 0; g < 6; ++g)
                for (int32_t b = 0; b < 6; ++b)
                    add(r * 51, g * 51, b * 51);
        for (int32_t i = 0; i < 40; ++i) {
            // Greys fall strictly between black and white, which the cube already holds: i = 0
            // gives 255 / 41 = 6 and i = 39 gives 40 x 255 / 41 = 248.
            const int32_t level = (i + 1) * 255 / 41;
            add(level, level, level);
        }
    }
    return palette;
}

// Nearest-colour search over the first `count` entries of a palette with a small direct-mapped cache, since
// photographs repeat colours a lot.
class cNearestSearch
{
public:
    // Every key starts as 0xFFFFFFFF, above any packed colour (at most 0xFFFFFF), so an unused
    // slot can never produce a hit. The palette pointer is not owned and must outlive the search.
    cNearestSearch(const cKitColour* palette, int32_t count)
        : m_palette(palette), m_count(count), m_keys(kSize, 0xFFFFFFFFu), m_values(kSize, 0)
    {
    }

    uint8_t Find(int32_t blue, int32_t green, int32_t red)
    {
        // Each channel must be in 0..255 for the packing to be unique; callers pass raw bytes or
        // ClampToByte results.
        const uint32_t key = uint32_t(blue) | (uint32_t(green) << 8) | (uint32_t(red) << 16);
        // The slot is bits 16..31 of the 32-bit wrapped product, masked to the 65536-slot table;
        // two colours sharing a slot simply evict each other.
        const uint32_t slot = ((key * 2654435761u) >> 16) & (kSize - 1);
        if (m_keys[slot] == key)
            return m_values[slot];
        int32_t best = 0;
        int32_t bestDistance = 0x7FFFFFFF;
        // Strict less-than keeps the lowest index among equally near entries; with a count of 0
        // the result is index 0.
        for (int32_t i = 0; i < m_count; ++i) {
            const int32_t distance = Distance(m_palette[i], blue, green, red);
            if (distance < bestDistance) {
                bestDistance = distance;
                best = i;
                if (distance == 0)
                    break;
            }
        }
        m_keys[slot] = key;
        m_values[slot] = uint8_t(best);
        return uint8_t(best);
    }

private:
    static constexpr uint32_t kSize = 1u << 16;
    const cKitColour* m_palette;
    int32_t m_count;
    std::vector<uint32_t> m_keys;
    std::vector<uint8_t> m_values;
};

}  // namespace

bool cKitImage::Create(int32_t width, int32_t height, int32_t bitsPerPixel)
{
    Destroy();
    // Only 8 and 24 bits are stored; lower depths are expanded to 8-bit indices by callers such as
    // CreateFromArray.
    if (width < 1 || width > kMaxSide || height < 1 || height > kMaxSide || (bitsPerPixel != 8 && bitsPerPixel != 24))
        return false;
    // A 32-bit build cannot hold every size the sides allow.
    if (uint64_t(width) * uint64_t(height) * 4 > uint64_t(PTRDIFF_MAX))
        return false;
    m_width = width;
    m_height = height;
    m_bitsPerPixel = bitsPerPixel;
    // The buffer size is width x height x 1 or 3 bytes, with no row padding, which is why GetRow
    // can step by GetRowBytes.
    m_pixels.assign(size_t(width) * size_t(height) * size_t(bitsPerPixel / 8), 0);
    if (bitsPerPixel == 8)
        m_palette.assign(256, cKitColour{});
    return true;
}

// The pixel and mask buffers keep their capacity, so that an image decoded again into the same object does not
// pay for fresh pages; the destructor frees them.
void cKitImage::Destroy()
{
    // The background colour, the PNG interlace and error diffusion options and the last error text
    // are not touched, so they survive a reset.
    m_width = m_height = m_bitsPerPixel = 0;
    m_pixels.clear();
    m_palette.clear();
    DeleteAlpha();
    m_mask.clear();
    m_transparentIndex = -1;
    m_hasTransparentColour = false;
    m_transparentColour = cKitColour{};
    m_alphaPalette = false;
}

void cKitImage::SetPaletteCount(uint32_t count)
{
    // Growing appends black entries and shrinking drops the tail; a count above 256 stops at 256.
    m_palette.resize(std::min<uint32_t>(count, 256), cKitColour{});
}

cKitColour cKitImage::GetPaletteColour(int32_t index) const
{
    // Out-of-range indices, including any index on a 24-bit image with its empty palette, read as
    // a zeroed colour instead of failing.
    if (index < 0 || uint32_t(index) >= m_palette.size())
        return cKitColour{};
    return m_palette[size_t(index)];
}

void cKitImage::SetPaletteColour(int32_t index, cKitColour colour)
{
    if (index >= 0 && uint32_t(index) < m_palette.size())
        m_palette[size_t(index)] = colour;
}

int32_t cKitImage::GetNearestIndex(cKitColour colour) const
{
    // Unlike cNearestSearch, this scans every entry without stopping early and without a cache, so
    // it suits single lookups.
    int32_t best = 0;
    int32_t bestDistance = 0x7FFFFFFF;
    for (size_t i = 0; i < m_palette.size(); ++i) {
        const int32_t distance = Distance(m_palette[i], colour.blue, colour.green, colour.red);
        if (distance < bestDistance) {
            bestDistance = distance;
            best = int32_t(i);
        }
    }
    return best;
}

void cKitImage::SetGreyPalette(uint32_t count)
{
    SetPaletteCount(count);
    for (uint32_t i = 0; i < m_palette.size(); ++i) {
        // Spreads the ramp so the last entry is white: count 16 gives steps of 255 / 15 = 17. A
        // count of 1 yields a single black entry.
        const uint8_t level = count > 1 ? uint8_t(i * 255 / (count - 1)) : 0;
        m_palette[i] = cKitColour{level, level, level, 0};
    }
}

cKitColour cKitImage::GetTransparentColour() const
{
    // The palette entry wins while the image is still indexed; after IncreaseBpp the colour saved
    // there is used, and otherwise the background stands in.
    if (m_bitsPerPixel == 8 && m_transparentIndex >= 0 && uint32_t(m_transparentIndex) < m_palette.size())
        return m_palette[size_t(m_transparentIndex)];
    if (m_hasTransparentColour)
        return m_transparentColour;
    return m_background;
}

bool cKitImage::IsAlphaPaletteValid() const
{
    for (const cKitColour& entry : m_palette)
        if (entry.alpha != 0)
            return true;
    return false;
}

void cKitImage::CreateAlpha()
{
    if (m_alpha.empty() && IsValid())
        m_alpha.assign(size_t(m_width) * size_t(m_height), 255);
}

bool cKitImage::RecordTransparentMask()
{
    // Clearing first means a failed call never leaves a mask from an earlier alpha plane.
    m_mask.clear();
    if (!HasAlpha())
        return false;
    // A plane with no fully transparent pixel records no mask, so DecreaseBpp will not reserve a
    // palette slot for it.
    if (std::find(m_alpha.begin(), m_alpha.end(), uint8_t(0)) == m_alpha.end())
        return false;
    m_mask.resize(m_alpha.size());
    for (size_t i = 0; i < m_alpha.size(); ++i)
        m_mask[i] = m_alpha[i] == 0 ? 1 : 0;
    return true;
}

bool cKitImage::IncreaseBpp(int32_t bitsPerPixel)
{
    if (!IsValid() || bitsPerPixel != 24)
        return false;
    if (m_bitsPerPixel == 24)
        return true;
    // The palette is padded to 256 entries so every possible index byte reads a defined entry even
    // when fewer colours were set; missing ones read as black with alpha 0.
    std::vector<cKitColour> palette(256, cKitColour{});
    std::copy(m_palette.begin(), m_palette.end(), palette.begin());
    std::vector<uint8_t> raised(size_t(m_width) * size_t(m_height) * 3);
    // Palette alpha becomes a plane only when no plane already exists and at least one entry has
    // non-zero alpha.
    const bool paletteAlpha = m_alphaPalette && IsAlphaPaletteValid() && !HasAlpha();
    if (paletteAlpha)
        m_alpha.assign(size_t(m_width) * size_t(m_height), 255);
    const size_t count = size_t(m_width) * size_t(m_height);
    for (size_t i = 0; i < count; ++i) {
        const cKitColour& entry = palette[m_pixels[i]];
        raised[i * 3] = entry.blue;
        raised[i * 3 + 1] = entry.green;
        raised[i * 3 + 2] = entry.red;
        if (paletteAlpha)
            m_alpha[i] = entry.alpha;
    }
    // The colour is saved before the palette is cleared, because GetTransparentColour can no
    // longer read it from the palette afterwards.
    if (m_transparentIndex >= 0 && m_transparentIndex < 256) {
        m_transparentColour = palette[size_t(m_transparentIndex)];
        m_hasTransparentColour = true;
    }
    m_pixels.swap(raised);
    m_palette.clear();
    m_bitsPerPixel = 24;
    m_alphaPalette = false;
    return true;
}

bool cKitImage::CreateFromArray(const uint8_t* pixels, int32_t width, int32_t height, int32_t bitsPerPixel,
                                int32_t bytesPerRow)
{
    if (pixels == nullptr)
        return false;
    if (bitsPerPixel != 1 && bitsPerPixel != 4 && bitsPerPixel != 8 && bitsPerPixel != 24 && bitsPerPixel != 32)
        return false;
    // Each row must hold width x depth bits: a width of 10 at 4 bits needs 40 bits, so bytesPerRow
    // must be at least 5.
    if (bytesPerRow < 0 || int64_t(bytesPerRow) * 8 < int64_t(width) * bitsPerPixel)
        return false;
    if (!Create(width, height, bitsPerPixel >= 24 ? 24 : 8))
        return false;
    if (bitsPerPixel == 32)
        CreateAlpha();
    else if (bitsPerPixel < 24)
        SetGreyPalette(1u << bitsPerPixel);
    for (int32_t y = 0; y < height; ++y) {
        const uint8_t* source = pixels + int64_t(y) * bytesPerRow;
        uint8_t* target = GetRow(y);
        switch (bitsPerPixel) {
        case 32: {
            uint8_t* alpha = GetAlphaRow(y);
            for (int32_t x = 0; x < width; ++x) {
                target[x * 3] = source[x * 4];
                target[x * 3 + 1] = source[x * 4 + 1];
                target[x * 3 + 2] = source[x * 4 + 2];
                alpha[x] = source[x * 4 + 3];
            }
            break;
        }
        case 24:
        case 8:
            std::memcpy(target, source, GetRowBytes());
            break;
        case 4:
            // Even columns take the high nibble and odd columns the low one, so x = 3 reads the
            // low nibble of source[1].
            for (int32_t x = 0; x < width; ++x)
                target[x] = (x & 1) ? (source[x / 2] & 0x0F) : (source[x / 2] >> 4);
            break;
        default:
            // The leftmost pixel sits in bit 7: x = 9 reads bit 6 of source[1].
            for (int32_t x = 0; x < width; ++x)
                target[x] = (source[x / 8] >> (7 - (x & 7))) & 1;
            break;
        }
    }
    return true;
}

bool cKitImage::AlphaStrip()
{
    if (!IsValid())
        return false;
    if (!HasAlpha())
        return true;
    if (m_bitsPerPixel != 24 && !IncreaseBpp(24))
        return false;
    const int32_t back[3] = {m_background.blue, m_background.green, m_background.red};
    const size_t count = size_t(m_width) * size_t(m_height);
    for (size_t i = 0; i < count; ++i) {
        const int32_t a = m_alpha[i];
        if (a == 255)
            continue;
        for (int32_t c = 0; c < 3; ++c) {
            uint8_t& value = m_pixels[i * 3 + size_t(c)];
            // Rounded blend of the pixel over the background: value 200 at alpha 128 over black
            // gives (25600 + 127) / 255 = 100.
            value = uint8_t((int32_t(value) * a + back[c] * (255 - a) + 127) / 255);
        }
    }
    DeleteAlpha();
    return true;
}

bool cKitImage::DecreaseBpp(int32_t bitsPerPixel, bool errorDiffusion, const cKitColour* palette,
                            uint32_t colourCount)
{
    if (!IsValid() || bitsPerPixel < 1)
        return false;
    if (bitsPerPixel > 8)
        return true;
    // Depths 2 and 3 map to 4 and 5 to 7 map to 8, so the palette size maxEntries is 2, 16 or 256.
    const int32_t depth = bitsPerPixel == 1 ? 1 : (bitsPerPixel <= 4 ? 4 : 8);
    const uint32_t maxEntries = 1u << depth;
    if (m_bitsPerPixel != 24 && !IncreaseBpp(24))
        return false;

    std::vector<cKitColour> entries;
    if (palette != nullptr) {
        // A given palette is cut to the target depth's capacity, and a colourCount of 0 still
        // takes one entry.
        const uint32_t count = std::clamp<uint32_t>(colourCount, 1, maxEntries);
        entries.assign(palette, palette + count);
    } else {
        entries = FixedPalette(depth);
    }
    const size_t pixelCount = size_t(m_width) * size_t(m_height);
    // A mask counts only when it matches the current pixel count and marks at least one pixel.
    const bool masked = m_mask.size() == pixelCount &&
                        std::find(m_mask.begin(), m_mask.end(), uint8_t(1)) != m_mask.end();
    int32_t reserved = -1;
    if (masked) {
        // The last slot belongs to the masked pixels alone.
        if (entries.size() < 2)
            entries.resize(2, cKitColour{});
        // When the palette is already full, the reserved slot replaces its last colour, which then
        // takes no part in matching.
        reserved = int32_t(entries.size()) - 1;
        cKitColour key = m_background;
        key.alpha = 0;
        auto taken = [&entries, reserved](const cKitColour& colour) {
            for (int32_t i = 0; i < reserved; ++i)
                if (entries[size_t(i)].SameColour(colour))
                    return true;
            return false;
        };
        // A colour that no other entry has, as near to the key as can be: readers key by colour.
        if (taken(key)) {
            // Searches outward from the background colour, trying +step on blue, green and red and
            // then -step, and keeps the first colour not already used; with no free colour the key
            // stays unchanged.
            bool found = false;
            for (int32_t step = 1; step < 256 && !found; ++step)
                for (int32_t channel = 0; channel < 6 && !found; ++channel) {
                    cKitColour candidate = key;
                    uint8_t* value = channel % 3 == 0 ? &candidate.blue
                                                      : (channel % 3 == 1 ? &candidate.green : &candidate.red);
                    const int32_t moved = int32_t(*value) + (channel < 3 ? step : -step);
                    if (moved < 0 || moved > 255)
                        continue;
                    *value = uint8_t(moved);
                    if (!taken(candidate)) {
                        key = candidate;
                        found = true;
                    }
                }
        }
        entries[size_t(reserved)] = key;
    }
    // The reserved slot is left out of the search, so no visible pixel can map to the transparent
    // index.
    const int32_t searchCount = masked ? reserved : int32_t(entries.size());
    cNearestSearch search(entries.data(), searchCount);

    std::vector<uint8_t> indices(pixelCount);
    if (!errorDiffusion) {
        for (size_t i = 0; i < pixelCount; ++i) {
            if (masked && m_mask[i]) {
                indices[i] = uint8_t(reserved);
                continue;
            }
            indices[i] = search.Find(m_pixels[i * 3], m_pixels[i * 3 + 1], m_pixels[i * 3 + 2]);
        }
    } else {
        // Floyd-Steinberg, left to right on every row: 7/16 right, 3/16 below left, 5/16 below, 1/16 below right.
        const size_t errorWidth = size_t(m_width) + 2;
        // Each row of errors has one extra column on each side, so the neighbours of x = 0 and x =
        // width - 1 need no bounds checks; pixel x sits at column x + 1.
        std::vector<int32_t> current(errorWidth * 3, 0);
        std::vector<int32_t> next(errorWidth * 3, 0);
        for (int32_t y = 0; y < m_height; ++y) {
            std::fill(next.begin(), next.end(), 0);
            const size_t rowStart = size_t(y) * size_t(m_width);
            for (int32_t x = 0; x < m_width; ++x) {
                const size_t i = rowStart + size_t(x);
                if (masked && m_mask[i]) {
                    indices[i] = uint8_t(reserved);
                    continue;
                }
                int32_t wanted[3];
                for (int32_t c = 0; c < 3; ++c) {
                    const int32_t error = current[(size_t(x) + 1) * 3 + size_t(c)];
                    // Errors are stored as sixteenths and rounded symmetrically about zero: 35
                    // adds (35 + 8) >> 4 = 2 and -35 adds -2. Masked pixels neither use nor pass
                    // on error.
                    wanted[c] = ClampToByte(int32_t(m_pixels[i * 3 + size_t(c)]) + (error >= 0 ? (error + 8) >> 4 : -((-error + 8) >> 4)));
                }
                const uint8_t index = search.Find(wanted[0], wanted[1], wanted[2]);
                indices[i] = index;
                const cKitColour& got = entries[index];
                const int32_t gotValues[3] = {got.blue, got.green, got.red};
                for (int32_t c = 0; c < 3; ++c) {
                    const int32_t error = wanted[c] - gotValues[c];
                    // Pixel x + 1 of this row is column x + 2. Below, columns x, x + 1 and x + 2
                    // are the pixels to the left, below and to the right.
                    current[(size_t(x) + 2) * 3 + size_t(c)] += error * 7;
                    next[size_t(x) * 3 + size_t(c)] += error * 3;
                    next[(size_t(x) + 1) * 3 + size_t(c)] += error * 5;
                    next[(size_t(x) + 2) * 3 + size_t(c)] += error;
                }
            }
            // The next row's errors become current, and the old buffer is zeroed at the top of the
            // following row.
            current.swap(next);
        }
    }
    // The alpha plane, if any, is kept; only the colours become indices into the chosen palette.
    m_pixels.swap(indices);
    m_palette = entries;
    m_bitsPerPixel = 8;
    if (masked)
        m_transparentIndex = reserved;
    return true;
}

bool cKitImage::GrayScale()
{
    if (!IsValid())
        return false;
    std::vector<uint8_t> grey(size_t(m_width) * size_t(m_height));
    if (m_bitsPerPixel == 24) {
        for (size_t i = 0; i < grey.size(); ++i)
            grey[i] = GreyOf(m_pixels[i * 3], m_pixels[i * 3 + 1], m_pixels[i * 3 + 2]);
    } else {
        // Zero-filled at 256 entries so that an index beyond a short palette maps to black.
        uint8_t levels[256] = {};
        for (size_t i = 0; i < m_palette.size(); ++i)
            levels[i] = GreyOf(m_palette[i].blue, m_palette[i].green, m_palette[i].red);
        for (size_t i = 0; i < grey.size(); ++i)
            grey[i] = levels[m_pixels[i]];
    }
    m_pixels.swap(grey);
    m_bitsPerPixel = 8;
    // The weights sum to 1024, so white maps to exactly 255 and each grey level maps to the same
    // index. The transparent index is dropped because pixels are now addressed by level.
    SetGreyPalette(256);
    m_transparentIndex = -1;
    m_alphaPalette = false;
    return true;
}

}  // namespace PictureFile
