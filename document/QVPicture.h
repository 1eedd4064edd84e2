#pragma once
// A placed Bgra32 raster with an opacity: the base of every layer that carries pixels.

#include "document/QVObject.h"
#include "painter/Picture.h"

#include <cstdint>

namespace Quorvane
{

class cQVPicture : public cQVObject
{
public:
    cQVPicture() = default;
    ~cQVPicture() override = default;

    cQVObject* Clone() const override;
    int64_t GetMemorySize() const override;
    // {0, 0, w, h}.
    void GetLocalBounds(cRect& out) const override;
    void BakeTransform(uint32_t fill) override;
    // TransformBounds of {0, 0, w, h}.
    void GetBounds(cRect& out, bool withEffects) const override;
    // DrawWithOpacity(context, matrix, Normal, opacity).
    void Draw(Painter::cRenderContext& context, const cMatrix3& matrix) override;
    // Cuts the raster to rect ∩ {x, y, x + w, y + h} and moves the position to its top-left;
    // without pixels the position becomes rect's top-left. True.
    bool Crop(const cRect& rect) override;
    // Bakes a turned, scaled or sheared placement, then scales the raster to
    // (new w * w / old w, new h * h / old h), each side at least 1. An old side of 0 changes
    // nothing.
    void Resize(int32_t newWidth, int32_t newHeight, int32_t oldWidth, int32_t oldHeight, int32_t quality) override;

    // The raster's size.
    virtual void GetSize(int32_t& width, int32_t& height) const;
    // The raster (graphics regenerate a dirty one first).
    virtual Painter::cPicture* GetPicture();
    // Blends the raster through the object's matrix followed by `matrix`.
    virtual void DrawWithOpacity(Painter::cRenderContext& context, const cMatrix3& matrix, int32_t blendMode,
                                 uint8_t opacity);

    // The raster takes over the source's pixels, stride, palette, owns flag and metadata, after
    // freeing its own; the source is left empty (0 x 0, no metadata). True.
    bool TakePicture(Painter::cPicture& source);

    // Draws the raster through `matrix` into a new raster covering `bounds` (the matrix's target
    // space) filled with `fill`, cut to the box of its non-zero pixels unless that is empty or
    // the whole picture; the position becomes the new raster's top-left in that space. The
    // placement then loses turn, scale and shear. With no pixels only the placement changes.
    // False, nothing changed, when a raster of the bounds' size cannot be made.
    bool BakeThrough(const cMatrix3& matrix, const cRect& bounds, uint32_t fill);

    // The raster itself, without regeneration.
    Painter::cPicture& GetRaster() { return m_raster; }
    const Painter::cPicture& GetRaster() const { return m_raster; }
    uint8_t GetOpacity() const { return m_opacity; }
    void SetOpacity(uint8_t opacity) { m_opacity = opacity; }

protected:
    // Copies every field, the raster deeply.
    cQVPicture(const cQVPicture& other);

    Painter::cPicture m_raster;
    uint8_t m_opacity = 255;
};

}  // namespace Quorvane
