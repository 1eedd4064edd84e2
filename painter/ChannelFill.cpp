/*
 * Writes each span's coverage byte straight into the target channel's rows, replacing what was
 * there rather than blending it.
 */
#include "painter/ChannelFill.h"

#include "painter/Channel.h"

#include <cstring>

namespace Painter
{

void cChannelFill::FillSpans(int32_t count, const cSpan* spans)
{
    cChannel* channel = target.channel;
    if (channel == nullptr || channel->IsEmpty())
        return;
    for (int32_t n = 0; n < count; ++n) {
        const cSpan& span = spans[n];
        int32_t x0, x1;
        // A zero-coverage span, or one that ClipSpan rejects, is skipped and leaves the channel's
        // bytes as they were.
        if (span.coverage == 0 || !ClipSpan(span, channel->GetWidth(), channel->GetHeight(), x0, x1))
            continue;
        std::memset(channel->GetRow(span.y) + x0, span.coverage, static_cast<size_t>(x1 - x0));
    }
}

}  // namespace Painter
