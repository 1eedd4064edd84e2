#pragma once
// GIF: our own reader, giflib 5 for writing.
//
// Decoding reads the file's first picture: its first image, together with the images that follow it up to the first one
// with a delay (an image without a delay is shown together with the next), each drawn on the logical screen as its
// disposal says and clipped to it. In an animation a later image that covers the whole screen starts the next frame,
// delay or not; the file is an animation when it asks to loop, or when at least two images after its first cover the
// whole screen without a transparent index. Nothing after the first picture is decoded. Initial code sizes of 1 to 11
// are read. Screen pixels that no image covers are transparent, as viewers show them. A picture of one image that
// covers the screen gives a plain palette image whose transparent index (when it lies inside the palette) stays set, so
// that the adapter decides alpha by the index; one that leaves pixels uncovered gets an alpha plane (0 where uncovered
// or on the transparent index, else 255); a picture of several images is 24-bit colour with an alpha plane. A file
// whose first image has no pixels (a zero side), or that holds no image before its trailer, gives the transparent
// screen.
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
