// Fuzz target: a Sun raster file held in memory, decoded by the codec adapter's Sun raster codec. The info answer
// must agree with the decoded image, and a decoded image must come back through the encoder with the same colours.
#include "fuzz/KitCodecFuzz.h"
#include "picturefile/kit/RasCodec.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    PictureFile::cRasCodec codec;
    // The writer stores no alpha: the picture comes back opaque.
    return KitFuzz::CheckPixelRoundTrip(codec, data, size, 0xFF000000u);
}
