#pragma once
// Building blocks shared by the photo looks: working pictures, curve and gradient settings,
// the source mask and gradient fills.
#include "base/PointF.h"
#include "filters/CurvesFilter.h"
#include "painter/Channel.h"
#include "painter/Gradation.h"
#include "painter/GradationFill.h"
#include "painter/Picture.h"
#include "painter/RenderContext.h"

#include <cmath>
#include <initializer_list>

namespace Quorvane
{
namespace PhotoLook
{

// A Bgra32 working picture of width x height; false when it cannot be created (a picture
// without rows cannot).
inline bool MakeWorking(Painter::cPicture& picture, int32_t width, int32_t height)
{
    return picture.Create32(width, height);
}

// A working picture holding a copy of the given one's width x height pixels.
inline bool MakeCopy(Painter::cPicture& picture, const Painter::cPicture& of, int32_t width, int32_t height)
{
    if (!picture.Create32(width, height))
        return false;
    picture.CopyRect(0, 0, of, cRect(0, 0, width, height));
    return true;
}

// Replaces the points of one curve (0 red, 1 green, 2 blue, 3 master) and empties its cache.
inline void SetCurve(cCurvesFilter& curves, int32_t index, std::initializer_list<cPointF> points)
{
    cSpline& spline = curves.curves[index].spline;
    spline.points.assign(points.begin(), points.end());
    spline.secondDerivatives.clear();
}

inline Painter::cGradation::cColorStop ColorStop(uint8_t position, uint32_t colour)
{
    Painter::cGradation::cColorStop stop;
    stop.position = position;
    stop.colour = colour;
    return stop;
}

inline Painter::cGradation::cAlphaStop AlphaStop(uint8_t position, uint8_t alpha)
{
    Painter::cGradation::cAlphaStop stop;
    stop.position = position;
    stop.alpha = alpha;
    return stop;
}

// A channel holding the source's alpha installed as the context's mask; masking stays off
// when the channel cannot be created. The channel must outlive the context's use of it.
inline void InstallSourceMask(Painter::cRenderContext& context, Painter::cChannel& channel,
                              const Painter::cPicture& source)
{
    if (channel.Create(source.GetWidth(), source.GetHeight()))
        source.AlphaToChannel(channel);
    context.SetMask(&channel, 0, 0);
}

// Paints onto a cleared picture a vertical linear gradient of one colour (0x00RRGGBB), opaque
// at the top and fading to transparent at the bottom: the default stops followed by the
// colour at 0 and the alpha stops 255 at 0 and 0 at 255.
inline void FillTopFade(Painter::cPicture& picture, uint32_t colour, int32_t height)
{
    Painter::cGradationFill fill;
    fill.startX = 0;
    fill.startY = 0;
    fill.endX = 0;
    fill.endY = height;
    fill.stops.colorStops.push_back(ColorStop(0, colour));
    fill.stops.alphaStops.push_back(AlphaStop(0, 255));
    fill.stops.alphaStops.push_back(AlphaStop(255, 0));
    fill.FillPicture(picture);
}

// sqrt(width x height) of the integer product, in double.
inline double RootArea(int32_t width, int32_t height)
{
    return std::sqrt(double(int64_t(width) * int64_t(height)));
}

}  // namespace PhotoLook
}  // namespace Quorvane
