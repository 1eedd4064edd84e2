#pragma once
// Picks the picture-file class by the extension of a path, and answers whether an extension is
// one the program accepts into its file list.

#include "picturefile/PictureFile.h"

#include <cstdint>

namespace PictureFile
{

// True when the extension of the path (the text after the last "." of the whole path) is one of
// the 36 accepted picture extensions, compared without case (ASCII letters only). Being accepted
// does not mean a reader exists: "tiff" and the camera-raw extensions have none.
bool IsSupportedExtension(const char16_t* path);

// The codec adapter's format id of an extension (without the dot), compared without case; 0 when
// the adapter has no format for it.
int32_t GetCxImageFormat(const char16_t* extension);

class cPictureFileFactory
{
public:
    cPictureFileFactory() = default;
    virtual ~cPictureFileFactory();

    // A new picture file for the extension of the path: "tga" cTGAFile, "bmp" cBitmapFile,
    // "jpg"/"jpe"/"jpeg" cJpegFile, any extension with a codec-adapter format id cCxImageFile;
    // null otherwise. The caller owns the object.
    virtual cPictureFile* Create(const char16_t* path) const;
    // IsSupportedExtension(path).
    virtual bool IsSupported(const char16_t* path) const;
};

}  // namespace PictureFile
