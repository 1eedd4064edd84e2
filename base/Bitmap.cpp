/*
 * Checks a bitmap resource's header, then expands its pixel rows into Bgra32, flipping bottom-up
 * rows so that output row 0 is always the picture's top. ReadBitmapHeader must succeed on the same
 * bytes before ConvertBitmapRows runs, because ConvertBitmapRows relies on the header fields and
 * checks no bounds itself.
 */
#include "base/Bitmap.h"

#include <cstring>

namespace Application {
namespace {

constexpr int32_t kMaxSide = 32767;

// Reads four bytes as a little-endian value; the unsigned shifts avoid signed-shift overflow
// before the final cast.
int32_t ReadInt32(const uint8_t* p)
{
    return int32_t(uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24);
}

} // namespace

bool ReadBitmapHeader(const uint8_t* bytes, size_t size, cBitmapHeader& header)
{
    if (!bytes || size < kBitmapHeaderSize)
        return false;
    const int32_t width = ReadInt32(bytes + 4);
    // Kept as 64 bits so that negating a stored height of INT32_MIN cannot overflow; such a height
    // then fails the side check.
    const int64_t storedHeight = ReadInt32(bytes + 8);
    const int32_t bitsPerPixel = int32_t(bytes[14]) | int32_t(bytes[15]) << 8;
    if (bitsPerPixel != 16 && bitsPerPixel != 24 && bitsPerPixel != 32)
        return false;
    const int64_t height = storedHeight < 0 ? -storedHeight : storedHeight;
    if (width < 1 || width > kMaxSide || height < 1 || height > kMaxSide)
        return false;
    // Example: 24 bits and width 5 give 120 / 8 + 3 = 18, rounded down to 16 bytes.
    const int64_t rowSize = (int64_t(bitsPerPixel) * width / 8 + 3) & ~int64_t(3);
    // Here size is at least the header size, so the subtraction cannot wrap, and the product fits
    // in 64 bits because both sides are capped at 32767.
    if (uint64_t(rowSize * height) > uint64_t(size - kBitmapHeaderSize))
        return false;
    header.width = width;
    header.height = int32_t(height);
    header.topDown = storedHeight < 0;
    header.bitsPerPixel = bitsPerPixel;
    header.rowSize = rowSize;
    return true;
}

void ConvertBitmapRows(const uint8_t* bytes, const cBitmapHeader& header, uint8_t* out, ptrdiff_t outStride)
{
    const uint8_t* source = bytes + kBitmapHeaderSize;
    for (int32_t i = 0; i < header.height; ++i, source += header.rowSize) {
        const int32_t y = header.topDown ? i : header.height - 1 - i;
        uint8_t* target = out + y * outStride;
        switch (header.bitsPerPixel) {
        case 16:
            for (int32_t x = 0; x < header.width; ++x, target += 4) {
                const uint32_t value = uint32_t(source[x * 2]) | uint32_t(source[x * 2 + 1]) << 8;
                target[0] = uint8_t((value & 0x1F) * 255 / 31);
                target[1] = uint8_t((value >> 5 & 0x3F) * 255 / 63);
                target[2] = uint8_t((value >> 11 & 0x1F) * 255 / 31);
                target[3] = 255;
            }
            break;
        case 24:
            for (int32_t x = 0; x < header.width; ++x, target += 4) {
                target[0] = source[x * 3];
                target[1] = source[x * 3 + 1];
                target[2] = source[x * 3 + 2];
                target[3] = 255;
            }
            break;
        default:
            std::memcpy(target, source, size_t(header.width) * 4);
            break;
        }
    }
}

} // namespace Application
