#pragma once
// The bitmaps of the program's resources that are drawn rather than painted by hand, and the
// file form windres takes for a BITMAP resource.

#include "resources/ResourceIds.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Painter
{
class cPicture;
}

namespace Skin
{

// The skin's glyph bitmap: resource id and side.
inline constexpr int32_t kGlyphBitmapId = IDB_SKIN_GLYPHS;
inline constexpr int32_t kGlyphBitmapSide = 10;

// Draws the glyph bitmap: a round arrow (an open circle ending in an arrowhead, turning
// clockwise), colour channels 0 and the anti-aliased shape in alpha.
void DrawGlyphBitmap(Painter::cPicture& picture);

// A 32-bit picture as a BMP file: the 14-byte file header, a 40-byte information header
// (BI_RGB, 32 bits per pixel) and the rows bottom-up in B, G, R, A order, alpha kept.
std::vector<uint8_t> EncodeBitmapFile(const Painter::cPicture& picture);

// One generated bitmap: its resource id, the file name under resources/ and its bytes.
struct cGeneratedBitmap
{
    int32_t id = 0;
    std::string fileName;
    std::vector<uint8_t> bytes;
};
// Every bitmap the generator makes.
std::vector<cGeneratedBitmap> GenerateResourceBitmaps();

}  // namespace Skin
