#pragma once
// GIF over giflib 5.
//
// Decoding reads the first image of the file only, placed on the logical screen and clipped to it. Screen pixels
// the image leaves uncovered are transparent, as viewers show them: such a file gets an alpha plane (0 where
// uncovered or on the transparent index, else 255). A file whose image covers the screen gives a plain palette
// image whose transparent index (when it lies inside the palette) stays a key.
//
// Encoding writes an image of 8 bits or less as it is (its palette and transparent index). A 24-bit image is
// reduced to at most 256 colours: its exact colours when they fit, else an octree palette with nearest-colour
// mapping (Floyd-Steinberg diffusion when asked for). When the image carries a transparent mask, one palette
// slot is kept for the masked pixels alone, in a colour that no other entry has, and written as the transparent
// index of a graphic control extension.

#include "picturefile/kit/KitCodec.h"

namespace PictureFile
{

class cGifCodec : public cKitCodec
{
public:
    static constexpr int32_t kFormatId = 2;

    bool Decode(cKitImage& image, const uint8_t* bytes, size_t length) override;
    // A 24-bit image whose colours do not fit the palette is reduced with dithering when the image's
    // error-diffusion option is set.
    bool Encode(cKitImage& image, std::FILE* stream) override;
};

}  // namespace PictureFile
