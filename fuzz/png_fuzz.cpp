// Fuzz target: a PNG file held in memory, decoded by the codec adapter's PNG codec. The header-only answer must
// agree with the decoded image, and a decoded image must come back unchanged through the encoder.
#include "picturefile/kit/KitImage.h"
#include "picturefile/kit/PngCodec.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <vector>

using PictureFile::cKitImage;
using PictureFile::cPngCodec;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    cPngCodec codec;
    int32_t width = 0;
    int32_t height = 0;
    bool alpha = false;
    const bool header = codec.DecodeInfo(data, size, width, height, alpha);
    cKitImage image;
    if (!codec.Decode(image, data, size))
        return 0;
    if (!header || width != image.GetWidth() || height != image.GetHeight() || alpha != image.HasAlpha())
        __builtin_trap();

    std::FILE* stream = std::tmpfile();
    if (stream == nullptr)
        return 0;
    image.SetPngInterlace(data[size - 1] & 1);
    const bool written = codec.Encode(image, stream);
    std::vector<uint8_t> bytes;
    if (written && std::fseek(stream, 0, SEEK_END) == 0) {
        const long length = std::ftell(stream);
        if (length > 0 && std::fseek(stream, 0, SEEK_SET) == 0) {
            bytes.resize(size_t(length));
            bytes.resize(std::fread(bytes.data(), 1, bytes.size(), stream));
        }
    }
    std::fclose(stream);
    if (!written)
        return 0;
    cKitImage again;
    if (!codec.Decode(again, bytes.data(), bytes.size()) || again.GetWidth() != image.GetWidth() ||
        again.GetHeight() != image.GetHeight() || again.HasAlpha() != image.HasAlpha())
        __builtin_trap();
    for (int32_t y = 0; y < image.GetHeight(); ++y) {
        if (std::memcmp(again.GetRow(y), image.GetRow(y), image.GetRowBytes()) != 0 ||
            (image.HasAlpha() && std::memcmp(again.GetAlphaRow(y), image.GetAlphaRow(y), size_t(image.GetWidth())) != 0))
            __builtin_trap();
    }
    return 0;
}
