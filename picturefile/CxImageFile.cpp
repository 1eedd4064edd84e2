// The codec adapter without codecs: every operation reports failure.
#include "picturefile/CxImageFile.h"

namespace PictureFile
{

cCxImageFile::~cCxImageFile() = default;

bool cCxImageFile::ReadInfo(cPictureInfo& /*info*/, const char16_t* /*path*/)
{
    return false;
}

bool cCxImageFile::Load(Painter::cPicture& /*picture*/, const char16_t* /*path*/)
{
    return false;
}

bool cCxImageFile::Save(const Painter::cPicture& /*picture*/, const char16_t* /*path*/)
{
    return false;
}

}  // namespace PictureFile
