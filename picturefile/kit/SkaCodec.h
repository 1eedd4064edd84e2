#pragma once
// SKA files: one 8-bit palette picture. Layout: width and height (16 bits each, little-endian, 1..32767), the
// byte 3, the bytes 00 00 00 01, 256 palette entries of red, green and blue, then width x height indices, top row
// first, each row exactly width bytes.

#include "picturefile/kit/KitCodec.h"

namespace PictureFile
{

class cSkaCodec : public cKitCodec
{
public:
    static constexpr int32_t kFormatId = 18;
    static constexpr size_t kHeaderBytes = 9;
    static constexpr size_t kPaletteBytes = 768;

    // A file that ends inside the palette or the pixels loads with zeros there, as long as the picture needs no
    // more pixel bytes than the file holds after its header (a file cannot demand more memory than its size).
    bool Decode(cKitImage& image, const uint8_t* bytes, size_t length) override;
    // Writes an image of at most 8 bits; a deeper one fails with the last error "SKA Images must be 8 bit or
    // less". False also when a write fails.
    bool Encode(cKitImage& image, std::FILE* stream) override;
};

}  // namespace PictureFile
