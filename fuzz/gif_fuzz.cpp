// Fuzz target: a GIF file held in memory, decoded by the codec adapter's GIF codec. A picture of one image is a
// palette image and must come back with the same colours through the encoder, which writes a palette image as it
// is; a picture combined from several images is colour with an alpha plane.
#include "fuzz/KitCodecFuzz.h"
#include "picturefile/kit/GifCodec.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    PictureFile::cGifCodec codec;
    PictureFile::cKitImage image;
    if (!codec.Decode(image, data, size))
        return 0;
    if (image.GetBitsPerPixel() == 24) {
        KitFuzz::Require(image.HasAlpha());
        return 0;
    }
    KitFuzz::Require(image.GetBitsPerPixel() == 8 && image.GetPaletteCount() >= 1 && image.GetPaletteCount() <= 256);
    KitFuzz::RequireColourRoundTrip(codec, image);
    return 0;
}
