#pragma once
// The pixels of a bitmap resource, converted into the working format Bgra32 (bytes B, G, R, A per pixel).
//
// A bitmap resource as the program's resources hold it: a 40-byte information header (width at offset 4 and
// height at offset 8 as int32, bits per pixel at offset 14 as u16; the other fields are not read) followed
// directly by the pixel rows, without masks or a colour table. Rows are bottom-up unless the height is negative;
// each row takes (bits per pixel x width / 8 + 3) rounded down to a multiple of 4 bytes.

#include <cstddef>
#include <cstdint>

namespace Application {

constexpr size_t kBitmapHeaderSize = 40;

struct cBitmapHeader {
    int32_t width = 0;
    // The picture's height: the stored height without its sign.
    int32_t height = 0;
    // The stored height was negative: the first row is the top row.
    bool topDown = false;
    int32_t bitsPerPixel = 0;
    // Bytes per source row.
    int64_t rowSize = 0;
};

// Reads the header of the bitmap resource `bytes` and checks it before any pixel is read: 16, 24 or 32 bits per
// pixel, both sides 1 to 32767, and every row inside the `size` bytes. False when a check fails.
bool ReadBitmapHeader(const uint8_t* bytes, size_t size, cBitmapHeader& header);

// Writes the pixels of the checked resource into Bgra32 rows: picture row y starts at out + y * outStride.
//   16 bits: 5-6-5 with red in the top bits; red = r5 x 255 / 31, green = g6 x 255 / 63, blue = b5 x 255 / 31,
//            alpha 255.
//   24 bits: blue, green, red; alpha 255.
//   32 bits: copied, the fourth byte becoming alpha.
void ConvertBitmapRows(const uint8_t* bytes, const cBitmapHeader& header, uint8_t* out, ptrdiff_t outStride);

} // namespace Application
