#include "picturefile/kit/GifCodec.h"

namespace PictureFile
{

bool cGifCodec::Decode(cKitImage&, const uint8_t*, size_t)
{
    return false;
}

bool cGifCodec::Encode(cKitImage&, std::FILE*)
{
    return false;
}

}  // namespace PictureFile
