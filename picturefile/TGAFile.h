#pragma once
// Truevision TGA files: colour-mapped, true-colour and grey pictures, raw or run-length encoded.
// The reader delivers the file's own pixel format (8 Indexed8, 15 Rgb15, 16 Rgb16, 24 Bgr24,
// 32 Bgra32 with 8 attribute bits, else Bgrx32; 16-bit grey and alpha as Bgra32) and honours
// both origin bits of the descriptor; the writer stores the picture's rows as they are, top row
// first, with the image ID "Quorvane-TGA".
//
// TGA files have no signature: the reader refuses headers that no TGA writer makes (unknown
// colour-map or image types, a colour-mapped type without a map, odd map entry sizes or pixel
// depths, zero sides), so that files of other kinds do not load as noise.
//
// Files are read whole and decoded from memory; the decoder never reads past the bytes it is
// given nor writes past the picture.

#include "picturefile/PictureFile.h"

#include <cstddef>
#include <cstdint>

class cTGAFile : public PictureFile::cPictureFile
{
public:
    cTGAFile() = default;
    ~cTGAFile() override;

    // {width, height, format by pixel depth}. False for files under 18 bytes and for headers the
    // reader refuses.
    bool ReadInfo(PictureFile::cPictureInfo& info, const char16_t* path) override;
    bool Load(Painter::cPicture& picture, const char16_t* path) override;
    // Pictures of 8, 16, 24 or 32 bits per pixel; run-length packets when the quality option is
    // non-zero. False for other depths and any failed write or close.
    bool Save(const Painter::cPicture& picture, const char16_t* path) override;

    // Decodes a whole TGA file held in memory.
    static bool LoadFromBytes(Painter::cPicture& picture, const uint8_t* bytes, size_t length);
    // The header checks over the first 18 bytes of a file.
    static bool ParseInfo(PictureFile::cPictureInfo& info, const uint8_t* bytes, size_t length);

    // Decodes pixelCount pixels of (bitsPerPixel + 7) / 8 bytes from run-length packets into
    // out. A packet reaching past the pixels wanted is cut. Returns the position after the last
    // packet used (bounded by length), or -1 when the packets end before the pixels do.
    static int64_t TgaRleDecode(const uint8_t* packets, size_t length, int32_t bitsPerPixel, int32_t pixelCount,
                                uint8_t* out);
    // Encodes one row of pixelCount pixels into run-length packets; returns the bytes written.
    // out must hold TgaRleBound(bitsPerPixel, pixelCount) bytes.
    static size_t TgaRleEncode(const uint8_t* row, int32_t bitsPerPixel, int32_t pixelCount, uint8_t* out);
    static size_t TgaRleBound(int32_t bitsPerPixel, int32_t pixelCount);
};
