#pragma once
// Every filter class in one table: the id it is created and stored under, the version of its
// parameter record in the job file, and its parameter fields in the record's order, each with the
// name kwtool sets it by. The factory, the job file's filter block and kwtool's NAME=VALUE
// settings are all derived from here, so a new filter is one row of FilterTable and, when it has
// parameters, one Fields overload.

#include "base/TypeList.h"
#include "filters/AddNoiseFilter.h"
#include "filters/AdvancedGlowFilter.h"
#include "filters/AutoColorBalanceFilter.h"
#include "filters/AutoContrastFilter.h"
#include "filters/AutoLevelFilter.h"
#include "filters/BinaryContrastEnhanceFilter.h"
#include "filters/BlurFilter.h"
#include "filters/BoxBlurFilter.h"
#include "filters/BrightnessContrastFilter.h"
#include "filters/ChannelMixerFilter.h"
#include "filters/ClosingFilter.h"
#include "filters/CloudFilter.h"
#include "filters/ColorBalanceFilter.h"
#include "filters/CurvesFilter.h"
#include "filters/DesaturateFilter.h"
#include "filters/DiffuseFilter.h"
#include "filters/DuotoneFilter.h"
#include "filters/EdgeFilter.h"
#include "filters/ExposureFilter.h"
#include "filters/Filter.h"
#include "filters/GammaFilter.h"
#include "filters/GaussianBlurFilter.h"
#include "filters/GlowFilter.h"
#include "filters/GradientMapFilter.h"
#include "filters/GrayScaleFilter.h"
#include "filters/HSBAdjustFilter.h"
#include "filters/HighPassFilter.h"
#include "filters/HistogramEqualFilter.h"
#include "filters/InvertFilter.h"
#include "filters/LevelFilter.h"
#include "filters/MarbleFilter.h"
#include "filters/MaximumFilter.h"
#include "filters/MedianFilter.h"
#include "filters/MiniatureFilter.h"
#include "filters/MinimumFilter.h"
#include "filters/MosaicFilter.h"
#include "filters/MotionBlurFilter.h"
#include "filters/OpeningFilter.h"
#include "filters/OutliningFilter.h"
#include "filters/PhotoLookFilters.h"
#include "filters/PinchFilter.h"
#include "filters/PortraitGlowFilter.h"
#include "filters/PosterizeFilter.h"
#include "filters/QuantizeFilter.h"
#include "filters/RGBFilter.h"
#include "filters/RadialBlurFilter.h"
#include "filters/RenderCheckerBoardFilter.h"
#include "filters/RippleFilter.h"
#include "filters/SepiaFilter.h"
#include "filters/SharpenEdgeFilter.h"
#include "filters/SharpenFilter.h"
#include "filters/SkeletonizationFilter.h"
#include "filters/SketchFilters.h"
#include "filters/SolarizeFilter.h"
#include "filters/SpatialFilter.h"
#include "filters/TemperatureFilter.h"
#include "filters/TritoneFilter.h"
#include "filters/TwirlFilter.h"
#include "filters/UnSharpMaskFilter.h"
#include "filters/VintageFilter.h"
#include "filters/ZoomBlurFilter.h"

#include <cstdint>
#include <typeinfo>

namespace Quorvane
{

// ---- The table.

// The record version of a class that the job file stores by its id alone (the photo looks).
inline constexpr int32_t kNoRecord = -1;

// One row: the class made for Id, and the newest version of its job-file record.
template <FilterId Id, class Class, int32_t RecordVersion = 0>
struct sFilterKind
{
    using type = Class;
    static constexpr FilterId id = Id;
    static constexpr bool hasRecord = RecordVersion >= 0;
    static constexpr uint16_t recordVersion = hasRecord ? uint16_t(RecordVersion) : 0;
};

// In ascending id order. Ids 28, 66 and 73 name the classes of 3, 11 and 10 again; the ids 38 to
// 50, 63, 64 and from 88 on name no class.
using FilterTable = sTypeList<
    sFilterKind<0, cCurvesFilter>, sFilterKind<1, cLevelFilter>, sFilterKind<2, cQuantizeFilter>,
    sFilterKind<3, cHSBAdjustFilter>, sFilterKind<4, cBinaryContrastEnhanceFilter>,
    sFilterKind<5, cColorBalanceFilter>, sFilterKind<6, cZoomBlurFilter>, sFilterKind<7, cRadialBlurFilter>,
    sFilterKind<8, cMotionBlurFilter>, sFilterKind<9, cPortraitGlowFilter>, sFilterKind<10, cUnSharpMaskFilter>,
    sFilterKind<11, cCloudFilter>, sFilterKind<12, cSpatialFilter>, sFilterKind<13, cAdvancedGlowFilter>,
    sFilterKind<14, cMiniatureFilter, 1>, sFilterKind<15, cVintageFilter>, sFilterKind<16, cAutoColorBalanceFilter>,
    sFilterKind<17, cAutoLevelFilter>, sFilterKind<18, cAutoContrastFilter>, sFilterKind<19, cInvertFilter>,
    sFilterKind<20, cGrayScaleFilter>, sFilterKind<21, cSepiaFilter>, sFilterKind<22, cSharpenFilter>,
    sFilterKind<23, cAddNoiseFilter>, sFilterKind<24, cBlurFilter>, sFilterKind<25, cBoxBlurFilter>,
    sFilterKind<26, cBrightnessContrastFilter>, sFilterKind<27, cClosingFilter>, sFilterKind<28, cHSBAdjustFilter>,
    sFilterKind<29, cColorSketchFilter>, sFilterKind<30, cDesaturateFilter>, sFilterKind<31, cDiffuseFilter>,
    sFilterKind<32, cDotsSketchFilter>, sFilterKind<33, cEdgeFilter>, sFilterKind<34, cExposureFilter>,
    sFilterKind<35, cGammaFilter>, sFilterKind<36, cGaussianBlurFilter>, sFilterKind<37, cGlowFilter>,
    sFilterKind<51, cHighPassFilter>, sFilterKind<52, cHistogramEqualFilter>, sFilterKind<53, cMarbleFilter>,
    sFilterKind<54, cMaximumFilter>, sFilterKind<55, cMedianFilter>, sFilterKind<56, cMinimumFilter>,
    sFilterKind<57, cMosaicFilter>, sFilterKind<58, cOpeningFilter>, sFilterKind<59, cOutliningFilter>,
    sFilterKind<60, cPencilSketchFilter>, sFilterKind<61, cPinchFilter>, sFilterKind<62, cPosterizeFilter>,
    sFilterKind<65, cRenderCheckerBoardFilter>, sFilterKind<66, cCloudFilter>, sFilterKind<67, cRippleFilter>,
    sFilterKind<68, cSharpenEdgeFilter>, sFilterKind<69, cSkeletonizationFilter>, sFilterKind<70, cSolarizeFilter>,
    sFilterKind<71, cTemperatureFilter>, sFilterKind<72, cTwirlFilter>, sFilterKind<73, cUnSharpMaskFilter>,
    sFilterKind<74, cTritoneFilter>, sFilterKind<75, cDuotoneFilter>, sFilterKind<76, cGradientMapFilter>,
    sFilterKind<77, cChannelMixerFilter>, sFilterKind<78, cRGBFilter>,
    // The photo looks.
    sFilterKind<79, cSunsetFilter, kNoRecord>, sFilterKind<80, cCoolFilter, kNoRecord>,
    sFilterKind<81, cCuteFilter, kNoRecord>, sFilterKind<82, cExtremeContrastFilter, kNoRecord>,
    sFilterKind<83, cTrendyRetroFilter, kNoRecord>, sFilterKind<84, cDarkProcessedLomoFilter, kNoRecord>,
    sFilterKind<85, cCoolRetroAnalogFilter, kNoRecord>, sFilterKind<86, cOverProcessedFilter, kNoRecord>,
    sFilterKind<87, cOldFilter, kNoRecord>>;

// Calls fn(kind) with the row of the id; false, fn not called, when no row has it.
template <class Fn>
bool WithFilterKind(FilterId id, Fn&& fn)
{
    return FilterTable::FindFirst([&](auto kind) { return decltype(kind)::id == id && (fn(kind), true); });
}

// Calls fn(kind) with the first row of the filter's own class, the id its class is stored under
// (a row that shares its class with an earlier one is never found); false, fn not called, when
// no row has the class.
template <class Fn>
bool WithFilterKindOf(const cFilter& filter, Fn&& fn)
{
    return FilterTable::FindFirst([&](auto kind) {
        return typeid(filter) == typeid(typename decltype(kind)::type) && (fn(kind), true);
    });
}

// ---- The fields.

// A field's name as kwtool takes it: "levels"; "ranges[2].hue" (group, index, field);
// "shadows.red" (group, field); "kernelX[4]" (group, index).
struct sFieldName
{
    constexpr sFieldName(const char* plain) : field(plain) {}
    constexpr sFieldName(const char* group_, const char* field_) : group(group_), field(field_) {}
    constexpr sFieldName(const char* group_, int32_t index_, const char* field_ = nullptr)
        : group(group_), index(index_), field(field_)
    {
    }

    const char* group = nullptr;
    int32_t index = -1;
    const char* field = nullptr;
};

// The Fields overloads hand each field to a visitor v, in the order of the class's job-file record:
//   v.I32, v.U8, v.Float, v.Colour (a uint32 0xAARRGGBB), v.Wide, v.Points (a curve's points),
//   v.Kernel (an int32 list), v.Gradient (the gradient block): a field of the record;
//   v.Unstored: a field kwtool sets that the record does not keep;
//   v.version: the record version, for the fields that later versions added.
// A class without an overload has no fields.

template <class V>
void Fields(V&, cFilter&)
{
}

template <class V>
void Fields(V& v, cCurvesFilter& f)
{
    for (int32_t k = 0; k < 4; ++k) {
        cCurvesFilter::sCurve& curve = f.curves[k];
        v.I32({"curves", k, "inputWhite"}, curve.inputWhite);
        v.I32({"curves", k, "inputBlack"}, curve.inputBlack);
        v.I32({"curves", k, "outputWhite"}, curve.outputWhite);
        v.I32({"curves", k, "outputBlack"}, curve.outputBlack);
        v.Points({"curves", k, "points"}, curve.spline);
    }
}

template <class V>
void Fields(V& v, cLevelFilter& f)
{
    for (int32_t k = 0; k < 4; ++k) {
        cLevelFilter::sChannel& channel = f.channels[k];
        v.I32({"channels", k, "inputWhite"}, channel.inputWhite);
        v.Float({"channels", k, "gamma"}, channel.gamma);
        v.I32({"channels", k, "inputBlack"}, channel.inputBlack);
        v.I32({"channels", k, "outputWhite"}, channel.outputWhite);
        v.I32({"channels", k, "outputBlack"}, channel.outputBlack);
    }
}

template <class V>
void Fields(V& v, cQuantizeFilter& f)
{
    v.Colour("mask", f.mask);
}

template <class V>
void Fields(V& v, cHSBAdjustFilter& f)
{
    for (int32_t k = 0; k < 7; ++k) {
        cHSBAdjustFilter::sRange& range = f.ranges[k];
        v.I32({"ranges", k, "index"}, range.index);
        v.I32({"ranges", k, "hue"}, range.hue);
        v.I32({"ranges", k, "saturation"}, range.saturation);
        v.I32({"ranges", k, "lightness"}, range.lightness);
    }
    v.U8("colorize", f.colorize);
    v.I32("colorizeHue", f.colorizeHue);
    v.I32("colorizeSaturation", f.colorizeSaturation);
    v.I32("colorizeLightness", f.colorizeLightness);
}

template <class V>
void Fields(V& v, cBinaryContrastEnhanceFilter& f)
{
    v.I32("threshold", f.threshold);
    v.I32("redThreshold", f.redThreshold);
    v.I32("greenThreshold", f.greenThreshold);
    v.I32("blueThreshold", f.blueThreshold);
    v.Unstored("rgbControl", f.rgbControl);
}

template <class V>
void Fields(V& v, cColorBalanceFilter& f)
{
    const auto tone = [&v](const char* name, cColorBalanceFilter::sTone& t) {
        v.I32({name, "blue"}, t.blue);
        v.I32({name, "green"}, t.green);
        v.I32({name, "red"}, t.red);
        v.I32({name, "flag"}, t.flag);
    };
    tone("shadows", f.shadows);
    tone("midtones", f.midtones);
    tone("highlights", f.highlights);
}

// Zoom and radial blur store the centre before the amount.
template <class V, class F>
void CentreAndAmountFields(V& v, F& f)
{
    v.I32("centerX", f.centerX);
    v.I32("centerY", f.centerY);
    v.I32("amount", f.amount);
}

template <class V>
void Fields(V& v, cZoomBlurFilter& f)
{
    CentreAndAmountFields(v, f);
}

template <class V>
void Fields(V& v, cRadialBlurFilter& f)
{
    CentreAndAmountFields(v, f);
}

template <class V>
void Fields(V& v, cMotionBlurFilter& f)
{
    v.I32("radius", f.radius);
    v.I32("angle", f.angle);
    v.I32("spacing", f.spacing);
}

template <class V>
void Fields(V& v, cPortraitGlowFilter& f)
{
    v.I32("radius", f.radius);
    v.I32("brightness", f.brightness);
    v.I32("contrast", f.contrast);
    v.I32("strength", f.strength);
}

template <class V>
void Fields(V& v, cUnSharpMaskFilter& f)
{
    v.I32("amount", f.amount);
    v.I32("threshold", f.threshold);
    v.Float("radius", f.radius);
}

template <class V>
void Fields(V& v, cCloudFilter& f)
{
    v.Colour("color1", f.color1);
    v.Colour("color2", f.color2);
}

template <class V>
void Fields(V& v, cSpatialFilter& f)
{
    v.Wide("name", f.name);
    v.Kernel("kernel", f.kernel);
    v.I32("kernelSize", f.kernelSize);
    v.I32("divisor", f.divisor);
    v.U8("spare", f.spare);
    v.U8("subtractSource", f.subtractSource);
    v.U8("invertResult", f.invertResult);
    v.U8("addSource", f.addSource);
}

template <class V>
void Fields(V& v, cAdvancedGlowFilter& f)
{
    v.Float("radius", f.radius);
    v.I32("darkenAmount", f.darkenAmount);
    v.I32("screenAmount", f.screenAmount);
}

// Record version 0 holds the first five values; version 1 adds the centre's x and the angle.
template <class V>
void Fields(V& v, cMiniatureFilter& f)
{
    v.I32("centerY", f.centerY);
    v.I32("size", f.size);
    v.I32("blur", f.blur);
    v.I32("saturation", f.saturation);
    v.I32("contrast", f.contrast);
    if (v.version >= 1) {
        v.I32("centerX", f.centerX);
        v.I32("angle", f.angle);
    }
}

template <class V>
void Fields(V& v, cVintageFilter& f)
{
    v.I32("brightness", f.brightness);
    v.I32("contrast", f.contrast);
    v.I32("hue", f.hue);
    v.I32("saturation", f.saturation);
    v.I32("tintOpacity", f.tintOpacity);
    v.Colour("washColor", f.washColor);
    v.I32("washAmount", f.washAmount);
    v.Colour("highlightColor", f.highlightColor);
    v.Colour("shadowColor", f.shadowColor);
    v.I32("duotoneOpacity", f.duotoneOpacity);
    v.I32("vignette", f.vignette);
}

template <class V>
void Fields(V& v, cAddNoiseFilter& f)
{
    v.I32("amount", f.amount);
    v.U8("monochrome", f.monochrome);
}

template <class V>
void Fields(V& v, cBoxBlurFilter& f)
{
    v.I32("radius", f.radius);
}

template <class V>
void Fields(V& v, cBrightnessContrastFilter& f)
{
    v.I32("brightness", f.brightness);
    v.I32("contrast", f.contrast);
}

// Closing, opening, outlining and skeletonization: their number of passes is the stored radius.
template <class V>
void Fields(V& v, cClosingFilter& f)
{
    v.I32("passes", f.passes);
}

template <class V>
void Fields(V& v, cOpeningFilter& f)
{
    v.I32("passes", f.passes);
}

template <class V>
void Fields(V& v, cOutliningFilter& f)
{
    v.I32("passes", f.passes);
}

template <class V>
void Fields(V& v, cSkeletonizationFilter& f)
{
    v.I32("passes", f.passes);
}

template <class V>
void Fields(V& v, cColorSketchFilter& f)
{
    v.I32("blur", f.blur);
    v.I32("opacity", f.opacity);
    v.I32("mode", f.mode);
}

// The coordinate-mapping filters do not store their edge mode.
template <class V>
void Fields(V& v, cDiffuseFilter& f)
{
    v.Unstored("edgeMode", f.edgeMode);
    v.I32("amount", f.amount);
}

template <class V>
void Fields(V& v, cDotsSketchFilter& f)
{
    v.Float("amount", f.amount);
}

// The edge filter stores only the two settings after its kernels.
template <class V>
void Fields(V& v, cEdgeFilter& f)
{
    for (int32_t k = 0; k < 9; ++k)
        v.Unstored({"kernelX", k}, f.kernelX[k]);
    for (int32_t k = 0; k < 9; ++k)
        v.Unstored({"kernelY", k}, f.kernelY[k]);
    v.I32("offset", f.offset);
    v.I32("spare", f.spare);
}

template <class V>
void Fields(V& v, cExposureFilter& f)
{
    v.Float("exposure", f.exposure);
}

template <class V>
void Fields(V& v, cGammaFilter& f)
{
    v.Float("gamma", f.gamma);
}

template <class V>
void Fields(V& v, cGaussianBlurFilter& f)
{
    v.Float("radius", f.radius);
}

template <class V>
void Fields(V& v, cGlowFilter& f)
{
    v.I32("strength", f.strength);
    v.Float("radius", f.radius);
}

template <class V>
void Fields(V& v, cHighPassFilter& f)
{
    v.Float("radius", f.radius);
}

template <class V>
void Fields(V& v, cMarbleFilter& f)
{
    v.Unstored("edgeMode", f.edgeMode);
    v.I32("amount", f.amount);
    v.I32("turbulence", f.turbulence);
    v.I32("scale", f.scale);
}

// The maximum filter stores its second value first; the minimum filter keeps the field order.
template <class V>
void Fields(V& v, cMaximumFilter& f)
{
    v.I32("size", f.size);
    v.I32("passes", f.passes);
}

template <class V>
void Fields(V& v, cMedianFilter& f)
{
    v.I32("size", f.size);
}

template <class V>
void Fields(V& v, cMinimumFilter& f)
{
    v.I32("passes", f.passes);
    v.I32("size", f.size);
}

template <class V>
void Fields(V& v, cMosaicFilter& f)
{
    v.I32("cellWidth", f.cellWidth);
    v.I32("cellHeight", f.cellHeight);
}

template <class V>
void Fields(V& v, cPencilSketchFilter& f)
{
    v.Float("radius", f.radius);
}

template <class V>
void Fields(V& v, cPinchFilter& f)
{
    v.Unstored("edgeMode", f.edgeMode);
    v.I32("radius", f.radius);
    v.I32("angle", f.angle);
    v.I32("amount", f.amount);
    v.I32("centerX", f.centerX);
    v.I32("centerY", f.centerY);
}

template <class V>
void Fields(V& v, cPosterizeFilter& f)
{
    v.I32("levels", f.levels);
}

// The checkerboard stores its cells before its colours.
template <class V>
void Fields(V& v, cRenderCheckerBoardFilter& f)
{
    v.I32("cellWidth", f.cellWidth);
    v.I32("cellHeight", f.cellHeight);
    v.Colour("color1", f.color1);
    v.Colour("color2", f.color2);
}

template <class V>
void Fields(V& v, cRippleFilter& f)
{
    v.Unstored("edgeMode", f.edgeMode);
}

template <class V>
void Fields(V& v, cTemperatureFilter& f)
{
    v.I32("temperature", f.temperature);
}

template <class V>
void Fields(V& v, cTwirlFilter& f)
{
    v.Unstored("edgeMode", f.edgeMode);
    v.I32("radius", f.radius);
    v.I32("angle", f.angle);
    v.I32("centerX", f.centerX);
    v.I32("centerY", f.centerY);
}

template <class V>
void Fields(V& v, cTritoneFilter& f)
{
    v.Colour("highlightColor", f.highlightColor);
    v.Colour("midtoneColor", f.midtoneColor);
    v.Colour("shadowColor", f.shadowColor);
}

template <class V>
void Fields(V& v, cDuotoneFilter& f)
{
    v.Colour("highlightColor", f.highlightColor);
    v.Colour("shadowColor", f.shadowColor);
}

// kwtool sets the gradient's stops as "gradient.colorStops" and "gradient.alphaStops".
template <class V>
void Fields(V& v, cGradientMapFilter& f)
{
    v.Gradient("gradient", f.gradient);
}

template <class V>
void Fields(V& v, cChannelMixerFilter& f)
{
    v.U8("monochrome", f.monochrome);
    const auto mix = [&v](const char* name, cChannelMixerFilter::sMix& m) {
        v.I32({name, "blue"}, m.blue);
        v.I32({name, "green"}, m.green);
        v.I32({name, "red"}, m.red);
        v.I32({name, "reserved"}, m.reserved);
    };
    mix("monoMix", f.monoMix);
    mix("redOutput", f.redOutput);
    mix("greenOutput", f.greenOutput);
    mix("blueOutput", f.blueOutput);
}

template <class V>
void Fields(V& v, cRGBFilter& f)
{
    v.Colour("sourceColor", f.sourceColor);
    v.Colour("destinationColor", f.destinationColor);
}

// The looks have no record; kwtool sets the strength their creator stores.
template <class V>
void Fields(V& v, cPhotoLookFilter& f)
{
    v.Unstored("strength", f.strength);
}

// ---- Derived state.

// State a filter builds from its fields and does not rebuild when they change by hand: made again
// after fields were set. (A curve's spline cache is emptied by whoever sets its points.)
inline void RebuildDerived(cFilter&) {}
inline void RebuildDerived(cGaussianBlurFilter& f) { f.BuildKernel(); }
inline void RebuildDerived(cSpatialFilter& f) { f.RecomputeScale(); }

}  // namespace Quorvane
