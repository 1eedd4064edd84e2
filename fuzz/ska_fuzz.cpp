// Fuzz target: an SKA file held in memory, decoded by the codec adapter's SKA codec; a decoded image must come
// back unchanged through the encoder.
#include "picturefile/kit/KitImage.h"
#include "picturefile/kit/SkaCodec.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <vector>

using PictureFile::cKitImage;
using PictureFile::cSkaCodec;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    cSkaCodec codec;
    cKitImage image;
    if (!codec.Decode(image, data, size))
        return 0;
    if (image.GetBitsPerPixel() != 8 || image.GetPaletteCount() != 256)
        __builtin_trap();
    std::FILE* stream = std::tmpfile();
    if (stream == nullptr)
        return 0;
    const bool written = codec.Encode(image, stream);
    std::vector<uint8_t> bytes;
    const long length = std::ftell(stream);
    if (written && length > 0 && std::fseek(stream, 0, SEEK_SET) == 0) {
        bytes.resize(size_t(length));
        bytes.resize(std::fread(bytes.data(), 1, bytes.size(), stream));
    }
    std::fclose(stream);
    if (!written)
        return 0;
    const size_t expected = cSkaCodec::kHeaderBytes + cSkaCodec::kPaletteBytes +
                            size_t(image.GetWidth()) * size_t(image.GetHeight());
    if (bytes.size() != expected)
        __builtin_trap();
    // A complete file comes back byte for byte.
    if (size >= expected && std::memcmp(bytes.data(), data, expected) != 0)
        __builtin_trap();
    cKitImage again;
    if (!codec.Decode(again, bytes.data(), bytes.size()))
        __builtin_trap();
    for (int32_t y = 0; y < image.GetHeight(); ++y)
        if (std::memcmp(again.GetRow(y), image.GetRow(y), image.GetRowBytes()) != 0)
            __builtin_trap();
    return 0;
}
