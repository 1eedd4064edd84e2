// Fuzz target: a TIFF file held in memory, decoded by the codec adapter's TIFF codec whatever size the reader accepts
// (within the pixel budget, under the allocation cap). The header answer must agree with the decoded image, and a
// small decoded image must come back unchanged through the (lossless) encoder.
#include "fuzz/AllocationCap.h"
#include "fuzz/KitCodecFuzz.h"
#include "picturefile/kit/KitImage.h"
#include "picturefile/kit/TiffCodec.h"

#include <cstddef>
#include <cstdint>

using KitFuzz::Require;
using PictureFile::cKitImage;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    PictureFile::cTiffCodec codec;
    const KitFuzz::cFuzzInfo info = KitFuzz::ReadInfo(codec, data, size);
    if (!info.ok)
        return 0;
    cKitImage image;
    if (!codec.Decode(image, data, size))
        return 0;
    Require(info.Matches(image));
    if (int64_t(info.width) * info.height > 256 * 256)
        return 0;
    KitFuzz::RequireFlatRoundTrip(codec, image);
    return 0;
}
