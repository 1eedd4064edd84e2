#include "picturefile/kit/WbmpCodec.h"

namespace PictureFile
{

bool cWbmpCodec::Decode(cKitImage&, const uint8_t*, size_t)
{
    return false;
}

bool cWbmpCodec::Encode(cKitImage&, std::FILE*)
{
    return false;
}

}  // namespace PictureFile
