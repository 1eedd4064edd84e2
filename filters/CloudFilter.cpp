#include "filters/CloudFilter.h"

#include "filters/ThreadRandom.h"

#include <algorithm>
#include <cstring>

namespace Quorvane
{

namespace
{

// What the recursion paints with: the destination, its clip (leaves are stored clipped to it) and
// the colour of every level.
struct sCloudCanvas
{
    Painter::cPicture* target;
    cRect clip;
    uint32_t colours[256];
    // A local copy of the thread's generator, stepped by every draw.
    uint32_t random;
};

// Stores the colour into {x0, y0, x1, y1} ∩ clip, as FillRect does.
void FillLeaf(const sCloudCanvas& canvas, int32_t x0, int32_t y0, int32_t x1, int32_t y1, uint32_t colour)
{
    x0 = std::max(x0, canvas.clip.left);
    y0 = std::max(y0, canvas.clip.top);
    x1 = std::min(x1, canvas.clip.right);
    y1 = std::min(y1, canvas.clip.bottom);
    for (int32_t y = y0; y < y1; ++y) {
        uint8_t* row = canvas.target->GetRow(y);
        for (int32_t x = x0; x < x1; ++x)
            std::memcpy(row + 4 * ptrdiff_t(x), &colour, 4);
    }
}

// One step of the midpoint displacement over {x0, y0, x1, y1} with the corner levels c0 (top
// left), c1 (top right), c2 (bottom left), c3 (bottom right): one random draw for the centre, then
// the four quarters in the order top left, top right, bottom left, bottom right, each painted
// when it is one pixel wide or high, skipped when empty, and divided again otherwise with half the
// scale. The draws thus follow the recursion depth first.
void Subdivide(sCloudCanvas& canvas, int32_t x0, int32_t y0, int32_t x1, int32_t y1, int32_t c0, int32_t c1,
               int32_t c2, int32_t c3, float scale)
{
    const int32_t mx = (x0 + x1) / 2;
    const int32_t my = (y0 + y1) / 2;
    const int32_t r = ThreadRandom::Step(canvas.random) % 512 - 256;
    const int32_t centre =
        std::clamp((c0 + c1 + c2 + c3) / 4 + static_cast<int32_t>(static_cast<float>(r) * scale), 0, 255);
    const int32_t top = (c0 + c1) / 2;
    const int32_t left = (c0 + c2) / 2;
    const int32_t right = (c1 + c3) / 2;
    const int32_t bottom = (c2 + c3) / 2;

    const int32_t quarters[4][8] = {{x0, y0, mx, my, c0, top, left, centre},
                                    {mx, y0, x1, my, top, c1, centre, right},
                                    {x0, my, mx, y1, left, centre, c2, bottom},
                                    {mx, my, x1, y1, centre, right, bottom, c3}};
    const float half = scale * 0.5f;
    for (const int32_t* q : quarters) {
        const int32_t w = q[2] - q[0];
        const int32_t h = q[3] - q[1];
        if (w == 1 || h == 1) {
            // Corner levels lie in 0..255, and so does their mean.
            FillLeaf(canvas, q[0], q[1], q[2], q[3], canvas.colours[(q[4] + q[5] + q[6] + q[7]) / 4]);
        } else if (w != 0 && h != 0) {
            Subdivide(canvas, q[0], q[1], q[2], q[3], q[4], q[5], q[6], q[7], half);
        }
    }
}

}  // namespace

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

    // Level v: each colour (color1 × (255 - v) + color2 × v) / 255, always opaque.
    sCloudCanvas canvas;
    canvas.target = &destination;
    canvas.clip = destination.GetClip();
    for (int32_t level = 0; level < 256; ++level) {
        uint32_t colour = 0xFF000000u;
        for (int shift = 0; shift < 24; shift += 8) {
            const int32_t low = (color1 >> shift) & 0xFF;
            const int32_t high = (color2 >> shift) & 0xFF;
            colour |= uint32_t((low * (255 - level) + high * level) / 255) << shift;
        }
        canvas.colours[level] = colour;
    }

    // The cloud continues the thread's sequence and leaves it where its last draw did.
    canvas.random = ThreadRandom::GetState();
    int32_t corners[4];
    for (int32_t& corner : corners)
        corner = ThreadRandom::Step(canvas.random) % 255;
    target = &destination;
    Subdivide(canvas, 0, 0, width, height, corners[0], corners[1], corners[2], corners[3], 1.0f);
    target = nullptr;
    ThreadRandom::Seed(canvas.random);
    if (progress.IsCancelled())
        return false;
    progress.SetPos(progress.GetPos() + height);
    return true;
}

}  // namespace Quorvane
