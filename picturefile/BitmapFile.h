#pragma once
// Windows bitmaps: 4- and 8-bit paletted, 16-bit 5-5-5, 24-bit and 32-bit files, uncompressed or
// with bit-field masks. The reader delivers the file's own pixel format with its palette; the
// writer stores 16-, 24- and 32-bit pictures as they are.
//
// Files are read whole and decoded from memory, so the file reader and LoadFromMemory share one
// decoder that never reads past the bytes it is given.

#include "picturefile/PictureFile.h"

#include <cstddef>
#include <cstdint>

class cBitmapFile : public PictureFile::cPictureFile
{
public:
    cBitmapFile() = default;
    ~cBitmapFile() override;

    // {width, |height|, format by bits per pixel: 4 Indexed4, 8 Indexed8, 16 Rgb16, 24 Bgr24,
    // 32 Bgra32}; bit-field masks other than 5-5-5 and 8-8-8(-8) report Bgra32. False for any
    // header the decoder rejects.
    bool ReadInfo(PictureFile::cPictureInfo& info, const char16_t* path) override;
    bool Load(Painter::cPicture& picture, const char16_t* path) override;
    // Pictures of 16, 24 or 32 bits per pixel, bottom row first, each row padded to 4 bytes. False
    // for other depths, files over 4 GiB, and any failed write or close.
    bool Save(const Painter::cPicture& picture, const char16_t* path) override;
    // Decodes a whole bitmap file held in memory.
    virtual bool LoadFromMemory(Painter::cPicture& picture, const uint8_t* bytes, size_t length);

    // The header checks of the decoder over the first bytes of a file; rows are not checked.
    static bool ParseInfo(PictureFile::cPictureInfo& info, const uint8_t* bytes, size_t length);
};
