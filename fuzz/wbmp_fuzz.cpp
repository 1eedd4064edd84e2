// Fuzz target: a wireless bitmap held in memory, decoded by the codec adapter's wireless bitmap codec. The info
// answer must agree with the decoded image, and a decoded image must come back through the encoder unchanged.
#include "fuzz/KitCodecFuzz.h"
#include "picturefile/kit/WbmpCodec.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    PictureFile::cWbmpCodec codec;
    return KitFuzz::CheckPixelRoundTrip(codec, data, size);
}
