#include "picturefile/kit/TiffCodec.h"

namespace PictureFile
{

bool cTiffCodec::Decode(cKitImage&, const uint8_t*, size_t)
{
    return false;
}

bool cTiffCodec::Encode(cKitImage&, std::FILE*)
{
    return false;
}

}  // namespace PictureFile
