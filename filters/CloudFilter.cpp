#include "filters/CloudFilter.h"

#include "filters/ThreadRandom.h"

#include <algorithm>

namespace Quorvane
{

cCloudFilter::cCloudFilter() { wholePicture = 1; }

bool cCloudFilter::GetClassFlag() const { return true; }

cFilter* cCloudFilter::Clone() const { return CloneOf(*this); }

void cCloudFilter::Assign(const cFilter& other) { AssignOf(*this, other); }

void cCloudFilter::SetSampleParameters()
{
    color1 = 0xFF000000u;
    color2 = 0xFFFFFFFFu;
}

void cCloudFilter::SetDefaultParameters() { SetSampleParameters(); }

uint32_t cCloudFilter::ColorOf(int32_t level) const
{
    uint32_t colour = 0xFF000000u;
    for (int shift = 0; shift < 24; shift += 8) {
        const int32_t low = (color1 >> shift) & 0xFF;
        const int32_t high = (color2 >> shift) & 0xFF;
        colour |= uint32_t((low * (255 - level) + high * level) / 255) << shift;
    }
    return colour;
}

void cCloudFilter::Subdivide(const cRect& rect, const int32_t corners[4], float scale)
{
    const int32_t x0 = rect.left, y0 = rect.top, x1 = rect.right, y1 = rect.bottom;
    const int32_t mx = (x0 + x1) / 2;
    const int32_t my = (y0 + y1) / 2;
    const int32_t c0 = corners[0], c1 = corners[1], c2 = corners[2], c3 = corners[3];

    const int32_t average = (c0 + c1 + c2 + c3) / 4;
    const int32_t r = ThreadRandom::Next() % 512 - 256;
    const int32_t centre = std::clamp(average + static_cast<int32_t>(static_cast<float>(r) * scale), 0, 255);
    const int32_t top = (c0 + c1) / 2;
    const int32_t left = (c0 + c2) / 2;
    const int32_t right = (c1 + c3) / 2;
    const int32_t bottom = (c2 + c3) / 2;

    const cRect children[4] = {cRect(x0, y0, mx, my), cRect(mx, y0, x1, my), cRect(x0, my, mx, y1),
                               cRect(mx, my, x1, y1)};
    const int32_t childCorners[4][4] = {
        {c0, top, left, centre}, {top, c1, centre, right}, {left, centre, c2, bottom}, {centre, right, bottom, c3}};
    const float half = scale * 0.5f;
    for (int k = 0; k < 4; ++k) {
        const cRect& child = children[k];
        const int32_t w = child.right - child.left;
        const int32_t h = child.bottom - child.top;
        if (w == 1 || h == 1) {
            const int32_t* c = childCorners[k];
            const int32_t level = std::clamp((c[0] + c[1] + c[2] + c[3]) / 4, 0, 255);
            target->FillRect(child, ColorOf(level));
        } else if (w != 0 && h != 0) {
            Subdivide(child, childCorners[k], half);
        }
    }
}

bool cCloudFilter::Apply(Painter::cPicture& destination, const Painter::cPicture& source, cRect, cRect,
                         Pattern::cProgress& progress)
{
    if (!CanFilter(destination, source))
        return false;
    // The whole destination is painted; a destination that holds no Bgra32 pixels has nothing to paint.
    const bool paintable = !destination.IsEmpty() && destination.GetFormat() == Painter::PixelFormat::Bgra32;
    const int32_t width = paintable ? destination.GetWidth() : 0;
    const int32_t height = paintable ? destination.GetHeight() : 0;
    progress.Begin(height, 0);
    int32_t corners[4];
    for (int32_t& corner : corners)
        corner = ThreadRandom::Next() % 255;
    target = &destination;
    Subdivide(cRect(0, 0, width, height), corners, 1.0f);
    target = nullptr;
    if (progress.IsCancelled())
        return false;
    progress.SetPos(progress.GetPos() + height);
    return true;
}

}  // namespace Quorvane
