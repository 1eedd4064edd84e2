#include "picturefile/kit/Jpeg2000Codec.h"

namespace PictureFile
{

bool cJpeg2000Codec::Decode(cKitImage&, const uint8_t*, size_t)
{
    return false;
}

bool cJpeg2000Codec::Encode(cKitImage&, std::FILE*)
{
    return false;
}

}  // namespace PictureFile
