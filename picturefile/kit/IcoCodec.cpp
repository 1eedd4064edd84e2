#include "picturefile/kit/IcoCodec.h"

namespace PictureFile
{

bool cIcoCodec::Decode(cKitImage&, const uint8_t*, size_t)
{
    return false;
}

bool cIcoCodec::Encode(cKitImage&, std::FILE*)
{
    return false;
}

}  // namespace PictureFile
