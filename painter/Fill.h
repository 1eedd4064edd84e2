#pragma once
// A span fill: the object that colours what the rasterizer covers. One rendering pass is
// Begin(target, rectangle), FillSpans any number of times (at most 256 spans per call), End().
// Fills are plain objects that callers build on the stack, set up field by field and pass by
// pointer; a fill serves one pass at a time on one thread.
//
// Span coordinates are target coordinates. The rasterizer keeps them inside the target; the
// fills still drop any part of a span outside the target's pixels.

#include "base/Rect.h"
#include "painter/Span.h"

#include <cstdint>

namespace Painter
{

class cChannel;
class cPicture;

// What a pass draws into: a Bgra32 picture for the colour fills, a channel for the channel
// fill. A fill given the other kind draws nothing.
class cFillTarget
{
public:
    cFillTarget() = default;
    cFillTarget(cPicture* target) : picture(target) {}
    cFillTarget(cChannel* target) : channel(target) {}

    bool IsNull() const { return picture == nullptr && channel == nullptr; }

    cPicture* picture = nullptr;
    cChannel* channel = nullptr;
};

class cFill
{
public:
    virtual ~cFill() = default;

    // Called once before the spans of a pass: stores the target; the rectangle (the pass's
    // bounding box in target coordinates) is not used by the base.
    virtual void Begin(cFillTarget target, const cRect& rectangle);
    // Colours count spans.
    virtual void FillSpans(int32_t count, const cSpan* spans) = 0;
    // Called once after the last batch of a pass: the target becomes null.
    virtual void End();

    // The winding rule the rasterizer uses for this fill: true = non-zero, false = even-odd.
    // Callers that fill pen outlines and glyphs set it.
    bool nonZero = false;
    // The target of the current pass; null outside a pass.
    cFillTarget target;

protected:
    cFill() = default;
    cFill(const cFill&) = default;
    cFill& operator=(const cFill&) = default;

    // The columns [x0, x1) of the span inside a target of width x height; false when none.
    static bool ClipSpan(const cSpan& span, int32_t width, int32_t height, int32_t& x0, int32_t& x1);
};

}  // namespace Painter
