/*
 * Converts the crop rectangle between picture pixels and view pixels through a cViewMappingData,
 * and decides what a press and each later drag step do to it. A press goes through CropHitAt,
 * which maps the crop to its drawn outline and runs CropHitTest; CropCursorId turns that hit into
 * a cursor. CropDragStep takes the same hit and the rectangle saved at the press, and returns a
 * new picture-pixel rectangle for each pointer position. Each mapping function returns an empty
 * rectangle or false when the mapping has a zero side.
 */
#include "app/CropDrag.h"

#include "app/WizardLayout.h"
#include "base/Narrowing.h"

#include <algorithm>

cCropHit CropHitTest(const cRect& rect, int32_t x, int32_t y, int32_t handleSize)
{
    if (!rect.ContainsXY(x, y))
        return {};
    const int32_t s = handleSize;
    const cRect& r = rect;
    // Zones follow the handle numbering. Corners are s by s squares, and the edge zones lie
    // between them. Example: rect (0, 0, 100, 50) with s = 8 gives zone 0 = (0, 8, 8, 42), and the
    // point (3, 3) lands in zone 1, the top-left corner.
    const cRect zones[8] = {
        {r.left, r.top + s, r.left + s, r.bottom - s},   {r.left, r.top, r.left + s, r.top + s},
        {r.left + s, r.top, r.right - s, r.top + s},     {r.right - s, r.top, r.right, r.top + s},
        {r.right - s, r.top + s, r.right, r.bottom - s}, {r.right - s, r.bottom - s, r.right, r.bottom},
        {r.left + s, r.bottom - s, r.right - s, r.bottom}, {r.left, r.bottom - s, r.left + s, r.bottom},
    };
    for (int32_t i = 0; i < 8; ++i) {
        if (zones[i].ContainsXY(x, y))
            return {eCropHitKind::Resize, i};
    }
    return {eCropHitKind::Move, 0};
}

int32_t CropCursorId(const cCropHit& hit)
{
    if (hit.kind != eCropHitKind::Resize)
        return 32512;
    static const int32_t cursors[4] = {32644, 32642, 32645, 32643};
    // Masking with 3 folds opposite handles onto one cursor: 0 and 4, 1 and 5, 2 and 6, 3 and 7
    // each size along the same axis.
    return cursors[hit.handle & 3];
}

bool CropMappingUsable(const cViewMappingData& m)
{
    return m.sourceWidth != 0 && m.sourceHeight != 0 && m.destWidth != 0 && m.destHeight != 0;
}

cRect CropRectToView(const cViewMappingData& mapping, const cRect& crop)
{
    if (!CropMappingUsable(mapping))
        return {};
    return MapRectToView(mapping, crop.left, crop.top, crop.right, crop.bottom);
}

cRect CropOutlineToView(const cViewMappingData& mapping, const cRect& crop)
{
    if (!CropMappingUsable(mapping))
        return {};
    // One is added in 64 bits so the sum cannot wrap before the cast.
    return MapRectToView(mapping, crop.left, crop.top, static_cast<int32_t>(int64_t(crop.right) + 1),
                         static_cast<int32_t>(int64_t(crop.bottom) + 1));
}

cCropHit CropHitAt(const cViewMappingData& mapping, const cRect& crop, int32_t x, int32_t y)
{
    if (crop.IsEmpty())
        return {};
    return CropHitTest(CropOutlineToView(mapping, crop), x, y);
}

bool CropDragStep(const cViewMappingData& mapping, int32_t pictureWidth, int32_t pictureHeight, const cCropHit& hit,
                  const cRect& saved, const cPoint& start, const cPoint& point, cRect& out)
{
    if (!CropMappingUsable(mapping))
        return false;
    const cRect picture(0, 0, pictureWidth, pictureHeight);
    const bool hasSize = pictureWidth > 0 && pictureHeight > 0;
    const int32_t x = point.x;
    const int32_t y = point.y;
    cRect result;
    if (hit.kind == eCropHitKind::Resize) {
        const cRect v = CropRectToView(mapping, saved);
        cRect n = v;
        const int32_t m = kCropMinimumSide;
        const int32_t h = hit.handle;
        // A corner handle sets two flags and an edge handle sets one; for example, handle 3 sets
        // top and right.
        const bool left = h == 0 || h == 1 || h == 7;
        const bool top = h == 1 || h == 2 || h == 3;
        const bool right = h == 3 || h == 4 || h == 5;
        const bool bottom = h == 5 || h == 6 || h == 7;
        if (left)
            n.left = std::min(x, v.right - m);
        if (top)
            n.top = std::min(y, v.bottom - m);
        // The right side goes to x + 1 so the pixel under the cursor stays inside. Example: v.left
        // = 10 and m = 32 with x = 20 gives max(21, 42) = 42.
        if (right)
            n.right = std::max(x + 1, v.left + m);
        if (bottom)
            n.bottom = std::max(y + 1, v.top + m);
        // Only the sides the handle moves come back from the view: a side that stays keeps its picture value,
        // which a trip through a scaled view would round.
        const cRect moved = MapRectFromView(mapping, n.left, n.top, n.right, n.bottom);
        result = cRect(left ? moved.left : saved.left, top ? moved.top : saved.top,
                       right ? moved.right : saved.right, bottom ? moved.bottom : saved.bottom);
        if (hasSize)
            picture.ClipRect(result);
    } else if (hit.kind == eCropHitKind::Move) {
        // The rectangle follows the picture point under the cursor by whole picture pixels and keeps its size.
        const cRect shift = MapRectFromView(mapping, start.x, start.y, x, y);
        // The offset is the size of the mapped span from start to point. It is taken in 64 bits
        // and saturated so a large span cannot wrap.
        result = saved.Offset(SaturateToInt32(int64_t(shift.right) - shift.left),
                              SaturateToInt32(int64_t(shift.bottom) - shift.top));
        if (hasSize)
            picture.MoveInside(result);
    } else {
        cRect n(start.x, start.y, x, y);
        // Normalising keeps left ≤ right and top ≤ bottom when the drag runs up or left of the
        // press.
        n.Normalize();
        result = MapRectFromView(mapping, n.left, n.top, n.right, n.bottom);
        if (hasSize)
            picture.ClipRect(result);
    }
    out = result;
    return true;
}

cCropPageLayout ComputeCropPageLayout(int32_t width, int32_t height, int32_t gap)
{
    const int32_t g = gap;
    // Example: g = 10 and c = 100 give row 0 = (10, 10, 220, 30) and row 4 = (10, 110, 220, 130).
    // The view then spans from (10, 135) to (440, H − 10).
    const int32_t c = ComputePageGrid(width, gap).columnWidth;
    cCropPageLayout layout;
    for (int32_t i = 0; i < 5; ++i)
        layout.rows[i] = cRect(g, g + 25 * i, 2 * g + 2 * c, g + 25 * i + 20);
    layout.view = cRect(g, g + 125, 4 * g + 4 * c, height - g);
    return layout;
}
