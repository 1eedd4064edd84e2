// Without GDI there is no metafile player: every load fails, and metafiles are never written.
#include "picturefile/kit/MetafileCodec.h"

namespace PictureFile
{

bool cMetafileCodec::Decode(cKitImage&, const uint8_t*, size_t)
{
    return false;
}

bool cMetafileCodec::Encode(cKitImage&, std::FILE*)
{
    return false;
}

}  // namespace PictureFile
