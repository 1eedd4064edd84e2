#include "app/CropDrag.h"

#include "app/WizardLayout.h"

#include <algorithm>

cCropHit CropHitTest(const cRect& rect, int32_t x, int32_t y, int32_t handleSize)
{
    if (!rect.ContainsXY(x, y))
        return {};
    const int32_t s = handleSize;
    const cRect& r = rect;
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
    return MapRectToView(mapping, crop.left, crop.top, static_cast<int32_t>(int64_t(crop.right) + 1),
                         static_cast<int32_t>(int64_t(crop.bottom) + 1));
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
        if (h == 0 || h == 1 || h == 7)
            n.left = std::min(x, v.right - m);
        if (h == 1 || h == 2 || h == 3)
            n.top = std::min(y, v.bottom - m);
        if (h == 3 || h == 4 || h == 5)
            n.right = std::max(x + 1, v.left + m);
        if (h == 5 || h == 6 || h == 7)
            n.bottom = std::max(y + 1, v.top + m);
        result = MapRectFromView(mapping, n.left, n.top, n.right, n.bottom);
        if (hasSize)
            picture.ClipRect(result);
    } else if (hit.kind == eCropHitKind::Move) {
        const cRect v = CropRectToView(mapping, saved);
        const int32_t dx = x - start.x;
        const int32_t dy = y - start.y;
        result = MapRectFromView(mapping, v.left + dx, v.top + dy, v.right + dx, v.bottom + dy);
        if (hasSize)
            picture.MoveInside(result);
    } else {
        cRect n(start.x, start.y, x, y);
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
    const int32_t c = ComputePageGrid(width, gap).columnWidth;
    cCropPageLayout layout;
    for (int32_t i = 0; i < 5; ++i)
        layout.rows[i] = cRect(g, g + 25 * i, 2 * g + 2 * c, g + 25 * i + 20);
    layout.view = cRect(g, g + 125, 4 * g + 4 * c, height - g);
    return layout;
}
