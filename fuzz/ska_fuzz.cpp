// Fuzz target: an SKA file held in memory, decoded by the codec adapter's SKA codec; a decoded image must come
// back unchanged through the encoder.
#include "fuzz/KitCodecFuzz.h"
#include "picturefile/kit/KitImage.h"
#include "picturefile/kit/SkaCodec.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

using KitFuzz::Require;
using PictureFile::cKitImage;
using PictureFile::cSkaCodec;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    cSkaCodec codec;
    cKitImage image;
    if (!codec.Decode(image, data, size))
        return 0;
    Require(image.GetBitsPerPixel() == 8 && image.GetPaletteCount() == 256);
    std::vector<uint8_t> bytes;
    if (KitFuzz::EncodeToBytes(codec, image, bytes) != KitFuzz::eEncoded::kWritten)
        return 0;
    const size_t expected = cSkaCodec::kHeaderBytes + cSkaCodec::kPaletteBytes +
                            size_t(image.GetWidth()) * size_t(image.GetHeight());
    Require(bytes.size() == expected);
    // A complete file comes back byte for byte.
    Require(size < expected || std::memcmp(bytes.data(), data, expected) == 0);
    cKitImage again;
    Require(codec.Decode(again, bytes.data(), bytes.size()));
    // The file has no alpha, so this compares the index rows.
    Require(KitFuzz::SameRows(again, image));
    return 0;
}
