// Wireless bitmap decoding and encoding.
//
// Type 0 only: the type (a multi-byte integer, 0), the fixed header byte 0, width and height as multi-byte
// integers (7 bits a byte, most significant first, the top bit set on every byte but the last), then the rows,
// one bit a pixel, most significant bit first, each row padded to whole bytes. A set bit is white.
#include "picturefile/kit/WbmpCodec.h"

#include "picturefile/kit/CodecBytes_p.h"

#include <algorithm>
#include <vector>

namespace PictureFile
{

namespace
{

using namespace KitBytes;

// Longer integers are refused: five bytes already carry 35 bits.
constexpr int kMaxIntegerBytes = 5;
// A pixel whose luma (0.299 red + 0.587 green + 0.114 blue) reaches this level is written white.
constexpr uint32_t kWhiteLevel = 128;

// Reads one multi-byte integer at position; false when it is longer than five bytes or the data ends.
bool ReadInteger(const uint8_t* bytes, size_t length, size_t& position, uint64_t& value)
{
    value = 0;
    for (int i = 0; i < kMaxIntegerBytes; ++i) {
        if (position >= length)
            return false;
        const uint8_t byte = bytes[position++];
        value = (value << 7) | (byte & 0x7Fu);
        if ((byte & 0x80) == 0)
            return true;
    }
    return false;
}

void PutInteger(std::vector<uint8_t>& out, uint32_t value)
{
    uint8_t groups[kMaxIntegerBytes];
    int count = 0;
    do {
        groups[count++] = uint8_t(value & 0x7F);
        value >>= 7;
    } while (value != 0 && count < kMaxIntegerBytes);
    while (count > 1)
        out.push_back(uint8_t(groups[--count] | 0x80));
    out.push_back(groups[0]);
}

}  // namespace

bool cWbmpCodec::Decode(cKitImage& image, const uint8_t* bytes, size_t length)
{
    BeginDecode();
    image.Destroy();
    if (bytes == nullptr)
        return false;
    size_t position = 0;
    uint64_t type = 0;
    uint64_t width = 0;
    uint64_t height = 0;
    if (!ReadInteger(bytes, length, position, type) || type != 0)
        return false;
    if (position >= length || bytes[position++] != 0)
        return false;
    if (!ReadInteger(bytes, length, position, width) || !ReadInteger(bytes, length, position, height))
        return false;
    if (width < 1 || width > uint64_t(cKitImage::kMaxSide) || height < 1 || height > uint64_t(cKitImage::kMaxSide) ||
        !AdmitSize(int64_t(width), int64_t(height)))
        return false;
    const size_t stride = size_t((width + 7) / 8);
    if (uint64_t(stride) * height > length - position)
        return false;
    if (!image.Create(int32_t(width), int32_t(height), 8))
        return false;
    image.SetPaletteColour(1, cKitColour{255, 255, 255, 0});
    for (int32_t y = 0; y < int32_t(height); ++y) {
        // A read whose picture is no longer wanted stops between bands of rows.
        if (IsReadCancelledAtRow(y)) {
            image.Destroy();
            return false;
        }
        const uint8_t* source = bytes + position + size_t(y) * stride;
        uint8_t* target = image.GetRow(y);
        for (int32_t x = 0; x < int32_t(width); ++x)
            target[x] = (source[x >> 3] >> (7 - (x & 7))) & 1;
    }
    return true;
}

bool cWbmpCodec::Encode(cKitImage& image, std::FILE* stream)
{
    if (!CanEncode8Or24(image, stream))
        return false;
    const int32_t width = image.GetWidth();
    const int32_t height = image.GetHeight();
    std::vector<uint8_t> head = {0, 0};
    PutInteger(head, uint32_t(width));
    PutInteger(head, uint32_t(height));
    if (!WriteAll(stream, head))
        return false;
    // Whiteness of each palette entry, or of each pixel's colour.
    bool paletteWhite[256] = {};
    const bool indexed = image.GetBitsPerPixel() == 8;
    auto white = [](uint32_t blue, uint32_t green, uint32_t red) {
        return red * 299 + green * 587 + blue * 114 >= kWhiteLevel * 1000;
    };
    if (indexed)
        for (int32_t i = 0; i < 256; ++i) {
            const cKitColour colour = image.GetPaletteColour(i);
            paletteWhite[i] = white(colour.blue, colour.green, colour.red);
        }
    std::vector<uint8_t> row((size_t(width) + 7) / 8);
    for (int32_t y = 0; y < height; ++y) {
        const uint8_t* source = image.GetRow(y);
        std::fill(row.begin(), row.end(), uint8_t(0));
        for (int32_t x = 0; x < width; ++x) {
            const bool set = indexed ? paletteWhite[source[x]]
                                     : white(source[x * 3], source[x * 3 + 1], source[x * 3 + 2]);
            if (set)
                row[size_t(x) >> 3] |= uint8_t(0x80u >> (x & 7));
        }
        if (!WriteAll(stream, row))
            return false;
    }
    return true;
}

}  // namespace PictureFile
