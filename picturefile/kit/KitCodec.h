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

class cKitCodec
{
public:
    virtual ~cKitCodec();

    // Replaces the image by the decoded picture. False when the bytes cannot be decoded safely.
    virtual bool Decode(cKitImage& image, const uint8_t* bytes, size_t length) = 0;
    // What Decode would deliver: the size and whether the image gets an alpha plane. This form decodes the
    // whole file; codecs that can tell from the header alone override it.
    virtual bool DecodeInfo(const uint8_t* bytes, size_t length, int32_t& width, int32_t& height, bool& alpha);
    // Writes the image. False when it cannot be written.
    virtual bool Encode(cKitImage& image, std::FILE* stream) = 0;

    // The codec of a kit format id; null for an id without codec.
    static std::unique_ptr<cKitCodec> Create(int32_t formatId);

protected:
    cKitCodec() = default;
};

}  // namespace PictureFile
