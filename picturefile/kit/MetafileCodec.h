#pragma once
// Windows metafiles (WMF, with or without the placeable header, and EMF), played through GDI into a white
// picture; read only. Other platforms have no metafile player: loads fail there.

#include "picturefile/kit/KitCodec.h"

namespace PictureFile
{

class cMetafileCodec : public cKitCodec
{
public:
    static constexpr int32_t kFormatId = 10;

    bool Decode(cKitImage& image, const uint8_t* bytes, size_t length) override;
    bool Encode(cKitImage& image, std::FILE* stream) override;
};

}  // namespace PictureFile
