// Fuzz target: a JPEG 2000 file or code stream held in memory, decoded by the codec adapter's JPEG 2000 codec
// whatever size the reader accepts (within the pixel budget, under the allocation cap). The decoded size must be the
// header's, a read that can stop (which decodes a picture of one tile in bands) must give the same pixels for a small
// one, also when its banded decode runs out of memory and is decoded whole after all, and a small decoded image must
// come back unchanged through the (lossless) encoder in both containers.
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

// The codec with bands of a few rows, so that small inputs are decoded in bands too; starved, it cannot allocate the
// picture's samples that a banded decode holds.
class cBandedCodec final : public cJpeg2000Codec
{
public:
    cBandedCodec(int32_t formatId, bool starved) : cJpeg2000Codec(formatId), m_starved(starved) {}

protected:
    uint64_t BandPixels() const override { return 64; }
    uint64_t SampleBlockLimit() const override { return m_starved ? 1 : cJpeg2000Codec::SampleBlockLimit(); }

private:
    bool m_starved;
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
    // Bands of a few rows make a large picture slow; a small one takes every path of the banded decode.
    if (int64_t(width) * height <= 256 * 256) {
        Thread::cCancellation wanted;
        Thread::cLoopScope scope(0, &wanted);
        for (bool starved : {false, true}) {
            cBandedCodec banded(id, starved);
            cKitImage bandedImage;
            const bool bandsDecoded = banded.Decode(bandedImage, data, size);
            Require(bandsDecoded == decoded);
            Require(!decoded || KitFuzz::Flatten(bandedImage) == KitFuzz::Flatten(image));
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
