/*
 * Renders the texture effect. The source is first copied opaque, then the texture is either
 * stretched over the whole layer or tiled in tiles sized by the tile scale. The chosen picture is
 * inverted or mirrored, blended over the copy with the item's blend mode and clamped opacity, and
 * the source's alpha is put back last. The extent never grows, because the result is always the
 * source's size.
 */
#include "document/Texture.h"

#include "base/Progress.h"
#include "document/StyleItems_p.h"
#include "filters/InvertFilter.h"
#include "painter/BlendMode.h"
#include "painter/RenderContext.h"

#include <algorithm>
#include <cmath>

namespace Style
{

namespace
{

int32_t TileSide(int32_t textureSide, float scale, int32_t layerSide)
{
    // A texture of 64 and a scale of 0.5 give 32, cut to 20 for a layer of 20. A scale of 0.01
    // gives 0 and a negative scale gives below 0, so both fall back to 64, even past the layer
    // side.
    if (!std::isfinite(scale) || std::fabs(scale) > float(Painter::cPicture::kMaxSide))
        scale = 1.0f;
    int64_t side = static_cast<int64_t>(std::floor(double(textureSide) * double(scale)));
    side = std::min<int64_t>(side, layerSide);
    return side < 1 ? textureSide : static_cast<int32_t>(side);
}

// Inverts the colours (bit 0, alpha kept) and mirrors the picture (bit 1 top to bottom, bit 2
// left to right).
void Prepare(Painter::cPicture& picture, int32_t flags)
{
    if (flags & 1) {
        Quorvane::cInvertFilter invert;
        Pattern::cProgress progress;
        // Inverts in place, with source and destination the same picture and a progress that
        // nothing watches.
        invert.Apply(picture, picture, picture.GetRect(), picture.GetRect(), progress);
    }
    // Runs when either mirror bit is set; Flip receives bit 2 first and bit 1 second.
    if (flags & 6)
        picture.Flip((flags & 4) != 0, (flags & 2) != 0);
}

// A cleared width x height picture with the whole texture stretched into it; false when it
// cannot be created.
bool Stretched(Painter::cPicture& target, const Painter::cPicture& texture, int32_t width, int32_t height)
{
    if (!Detail::CreateOut(target, width, height))
        return false;
    target.Fill(0);
    Painter::cRenderContext context(&target);
    // The whole texture rectangle is scaled onto the whole cleared target.
    context.BlendPictureStretched(&texture, Painter::BlendMode::Normal, 255, target.GetRect(), texture.GetRect());
    return true;
}

}  // namespace

cStyle::cItem* cStyle::cTexture::Clone() const
{
    return new cTexture(*this);
}

void cStyle::cTexture::GetExtent(cRect& out, int32_t left, int32_t top, int32_t right, int32_t bottom) const
{
    out = cRect(left, top, right, bottom);
}

void cStyle::cTexture::GetTileSize(int32_t width, int32_t height, int32_t& tileWidth, int32_t& tileHeight) const
{
    tileWidth = TileSide(texture.GetWidth(), tileScaleX, width);
    tileHeight = TileSide(texture.GetHeight(), tileScaleY, height);
}

void cStyle::cTexture::Render(Painter::cPicture& out, const Painter::cPicture& source)
{
    // An empty source, or an out that cannot be made, leaves out empty and ends here.
    if (!Detail::CreateOpaqueCopy(out, source))
        return;
    // A texture that is empty or not Bgra32 is skipped, and out ends as the source with its own
    // alpha.
    if (!texture.IsEmpty() && texture.GetFormat() == Painter::PixelFormat::Bgra32) {
        const int32_t width = source.GetWidth();
        const int32_t height = source.GetHeight();
        Painter::cPicture layer;
        if (mode == 1) {
            int32_t tileWidth = 0;
            int32_t tileHeight = 0;
            GetTileSize(width, height, tileWidth, tileHeight);
            Painter::cPicture tile;
            // When either picture cannot be made, layer stays empty and no blend follows.
            if (Stretched(tile, texture, tileWidth, tileHeight) && Detail::CreateOut(layer, width, height)) {
                // Prepared once on the tile, so every tile shows the same inverted or mirrored
                // copy.
                Prepare(tile, flags);
                layer.Fill(0);
                Painter::cRenderContext context(&layer);
                // Tiles start at the top-left. Each step is at least 1, because TileSide falls
                // back to the non-empty texture's side.
                for (int32_t y = 0; y < height; y += tileHeight) {
                    for (int32_t x = 0; x < width; x += tileWidth)
                        context.BlendPicture(x, y, &tile, tile.GetRect(), Painter::BlendMode::Normal, 255);
                }
            }
        } else if (Stretched(layer, texture, width, height)) {
            Prepare(layer, flags);
        }
        // An empty layer, from a failed stretch or tile, skips the blend but still gets the alpha
        // back below.
        if (!layer.IsEmpty()) {
            Painter::cRenderContext context(&out);
            // The stored mode is cast as it stands; opacity outside 0-255 is clamped.
            context.BlendPicture(0, 0, &layer, layer.GetRect(), static_cast<Painter::BlendMode>(blendMode),
                                 Detail::ClampByte(opacity));
        }
    }
    // The alpha from the opaque copy is always replaced, so out keeps the source's transparency.
    Detail::CopyAlpha(out, source);
}

uint32_t cStyle::cTexture::GetSize() const
{
    return sizeof(*this);
}

}  // namespace Style
