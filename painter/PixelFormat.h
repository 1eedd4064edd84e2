#pragma once
// Pixel format codes: (flags << 16) | (bits per pixel << 8) | kind.
// The flag 0x10000 marks a fourth channel that is real alpha.

#include <cstdint>

namespace Painter
{

enum class PixelFormat : int32_t
{
    Indexed4 = 0x0404,  // palette index, two pixels per byte, the even pixel in the high nibble
    Indexed8 = 0x0804,  // palette index, one byte
    Rgb15 = 0x1002,     // little-endian 16-bit word: bits 0-4 blue, 5-9 green, 10-14 red
    Rgb16 = 0x1003,     // the same 5-5-5 layout as Rgb15
    Bgr24 = 0x1805,     // B, G, R
    Bgrx32 = 0x2001,    // B, G, R and one byte without meaning
    Bgra32 = 0x12000,   // B, G, R, A with straight alpha: the working format
};

constexpr uint32_t kPixelFormatHasAlpha = 0x10000;

// Bits 8-15 of the code.
constexpr int32_t BitsPerPixel(PixelFormat format)
{
    return static_cast<int32_t>((static_cast<uint32_t>(format) >> 8) & 0xFF);
}

// Bytes that hold width pixels, a partial byte counting as a whole one.
constexpr int64_t RowBytes(PixelFormat format, int64_t width)
{
    return (width * BitsPerPixel(format) + 7) / 8;
}

constexpr bool HasAlpha(PixelFormat format)
{
    return (static_cast<uint32_t>(format) & kPixelFormatHasAlpha) != 0;
}

// A channel value of 1 to 8 bits widened to 0..255 by repeating its bits below themselves, so that the
// largest value becomes 255 and the spacing stays even: 5 bits give (v << 3) | (v >> 2), 6 bits
// (v << 2) | (v >> 4), 4 bits v * 17.
constexpr uint32_t ExpandChannel(uint32_t value, int32_t bits)
{
    uint32_t result = 0;
    for (int32_t shift = 8 - bits; shift > -bits; shift -= bits)
        result |= shift >= 0 ? value << shift : value >> -shift;
    return result & 0xFF;
}

// A 5-5-5 word (bits 0-4 blue, 5-9 green, 10-14 red, bit 15 ignored) as an opaque pixel 0xAARRGGBB, each
// channel widened as ExpandChannel does, all three at once: the 5-bit values one to a byte, shifted left by 3,
// with their own top 3 bits below.
constexpr uint32_t ExpandRgb555(uint32_t word)
{
    const uint32_t spread = ((word & 0x7C00) << 6) | ((word & 0x03E0) << 3) | (word & 0x001F);
    return 0xFF000000u | (spread << 3) | ((spread >> 2) & 0x070707u);
}

}  // namespace Painter
