#pragma once
// The picture file for every format the program does not read and write by its own code (GIF,
// PNG, ICO, TIFF, PCX, WBMP, WMF/EMF, JPEG 2000, PGX, PNM, RAS, SKA, PSD). Its codecs are not
// in place yet: every operation fails.

#include "picturefile/PictureFile.h"

namespace PictureFile
{

class cCxImageFile : public cPictureFile
{
public:
    cCxImageFile() = default;
    ~cCxImageFile() override;

    bool ReadInfo(cPictureInfo& info, const char16_t* path) override;
    bool Load(Painter::cPicture& picture, const char16_t* path) override;
    bool Save(const Painter::cPicture& picture, const char16_t* path) override;
};

}  // namespace PictureFile
