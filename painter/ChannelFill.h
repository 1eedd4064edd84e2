#pragma once
// Writes coverage into a channel: the bytes of a span with coverage c != 0 are set to c
// (stored, not combined with what was there).

#include "painter/Fill.h"

namespace Painter
{

class cChannelFill : public cFill
{
public:
    void FillSpans(int32_t count, const cSpan* spans) override;
};

}  // namespace Painter
