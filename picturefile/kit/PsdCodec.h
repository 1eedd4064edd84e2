#pragma once
// Layered documents: the merged image only, read only.

#include "picturefile/kit/KitCodec.h"

namespace PictureFile
{

class cPsdCodec : public cKitCodec
{
public:
    static constexpr int32_t kFormatId = 20;

    bool Decode(cKitImage& image, const uint8_t* bytes, size_t length) override;
    bool Encode(cKitImage& image, std::FILE* stream) override;
};

}  // namespace PictureFile
