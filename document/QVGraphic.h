#pragma once
// A picture layer with a blend mode, a layer style, an optional layer mask and a cache of the
// styled raster: the base of image, text and shape layers.

#include "document/QVPicture.h"
#include "document/Style.h"

#include <cstdint>
#include <memory>

namespace Quorvane
{

class cQVLayerMask;

class cQVGraphic : public cQVPicture
{
public:
    cQVGraphic();
    ~cQVGraphic() override;

    int64_t GetMemorySize() const override;
    // Frees the styled cache.
    void FreeCaches() override;
    // {ox, oy, ox + w, oy + h} with the raster offset.
    void GetLocalBounds(cRect& out) const override;
    // The picture's bake, then the mask is baked and moved with it.
    void BakeTransform(uint32_t fill) override;
    // The point mapped into local space by the inverse matrix (truncated); inside the local
    // bounds, and with exact set only where the raster (at its offset) has a non-zero alpha.
    bool HitTest(int32_t x, int32_t y, bool exact) override;
    // With effects: TransformBounds of the style's extent of the local bounds; without: of the
    // local bounds.
    void GetBounds(cRect& out, bool withEffects) const override;
    void Draw(Painter::cRenderContext& context, const cMatrix3& matrix) override;
    // The position and the style scaled and the cache dropped; the raster is left to the kind
    // (images scale it, text and shapes regenerate it).
    void Resize(int32_t newWidth, int32_t newHeight, int32_t oldWidth, int32_t oldHeight, int32_t quality) override;
    // The object's turn, then the style is marked dirty and the cache freed.
    bool Rotate90(bool clockwise, int32_t a, int32_t b, int32_t c, int32_t d) override;
    // Update first when the raster is dirty.
    Painter::cPicture* GetPicture() override;
    // Draws the styled cache (rebuilt when dirty) or the raster through the matrices, placed at
    // the raster offset (kinds whose local bounds are a size box, such as shapes, may have a
    // stroke that moves the raster off it).
    void DrawWithOpacity(Painter::cRenderContext& context, const cMatrix3& matrix, int32_t blendMode,
                         uint8_t opacity) override;

    // Regenerates the raster when the kind has one to generate (text, shapes); images ignore it.
    virtual void SetSize(int32_t width, int32_t height) = 0;

    // Attaches a new empty mask (opacity 255) and returns true; false when there is one already.
    bool CreateLayerMask();
    // Replaces the mask (owned; null removes it).
    void SetLayerMask(cQVLayerMask* mask);
    cQVLayerMask* GetLayerMask() const { return m_layerMask.get(); }
    bool IsMaskEnabled() const { return m_maskEnabled != 0; }
    void SetMaskEnabled(uint8_t enabled) { m_maskEnabled = enabled; }

    int32_t GetBlendMode() const { return m_blendMode; }
    void SetBlendMode(int32_t mode) { m_blendMode = mode; }
    // Callers that change the style call SetStyleDirty.
    Style::cStyle& GetStyle() { return m_style; }
    const Style::cStyle& GetStyle() const { return m_style; }
    bool IsStyleDirty() const { return m_styleDirty != 0; }
    void SetStyleDirty() { m_styleDirty = 1; }
    bool IsRasterDirty() const { return m_rasterDirty != 0; }
    void SetRasterDirty(uint8_t dirty) { m_rasterDirty = dirty; }
    int32_t GetRasterOffsetX() const { return m_rasterOffsetX; }
    int32_t GetRasterOffsetY() const { return m_rasterOffsetY; }
    void SetRasterOffset(int32_t x, int32_t y)
    {
        m_rasterOffsetX = x;
        m_rasterOffsetY = y;
    }
    const Painter::cPicture& GetStyledCache() const { return m_styledCache; }

    // Rebuilds the styled cache from the raster, the mask and the style; clears style dirty, except
    // inside a loop scope whose cancellation has been cancelled, where the cache may be partial.
    void RebuildStyledCache();

protected:
    // The raster box {offset, offset + raster size}.
    cRect GetRasterBox() const;

    // Copies every field, with a clone of the mask and copies of style and cache.
    cQVGraphic(const cQVGraphic& other);

    uint8_t m_rasterDirty = 1;
    int32_t m_blendMode = 0;
    Style::cStyle m_style;
    uint8_t m_styleDirty = 1;
    std::unique_ptr<cQVLayerMask> m_layerMask;
    uint8_t m_maskEnabled = 0;
    int32_t m_rasterOffsetX = 0;
    int32_t m_rasterOffsetY = 0;
    Painter::cPicture m_styledCache;
};

}  // namespace Quorvane
