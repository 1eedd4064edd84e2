// Fuzz target: a Windows bitmap held in memory, decoded and converted into the working format.
#include "painter/Picture.h"
#include "picturefile/BitmapFile.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    PictureFile::cPictureInfo info;
    const bool header = cBitmapFile::ParseInfo(info, data, size);

    cBitmapFile file;
    Painter::cPicture picture;
    if (!file.LoadFromMemory(picture, data, size))
        return 0;
    // A decoded picture always had a header the header check accepts, with the same facts.
    if (!header || info.width != picture.GetWidth() || info.height != picture.GetHeight() ||
        info.format != picture.GetFormat())
        __builtin_trap();
    Painter::cPicture work;
    work.CopyFrom(picture);
    return 0;
}
