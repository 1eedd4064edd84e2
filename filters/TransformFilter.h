#pragma once
// The distortion filters' base: for every destination pixel the subclass's MapPoint names a point
// of the source in floating-point coordinates, and Apply samples the source there bilinearly.
// Neighbours of that point outside the source are replaced according to edgeMode. Rows run from
// top to bottom and pixels from left to right on the calling thread, MapPoint once per pixel, so
// a mapping may draw from ThreadRandom (seeded with 0 after PrepareTransform) and its draws follow
// the pixel order. Source and destination may be one picture: pixels already written are then
// read back with their new values. A mapping that declares its points independent of the order
// (MapsPointsAlone) has its rows run on the pool when the two pictures' pixels do not overlap:
// every pixel then reads only the source, so the bytes are those of the pixel order. The
// rectangles of Apply are ignored.

#include "filters/Filter.h"

namespace Quorvane
{

class cTransformFilter : public cFilter
{
public:
    // {0, 0, W, H} of the source of the Apply under way; set at the start of every Apply.
    cRect bounds;
    // A neighbour outside the source: 0 opaque black, 2 the pixel at the wrapped position, any
    // other value the nearest edge pixel.
    int32_t edgeMode = 1;

    bool Apply(Painter::cPicture& destination, const Painter::cPicture& source, cRect destinationRect,
               cRect sourceRect, Pattern::cProgress& progress) override;

    // Builds what MapPoint needs for one Apply; called once per Apply before the first MapPoint.
    virtual void PrepareTransform() = 0;
    // The source point whose colour the destination pixel (x, y) receives.
    virtual void MapPoint(int32_t x, int32_t y, float& fx, float& fy) = 0;
    // True when MapPoint depends on x, y, the parameters and what PrepareTransform built alone,
    // changes nothing and draws no random numbers, so that rows may run on several threads.
    virtual bool MapsPointsAlone() const { return false; }

    // The source pixel (0xAARRGGBB) at (px, py), or its substitute by edgeMode outside the source.
    static uint32_t FetchPixel(const Painter::cPicture& source, int32_t edgeMode, int32_t px, int32_t py);

protected:
    cTransformFilter() = default;
    cTransformFilter(const cTransformFilter&) = default;
    cTransformFilter& operator=(const cTransformFilter&) = default;
};

}  // namespace Quorvane
