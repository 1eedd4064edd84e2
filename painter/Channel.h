#pragma once
// A plane of 8-bit values, one byte per pixel: a mask, an alpha plane or a coverage plane.
//
// Rows start at plane + y * stride, with stride = width raised to a multiple of 8. The bytes
// between width and stride belong to the channel but carry no meaning and are never cleared.
// A channel owns its plane, or views bytes it does not own (Attach); a view is never freed,
// and Create replaces it by a plane of its own.
//
// The three neighbourhood operations build glows, shadows and strokes for layer styles. Each
// reads another channel (the source, placed at (x, y) in this one) and runs its row loops on
// the parallel-for pool; the results do not depend on the number of threads. Inside a loop scope
// (Thread::cLoopScope) whose cancellation has been cancelled they start no further rows: the
// bytes left out keep what they held, for work whose result is thrown away. Every write stays
// inside this channel: placements that reach past its edges are clipped.

#include "base/Rect.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace Painter
{

class cPicture;

class cChannel
{
public:
    // An empty channel.
    cChannel() = default;
    // Create(width, height); the contents are undefined.
    cChannel(int32_t width, int32_t height);
    cChannel(const cChannel&) = delete;
    cChannel& operator=(const cChannel&) = delete;
    virtual ~cChannel();

    int32_t GetWidth() const { return m_width; }
    int32_t GetHeight() const { return m_height; }
    int32_t GetStride() const { return m_stride; }
    bool IsEmpty() const { return m_plane == nullptr; }
    bool OwnsPlane() const { return m_ownsPlane; }
    uint8_t* GetPlane() { return m_plane; }
    const uint8_t* GetPlane() const { return m_plane; }
    uint8_t* GetRow(int32_t y) { return m_plane + static_cast<ptrdiff_t>(y) * m_stride; }
    const uint8_t* GetRow(int32_t y) const { return m_plane + static_cast<ptrdiff_t>(y) * m_stride; }
    cRect GetRect() const { return cRect(0, 0, m_width, m_height); }

    // (Re)allocates the plane. An owned plane of the same size is kept with its bytes.
    // Otherwise the old plane is released (freed only when owned); a side <= 0 or a failed
    // allocation leaves the channel empty and returns false.
    bool Create(int32_t width, int32_t height);
    // Makes the channel a view of bytes it does not own (rows stride bytes apart, stride >=
    // width). The caller keeps the bytes alive while the view uses them.
    void Attach(uint8_t* plane, int32_t width, int32_t height, int32_t stride);
    // Sets the first width bytes of every row to 0.
    void Clear();

    // Copies the source's rows to (x, y), clipped to this channel.
    void CopyFrom(int32_t x, int32_t y, const cChannel& source);

    // This channel receives the source placed at (x, y), blurred with a Gaussian of standard
    // deviation radius: 16.16 weights, zeros beyond the source's left and right edges, this
    // channel's first and last rows repeated beyond its top and bottom. Every byte of this
    // channel (up to width in each row) is written. Radius 0 (or less) is a plain CopyFrom
    // that touches nothing else.
    void GaussianBlur(const cChannel& source, int32_t x, int32_t y, int32_t radius);

    // The rectangle from (x - radius, y - radius) to (x + source width + radius, y + source
    // height + radius), clipped to this channel, receives the largest source value within the
    // disc floor(sqrt(dx^2 + dy^2)) <= radius (square root in single precision) around each
    // pixel; 0 where the disc holds no source pixel. Radius 0 (or less) is a CopyFrom.
    void Dilate(const cChannel& source, int32_t radius, int32_t x, int32_t y);

    // The source's own rectangle placed at (x, y), clipped to this channel, receives the
    // smallest source value within the (2 * radius + 1) square around each pixel, where any
    // pixel outside the source counts as 0: the outer radius rows and columns come out 0.
    // Radius 0 (or less) copies the source.
    void Erode(const cChannel& source, int32_t radius, int32_t x, int32_t y);

private:
    void Release();

    uint8_t* m_plane = nullptr;
    bool m_ownsPlane = true;
    int32_t m_width = 0;
    int32_t m_height = 0;
    int32_t m_stride = 0;
};

// The integer weights of GaussianBlur for the offsets -radius..radius (radius >= 1): in single
// precision raw(i) = exp(-i^2 / (2 * radius^2)) / sqrt(2 * pi * radius), summed in that order to
// S, and W(i) = trunc(raw(i) / S * 65536). They add up to 65536 or a little less.
std::vector<int32_t> GaussianWeights(int32_t radius);

}  // namespace Painter
