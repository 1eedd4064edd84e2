#pragma once
// The in-memory image the codec adapter and its codecs exchange: 8-bit palette indices or 24-bit
// blue-green-red pixels, rows top row first and packed (width or 3 x width bytes), a palette of
// up to 256 entries, an optional transparent index, an optional alpha plane (width x height bytes,
// top row first) and a mask of the pixels that were fully transparent before the alpha was
// stripped. Codecs that read 1-, 2- or 4-bit data expand it to 8-bit indices.
//
// Operations report failure with false and may leave a text in the last error; a buffer that
// cannot be allocated throws std::bad_alloc, which the adapter catches.

#include <cstdint>
#include <string>
#include <vector>

namespace PictureFile
{

struct cKitColour
{
    uint8_t blue = 0;
    uint8_t green = 0;
    uint8_t red = 0;
    uint8_t alpha = 0;

    bool SameColour(const cKitColour& other) const
    {
        return blue == other.blue && green == other.green && red == other.red;
    }
};

class cKitImage
{
public:
    static constexpr int32_t kMaxSide = 32767;

    cKitImage() = default;

    // A bitmap of width x height at 8 or 24 bits, zeroed; an 8-bit one gets 256 black entries.
    // Everything else is reset. False for a side outside 1..32767 or another depth.
    bool Create(int32_t width, int32_t height, int32_t bitsPerPixel);
    // Drops the bitmap and every attribute.
    void Destroy();

    bool IsValid() const { return !m_pixels.empty(); }
    int32_t GetWidth() const { return m_width; }
    int32_t GetHeight() const { return m_height; }
    int32_t GetBitsPerPixel() const { return m_bitsPerPixel; }
    // Packed rows: width x bytes per pixel.
    size_t GetRowBytes() const { return size_t(m_width) * size_t(m_bitsPerPixel / 8); }
    uint8_t* GetRow(int32_t y) { return m_pixels.data() + size_t(y) * GetRowBytes(); }
    const uint8_t* GetRow(int32_t y) const { return m_pixels.data() + size_t(y) * GetRowBytes(); }

    // The palette of an 8-bit bitmap (empty at 24 bits).
    uint32_t GetPaletteCount() const { return uint32_t(m_palette.size()); }
    cKitColour* GetPalette() { return m_palette.data(); }
    const cKitColour* GetPalette() const { return m_palette.data(); }
    // Resizes the palette to count entries (at most 256; new entries black).
    void SetPaletteCount(uint32_t count);
    cKitColour GetPaletteColour(int32_t index) const;
    void SetPaletteColour(int32_t index, cKitColour colour);
    // The first palette index whose colour is closest (squared distance over blue, green and red); 0 without a
    // palette.
    int32_t GetNearestIndex(cKitColour colour) const;
    // Entries 0..count-1 of a grey ramp from black to white.
    void SetGreyPalette(uint32_t count);

    // -1 when no index is transparent.
    int32_t GetTransparentIndex() const { return m_transparentIndex; }
    void SetTransparentIndex(int32_t index) { m_transparentIndex = index; }
    // The colour of the transparent index as it was when the bitmap was raised to 24 bits, or of the current
    // palette entry.
    cKitColour GetTransparentColour() const;
    cKitColour GetBackgroundColour() const { return m_background; }
    void SetBackgroundColour(cKitColour colour) { m_background = colour; }
    // The palette's alpha bytes are meaningful (they become an alpha plane when raised).
    bool GetAlphaPaletteEnabled() const { return m_alphaPalette; }
    void SetAlphaPaletteEnabled(bool enabled) { m_alphaPalette = enabled; }
    // True when an entry's alpha differs from 0 (a palette whose alpha bytes were all left at 0 carries none).
    bool IsAlphaPaletteValid() const;

    bool HasAlpha() const { return !m_alpha.empty(); }
    // Creates the alpha plane filled with 255 when there is none.
    void CreateAlpha();
    void DeleteAlpha() { m_alpha.clear(); m_alpha.shrink_to_fit(); }
    uint8_t* GetAlphaRow(int32_t y) { return m_alpha.data() + size_t(y) * size_t(m_width); }
    const uint8_t* GetAlphaRow(int32_t y) const { return m_alpha.data() + size_t(y) * size_t(m_width); }

    // The pixels that were fully transparent (alpha 0) before the alpha was stripped; empty when none was
    // recorded. One byte per pixel, non-zero for such a pixel.
    bool HasTransparentMask() const { return !m_mask.empty(); }
    const std::vector<uint8_t>& GetTransparentMask() const { return m_mask; }
    // Records the alpha-0 pixels of the alpha plane; records nothing (and returns false) when there is none.
    bool RecordTransparentMask();

    const std::string& GetLastError() const { return m_lastError; }
    void SetLastError(const char* text) { m_lastError = text; }

    // A codec option: 1 makes the PNG writer interlace.
    int32_t GetPngInterlace() const { return m_pngInterlace; }
    void SetPngInterlace(int32_t value) { m_pngInterlace = value; }
    // A codec option: dither when a writer must reduce more colours than its palette holds (the GIF writer).
    bool GetErrorDiffusion() const { return m_errorDiffusion; }
    void SetErrorDiffusion(bool value) { m_errorDiffusion = value; }

    // Raises an 8-bit bitmap to 24 bits: the colours through the palette, palette alpha (when the
    // alpha palette is enabled) into an alpha plane; the transparent index stays set and its colour is
    // kept as the transparent colour. True at once for 24 bits; false for another target.
    bool IncreaseBpp(int32_t bitsPerPixel);

    // Replaces the image by a copy of an array whose first row is the top row: 32 bits give 24-bit colour and an
    // alpha plane from the fourth byte, 24 bits colour, 1, 4 and 8 bits (the first pixel in the highest bits)
    // 8-bit indices with a grey palette of 2, 16 or 256 entries. False for other depths (16 among them).
    bool CreateFromArray(const uint8_t* pixels, int32_t width, int32_t height, int32_t bitsPerPixel,
                         int32_t bytesPerRow);

    // Blends every pixel over the background colour by its alpha and drops the alpha plane; an 8-bit bitmap
    // is raised first. Nothing to do without an alpha plane.
    bool AlphaStrip();

    // Reduces a 24-bit bitmap to palette indices for a depth of 1, 4 or 8 bits (2..3 count as 4, 5..7 as 8):
    // with the given palette (its first colourCount entries) or else a fixed one, nearest colour or
    // Floyd-Steinberg diffusion. When a transparent mask is recorded, the last palette slot is kept for the
    // masked pixels alone, in a colour no other entry has, and becomes the transparent index. Depths of 9
    // and more leave the bitmap as it is (true); an 8-bit bitmap is raised first.
    bool DecreaseBpp(int32_t bitsPerPixel, bool errorDiffusion, const cKitColour* palette, uint32_t colourCount);

    // An 8-bit bitmap of grey levels with a grey palette.
    bool GrayScale();
    // The grey level of a colour as GrayScale weighs it (blue 117, green 601, red 306 of 1024).
    static uint8_t GreyOf(uint32_t blue, uint32_t green, uint32_t red)
    {
        return uint8_t((blue * 117 + green * 601 + red * 306) >> 10);
    }

private:
    int32_t m_width = 0;
    int32_t m_height = 0;
    int32_t m_bitsPerPixel = 0;
    std::vector<uint8_t> m_pixels;
    std::vector<cKitColour> m_palette;
    std::vector<uint8_t> m_alpha;
    std::vector<uint8_t> m_mask;
    int32_t m_transparentIndex = -1;
    bool m_hasTransparentColour = false;
    cKitColour m_transparentColour;
    cKitColour m_background;
    bool m_alphaPalette = false;
    int32_t m_pngInterlace = 0;
    bool m_errorDiffusion = false;
    std::string m_lastError;
};

}  // namespace PictureFile
