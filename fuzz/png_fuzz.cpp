// Fuzz target: a PNG file held in memory, decoded by the codec adapter's PNG codec. The header-only answer must
// agree with the decoded image, and a decoded image must come back unchanged through the encoder.
#include "fuzz/KitCodecFuzz.h"
#include "picturefile/kit/KitImage.h"
#include "picturefile/kit/PngCodec.h"

#include <cstddef>
#include <cstdint>
#include <vector>

using KitFuzz::Require;
using PictureFile::cKitImage;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    PictureFile::cPngCodec codec;
    const KitFuzz::cFuzzInfo info = KitFuzz::ReadInfo(codec, data, size);
    cKitImage image;
    if (!codec.Decode(image, data, size))
        return 0;
    Require(info.ok && info.Matches(image));

    // The input's last byte picks whether the encoder interlaces.
    image.SetPngInterlace(data[size - 1] & 1);
    std::vector<uint8_t> bytes;
    if (KitFuzz::EncodeToBytes(codec, image, bytes) != KitFuzz::eEncoded::kWritten)
        return 0;
    cKitImage again;
    Require(codec.Decode(again, bytes.data(), bytes.size()) && KitFuzz::SameSize(again, image) &&
            again.HasAlpha() == image.HasAlpha());
    Require(KitFuzz::SameRows(again, image));
    return 0;
}
