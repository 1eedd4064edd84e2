// Fuzz target: a JPEG 2000 file or code stream held in memory, decoded by the codec adapter's JPEG 2000 codec. The
// decoded size must be the header's, and a small decoded image must come back unchanged through the (lossless)
// encoder in both containers.
#include "picturefile/kit/Jpeg2000Codec.h"
#include "picturefile/kit/KitImage.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <vector>

using PictureFile::cJpeg2000Codec;
using PictureFile::cKitImage;

namespace
{

std::vector<uint8_t> Flatten(const cKitImage& image)
{
    std::vector<uint8_t> out;
    for (int32_t y = 0; y < image.GetHeight(); ++y)
        for (int32_t x = 0; x < image.GetWidth(); ++x) {
            if (image.GetBitsPerPixel() == 8) {
                const PictureFile::cKitColour c = image.GetPaletteColour(image.GetRow(y)[x]);
                out.insert(out.end(), {c.blue, c.green, c.red});
            } else {
                const uint8_t* p = image.GetRow(y) + x * 3;
                out.insert(out.end(), p, p + 3);
            }
            out.push_back(image.HasAlpha() ? image.GetAlphaRow(y)[x] : 255);
        }
    return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    int32_t width = 0;
    int32_t height = 0;
    if (!cJpeg2000Codec::ReadHeader(data, size, width, height))
        return 0;
    // A few bytes of code stream may declare pictures far larger than the fuzzer's memory cap allows.
    if (int64_t(width) * height > 1024 * 1024)
        return 0;
    const int32_t id = (data[size - 1] & 1) != 0 ? cJpeg2000Codec::kFileFormatId : cJpeg2000Codec::kStreamFormatId;
    cJpeg2000Codec codec(id);
    cKitImage image;
    if (!codec.Decode(image, data, size))
        return 0;
    if (width != image.GetWidth() || height != image.GetHeight())
        __builtin_trap();
    if (int64_t(width) * height > 128 * 128)
        return 0;

    std::FILE* stream = std::tmpfile();
    if (stream == nullptr)
        return 0;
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
        __builtin_trap();
    cKitImage again;
    if (!codec.Decode(again, bytes.data(), bytes.size()) || again.GetWidth() != width ||
        again.GetHeight() != height || again.HasAlpha() != image.HasAlpha() || Flatten(again) != Flatten(image))
        __builtin_trap();
    return 0;
}
