/*
 * Implements the integer rectangle's geometry: containment, normalising, intersection and union,
 * division, aspect fitting, moving one rectangle inside another, and clipping of blits, rectangles
 * and line segments. Results go into this rectangle, a caller's reference or the return value, and
 * no state is shared between calls. Wide intermediate values are formed in 64 bits. The helpers
 * here wrap products, sums and division by -1 instead of overflowing, and WrapToInt32 stores each
 * result back into 32 bits.
 */
#include "base/Rect.h"

#include "base/Narrowing.h"

#include <algorithm>

namespace {

// Coordinates are computed in 64 bits and stored back with 32-bit wrap-around: for every
// input whose 32-bit arithmetic would not overflow this is exactly the 32-bit result.
// Products of two coordinate differences can exceed 64 bits only for rectangles spanning
// more than 2^31; there the helpers wrap instead of overflowing, so the result is
// meaningless but defined.
inline int64_t Mul64(int64_t a, int64_t b) { return static_cast<int64_t>(uint64_t(a) * uint64_t(b)); }
inline int64_t Add64(int64_t a, int64_t b) { return static_cast<int64_t>(uint64_t(a) + uint64_t(b)); }
// Truncating division; d is never 0 here.
inline int64_t Div64(int64_t n, int64_t d) { return d == -1 ? static_cast<int64_t>(0 - uint64_t(n)) : n / d; }

}  // namespace

bool cRect::Contains(const cRect& other) const
{
    return other.left >= left && other.top >= top && other.right <= right && other.bottom <= bottom;
}

void cRect::Normalize()
{
    if (right < left)
        std::swap(left, right);
    if (bottom < top)
        std::swap(top, bottom);
}

cRect& cRect::Intersect(cRect& out, const cRect& other) const
{
    // Normalised copies let a reversed rectangle intersect by the area it covers, and because
    // copies are read, out may alias this or other.
    cRect a = *this;
    cRect b = other;
    a.Normalize();
    b.Normalize();
    const cRect r(std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
                  std::min(a.bottom, b.bottom));
    // Example: (0,0,10,10) and (10,0,20,10) give left 10 and right 10, so rectangles with touching
    // edges yield the null rectangle.
    if (r.left >= r.right || r.top >= r.bottom)
        out = cRect();
    else
        out = r;
    return out;
}

void cRect::IntersectInPlace(const cRect& other)
{
    // Unlike Intersect, nothing is normalised: if either rectangle is reversed, the new left
    // exceeds the new right (or top exceeds bottom), so the result is null.
    left = std::max(left, other.left);
    top = std::max(top, other.top);
    right = std::min(right, other.right);
    bottom = std::min(bottom, other.bottom);
    if (left >= right || top >= bottom)
        *this = cRect();
}

void cRect::Union(const cRect& other)
{
    // Emptiness decides, not nullness: a zero-width rectangle at (5,5) is skipped rather than
    // stretching the union to reach it.
    if (other.IsEmpty())
        return;
    if (IsEmpty()) {
        *this = other;
        return;
    }
    left = std::min(left, other.left);
    top = std::min(top, other.top);
    right = std::max(right, other.right);
    bottom = std::max(bottom, other.bottom);
}

// Example: (-7,3,9,10) divided by (2,2) gives (-3,1,4,5); the quotients truncate toward zero, so
// negative edges move right.
cRect& cRect::Divide(cRect& out, const cPoint& factors) const
{
    // 64-bit quotients: INT32_MIN / -1 is defined there.
    out = cRect(WrapToInt32(int64_t(left) / factors.x), WrapToInt32(int64_t(top) / factors.y),
                WrapToInt32(int64_t(right) / factors.x), WrapToInt32(int64_t(bottom) / factors.y));
    return out;
}

cRect& cRect::FitAspect(cRect& out, const cRect& source, bool keepSize) const
{
    const int64_t tl = left, tt = top, tr = right, tb = bottom;
    const int64_t tw = tr - tl, th = tb - tt;
    const int64_t sw = int64_t(source.right) - source.left;
    const int64_t sh = int64_t(source.bottom) - source.top;

    // Division truncates toward zero, as C++ integer division does.
    auto centred = [&](cRect& r) {
        // The source keeps its own size about this rectangle's centre; for example, this 0..100
        // with sw 40 gives l 30 and right 70.
        const int64_t l = (tl + tr - sw) / 2;
        const int64_t t = (tt + tb - sh) / 2;
        r = cRect(WrapToInt32(l), WrapToInt32(t), WrapToInt32(l + sw), WrapToInt32(t + sh));
    };

    cRect r;
    // Comparing tw*sh with th*sw compares aspect ratios without dividing. Example: this 100x100
    // and source 200x100 give 10000 < 20000, so the width is filled, h = 10000/200 = 50, and the
    // result is (0,25,100,75).
    if (Mul64(tw, sh) < Mul64(th, sw)) {
        if (sw < tw && keepSize) {
            centred(r);
        } else {
            // A zero source width gives height 1 instead of a division by zero, and very flat
            // sources still keep at least one row.
            int64_t h = sw == 0 ? 1 : Div64(Mul64(tw, sh), sw);
            if (h == 0)
                h = 1;
            // Subtracting h/2 from the middle centres the strip; for an odd positive h, the extra
            // row lies below the middle.
            const int64_t t = Add64((tt + tb) / 2, -(h / 2));
            r = cRect(left, WrapToInt32(t), right, WrapToInt32(Add64(t, h)));
        }
    } else {
        if (sh < th && keepSize) {
            centred(r);
        } else {
            int64_t w = sh == 0 ? 1 : Div64(Mul64(sw, th), sh);
            if (w == 0)
                w = 1;
            const int64_t l = Add64((tl + tr) / 2, -(w / 2));
            r = cRect(WrapToInt32(l), top, WrapToInt32(Add64(l, w)), bottom);
        }
    }
    out = r;
    return out;
}

void cRect::MoveInside(cRect& r) const
{
    const int64_t bw = int64_t(right) - left;
    const int64_t bh = int64_t(bottom) - top;
    int64_t l = r.left, t = r.top, rr = r.right, rb = r.bottom;

    // Shrinking r first, from its right and bottom, ensures the shifts below can always fit it
    // inside.
    if (bw < rr - l)
        rr = l + bw;
    if (bh < rb - t)
        rb = t + bh;

    // A rectangle jutting out on the left is shifted right; otherwise one jutting out on the right
    // is shifted left. Example: this (0,0,100,100) and r (90,0,120,10) give (70,0,100,10).
    if (l < left) {
        rr += left - l;
        l = left;
    } else if (right < rr) {
        l += right - rr;
        rr = right;
    }
    if (t < top) {
        rb += top - t;
        t = top;
    } else if (bottom < rb) {
        t += bottom - rb;
        rb = bottom;
    }
    r = cRect(WrapToInt32(l), WrapToInt32(t), WrapToInt32(rr), WrapToInt32(rb));
}

bool cRect::GetIntersection(const cRect& other, cRect& out) const
{
    // Unlike Intersect, nothing is normalised, and out keeps its value when this test fails;
    // touching edges count as no overlap.
    if (left >= other.right || other.left >= right || top >= other.bottom || other.top >= bottom)
        return false;
    out = cRect(std::max(left, other.left), std::max(top, other.top), std::min(right, other.right),
                std::min(bottom, other.bottom));
    return !out.IsEmpty();
}

bool cRect::ClipBlit(cPoint& destination, cRect& source) const
{
    // The unclipped ends of the covered area; moving the destination right in step 2
    // shrinks the source by the same amount, so these stay the ends throughout.
    const int64_t endX = int64_t(destination.x) + (int64_t(source.right) - source.left);
    const int64_t endY = int64_t(destination.y) + (int64_t(source.bottom) - source.top);
    // This rejects a blit lying wholly at or beyond the right or bottom edge, or ending at or
    // before the left or top edge.
    if (destination.x >= right || destination.y >= bottom || left >= endX || top >= endY)
        return false;

    int64_t sl = source.left, st = source.top, sr = source.right, sb = source.bottom;
    // Clipping on the left moves the destination to the edge and skips as many source columns.
    // Example: left 0, destination.x -5 and source 10..30 give source 15..30 at x 0.
    if (destination.x < left) {
        sl += int64_t(left) - destination.x;
        destination.x = left;
    }
    if (destination.y < top) {
        st += int64_t(top) - destination.y;
        destination.y = top;
    }
    // Overhangs past the right or bottom trim the source's far edges, and the return value reports
    // whether any source area remains.
    if (endX > right)
        sr -= endX - right;
    if (endY > bottom)
        sb -= endY - bottom;

    source = cRect(WrapToInt32(sl), WrapToInt32(st), WrapToInt32(sr), WrapToInt32(sb));
    return sl < sr && st < sb;
}

bool cRect::ClipRect(cRect& r) const
{
    // When both rectangles are proper, the overlap test rejects touching edges, so a true result
    // leaves r with positive width and height.
    if (IsEmpty() || r.IsEmpty())
        return false;
    if (r.left >= right || left >= r.right || r.top >= bottom || top >= r.bottom)
        return false;
    r.left = std::max(r.left, left);
    r.top = std::max(r.top, top);
    r.right = std::min(r.right, right);
    r.bottom = std::min(r.bottom, bottom);
    return true;
}

bool cRect::ClipLine(int32_t& x1, int32_t& y1, int32_t& x2, int32_t& y2) const
{
    // If both ends lie beyond the same edge, the segment is rejected at once; right and bottom are
    // exclusive, hence the >= tests.
    if ((x1 < left && x2 < left) || (x1 >= right && x2 >= right) || (y1 < top && y2 < top) ||
        (y1 >= bottom && y2 >= bottom))
        return false;

    // Moves the end (a, b) onto the line u = edge, b following the segment towards the
    // other end (oa, ob); the product is formed in 64 bits before the truncating division.
    auto moveEnd = [](int32_t& a, int32_t& b, int32_t oa, int32_t ob, int64_t edge) {
        // Example: with left 0, the segment (-10,0)-(10,20) gets y1 = 0 + 20*10/20 = 10, and x1
        // becomes 0.
        b = WrapToInt32(Add64(b, Div64(Mul64(int64_t(ob) - b, edge - a), int64_t(oa) - a)));
        a = WrapToInt32(edge);
    };

    // Ends beyond the right or bottom edge move to the last pixel inside, not onto the exclusive
    // edge.
    const int64_t lastX = int64_t(right) - 1;
    const int64_t lastY = int64_t(bottom) - 1;

    if (x1 != x2) {
        if (x1 < left)
            moveEnd(x1, y1, x2, y2, left);
        else if (x2 < left)
            moveEnd(x2, y2, x1, y1, left);
        // After the first move, both ends may share x; this guard, like the outer one, keeps
        // moveEnd from dividing by zero.
        if (x1 != x2) {
            if (x1 >= right)
                moveEnd(x1, y1, x2, y2, lastX);
            else if (x2 >= right)
                moveEnd(x2, y2, x1, y1, lastX);
        }
    }
    if (y1 != y2) {
        if (y1 < top)
            moveEnd(y1, x1, y2, x2, top);
        else if (y2 < top)
            moveEnd(y2, x2, y1, x1, top);
        if (y1 != y2) {
            if (y1 >= bottom)
                moveEnd(y1, x1, y2, x2, lastY);
            else if (y2 >= bottom)
                moveEnd(y2, x2, y1, x1, lastY);
        }
    }

    // Clipping can collapse the segment to one point, which counts only if it lies inside.
    if (x1 == x2 && y1 == y2 && !ContainsXY(x1, y1))
        return false;
    return true;
}
