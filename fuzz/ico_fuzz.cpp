// Fuzz target: a Windows icon held in memory, decoded by the codec adapter's icon codec. The info answer must
// agree with the decoded image, and a decoded image must come back through the encoder unchanged, alpha included.
#include "picturefile/kit/KitImage.h"
#include "picturefile/kit/IcoCodec.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <vector>

using PictureFile::cKitColour;
using PictureFile::cKitImage;
using PictureFile::cIcoCodec;

namespace
{

// The colour (and alpha, 255 without a plane) of a pixel as 0xAARRGGBB.
uint32_t Pixel(const cKitImage& image, int32_t x, int32_t y)
{
    const uint8_t* row = image.GetRow(y);
    cKitColour c = image.GetBitsPerPixel() == 8 ? image.GetPaletteColour(row[x])
                                                : cKitColour{row[x * 3], row[x * 3 + 1], row[x * 3 + 2], 0};
    const uint32_t alpha = image.HasAlpha() ? image.GetAlphaRow(y)[x] : 255;
    return uint32_t(c.blue) | (uint32_t(c.green) << 8) | (uint32_t(c.red) << 16) | (alpha << 24);
}

std::vector<uint8_t> Encoded(cKitImage& image, bool& written)
{
    std::vector<uint8_t> bytes;
    written = false;
    std::FILE* stream = std::tmpfile();
    if (stream == nullptr)
        return bytes;
    written = cIcoCodec().Encode(image, stream);
    if (written && std::fseek(stream, 0, SEEK_END) == 0) {
        const long length = std::ftell(stream);
        if (length > 0 && std::fseek(stream, 0, SEEK_SET) == 0) {
            bytes.resize(size_t(length));
            bytes.resize(std::fread(bytes.data(), 1, bytes.size(), stream));
        }
    }
    std::fclose(stream);
    return bytes;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    cIcoCodec codec;
    int32_t width = 0;
    int32_t height = 0;
    bool alpha = false;
    const bool header = codec.DecodeInfo(data, size, width, height, alpha);
    cKitImage image;
    if (!codec.Decode(image, data, size))
        return 0;
    if (!header || width != image.GetWidth() || height != image.GetHeight() || alpha != image.HasAlpha())
        __builtin_trap();
    // Keep the round trip cheap on pictures that runs blew up.
    if (int64_t(width) * height > (int64_t(1) << 20))
        return 0;
    std::vector<uint32_t> before;
    for (int32_t y = 0; y < height; ++y)
        for (int32_t x = 0; x < width; ++x)
            before.push_back(Pixel(image, x, y));
    bool written = false;
    const std::vector<uint8_t> bytes = Encoded(image, written);
    if (!written)
        return 0;
    cKitImage again;
    if (!codec.Decode(again, bytes.data(), bytes.size()) || again.GetWidth() != width || again.GetHeight() != height)
        __builtin_trap();
    size_t i = 0;
    for (int32_t y = 0; y < height; ++y)
        for (int32_t x = 0; x < width; ++x)
            if (Pixel(again, x, y) != before[i++])
                __builtin_trap();
    return 0;
}
