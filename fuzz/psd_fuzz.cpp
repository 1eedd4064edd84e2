// Fuzz target: a layered document held in memory, decoded by the codec adapter's PSD reader. A decoded image
// must be whole: its sides in range, its rows and alpha plane readable, and the header-only answer the same.
#include "picturefile/kit/KitImage.h"
#include "picturefile/kit/PsdCodec.h"

#include <cstddef>
#include <cstdint>

using PictureFile::cKitImage;
using PictureFile::cPsdCodec;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    cPsdCodec codec;
    cKitImage image;
    const bool decoded = codec.Decode(image, data, size);
    int32_t width = 0;
    int32_t height = 0;
    bool alpha = false;
    const bool info = codec.DecodeInfo(data, size, width, height, alpha);
    if (decoded != info)
        __builtin_trap();
    if (!decoded) {
        if (image.IsValid())
            __builtin_trap();
        return 0;
    }
    if (width != image.GetWidth() || height != image.GetHeight() || alpha != image.HasAlpha())
        __builtin_trap();
    // Touch the last byte of every row so that a short buffer shows.
    uint32_t sum = 0;
    for (int32_t y = 0; y < image.GetHeight(); ++y) {
        sum += image.GetRow(y)[image.GetRowBytes() - 1];
        if (image.HasAlpha())
            sum += image.GetAlphaRow(y)[image.GetWidth() - 1];
    }
    if (!image.IncreaseBpp(24))
        __builtin_trap();
    return int(sum & 0);
}
