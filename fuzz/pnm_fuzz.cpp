// Fuzz target: a PNM file held in memory, decoded by the codec adapter's PNM codec. A decoded image must come
// back with the same colours through the encoder.
#include "fuzz/KitCodecFuzz.h"
#include "picturefile/kit/PnmCodec.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    PictureFile::cPnmCodec codec;
    PictureFile::cKitImage image;
    if (!codec.Decode(image, data, size))
        return 0;
    KitFuzz::RequireColourRoundTrip(codec, image);
    return 0;
}
