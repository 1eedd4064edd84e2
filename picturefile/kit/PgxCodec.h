#pragma once
// PGX grey samples: the text header "PG ML|LM [+|-] depth width height" and one line end, then width x height
// samples of ceil(depth / 8) bytes, big-endian (ML) or little-endian (LM). Depths 1..16 are read and scaled to
// 8 bits (signed samples shifted to unsigned); the writer stores 8-bit unsigned big-endian samples.

#include "picturefile/kit/KitCodec.h"

namespace PictureFile
{

class cPgxCodec : public cKitCodec
{
public:
    static constexpr int32_t kFormatId = 13;

    bool Decode(cKitImage& image, const uint8_t* bytes, size_t length) override;
    bool Encode(cKitImage& image, std::FILE* stream) override;
};

}  // namespace PictureFile
