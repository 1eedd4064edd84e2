#include "skin/ResourceBitmaps.h"

#include "painter/Pen.h"
#include "painter/Picture.h"
#include "painter/PolygonList.h"
#include "painter/RenderContext.h"
#include "painter/SolidFill.h"

#include <cmath>

namespace Skin
{

namespace
{

void Put16(std::vector<uint8_t>& out, uint32_t v)
{
    out.push_back(static_cast<uint8_t>(v));
    out.push_back(static_cast<uint8_t>(v >> 8));
}

void Put32(std::vector<uint8_t>& out, uint32_t v)
{
    Put16(out, v & 0xFFFF);
    Put16(out, v >> 16);
}

}  // namespace

void DrawGlyphBitmap(Painter::cPicture& picture)
{
    picture.Create32(kGlyphBitmapSide, kGlyphBitmapSide);
    picture.Fill(0);
    Painter::cRenderContext context(&picture);
    context.antiAlias = true;

    // The arc: three quarters of a circle of radius 3 around the centre, from the right (0
    // degrees, y growing downward) clockwise through the bottom and the left up to the top.
    const float cx = 5.0f, cy = 5.0f, radius = 3.0f;
    const float pi = 3.14159265f;
    Outline::cPolygonList arc;
    Outline::cPolygon2f& line = arc.AddNew();
    for (int32_t degrees = 0; degrees <= 270; degrees += 15) {
        const float a = static_cast<float>(degrees) * pi / 180.0f;
        line.points.emplace_back(cx + radius * std::cos(a), cy + radius * std::sin(a));
    }
    line.closed = false;
    // Widths of an odd whole part are moved half a pixel aside by the pen (so that lines on
    // integer coordinates fill whole pixels); the offset of 0.5 centres the band on the arc.
    Painter::cPen pen(0xFF000000, 1.5f, 0.5f);
    context.FillPolygons(arc, nullptr, &pen);

    // The arrowhead at the top end, pointing on along the turn (to the right).
    Outline::cPolygonList head;
    Outline::cPolygon2f& triangle = head.AddNew();
    triangle.points.emplace_back(4.5f, -0.25f);
    triangle.points.emplace_back(8.0f, 2.0f);
    triangle.points.emplace_back(4.5f, 4.25f);
    triangle.closed = true;
    Painter::cSolidFill fill;
    fill.colour = 0xFF000000;
    context.FillPolygons(head, &fill, nullptr);
}

std::vector<uint8_t> EncodeBitmapFile(const Painter::cPicture& picture)
{
    const uint32_t width = static_cast<uint32_t>(picture.GetWidth());
    const uint32_t height = static_cast<uint32_t>(picture.GetHeight());
    const uint32_t imageSize = width * height * 4;
    std::vector<uint8_t> out;
    out.reserve(54 + imageSize);
    out.push_back('B');
    out.push_back('M');
    Put32(out, 54 + imageSize);
    Put32(out, 0);
    Put32(out, 54);
    Put32(out, 40);
    Put32(out, width);
    Put32(out, height);  // positive: bottom-up
    Put16(out, 1);
    Put16(out, 32);
    Put32(out, 0);  // BI_RGB
    Put32(out, imageSize);
    Put32(out, 2835);  // 72 dots per inch
    Put32(out, 2835);
    Put32(out, 0);
    Put32(out, 0);
    for (int32_t y = picture.GetHeight() - 1; y >= 0; --y) {
        const uint8_t* row = picture.GetRow(y);
        out.insert(out.end(), row, row + size_t(width) * 4);
    }
    return out;
}

std::vector<cGeneratedBitmap> GenerateResourceBitmaps()
{
    Painter::cPicture glyph;
    DrawGlyphBitmap(glyph);
    return {{kGlyphBitmapId, "Glyph133.bmp", EncodeBitmapFile(glyph)}};
}

}  // namespace Skin
