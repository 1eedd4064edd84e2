#pragma once
// The mapping of a scroll window between the derived view's logical units and client pixels, and
// the computations that derive it from the document, the view and the displayed position.
//
// Products are taken in 64 bits and divisions truncate toward zero, so that a picture zoomed far
// beyond 16 bits of pixels still maps exactly.

#include "base/Rect.h"

#include <cstdint>

namespace Window
{

struct cViewMapping
{
    int32_t logicalLeft = 0;
    int32_t logicalTop = 0;
    int32_t logicalWidth = 1;
    int32_t logicalHeight = 1;
    int32_t originX = 0;
    int32_t originY = 0;
    int32_t deviceWidth = 1;
    int32_t deviceHeight = 1;

    // Logical to client pixels.
    int32_t ToClientX(int32_t x) const;
    int32_t ToClientY(int32_t y) const;
    // Client pixels to logical units.
    int32_t ToLogicalX(int32_t x) const;
    int32_t ToLogicalY(int32_t y) const;
};

// The inputs shared by the mapping and the visible rectangle.
struct cViewPlacement
{
    cRect logical;          // the document in the view's units
    cRect document;         // the document in device pixels
    cRect view;             // the view rectangle (client area without the own bars)
    int32_t displayedX = 0; // the positions the content is drawn at
    int32_t displayedY = 0;
    bool centre = false;    // a document smaller than the view is drawn centred
};

// How far a document narrower (or lower) than the view moves to be centred: 0 when the flag is
// off, the document extent is 0 or the document is not smaller than the view.
int32_t CentringShiftX(const cViewPlacement& placement);
int32_t CentringShiftY(const cViewPlacement& placement);

// The mapping for the placement; every extent is at least 1.
cViewMapping MakeViewMapping(const cViewPlacement& placement);

// The part of the document that the view shows, in logical units. A document extent of 0 maps by
// plain offsets instead of dividing.
cRect VisibleLogicalRect(const cViewPlacement& placement);

}  // namespace Window
