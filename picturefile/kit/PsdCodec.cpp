#include "picturefile/kit/PsdCodec.h"

namespace PictureFile
{

bool cPsdCodec::Decode(cKitImage&, const uint8_t*, size_t)
{
    return false;
}

bool cPsdCodec::Encode(cKitImage&, std::FILE*)
{
    return false;
}

}  // namespace PictureFile
