#include "picturefile/kit/PnmCodec.h"

namespace PictureFile
{

bool cPnmCodec::Decode(cKitImage&, const uint8_t*, size_t)
{
    return false;
}

bool cPnmCodec::Encode(cKitImage&, std::FILE*)
{
    return false;
}

}  // namespace PictureFile
