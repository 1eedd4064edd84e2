#pragma once
// A vector layer: a graphic whose raster is generated from an outline, filled with a solid
// colour and optionally stroked with a pen. The kinds build the outline in BuildGeometry.

#include "document/QVGraphic.h"
#include "painter/ContourSet.h"
#include "painter/Pen.h"
#include "painter/SolidFill.h"

#include <cstdint>

namespace Quorvane
{

class cQVShape : public cQVGraphic
{
public:
    // Size 0 x 0, filled opaque white, not stroked; a black solid pen of width 1.
    cQVShape();
    ~cQVShape() override = default;

    // {0, 0, floor(width), floor(height)}.
    void GetLocalBounds(cRect& out) const override;
    // The size takes |scale| per axis, the scales keep only their signs; Update runs when the
    // size changed or the raster is dirty.
    void BakeTransform(uint32_t fill) override;
    // Rebuilds the outline and regenerates the raster: the fill bounds united with the pen
    // outline's bounds (rounded outward); the raster offset is the union's top-left.
    void Update() override;
    // The graphic's resize, then the size scaled by new / old per axis.
    void Resize(int32_t newWidth, int32_t newHeight, int32_t oldWidth, int32_t oldHeight, int32_t quality) override;
    // floor(width), floor(height).
    void GetSize(int32_t& width, int32_t& height) const override;
    // Nothing when (width, height) is the size truncated. A negative side flips that axis's
    // scale and is made positive; the raster becomes dirty.
    void SetSize(int32_t width, int32_t height) override;

    // Rebuilds the contours (and their stored bounds) from the kind's own data.
    virtual void BuildGeometry() = 0;

    float GetWidth() const { return m_width; }
    float GetHeight() const { return m_height; }
    // Stores the size as it is (file readers); the raster becomes dirty.
    void SetSizeF(float width, float height);
    const Outline::cContourSet& GetContours() const { return m_contours; }

    bool IsFillEnabled() const { return m_fillEnabled != 0; }
    void SetFillEnabled(uint8_t enabled) { m_fillEnabled = enabled; }
    Painter::cSolidFill& GetFill() { return m_fill; }
    const Painter::cSolidFill& GetFill() const { return m_fill; }
    bool IsStrokeEnabled() const { return m_strokeEnabled != 0; }
    void SetStrokeEnabled(uint8_t enabled) { m_strokeEnabled = enabled; }
    Painter::cPen& GetPen() { return m_pen; }
    const Painter::cPen& GetPen() const { return m_pen; }

protected:
    cQVShape(const cQVShape& other) = default;

    Outline::cContourSet m_contours;
    float m_width = 0.0f;
    float m_height = 0.0f;
    uint8_t m_fillEnabled = 1;
    Painter::cSolidFill m_fill;
    uint8_t m_strokeEnabled = 0;
    Painter::cPen m_pen{0xFF000000, 1.0f, 0.0f};
};

}  // namespace Quorvane
