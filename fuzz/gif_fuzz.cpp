// Fuzz target: a GIF file held in memory, decoded by the codec adapter's GIF codec. A decoded image must come back
// with the same colours through the encoder, which writes a palette image as it is.
#include "picturefile/kit/GifCodec.h"
#include "picturefile/kit/KitImage.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <vector>

using PictureFile::cGifCodec;
using PictureFile::cKitImage;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    cGifCodec codec;
    cKitImage image;
    if (!codec.Decode(image, data, size))
        return 0;
    if (image.GetBitsPerPixel() != 8 || image.GetPaletteCount() < 1 || image.GetPaletteCount() > 256)
        __builtin_trap();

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
            if (!again.GetPaletteColour(again.GetRow(y)[x]).SameColour(image.GetPaletteColour(image.GetRow(y)[x])))
                __builtin_trap();
    return 0;
}
