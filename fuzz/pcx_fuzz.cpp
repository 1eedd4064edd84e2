// Fuzz target: a PCX file held in memory, decoded by the codec adapter's PCX codec. The info answer must agree
// with the decoded image, and a decoded image must come back through the encoder with the same colours (the
// writer stores no alpha).
#include "fuzz/KitCodecFuzz.h"
#include "picturefile/kit/PcxCodec.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    PictureFile::cPcxCodec codec;
    // The writer stores no alpha: the picture comes back opaque.
    return KitFuzz::CheckPixelRoundTrip(codec, data, size, 0xFF000000u);
}
