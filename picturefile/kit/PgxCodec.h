#pragma once
// PGX grey samples.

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
