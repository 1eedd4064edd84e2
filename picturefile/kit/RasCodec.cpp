#include "picturefile/kit/RasCodec.h"

namespace PictureFile
{

bool cRasCodec::Decode(cKitImage&, const uint8_t*, size_t)
{
    return false;
}

bool cRasCodec::Encode(cKitImage&, std::FILE*)
{
    return false;
}

}  // namespace PictureFile
