// Fuzz target: a JPEG 2000 file or code stream held in memory, decoded by the codec adapter's JPEG 2000 codec
// whatever size the reader accepts (within the pixel budget, under the allocation cap). The decoded size must be the
// header's, a read that can stop (which has the library decode on a thread of its own, whole or band by band) must
// give the same result and pixels for a small one, and a small decoded image must come back unchanged through the (lossless) encoder in both
// containers.
#include "base/Cancellation.h"
#include "base/ParallelFor.h"
#include "fuzz/AllocationCap.h"
#include "fuzz/KitCodecFuzz.h"
#include "picturefile/kit/Jpeg2000Codec.h"
#include "picturefile/kit/KitImage.h"

#include <cstddef>
#include <cstdint>

using KitFuzz::Require;
using PictureFile::cJpeg2000Codec;
using PictureFile::cKitImage;

namespace
{

// Decodes a picture of one tile band by band where it can, in bands of a few rows.
class cBandedCodec final : public cJpeg2000Codec
{
public:
    using cJpeg2000Codec::cJpeg2000Codec;

protected:
    uint64_t BandPixels() const override { return 1024; }
    bool PrefersBands() const override { return true; }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    int32_t width = 0;
    int32_t height = 0;
    if (!cJpeg2000Codec::ReadHeader(data, size, width, height))
        return 0;
    const int32_t id = (data[size - 1] & 1) != 0 ? cJpeg2000Codec::kFileFormatId : cJpeg2000Codec::kStreamFormatId;
    cJpeg2000Codec codec(id);
    cKitImage image;
    const bool decoded = codec.Decode(image, data, size);
    if (int64_t(width) * height <= 256 * 256) {
        Thread::cCancellation wanted;
        Thread::cLoopScope scope(0, &wanted);
        cJpeg2000Codec stoppable(id);
        cBandedCodec banded(id);
        for (cJpeg2000Codec* reader : {&stoppable, static_cast<cJpeg2000Codec*>(&banded)}) {
            cKitImage stoppableImage;
            const bool stoppableDecoded = reader->Decode(stoppableImage, data, size);
            Require(stoppableDecoded == decoded);
            Require(!decoded || KitFuzz::Flatten(stoppableImage) == KitFuzz::Flatten(image));
        }
    }
    if (!decoded)
        return 0;
    Require(width == image.GetWidth() && height == image.GetHeight());
    if (int64_t(width) * height > 128 * 128)
        return 0;
    KitFuzz::RequireFlatRoundTrip(codec, image);
    return 0;
}
