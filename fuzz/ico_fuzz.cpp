// Fuzz target: a Windows icon held in memory, decoded by the codec adapter's icon codec. The info answer must
// agree with the decoded image, and a decoded image must come back through the encoder unchanged, alpha included.
#include "fuzz/KitCodecFuzz.h"
#include "picturefile/kit/IcoCodec.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    PictureFile::cIcoCodec codec;
    return KitFuzz::CheckPixelRoundTrip(codec, data, size);
}
