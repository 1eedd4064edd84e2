/*
 * Adds a glass reflection below the layer. GlassRows turns the gap and reflection height
 * percentages into row counts, fitted together. Both GetExtent and Render grow only the bottom by
 * those rows. Render draws the source mirrored and squeezed into the reflection rows, then tints
 * and fades those rows row by row. Last it blends the source itself at the top.
 */
#include "document/GlassShadow.h"

#include "base/Matrix3.h"
#include "document/StyleItems_p.h"
#include "painter/BlendMode.h"
#include "painter/RenderContext.h"

#include <algorithm>

namespace Style
{

namespace
{

// The gap l and reflection height g for a layer of height h, fitted together.
void GlassRows(int32_t gapPercent, int32_t heightPercent, int64_t h, int64_t& gap, int64_t& rows)
{
    h = std::max<int64_t>(0, h);
    // The gap and the reflection are fitted as one bottom growth of a zero-width input of height
    // h. For h 100, gap 10% and height 50%, grow[3] is 60, which gives a gap of 10 and 50 rows.
    int64_t grow[4] = {0, 0, 0, h * gapPercent / 100};
    rows = std::max<int64_t>(0, h * heightPercent / 100);
    grow[3] = std::max<int64_t>(0, grow[3]) + rows;
    // When the fit fails, no reflection rows are drawn.
    if (!Detail::FitGrowth(0, h, grow))
        rows = 0;
    gap = grow[3] - rows;
}

}  // namespace

cStyle::cItem* cStyle::cGlassShadow::Clone() const
{
    return new cGlassShadow(*this);
}

void cStyle::cGlassShadow::GetExtent(cRect& out, int32_t left, int32_t top, int32_t right, int32_t bottom) const
{
    int64_t gapRows = 0;
    int64_t rows = 0;
    GlassRows(gap, height, int64_t(bottom) - top, gapRows, rows);
    out = Detail::GrownRect(left, top, right, bottom, 0, 0, 0, gapRows + rows);
}

void cStyle::cGlassShadow::Render(Painter::cPicture& out, const Painter::cPicture& source)
{
    if (source.IsEmpty()) {
        out.Free();
        return;
    }
    const int32_t w = source.GetWidth();
    const int32_t h = source.GetHeight();
    int64_t gapRows = 0;
    int64_t rows = 0;
    GlassRows(gap, height, h, gapRows, rows);
    if (!Detail::CreateOut(out, w, h + gapRows + rows))
        return;
    out.Fill(0);
    Painter::cRenderContext context(&out);

    if (rows > 0) {
        const int32_t g = static_cast<int32_t>(rows);
        const int32_t first = h + static_cast<int32_t>(gapRows);
        // y' = -(g / h) y + (h + l + g): upside down and squeezed into rows h + l .. h + l + g.
        const cMatrix3 mirror(1.0f, 0.0f, 0.0f, 0.0f, -(static_cast<float>(g) / static_cast<float>(h)), 0.0f, 0.0f,
                              static_cast<float>(first + g), 1.0f);
        // The mirror maps source row 0 to row first + g and row h to row first. With h 100, gap 10
        // and g 50, that is rows 160 and 110.
        context.BlendPictureTransformed(mirror, &source, Painter::BlendMode::Normal, 255, source.GetRect());

        const uint32_t tintB = tintColour & 0xFF;
        const uint32_t tintG = (tintColour >> 8) & 0xFF;
        const uint32_t tintR = (tintColour >> 16) & 0xFF;
        const uint32_t tintA = tintColour >> 24;
        // The start opacity goes from percent to 0..255: 80 becomes 204.
        const int64_t start = int64_t(startOpacity) * 255 / 100;
        for (int32_t i = 0; i < g; ++i) {
            // The fade falls by 256/g per row. With g 50 and a start of 204, row 10 gets 204 - 51
            // = 153. Rows that go below 0 are clamped.
            const uint32_t f = Detail::ClampByte(start - int64_t(i) * 256 / g);
            uint8_t* p = out.GetRow(first + i);
            for (int32_t x = 0; x < w; ++x, p += 4) {
                // Each channel is scaled by the tint's matching channel, so a white tint keeps the
                // reflected colours.
                p[0] = static_cast<uint8_t>(p[0] * tintB / 255);
                p[1] = static_cast<uint8_t>(p[1] * tintG / 255);
                p[2] = static_cast<uint8_t>(p[2] * tintR / 255);
                // Alpha is scaled by the tint's alpha and then by the row's fade.
                p[3] = static_cast<uint8_t>(p[3] * tintA / 255 * f / 255);
            }
        }
    }
    // The reflection starts at row h or lower, so the source drawn here at the top does not cover
    // it.
    context.BlendPicture(0, 0, &source, source.GetRect(), Painter::BlendMode::Normal, 255);
}

uint32_t cStyle::cGlassShadow::GetSize() const
{
    return sizeof(*this);
}

}  // namespace Style
