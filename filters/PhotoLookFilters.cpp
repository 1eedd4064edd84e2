/*
 * Nine photo looks are built as recipe functions that run inner filters and blend working pictures
 * onto the destination through a render context. Each Apply checks CanFilter. RunLook then begins
 * the caller's progress, wraps it in a slave progress, packs the pictures, rectangles and source
 * size into an sLook, and calls the recipe. A recipe first fills the destination, either by
 * copying the source or by letting its first inner filter write it, and only then blends layers
 * over it, since every blend reads the destination as its base. A working picture that cannot be
 * made, a failed inner filter or std::bad_alloc makes Apply return false, and the destination may
 * by then be partly written.
 */
#include "filters/PhotoLookFilters.h"

#include "base/SlaveProgress.h"
#include "filters/AddNoiseFilter.h"
#include "filters/DesaturateFilter.h"
#include "filters/GaussianBlurFilter.h"
#include "filters/GradientMapFilter.h"
#include "filters/GrayScaleFilter.h"
#include "filters/HSBAdjustFilter.h"
#include "filters/HighPassFilter.h"
#include "filters/PhotoLook_p.h"
#include "painter/BlendMode.h"

#include <algorithm>
#include <climits>
#include <new>

namespace Quorvane
{

using namespace PhotoLook;
using Painter::BlendMode;

bool cPhotoLookFilter::GetClassFlag() const { return true; }

void cPhotoLookFilter::SetSampleParameters() { strength = 100; }

void cPhotoLookFilter::SetDefaultParameters() { strength = 100; }

// Defines Clone and Assign for one look class, passing *this of that class so CloneOf and AssignOf
// work on the derived type rather than on cPhotoLookFilter.
#define KW_PHOTO_LOOK_COPY(Name)                                  \
    cFilter* Name::Clone() const { return CloneOf(*this); }        \
    void Name::Assign(const cFilter& other) { AssignOf(*this, other); }

KW_PHOTO_LOOK_COPY(cSunsetFilter)
KW_PHOTO_LOOK_COPY(cCoolFilter)
KW_PHOTO_LOOK_COPY(cCuteFilter)
KW_PHOTO_LOOK_COPY(cExtremeContrastFilter)
KW_PHOTO_LOOK_COPY(cTrendyRetroFilter)
KW_PHOTO_LOOK_COPY(cDarkProcessedLomoFilter)
KW_PHOTO_LOOK_COPY(cCoolRetroAnalogFilter)
KW_PHOTO_LOOK_COPY(cOverProcessedFilter)
KW_PHOTO_LOOK_COPY(cOldFilter)

#undef KW_PHOTO_LOOK_COPY

namespace
{

// The state every recipe shares: the picture size, the two rectangles handed to inner filters
// and the slave progress under the caller's.
struct sLook
{
    // Held by reference: an sLook lives only inside RunLook's call and must not be kept past it.
    Painter::cPicture& destination;
    const Painter::cPicture& source;
    cRect destinationRect;
    cRect sourceRect;
    Pattern::cSlaveProgress& slave;
    // Width and height come from the source; Whole and every working picture are sized from them.
    int32_t W;
    int32_t H;

    cRect Whole() const { return cRect(0, 0, W, H); }
    // Every inner filter gets the caller's destination and source rectangles, whatever pictures it
    // runs on. All of them report to the one slave progress, so every inner step counts against
    // the single Begin made in RunLook.
    bool Run(cFilter& filter, Painter::cPicture& to, const Painter::cPicture& from)
    {
        return filter.Apply(to, from, destinationRect, sourceRect, slave);
    }
};

// Draws the whole picture at the origin; once a mask is installed on the context, the blend goes
// through it.
void Blend(Painter::cRenderContext& context, const Painter::cPicture& picture, BlendMode mode, uint8_t opacity)
{
    context.BlendPicture(0, 0, &picture, cRect(0, 0, picture.GetWidth(), picture.GetHeight()), mode, opacity);
}

// assign replaces any stops the gradient map already held, so the map uses exactly the listed
// ones.
void SetStops(cGradientMapFilter& map, std::initializer_list<Painter::cGradation::cColorStop> stops)
{
    map.gradient.colorStops.assign(stops.begin(), stops.end());
}

bool Sunset(sLook& look)
{
    look.destination.CopyRect(0, 0, look.source, look.Whole());
    Painter::cPicture P;
    if (!MakeCopy(P, look.source, look.W, look.H))
        return false;
    cGradientMapFilter map;
    SetStops(map, {ColorStop(0, 0x00EF0D0D), ColorStop(255, 0x00F4DB0A)});
    // The map reads the source and writes P, so P ends as the mapped source rather than the plain
    // copy.
    if (!look.Run(map, P, look.source))
        return false;
    Painter::cRenderContext context(&look.destination);
    // This first overlay is unmasked; the source-alpha mask is installed only before the second,
    // faded layer.
    Blend(context, P, BlendMode::Overlay, 128);
    P.Fill(0);
    FillTopFade(P, 0x00FF7700, look.H);
    Painter::cChannel mask;
    // mask is a local of the recipe, so it stays alive through the remaining blends on this
    // context.
    InstallSourceMask(context, mask, look.source);
    Blend(context, P, BlendMode::Overlay, 120);
    return true;
}

bool Cool(sLook& look)
{
    look.destination.CopyRect(0, 0, look.source, look.Whole());
    Painter::cPicture P;
    if (!MakeCopy(P, look.source, look.W, look.H))
        return false;
    cGradientMapFilter map;
    SetStops(map, {ColorStop(0, 0x000AADD6), ColorStop(128, 0x004BC7ED), ColorStop(255, 0x00B7EDFF)});
    if (!look.Run(map, P, look.source))
        return false;
    Painter::cRenderContext context(&look.destination);
    Blend(context, P, BlendMode::Overlay, 200);
    return true;
}

bool Cute(sLook& look)
{
    look.destination.CopyRect(0, 0, look.source, look.Whole());
    Painter::cPicture P;
    if (!MakeWorking(P, look.W, look.H))
        return false;
    Painter::cRenderContext context(&look.destination);
    Painter::cChannel mask;
    // Here the mask goes in before any blend, so all three layers are limited by the source's
    // alpha.
    InstallSourceMask(context, mask, look.source);
    P.Fill(0xFF5000FF);
    Blend(context, P, BlendMode::Screen, 120);
    P.Fill(0xFFFEFFCE);
    Blend(context, P, BlendMode::SoftLight, 200);
    // P is cleared before the fade is painted, because FillTopFade paints onto a cleared picture
    // and leaves its lower part transparent.
    P.Fill(0);
    FillTopFade(P, 0x00FE9400, look.H);
    Blend(context, P, BlendMode::SoftLight, 220);
    return true;
}

bool ExtremeContrast(sLook& look)
{
    cDesaturateFilter desaturate;
    // The desaturated source is written straight into the destination as the base; no plain copy
    // of the source is made.
    if (!look.Run(desaturate, look.destination, look.source))
        return false;
    Painter::cPicture P;
    // P is a separate copy so that the next overlay does not blend the destination onto itself.
    if (!MakeCopy(P, look.destination, look.W, look.H))
        return false;
    Painter::cRenderContext context(&look.destination);
    Blend(context, P, BlendMode::Overlay, 128);
    // Then the untouched colour source is overlaid at full opacity on the contrasted grey.
    context.BlendPicture(0, 0, &look.source, look.Whole(), BlendMode::Overlay, 255);
    return true;
}

bool TrendyRetro(sLook& look)
{
    cCurvesFilter curves;
    // Only curves 0 to 2 (red, green, blue) are set, and the master curve keeps what a new
    // cCurvesFilter holds. For example, red input 114 is a curve point mapped to 143.
    SetCurve(curves, 0, {{0, 0}, {114, 143}, {255, 255}});
    SetCurve(curves, 1, {{0, 0}, {93, 74}, {158, 177}, {255, 255}});
    SetCurve(curves, 2, {{0, 0}, {136, 109}, {255, 255}});
    return look.Run(curves, look.destination, look.source);
}

bool DarkProcessedLomo(sLook& look)
{
    cCurvesFilter curves;
    SetCurve(curves, 0, {{0, 0}, {50, 42}, {218, 210}, {255, 255}});
    SetCurve(curves, 1, {{0, 0}, {62, 50}, {213, 202}, {255, 255}});
    SetCurve(curves, 2, {{0, 0}, {65, 77}, {216, 206}, {255, 255}});
    if (!look.Run(curves, look.destination, look.source))
        return false;
    Painter::cPicture P;
    if (!MakeCopy(P, look.destination, look.W, look.H))
        return false;
    cGrayScaleFilter grey;
    if (!look.Run(grey, P, look.destination))
        return false;
    Painter::cRenderContext context(&look.destination);
    // Darken at 200 keeps, per channel, the darker of the curved colour and its grey, before the
    // tint step below.
    Blend(context, P, BlendMode::Darken, 200);
    // The grey copy is tinted in place before it is laid over with HardLight.
    cGradientMapFilter map;
    SetStops(map, {ColorStop(0, 0x00373153), ColorStop(255, 0x009C89A5)});
    if (!look.Run(map, P, P))
        return false;
    Blend(context, P, BlendMode::HardLight, 128);
    return true;
}

bool CoolRetroAnalog(sLook& look)
{
    cCurvesFilter curves;
    // Index 3 is the master curve, which only this look sets. The blue curve starts at 42, so a
    // black pixel's blue value is lifted to 42.
    SetCurve(curves, 0, {{0, 0}, {71, 42}, {203, 218}, {255, 234}});
    SetCurve(curves, 1, {{0, 0}, {105, 127}, {255, 242}});
    SetCurve(curves, 2, {{0, 42}, {82, 110}, {189, 159}, {255, 214}});
    SetCurve(curves, 3, {{0, 0}, {62, 53}, {201, 209}, {255, 255}});
    if (!look.Run(curves, look.destination, look.source))
        return false;
    Painter::cPicture P;
    if (!MakeWorking(P, look.W, look.H))
        return false;
    P.Fill(0xFFFF1EE8);
    Painter::cRenderContext context(&look.destination);
    Painter::cChannel mask;
    // The mask is installed after the curves and before the tint, so the tint and every later
    // layer follow the source's alpha.
    InstallSourceMask(context, mask, look.source);
    Blend(context, P, BlendMode::SoftLight, 50);
    Painter::cPicture Q;
    if (!MakeCopy(Q, look.destination, look.W, look.H))
        return false;
    cGaussianBlurFilter blur;
    // The blur radius grows with the picture: 800 x 800 gives sqrt(640000) / 80 = 10 pixels.
    // BuildKernel is called after the radius is set so that the kernel matches it.
    blur.radius = float(float(RootArea(look.W, look.H)) / 80);
    blur.BuildKernel();
    // The blur reads Q, the copy of the tinted destination, and writes P over its flat colour.
    if (!look.Run(blur, P, Q))
        return false;
    Blend(context, P, BlendMode::Darken, 128);
    // Q is reused as an opaque black base, so the noise layer is noise on black, laid on with
    // Screen at 40.
    Q.Fill(0xFF000000);
    cAddNoiseFilter noise;
    noise.amount = 100;
    noise.monochrome = 1;
    if (!look.Run(noise, P, Q))
        return false;
    Blend(context, P, BlendMode::Screen, 40);
    return true;
}

bool OverProcessed(sLook& look)
{
    look.destination.CopyRect(0, 0, look.source, look.Whole());
    Painter::cPicture P;
    if (!MakeWorking(P, look.W, look.H))
        return false;
    P.Fill(0);
    cHighPassFilter highPass;
    // RootArea returns a double, so the division keeps fractions: 1000 x 1000 gives 1000 / 160 =
    // 6.25.
    highPass.radius = float(RootArea(look.W, look.H) / 160);
    if (!look.Run(highPass, P, look.source))
        return false;
    Painter::cRenderContext context(&look.destination);
    // The same high-pass layer is laid on with HardLight three times, at 255, 255 and 128, before
    // any mask is installed.
    Blend(context, P, BlendMode::HardLight, 255);
    Blend(context, P, BlendMode::HardLight, 255);
    Blend(context, P, BlendMode::HardLight, 128);
    Painter::cPicture Q;
    if (!MakeWorking(Q, look.W, look.H))
        return false;
    Q.Fill(0xFF868686);
    cAddNoiseFilter noise;
    noise.amount = 5;
    noise.monochrome = 1;
    // Low-amount noise over an even mid-grey base, then laid on with HardLight under the
    // source-alpha mask.
    if (!look.Run(noise, P, Q))
        return false;
    Painter::cChannel mask;
    InstallSourceMask(context, mask, look.source);
    Blend(context, P, BlendMode::HardLight, 255);
    // The destination is copied into Q first, so the saturation step reads a separate picture
    // while it writes the destination.
    Q.CopyRect(0, 0, look.destination, look.Whole());
    cHSBAdjustFilter saturation;
    saturation.ranges[0].saturation = -40;
    return look.Run(saturation, look.destination, Q);
}

bool Old(sLook& look)
{
    // P is allocated first, so a picture that cannot be created ends the look before the
    // destination is touched.
    Painter::cPicture P;
    if (!MakeWorking(P, look.W, look.H))
        return false;
    cHSBAdjustFilter colorize;
    colorize.colorize = 1;
    colorize.colorizeHue = 40;
    colorize.colorizeSaturation = 25;
    colorize.colorizeLightness = 0;
    if (!look.Run(colorize, look.destination, look.source))
        return false;
    cGaussianBlurFilter blur;
    // A strong blur of radius sqrt(W x H) / 10 is taken from the colorized destination: 640 x 360
    // gives 480 / 10 = 48 pixels.
    blur.radius = float(float(RootArea(look.W, look.H)) / 10);
    blur.BuildKernel();
    if (!look.Run(blur, P, look.destination))
        return false;
    Painter::cRenderContext context(&look.destination);
    Blend(context, P, BlendMode::Overlay, 178);
    // P is cleared before the noise step, which takes the current destination as its input.
    P.Fill(0);
    cAddNoiseFilter noise;
    noise.amount = 100;
    noise.monochrome = 1;
    if (!look.Run(noise, P, look.destination))
        return false;
    Blend(context, P, BlendMode::SoftLight, 50);
    return true;
}

// Begins the progress with rowsPerHeight x H rows and runs the recipe.
template <class Recipe>
bool RunLook(Painter::cPicture& destination, const Painter::cPicture& source, cRect destinationRect,
             cRect sourceRect, Pattern::cProgress& progress, int32_t rowsPerHeight, Recipe recipe)
{
    try {
        const int32_t H = source.GetHeight();
        // The row count is computed in 64 bits and capped at INT32_MAX: H = 1,000,000,000 with 3
        // rows per height would give 3,000,000,000, which is capped.
        progress.Begin(int32_t(std::min<int64_t>(int64_t(H) * rowsPerHeight, INT32_MAX)), 0);
        // The slave is built after Begin and wraps the caller's progress; inner filters report
        // only to it.
        Pattern::cSlaveProgress slave(&progress);
        sLook look{destination, source, destinationRect, sourceRect, slave, source.GetWidth(), H};
        // Any std::bad_alloc thrown inside the recipe, by working pictures or inner filters, lands
        // in the catch below and returns false.
        return recipe(look);
    } catch (const std::bad_alloc&) {
        return false;
    }
}

}  // namespace

// When CanFilter rejects the pair, Apply returns false before any progress is begun.
#define KW_PHOTO_LOOK_APPLY(Name, rows, Recipe)                                                                \
    bool Name::Apply(Painter::cPicture& destination, const Painter::cPicture& source, cRect destinationRect,  \
                     cRect sourceRect, Pattern::cProgress& progress)                                          \
    {                                                                                                         \
        if (!CanFilter(destination, source))                                                                  \
            return false;                                                                                     \
        return RunLook(destination, source, destinationRect, sourceRect, progress, rows, Recipe);             \
    }

// The second argument is rows per picture height for progress: 3 for cOverProcessedFilter and 1
// for the others.
KW_PHOTO_LOOK_APPLY(cSunsetFilter, 1, Sunset)
KW_PHOTO_LOOK_APPLY(cCoolFilter, 1, Cool)
KW_PHOTO_LOOK_APPLY(cCuteFilter, 1, Cute)
KW_PHOTO_LOOK_APPLY(cExtremeContrastFilter, 1, ExtremeContrast)
KW_PHOTO_LOOK_APPLY(cTrendyRetroFilter, 1, TrendyRetro)
KW_PHOTO_LOOK_APPLY(cDarkProcessedLomoFilter, 1, DarkProcessedLomo)
KW_PHOTO_LOOK_APPLY(cCoolRetroAnalogFilter, 1, CoolRetroAnalog)
KW_PHOTO_LOOK_APPLY(cOverProcessedFilter, 3, OverProcessed)
KW_PHOTO_LOOK_APPLY(cOldFilter, 1, Old)

#undef KW_PHOTO_LOOK_APPLY

}  // namespace Quorvane
