#pragma once
// Checks shared by the fuzz targets of the codec adapter's codecs: the header-only answer against the decoded
// image, pixels compared whatever the image's depth, and the encoder's output read back from a temporary file.
// A failed check stops the run with a trap, which libFuzzer and the corpus replay both report as a finding.
#include "picturefile/kit/CodecBytes_p.h"
#include "picturefile/kit/KitCodec.h"
#include "picturefile/kit/KitImage.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <vector>

namespace KitFuzz
{

using PictureFile::cKitCodec;
using PictureFile::cKitColour;
using PictureFile::cKitImage;

// Stops the run as a finding when the condition does not hold.
inline void Require(bool condition)
{
    if (!condition)
        __builtin_trap();
}

// What a codec's DecodeInfo answers for some bytes.
struct cFuzzInfo
{
    bool ok = false;
    int32_t width = 0;
    int32_t height = 0;
    bool alpha = false;

    // True when the answer names the image's size and alpha plane.
    bool Matches(const cKitImage& image) const
    {
        return width == image.GetWidth() && height == image.GetHeight() && alpha == image.HasAlpha();
    }
};

inline cFuzzInfo ReadInfo(cKitCodec& codec, const uint8_t* data, size_t size)
{
    cFuzzInfo info;
    info.ok = codec.DecodeInfo(data, size, info.width, info.height, info.alpha);
    return info;
}

// The colour of a pixel of a palette (8 bits) or BGR (24 bits) image.
inline cKitColour ColourAt(const cKitImage& image, int32_t x, int32_t y)
{
    return PictureFile::KitBytes::RowColour(image, image.GetRow(y), x);
}

// The colour and alpha (255 without a plane) of a pixel as 0xAARRGGBB.
inline uint32_t Pixel(const cKitImage& image, int32_t x, int32_t y)
{
    const cKitColour c = ColourAt(image, x, y);
    const uint32_t alpha = image.HasAlpha() ? image.GetAlphaRow(y)[x] : 255;
    return uint32_t(c.blue) | (uint32_t(c.green) << 8) | (uint32_t(c.red) << 16) | (alpha << 24);
}

// Every pixel row by row as Pixel gives it, each or-ed with `mask`.
inline std::vector<uint32_t> Pixels(const cKitImage& image, uint32_t mask = 0)
{
    std::vector<uint32_t> out;
    for (int32_t y = 0; y < image.GetHeight(); ++y)
        for (int32_t x = 0; x < image.GetWidth(); ++x)
            out.push_back(Pixel(image, x, y) | mask);
    return out;
}

// The pixels as blue, green, red and alpha bytes (alpha 255 without a plane), whatever the image's depth.
inline std::vector<uint8_t> Flatten(const cKitImage& image)
{
    std::vector<uint8_t> out;
    for (int32_t y = 0; y < image.GetHeight(); ++y)
        for (int32_t x = 0; x < image.GetWidth(); ++x) {
            if (image.GetBitsPerPixel() == 8) {
                const cKitColour c = image.GetPaletteColour(image.GetRow(y)[x]);
                out.insert(out.end(), {c.blue, c.green, c.red});
            } else {
                const uint8_t* p = image.GetRow(y) + x * 3;
                out.insert(out.end(), p, p + 3);
            }
            out.push_back(image.HasAlpha() ? image.GetAlphaRow(y)[x] : 255);
        }
    return out;
}

// True when both images have the same sides.
inline bool SameSize(const cKitImage& a, const cKitImage& b)
{
    return a.GetWidth() == b.GetWidth() && a.GetHeight() == b.GetHeight();
}

// True when every pixel of `a` has the colour of the same pixel of `reference`, alpha aside. The caller makes sure
// `a` is at least as large.
inline bool SameColours(const cKitImage& a, const cKitImage& reference)
{
    for (int32_t y = 0; y < reference.GetHeight(); ++y)
        for (int32_t x = 0; x < reference.GetWidth(); ++x)
            if (!ColourAt(a, x, y).SameColour(ColourAt(reference, x, y)))
                return false;
    return true;
}

// True when every stored row of `a` holds the bytes of the same row of `reference`, and so does every alpha row
// when the reference has an alpha plane. The caller makes sure `a` is at least as large.
inline bool SameRows(const cKitImage& a, const cKitImage& reference)
{
    for (int32_t y = 0; y < reference.GetHeight(); ++y) {
        if (std::memcmp(a.GetRow(y), reference.GetRow(y), reference.GetRowBytes()) != 0)
            return false;
        if (reference.HasAlpha() &&
            std::memcmp(a.GetAlphaRow(y), reference.GetAlphaRow(y), size_t(reference.GetWidth())) != 0)
            return false;
    }
    return true;
}

enum class eEncoded
{
    kNoStream,  // no temporary file could be made: nothing was tried
    kFailed,    // the encoder refused the image
    kWritten,   // the encoder succeeded; the bytes are what it wrote
};

// Encodes the image into a temporary file and reads what was written back into `bytes`.
inline eEncoded EncodeToBytes(cKitCodec& codec, cKitImage& image, std::vector<uint8_t>& bytes)
{
    bytes.clear();
    std::FILE* stream = std::tmpfile();
    if (stream == nullptr)
        return eEncoded::kNoStream;
    const bool written = codec.Encode(image, stream);
    if (written && std::fseek(stream, 0, SEEK_END) == 0) {
        const long length = std::ftell(stream);
        if (length > 0 && std::fseek(stream, 0, SEEK_SET) == 0) {
            bytes.resize(size_t(length));
            bytes.resize(std::fread(bytes.data(), 1, bytes.size(), stream));
        }
    }
    std::fclose(stream);
    return written ? eEncoded::kWritten : eEncoded::kFailed;
}

// The whole check of a codec that writes what it reads: DecodeInfo must agree with Decode, and a decoded picture
// of up to a million pixels must come back through the encoder with every pixel the same. An encoder that stores
// no alpha passes `opaqueMask` 0xFF000000, so that the picture is compared as opaque. An image the encoder
// refuses is no finding.
inline int CheckPixelRoundTrip(cKitCodec& codec, const uint8_t* data, size_t size, uint32_t opaqueMask = 0)
{
    const cFuzzInfo info = ReadInfo(codec, data, size);
    cKitImage image;
    if (!codec.Decode(image, data, size))
        return 0;
    Require(info.ok && info.Matches(image));
    // Keep the round trip cheap on pictures that runs blew up.
    if (int64_t(info.width) * info.height > (int64_t(1) << 20))
        return 0;
    const std::vector<uint32_t> before = Pixels(image, opaqueMask);
    std::vector<uint8_t> bytes;
    if (EncodeToBytes(codec, image, bytes) != eEncoded::kWritten)
        return 0;
    cKitImage again;
    Require(codec.Decode(again, bytes.data(), bytes.size()) && SameSize(again, image));
    Require(Pixels(again) == before);
    return 0;
}

// The round trip of a lossless encoder that must take every image its decoder gives: the written bytes must
// decode to the same sides, alpha plane and colours. Only a missing temporary file skips the check.
inline void RequireFlatRoundTrip(cKitCodec& codec, cKitImage& image)
{
    std::vector<uint8_t> bytes;
    const eEncoded encoded = EncodeToBytes(codec, image, bytes);
    if (encoded == eEncoded::kNoStream)
        return;
    Require(encoded == eEncoded::kWritten);
    cKitImage again;
    Require(codec.Decode(again, bytes.data(), bytes.size()) && SameSize(again, image) &&
            again.HasAlpha() == image.HasAlpha() && Flatten(again) == Flatten(image));
}

// The check of a codec whose encoder keeps the colours but may store them differently: a decoded image that the
// encoder accepts must decode again to the same size and the same colours. An encoder that refuses it is no
// finding.
inline void RequireColourRoundTrip(cKitCodec& codec, cKitImage& image)
{
    std::vector<uint8_t> bytes;
    if (EncodeToBytes(codec, image, bytes) != eEncoded::kWritten)
        return;
    cKitImage again;
    Require(codec.Decode(again, bytes.data(), bytes.size()) && SameSize(again, image) && SameColours(again, image));
}

}  // namespace KitFuzz
