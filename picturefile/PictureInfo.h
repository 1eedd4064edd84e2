#pragma once
// What a picture file's header tells without decoding its pixels.

#include "painter/PixelFormat.h"

#include <cstdint>

namespace PictureFile
{

struct cPictureInfo
{
    int32_t width = 0;
    int32_t height = 0;
    // The pixel format the file decodes to.
    Painter::PixelFormat format = Painter::PixelFormat::Bgra32;
};

}  // namespace PictureFile
