/*
 * Blends the fill's colour over the target picture span by span, with SourceOver, after clipping
 * each span to the picture and scaling the colour's alpha by the span's coverage.
 */
#include "painter/SolidFill.h"

#include "painter/Blend_p.h"
#include "painter/Picture.h"

namespace Painter
{

void cSolidFill::FillSpans(int32_t count, const cSpan* spans)
{
    cPicture* picture = target.picture;
    if (picture == nullptr || picture->IsEmpty())
        return;
    const uint32_t alpha = colour >> 24;
    for (int32_t n = 0; n < count; ++n) {
        const cSpan& span = spans[n];
        int32_t x0, x1;
        if (span.coverage == 0 || !ClipSpan(span, picture->GetWidth(), picture->GetHeight(), x0, x1))
            continue;
        // The colour's alpha scaled by coverage, for example alpha 200 and coverage 128 give 200 *
        // 128 / 255 = 100.
        const uint32_t a = alpha * span.coverage / 255;
        uint8_t* p = picture->GetPixel(x0, span.y);
        for (int32_t x = x0; x < x1; ++x, p += 4)
            SourceOver(p, colour, a);
    }
}

}  // namespace Painter
