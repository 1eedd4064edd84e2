// Fuzz target: a layered document held in memory, decoded by the codec adapter's PSD reader. A decoded image
// must be whole: its sides in range, its rows and alpha plane readable, and the header-only answer the same.
#include "fuzz/KitCodecFuzz.h"
#include "picturefile/kit/KitImage.h"
#include "picturefile/kit/PsdCodec.h"

#include <cstddef>
#include <cstdint>

using KitFuzz::Require;
using PictureFile::cKitImage;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    PictureFile::cPsdCodec codec;
    cKitImage image;
    const bool decoded = codec.Decode(image, data, size);
    const KitFuzz::cFuzzInfo info = KitFuzz::ReadInfo(codec, data, size);
    Require(decoded == info.ok);
    if (!decoded) {
        Require(!image.IsValid());
        return 0;
    }
    Require(info.Matches(image));
    // Touch the last byte of every row so that a short buffer shows.
    uint32_t sum = 0;
    for (int32_t y = 0; y < image.GetHeight(); ++y) {
        sum += image.GetRow(y)[image.GetRowBytes() - 1];
        if (image.HasAlpha())
            sum += image.GetAlphaRow(y)[image.GetWidth() - 1];
    }
    Require(image.IncreaseBpp(24));
    return int(sum & 0);
}
