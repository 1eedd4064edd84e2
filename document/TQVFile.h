#pragma once
// The layered document as a picture file: the header is the canvas size, loading composes the document into one
// picture in the working format, saving stores the picture as a document with a single image layer. The save
// options play no part.

#include "picturefile/PictureFile.h"

namespace Quorvane
{

class cTQVFile : public PictureFile::cPictureFile
{
public:
    cTQVFile() = default;
    ~cTQVFile() override;

    // The canvas width and height, format Bgra32; the layers are not read. False for an empty or foreign file.
    bool ReadInfo(PictureFile::cPictureInfo& info, const char16_t* path) override;
    // The plain composite of the document's layers. A zero-byte file loads as success and leaves the picture
    // empty.
    bool Load(Painter::cPicture& picture, const char16_t* path) override;
    // A document whose one image layer holds the picture (converted to Bgra32 when it is not).
    bool Save(const Painter::cPicture& picture, const char16_t* path) override;
};

}  // namespace Quorvane
