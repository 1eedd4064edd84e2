#pragma once
// A codec of the codec adapter: decodes a whole file held in memory into a kit image and encodes a kit image
// into an open file. Decoders assume a hostile file.

#include "picturefile/kit/KitImage.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <memory>

namespace PictureFile
{

// The rows of the adapter's picture, for codecs that can decode straight into them.
class cKitRows
{
public:
    virtual ~cKitRows();
    // Makes the rows of a picture of width x height: 32-bit blue, green, red, alpha when alpha is true, else 24-bit
    // blue, green, red. False when they cannot be made.
    virtual bool Create(int32_t width, int32_t height, bool alpha) = 0;
    virtual uint8_t* GetRow(int32_t y) = 0;
};

class cKitCodec
{
public:
    enum class eDirect
    {
        kDecoded,
        kFailed,
        // The codec has no such path; the adapter decodes into a kit image.
        kNotSupported,
    };

    virtual ~cKitCodec();

    // Replaces the image by the decoded picture. False when the bytes cannot be decoded safely.
    virtual bool Decode(cKitImage& image, const uint8_t* bytes, size_t length) = 0;
    // What Decode would deliver: the size and whether the image gets an alpha plane. This form decodes the
    // whole file; codecs that can tell from the header alone override it.
    virtual bool DecodeInfo(const uint8_t* bytes, size_t length, int32_t& width, int32_t& height, bool& alpha);
    // Decodes into the rows the same pixels that Decode would give as colours and an alpha plane, without the
    // kit image in between.
    virtual eDirect DecodeRows(cKitRows& rows, const uint8_t* bytes, size_t length);
    // Writes the image. False when it cannot be written.
    virtual bool Encode(cKitImage& image, std::FILE* stream) = 0;

    // The codec of a kit format id; null for an id without codec.
    static std::unique_ptr<cKitCodec> Create(int32_t formatId);

protected:
    cKitCodec() = default;
};

}  // namespace PictureFile
