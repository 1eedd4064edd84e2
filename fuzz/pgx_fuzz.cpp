// Fuzz target: a PGX file held in memory, decoded by the codec adapter's PGX codec. A decoded image must come
// back with the same grey levels through the encoder.
#include "fuzz/KitCodecFuzz.h"
#include "picturefile/kit/PgxCodec.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    PictureFile::cPgxCodec codec;
    PictureFile::cKitImage image;
    if (!codec.Decode(image, data, size))
        return 0;
    KitFuzz::RequireColourRoundTrip(codec, image);
    return 0;
}
