#pragma once

#include <cstdint>

#include "base/Narrowing.h"
#include "base/Point.h"

// An integer rectangle. Right and bottom are exclusive: a pixel (x, y) is inside when
// left <= x < right and top <= y < bottom. The rectangle is empty when its width or its
// height is exactly zero; right < left is not empty (Normalize makes such a rectangle
// proper). The all-zero rectangle is the null rectangle that failed intersections give.
//
// Every operation works in place or into a caller's out value. Intermediate sums and
// products are computed in 64 bits; integer divisions truncate toward zero.
class cRect {
public:
    int32_t left = 0;
    int32_t top = 0;
    int32_t right = 0;
    int32_t bottom = 0;

    constexpr cRect() = default;
    constexpr cRect(int32_t l, int32_t t, int32_t r, int32_t b) : left(l), top(t), right(r), bottom(b) {}

    bool operator==(const cRect&) const = default;

    // right - left and bottom - top (wrapping to 32 bits for extreme coordinates).
    int32_t GetWidth() const { return static_cast<int32_t>(int64_t(right) - left); }
    int32_t GetHeight() const { return static_cast<int32_t>(int64_t(bottom) - top); }

    // A copy with the left and right edges moved in by dx and the top and bottom edges by dy;
    // negative amounts grow it. The sums wrap to 32 bits like GetWidth.
    cRect Inset(int32_t dx, int32_t dy) const
    {
        return cRect(WrapToInt32(int64_t(left) + dx), WrapToInt32(int64_t(top) + dy), WrapToInt32(int64_t(right) - dx),
                     WrapToInt32(int64_t(bottom) - dy));
    }
    // Every edge moved in by n.
    cRect Inset(int32_t n) const { return Inset(n, n); }
    // A copy moved by (dx, dy), wrapping to 32 bits like GetWidth.
    cRect Offset(int32_t dx, int32_t dy) const
    {
        return cRect(WrapToInt32(int64_t(left) + dx), WrapToInt32(int64_t(top) + dy), WrapToInt32(int64_t(right) + dx),
                     WrapToInt32(int64_t(bottom) + dy));
    }

    // All four coordinates are 0.
    bool IsNull() const { return left == 0 && top == 0 && right == 0 && bottom == 0; }
    // Width or height is exactly zero.
    bool IsEmpty() const { return left == right || top == bottom; }

    // other lies inside this rectangle, edges included.
    bool Contains(const cRect& other) const;
    // The point is inside (right and bottom exclusive).
    bool ContainsPoint(const cPoint& p) const { return ContainsXY(p.x, p.y); }
    bool ContainsXY(int32_t x, int32_t y) const { return x >= left && x < right && y >= top && y < bottom; }

    // Swaps left/right when right < left and top/bottom when bottom < top.
    void Normalize();

    // out = intersection of normalised copies of this and other; the null rectangle when
    // they do not overlap (touching edges do not overlap). out may be this or other.
    cRect& Intersect(cRect& out, const cRect& other) const;
    // this = intersection of this and other without normalising; null when nothing is left.
    void IntersectInPlace(const cRect& other);
    // Nothing changes when other is empty; this becomes other when this is empty;
    // otherwise the smallest rectangle holding both.
    void Union(const cRect& other);

    // out = left and right divided by factors.x, top and bottom by factors.y.
    // The factors must not be 0.
    cRect& Divide(cRect& out, const cPoint& factors) const;

    // out = a rectangle with the source's aspect ratio fitted into this one and centred.
    // The source's width is filled when it is relatively wider, else its height; with
    // keepSize, a source smaller than this rectangle along that side keeps its own size.
    cRect& FitAspect(cRect& out, const cRect& source, bool keepSize) const;

    // Shrinks r to at most this rectangle's width and height (keeping r's left and top),
    // then shifts it to lie inside this rectangle.
    void MoveInside(cRect& r) const;

    // False, out untouched, when the two do not overlap; otherwise out = intersection and
    // the result is true when it is not empty.
    bool GetIntersection(const cRect& other, cRect& out) const;

    // Clips a copy of source placed at destination so that the covered area
    // (destination .. destination + source size) stays inside this rectangle: moves the
    // destination and shrinks source in step. False when nothing is left.
    bool ClipBlit(cPoint& destination, cRect& source) const;

    // False, r untouched, when this or r is empty or they do not overlap; otherwise each
    // edge of r is pulled inside this rectangle and the result is true.
    bool ClipRect(cRect& r) const;

    // Clips the segment (x1, y1)-(x2, y2) in place: each end is moved onto the edge it
    // crosses, once per edge, in the order left, right (right - 1), top, bottom
    // (bottom - 1). False when the segment lies wholly beyond one edge, or ends as a
    // single point outside. A segment passing by a corner may come back true with its
    // ends still outside: code that writes pixels along it must still bound each pixel.
    bool ClipLine(int32_t& x1, int32_t& y1, int32_t& x2, int32_t& y2) const;
};
