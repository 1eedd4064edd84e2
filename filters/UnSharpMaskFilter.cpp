/*
 * Sharpens a picture by comparing each channel with a blurred copy. Apply blurs the source with
 * BlurBehind into a local picture. It then precomputes SharpenedValue for every pair of source and
 * blurred bytes into a 65,536-entry table. Each row's B, G and R are mapped through that table in
 * parallel, and alpha is copied.
 */
#include "filters/UnSharpMaskFilter.h"

#include "filters/GlowBlur_p.h"
#include "filters/RowLoops.h"
#include "filters/UnSharpMask_p.h"

#include <new>
#include <vector>

namespace Quorvane
{

bool cUnSharpMaskFilter::GetClassFlag() const { return true; }

cFilter* cUnSharpMaskFilter::Clone() const { return CloneOf(*this); }

void cUnSharpMaskFilter::Assign(const cFilter& other) { AssignOf(*this, other); }

void cUnSharpMaskFilter::SetSampleParameters()
{
    amount = 50;
    radius = 5.0f;
    threshold = 1;
}

void cUnSharpMaskFilter::SetDefaultParameters() { SetSampleParameters(); }

bool cUnSharpMaskFilter::Apply(Painter::cPicture& destination, const Painter::cPicture& source, cRect destinationRect,
                               cRect sourceRect, Pattern::cProgress& progress)
{
    if (!CanFilter(destination, source))
        return false;
    const int32_t width = source.GetWidth();
    const int32_t height = source.GetHeight();
    try {
        Painter::cPicture blurred;
        // A refused or failed blur ends the Apply with false before the table is built.
        if (!BlurBehind(blurred, source, radius, destinationRect, sourceRect, progress))
            return false;
        // The result depends only on the source and blurred bytes: one table entry for each pair,
        // index source × 256 + blurred, each computed in double as the rule says.
        std::vector<uint8_t> sharpened(256 * 256);
        // SharpenedValue is called once per byte pair, 65,536 times, rather than once per pixel
        // channel.
        for (int32_t s = 0; s < 256; ++s)
            for (int32_t t = 0; t < 256; ++t)
                sharpened[256 * s + t] = SharpenedValue(s, t, amount, threshold);
        const uint8_t* table = sharpened.data();
        // Rows are independent: they run in parallel.
        return ParallelRowPass(progress, height, [&](int32_t y) {
            const uint8_t* s = source.GetRow(y);
            const uint8_t* t = blurred.GetRow(y);
            uint8_t* d = destination.GetRow(y);
            for (int32_t x = 0; x < width; ++x, s += 4, t += 4, d += 4) {
                // Example: source 200 and blurred 180 read entry 256 × 200 + 180 = 51380.
                const uint8_t b = table[256 * s[0] + t[0]];
                const uint8_t g = table[256 * s[1] + t[1]];
                const uint8_t r = table[256 * s[2] + t[2]];
                // Alpha is copied unchanged.
                const uint8_t a = s[3];
                d[0] = b;
                d[1] = g;
                d[2] = r;
                d[3] = a;
            }
        });
    } catch (const std::bad_alloc&) {
        // A bad_alloc thrown inside the try, from the blurred picture, the table or the row pass,
        // makes Apply return false.
        return false;
    }
}

}  // namespace Quorvane
