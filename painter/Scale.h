#pragma once
// Resampling a rectangle of one Bgra32 picture into a rectangle of another.
//
// Three modes, all integer arithmetic without a half-pixel offset:
//  - Nearest: output pixel x takes source column sl + (x - dl) * SW / DW, rows alike.
//  - Bilinear: the same sampling position plus a 1/256 fraction; the four neighbours stop at
//    the last row and column of the source rectangle matching the clipped destination.
//  - Area: box averages for shrinking axes, two-pixel walks for enlarging ones, colours
//    weighted by alpha. It works on the clipped destination and the matching source
//    rectangle, so scaling into a clipped destination restarts its boxes and walks at the
//    clipped edge (every caller scales whole pictures).
// Scale splits the destination rows over the pool of Thread::ParallelFor with the same bytes for
// any number of threads; outputs under 64K pixels stay on the calling thread.

#include "base/Rect.h"

#include <cstdint>

namespace Painter
{

class cPicture;

// Any value other than Nearest and Bilinear selects Area.
enum class ScaleMode : int32_t
{
    Nearest = 0,
    Bilinear = 1,
    Area = 2,
};

}  // namespace Painter
