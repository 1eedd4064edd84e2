/*
 * Paints gradient fills. Begin copies the points and type into m_geometry and builds the colour
 * table. FillSpans and FillPicture then map each pixel through IndexOf to a table entry and blend
 * that entry over the picture. AngleBase is computed once per pass and removes the axis direction
 * from Angle indexes. End releases the table; FillPicture calls Begin itself but leaves the table
 * in place.
 */
#include "painter/GradationFill.h"

#include "painter/Blend_p.h"
#include "painter/Picture.h"

#include <algorithm>
#include <cmath>

namespace Painter
{

namespace
{

// 2 pi in single precision.
constexpr float kTwoPi = 6.2831855f;

}  // namespace

void cGradationFill::Begin(cFillTarget newTarget, const cRect& rectangle)
{
    cFill::Begin(newTarget, rectangle);
    passRect = rectangle;
    cGeometry& g = m_geometry;
    g.type = type;
    g.startX = startX;
    g.startY = startY;
    // The differences are taken in 64 bits because endX - startX can exceed the int32 range.
    g.dx = int64_t(endX) - startX;
    g.dy = int64_t(endY) - startY;
    // dx is passed first, so the angle is measured from the y axis. Its sine and cosine rotate the
    // Rectangle coordinates, and the angle itself anchors Angle indexes.
    g.axisAngle = std::atan2(static_cast<float>(g.dx), static_cast<float>(g.dy));
    g.sine = std::sin(g.axisAngle);
    g.cosine = std::cos(g.axisAngle);
    // For a start at (0, 0) and an end at (3, 4) the axis length is 5, so a Linear table has 5
    // entries.
    const double n = std::trunc(std::sqrt(double(g.dx) * double(g.dx) + double(g.dy) * double(g.dy)));
    // Coinciding points return before the table is touched, so a table from an earlier pass
    // survives.
    if (n <= 0)
        return;
    // Angle uses 256 entries whatever the axis length.
    const double size = type == GradationType::Angle ? 256.0 : n;
    if (size > double(kMaxTableSize)) {
        // Absurd points (from a file) would need gigabytes; such a gradient draws nothing.
        table.clear();
        table.shrink_to_fit();
        return;
    }
    table.assign(static_cast<size_t>(size), 0);
    // size is positive here, so BuildTable writes every entry.
    stops.BuildTable(table.data(), static_cast<int32_t>(size));
}

void cGradationFill::End()
{
    cFill::End();
    table.clear();
    table.shrink_to_fit();
}

int64_t cGradationFill::AngleBase(int64_t n, bool rounded) const
{
    // The axis angle in table entries, negated so IndexOf subtracts it. An axis angle of pi/2 with
    // n = 256 gives a term of 64 and a base of -64.
    const float term = m_geometry.axisAngle * static_cast<float>(n) / kTwoPi;
    return -static_cast<int64_t>(rounded ? std::floor(term) : term);
}

int64_t cGradationFill::IndexOf(int64_t X, int64_t Y, int64_t n, int64_t angleBase, bool rounded) const
{
    const cGeometry& g = m_geometry;
    const int64_t u = X - g.startX;
    const int64_t v = Y - g.startY;
    int64_t t;
    switch (g.type) {
    case GradationType::Radial: {
        // |u| and |v| stay below 2^31 + 2^15: each square fits, their sum fits unsigned.
        const float squared = static_cast<float>(static_cast<uint64_t>(u * u) + static_cast<uint64_t>(v * v));
        // The float square root is truncated: a pixel 3 right and 4 below the start gives entry 5.
        t = static_cast<int64_t>(std::sqrt(squared));
        break;
    }
    case GradationType::Rectangle: {
        const float fu = static_cast<float>(u), fv = static_cast<float>(v);
        float a = fu * g.cosine - fv * g.sine;
        float b = fu * g.sine + fv * g.cosine;
        if (rounded) {
            a += 0.5f;
            b += 0.5f;
        }
        const int64_t ia = static_cast<int64_t>(a), ib = static_cast<int64_t>(b);
        // The larger absolute coordinate in the rotated frame makes the rings squares aligned with
        // the axis.
        t = std::max(ia < 0 ? -ia : ia, ib < 0 ? -ib : ib);
        break;
    }
    case GradationType::Angle: {
        const float term = std::atan2(static_cast<float>(u), static_cast<float>(v)) * static_cast<float>(n) / kTwoPi;
        t = static_cast<int64_t>(rounded ? std::floor(term) : term) + angleBase;
        // Adding n once wraps negative angles; results of n or more are caught by the clamp below.
        if (t < 0)
            t += n;
        break;
    }
    default:
        // A built table of this pass bounds |dx| and |dy| by its size (at most 2^20), and a
        // table kept from an earlier pass goes with dx = dy = 0: the products fit.
        t = (u * g.dx + v * g.dy) / n;
        break;
    }
    // Pixels beyond the ends of the axis take the first or last entry.
    return std::clamp<int64_t>(t, 0, n - 1);
}

void cGradationFill::FillSpans(int32_t count, const cSpan* spans)
{
    cPicture* picture = target.picture;
    // An empty table, left by coinciding points on the first pass or by a refused oversized table,
    // draws nothing.
    if (picture == nullptr || picture->IsEmpty() || table.empty())
        return;
    const int64_t n = static_cast<int64_t>(table.size());
    const int64_t angleBase = AngleBase(n, false);
    for (int32_t k = 0; k < count; ++k) {
        const cSpan& span = spans[k];
        int32_t x0, x1;
        // ClipSpan limits the span to columns x0..x1 of the picture; spans with zero coverage are
        // skipped.
        if (span.coverage == 0 || !ClipSpan(span, picture->GetWidth(), picture->GetHeight(), x0, x1))
            continue;
        uint8_t* p = picture->GetPixel(x0, span.y);
        for (int32_t x = x0; x < x1; ++x, p += 4) {
            const uint32_t colour = table[static_cast<size_t>(IndexOf(x, span.y, n, angleBase, false))];
            // The entry's alpha is scaled by coverage: alpha 200 at coverage 128 gives 200 * 128 /
            // 255 = 100.
            SourceOver(p, colour, (colour >> 24) * span.coverage / 255);
        }
    }
}

void cGradationFill::FillPicture(cPicture& picture)
{
    Begin(&picture, picture.GetRect());
    // The row pointer steps 4 bytes per pixel, so only 32-bit pictures are painted.
    if (table.empty() || picture.IsEmpty() || BitsPerPixel(picture.GetFormat()) != 32)
        return;
    const int64_t n = static_cast<int64_t>(table.size());
    const int64_t angleBase = AngleBase(n, true);
    for (int32_t y = 0; y < picture.GetHeight(); ++y) {
        uint8_t* p = picture.GetRow(y);
        for (int32_t x = 0; x < picture.GetWidth(); ++x, p += 4) {
            const uint32_t colour = table[static_cast<size_t>(IndexOf(x, y, n, angleBase, true))];
            SourceOver(p, colour, colour >> 24);
        }
    }
}

}  // namespace Painter
