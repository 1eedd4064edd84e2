#include "picturefile/kit/PgxCodec.h"

namespace PictureFile
{

bool cPgxCodec::Decode(cKitImage&, const uint8_t*, size_t)
{
    return false;
}

bool cPgxCodec::Encode(cKitImage&, std::FILE*)
{
    return false;
}

}  // namespace PictureFile
