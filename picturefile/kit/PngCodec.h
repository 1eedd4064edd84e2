#pragma once
// PNG over libpng 1.6. Reading delivers 24-bit blue-green-red pixels, and an alpha plane when the file has alpha
// (an alpha channel, or a tRNS chunk for a palette, grey or colour picture): palettes and grey levels are
// expanded, 16-bit samples scaled to 8 bits, interlaced files de-interlaced; no gamma or colour-profile
// transform is applied. Writing produces 8-bit RGB, or RGBA when the image has an alpha plane, interlaced
// (Adam7) when the image's PNG interlace option is 1.

#include "picturefile/kit/KitCodec.h"

namespace PictureFile
{

class cPngCodec : public cKitCodec
{
public:
    static constexpr int32_t kFormatId = 4;
    // Largest ancillary chunk libpng may hold in memory.
    static constexpr size_t kMaxChunkBytes = 8u << 20;

    bool Decode(cKitImage& image, const uint8_t* bytes, size_t length) override;
    eDirect DecodeRows(cKitRows& rows, const uint8_t* bytes, size_t length) override;
    // From the header and the chunks before the pixel data alone.
    bool DecodeInfo(const uint8_t* bytes, size_t length, int32_t& width, int32_t& height, bool& alpha) override;
    bool Encode(cKitImage& image, std::FILE* stream) override;
};

}  // namespace PictureFile
