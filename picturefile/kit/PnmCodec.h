#pragma once
// PNM (portable bitmap, grey map and pixmap).

#include "picturefile/kit/KitCodec.h"

namespace PictureFile
{

class cPnmCodec : public cKitCodec
{
public:
    static constexpr int32_t kFormatId = 14;

    bool Decode(cKitImage& image, const uint8_t* bytes, size_t length) override;
    bool Encode(cKitImage& image, std::FILE* stream) override;
};

}  // namespace PictureFile
