#pragma once

#include <cstdint>

#include "base/PointF.h"

// Intersection of the line through p1 and p2 with the line through p3 and p4, in float:
// false, out untouched, when the lines are parallel (the denominator is 0).
bool IntersectLines(cPointF& out, const cPointF& p1, const cPointF& p2, const cPointF& p3, const cPointF& p4);

// ceil, floor and sqrt computed in double precision and rounded to float.
float CeilF(float v);
float FloorF(float v);
float SqrtF(float v);

// v truncated toward zero (-0.7 gives 0, 5.9 gives 5). Values beyond the int32 range
// saturate and NaN gives 0, where a plain conversion would be undefined.
int32_t TruncToInt32(float v);
