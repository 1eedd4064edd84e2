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

}  // namespace Painter
