#pragma once
// A gradient fill: Begin builds a colour table from the stops, and every covered pixel takes
// the entry its position selects, blended with the span's coverage.
//
// With u = X - startX, v = Y - startY, dx = endX - startX, dy = endY - startY and n the
// table's size, the entry is (clamped to 0..n - 1):
//  - Linear: (u * dx + v * dy) / n, the distance along the axis, one entry per pixel;
//  - Radial: trunc(sqrt(u^2 + v^2)) in single precision;
//  - Rectangle: max(|A|, |B|) with A = u cos t - v sin t, B = u sin t + v cos t, t = atan2(dx, dy);
//  - Angle: trunc(atan2(u, v) * n / 2pi) - trunc(atan2(dx, dy) * n / 2pi), plus n when
//    negative, over a table of 256 entries.
// The table has trunc(sqrt(dx^2 + dy^2)) entries (256 for Angle); when the two points
// coincide it is left as it was, and a table of more than 2^20 entries is not built (nothing
// is drawn).

#include "base/WideString.h"
#include "painter/Fill.h"
#include "painter/Gradation.h"

#include <cstdint>
#include <vector>

namespace Painter
{

// Any other value behaves as Linear.
enum class GradationType : int32_t
{
    Linear = 0,
    Radial = 1,
    Rectangle = 2,
    Angle = 3,
};

class cGradationFill : public cFill
{
public:
    static constexpr int64_t kMaxTableSize = int64_t(1) << 20;

    cGradationFill() = default;
    // Copies every field: winding rule, target, type, name, stops, points, table and pass
    // rectangle.
    cGradationFill(const cGradationFill& other) = default;
    cGradationFill& operator=(const cGradationFill& other) = default;

    // Stores the target and the rectangle and rebuilds the table from the current stops and
    // points.
    void Begin(cFillTarget target, const cRect& rectangle) override;
    void FillSpans(int32_t count, const cSpan* spans) override;
    // The target becomes null; the table is emptied and its storage released.
    void End() override;

    // Paints the gradient over every pixel of a whole Bgra32 picture (clip ignored) with full
    // coverage, through Begin(picture, its rectangle) and without End: the table stays until
    // the next pass. Rectangle rounds A and B by adding 0.5 before truncating, and Angle
    // rounds both angle terms down.
    void FillPicture(cPicture& picture);

    GradationType type = GradationType::Linear;
    Container::cWideString name;  // a display name carried with the fill
    cGradation stops;
    int32_t startX = 0;
    int32_t startY = 0;
    int32_t endX = 100;
    int32_t endY = 0;
    std::vector<uint32_t> table;  // the colour table of the current pass, 0xAARRGGBB
    cRect passRect;               // the rectangle given to Begin

private:
    // The geometry of the current pass, taken from the fields at Begin.
    struct cGeometry
    {
        GradationType type = GradationType::Linear;
        int64_t startX = 0, startY = 0, dx = 0, dy = 0;
        float sine = 0.0f, cosine = 0.0f;  // Rectangle
        float axisAngle = 0.0f;            // Angle: atan2(dx, dy)
    };

    // The table index of pixel (X, Y); rounded selects the rounding of FillPicture.
    int64_t IndexOf(int64_t X, int64_t Y, int64_t n, int64_t angleBase, bool rounded) const;
    int64_t AngleBase(int64_t n, bool rounded) const;

    cGeometry m_geometry;
};

}  // namespace Painter
