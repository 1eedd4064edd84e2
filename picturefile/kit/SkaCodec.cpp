// SKA decoding and encoding.
#include "picturefile/kit/SkaCodec.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace PictureFile
{

bool cSkaCodec::Decode(cKitImage& image, const uint8_t* bytes, size_t length)
{
    BeginDecode();
    image.Destroy();
    if (bytes == nullptr || length < kHeaderBytes)
        return false;
    // Width and height are little-endian 16-bit values: the bytes 0x40 0x01 give a width of 320.
    const uint32_t width = uint32_t(bytes[0]) | (uint32_t(bytes[1]) << 8);
    const uint32_t height = uint32_t(bytes[2]) | (uint32_t(bytes[3]) << 8);
    if (bytes[4] != 3 || bytes[5] != 0 || bytes[6] != 0 || bytes[7] != 0 || bytes[8] != 1)
        return false;
    // Bit 15 set means a side above 32767, outside the format's range.
    if ((width & 0x8000) != 0 || (height & 0x8000) != 0 || width == 0 || height == 0 || !AdmitSize(width, height))
        return false;
    const uint64_t pixelBytes = uint64_t(width) * height;
    if (pixelBytes > length - kHeaderBytes)
        return false;
    if (!image.Create(int32_t(width), int32_t(height), 8))
        return false;
    // Missing palette bytes and indices stay zero.
    const uint8_t* palette = bytes + kHeaderBytes;
    // The cap of 768 keeps pixel bytes from being read as palette entries.
    const size_t paletteAvailable = std::min(length - kHeaderBytes, kPaletteBytes);
    for (size_t i = 0; i < 256; ++i) {
        cKitColour entry;
        if (i * 3 + 3 <= paletteAvailable) {
            entry.red = palette[i * 3];
            entry.green = palette[i * 3 + 1];
            entry.blue = palette[i * 3 + 2];
        } else {
            // This is a partial entry at the file's end. With 100 palette bytes, entry 33 starts
            // at byte 99, so have is 1 and only its red is set.
            const size_t have = i * 3 < paletteAvailable ? paletteAvailable - i * 3 : 0;
            if (have > 0)
                entry.red = palette[i * 3];
            if (have > 1)
                entry.green = palette[i * 3 + 1];
        }
        image.SetPaletteColour(int32_t(i), entry);
    }
    const size_t pixelStart = kHeaderBytes + kPaletteBytes;
    // Pixels always start at byte 777, even when the file ends inside the palette. In that case
    // available is 0 and no rows are copied.
    const size_t available = length > pixelStart ? length - pixelStart : 0;
    for (uint32_t y = 0; y < height; ++y) {
        // A read whose picture is no longer wanted stops between bands of rows.
        if (IsReadCancelledAtRow(y)) {
            image.Destroy();
            return false;
        }
        const size_t rowStart = size_t(y) * width;
        // With width 10 and 25 available bytes, rows 0 and 1 copy fully and row 2 gets 5 bytes.
        // The loop then breaks at row 3.
        if (rowStart >= available)
            break;
        std::memcpy(image.GetRow(int32_t(y)), bytes + pixelStart + rowStart, std::min<size_t>(width, available - rowStart));
    }
    return true;
}

bool cSkaCodec::Encode(cKitImage& image, std::FILE* stream)
{
    if (stream == nullptr) {
        image.SetLastError("null file handler");
        return false;
    }
    if (!image.IsValid()) {
        image.SetLastError("null image!!!");
        return false;
    }
    if (image.GetBitsPerPixel() > 8) {
        image.SetLastError("SKA Images must be 8 bit or less");
        return false;
    }
    const uint32_t width = uint32_t(image.GetWidth());
    const uint32_t height = uint32_t(image.GetHeight());
    // Bytes 5 to 7 and any palette byte not set below stay zero.
    std::vector<uint8_t> head(kHeaderBytes + kPaletteBytes, 0);
    head[0] = uint8_t(width);
    head[1] = uint8_t(width >> 8);
    head[2] = uint8_t(height);
    head[3] = uint8_t(height >> 8);
    head[4] = 3;
    head[8] = 1;
    // All 256 entries are written, whatever the image's palette holds, because the layout is
    // fixed.
    for (uint32_t i = 0; i < 256; ++i) {
        const cKitColour entry = image.GetPaletteColour(int32_t(i));
        head[kHeaderBytes + i * 3] = entry.red;
        head[kHeaderBytes + i * 3 + 1] = entry.green;
        head[kHeaderBytes + i * 3 + 2] = entry.blue;
    }
    if (std::fwrite(head.data(), 1, head.size(), stream) != head.size())
        return false;
    // Each row is written as exactly width bytes, with no padding.
    for (uint32_t y = 0; y < height; ++y)
        if (std::fwrite(image.GetRow(int32_t(y)), 1, width, stream) != width)
            return false;
    return true;
}

}  // namespace PictureFile
