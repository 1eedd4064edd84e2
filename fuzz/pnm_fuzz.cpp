// Fuzz target: a PNM file held in memory, decoded by the codec adapter's PNM codec. A decoded image must come
// back with the same colours through the encoder.
#include "picturefile/kit/PnmCodec.h"
#include "picturefile/kit/KitImage.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <vector>

using PictureFile::cPnmCodec;
using PictureFile::cKitColour;
using PictureFile::cKitImage;

namespace
{

cKitColour ColourAt(const cKitImage& image, int32_t x, int32_t y)
{
    const uint8_t* row = image.GetRow(y);
    if (image.GetBitsPerPixel() == 8)
        return image.GetPaletteColour(row[x]);
    return cKitColour{row[x * 3], row[x * 3 + 1], row[x * 3 + 2], 0};
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    cPnmCodec codec;
    cKitImage image;
    if (!codec.Decode(image, data, size))
        return 0;

    std::FILE* stream = std::tmpfile();
    if (stream == nullptr)
        return 0;
    const bool written = codec.Encode(image, stream);
    std::vector<uint8_t> bytes;
    if (written && std::fseek(stream, 0, SEEK_END) == 0) {
        const long length = std::ftell(stream);
        if (length > 0 && std::fseek(stream, 0, SEEK_SET) == 0) {
            bytes.resize(size_t(length));
            bytes.resize(std::fread(bytes.data(), 1, bytes.size(), stream));
        }
    }
    std::fclose(stream);
    if (!written)
        return 0;
    cKitImage again;
    if (!codec.Decode(again, bytes.data(), bytes.size()) || again.GetWidth() != image.GetWidth() ||
        again.GetHeight() != image.GetHeight())
        __builtin_trap();
    for (int32_t y = 0; y < image.GetHeight(); ++y)
        for (int32_t x = 0; x < image.GetWidth(); ++x)
            if (!ColourAt(again, x, y).SameColour(ColourAt(image, x, y)))
                __builtin_trap();
    return 0;
}
