#include "picturefile/kit/PcxCodec.h"

namespace PictureFile
{

bool cPcxCodec::Decode(cKitImage&, const uint8_t*, size_t)
{
    return false;
}

bool cPcxCodec::Encode(cKitImage&, std::FILE*)
{
    return false;
}

}  // namespace PictureFile
