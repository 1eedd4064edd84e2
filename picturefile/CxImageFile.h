#pragma once
// The picture file for every format the program does not read and write by its own code (GIF, PNG, ICO, TIFF,
// PCX, WBMP, WMF/EMF, JPEG 2000, PGX, PNM, RAS, SKA, PSD). It moves pictures between Painter::cPicture and the
// codec kit's image (picturefile/kit/), whose codecs decode and encode the files; a format whose codec is not
// in place fails cleanly.

#include "picturefile/PictureFile.h"

#include <cstdint>

namespace PictureFile
{

class cKitImage;

class cCxImageFile : public cPictureFile
{
public:
    cCxImageFile() = default;
    ~cCxImageFile() override;

    // Width, height and Bgra32 when the decoded image has an alpha plane, else Bgr24.
    bool ReadInfo(cPictureInfo& info, const char16_t* path) override;
    // Decodes the file by the kit format of its extension, straight into the picture's rows where the codec can.
    // Alpha comes from the image's alpha plane; without one, a palette image's transparent index gives alpha 0 to
    // the pixels of that index, and a colour image's transparent colour to the pixels of that colour. A read
    // cancelled through its loop scope (IsReadCancelled) fails and leaves the picture empty.
    bool Load(Painter::cPicture& picture, const char16_t* path) override;
    // Encodes the picture by the kit format of the path's extension with this object's options. Saving "ska"
    // sets the options to 8 bits, 256 colours, error diffusion and quantize 1, and they stay so.
    bool Save(const Painter::cPicture& picture, const char16_t* path) override;

    // The kit image Save writes for a format id (its extension's), made from the picture with this object's
    // options: transparency keyed, palette built and depth reduced for GIF and SKA, grey for PGX, the PNG
    // interlace option set. False when the picture cannot be taken (16 bits per pixel among others).
    bool MakeKitImage(const Painter::cPicture& picture, const char16_t* extension, cKitImage& image);

private:
    // Load without the emptying of the picture after a cancelled read.
    bool LoadPicture(Painter::cPicture& picture, const char16_t* path);
};

}  // namespace PictureFile
