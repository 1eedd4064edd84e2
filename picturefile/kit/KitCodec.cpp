// The codec interface and the codecs by format id.
#include "picturefile/kit/KitCodec.h"

#include "picturefile/kit/PngCodec.h"
#include "picturefile/kit/SkaCodec.h"

namespace PictureFile
{

cKitCodec::~cKitCodec() = default;

bool cKitCodec::DecodeInfo(const uint8_t* bytes, size_t length, int32_t& width, int32_t& height, bool& alpha)
{
    cKitImage image;
    if (!Decode(image, bytes, length) || !image.IsValid())
        return false;
    width = image.GetWidth();
    height = image.GetHeight();
    alpha = image.HasAlpha();
    return true;
}

std::unique_ptr<cKitCodec> cKitCodec::Create(int32_t formatId)
{
    switch (formatId) {
    case cPngCodec::kFormatId:
        return std::make_unique<cPngCodec>();
    case cSkaCodec::kFormatId:
        return std::make_unique<cSkaCodec>();
    default:
        return nullptr;
    }
}

}  // namespace PictureFile
