// The filter block of the job file: one entry's filter named by its id, then the parameter record
// of its class. Each class's record is written down once, as a list of its fields in file order
// (Record below); the writer and the reader walk that same list, so the two cannot disagree on
// the order.

#include "document/QVFile.h"

#include "batch/BatchFilterEntry.h"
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
#include "filters/FilterFactory.h"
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

#include <memory>
#include <utility>
#include <vector>

namespace Quorvane
{

namespace
{

using Painter::cGradation;

// The id written for a filter whose class has no record (the photo looks) and for an entry
// without a filter. No class answers to it, so it reads back as no filter.
constexpr FilterId kNoRecordId = 88;
// Ids above this one never have a record, whatever the factory makes of them.
constexpr FilterId kLastRecordId = 78;
// The photo looks: made by the factory, but stored without a record.
constexpr FilterId kFirstLookId = 79;
constexpr FilterId kLastLookId = 87;

// Writes the fields a record names. Every call returns nothing; the file's writes are sticky, so
// the block's result is the file's state after the last one.
class cRecordWriter
{
public:
    cRecordWriter(cQVFile& file, uint16_t recordVersion) : m_file(file), version(recordVersion) {}

    void I32(const int32_t& value) { m_ok = m_file.WriteI32(value) && m_ok; }
    void U8(const uint8_t& value) { m_ok = m_file.WriteU8(value) && m_ok; }
    void Float(const float& value) { m_ok = m_file.WriteFloat(value) && m_ok; }
    void Colour(const uint32_t& value) { m_ok = m_file.WriteColour(value) && m_ok; }
    void Wide(const Container::cWideString& value) { m_ok = m_file.WriteWide(value) && m_ok; }

    void Points(const std::vector<cPointF>& points)
    {
        // The count is a uint16: a longer list cannot be stored.
        if (points.size() > 0xFFFF) {
            m_ok = false;
            return;
        }
        m_ok = m_file.WriteU16(static_cast<uint16_t>(points.size())) && m_ok;
        for (const cPointF& point : points) {
            m_ok = m_file.WriteFloat(point.x) && m_ok;
            m_ok = m_file.WriteFloat(point.y) && m_ok;
        }
    }

    void Kernel(const std::vector<int32_t>& values)
    {
        m_ok = m_file.WriteU32(static_cast<uint32_t>(values.size())) && m_ok;
        for (int32_t value : values)
            m_ok = m_file.WriteI32(value) && m_ok;
    }

    void Gradient(const cGradation& gradient) { m_ok = m_file.WriteGradation(gradient) && m_ok; }

    bool Succeeded() const { return m_ok; }

private:
    cQVFile& m_file;
    bool m_ok = true;

public:
    // The record version being written (the newest of the class).
    const uint16_t version;
};

// Reads the fields a record names into the filter. A single value that cannot be read keeps the
// value the filter was constructed with, and so does every value after it (the record is cut
// short there). A count that cannot fit in the bytes left, or a nested block that fails, fails the
// record.
class cRecordReader
{
public:
    cRecordReader(cQVFile& file, uint16_t recordVersion) : m_file(file), version(recordVersion) {}

    void I32(int32_t& value) { Single(value, &cQVFile::ReadI32); }
    void U8(uint8_t& value) { Single(value, &cQVFile::ReadU8); }
    void Float(float& value) { Single(value, &cQVFile::ReadFloat); }
    void Colour(uint32_t& value) { Single(value, &cQVFile::ReadColour); }

    void Wide(Container::cWideString& value)
    {
        // Read into a temporary so that a string cut short keeps the filter's text.
        Container::cWideString text;
        if (m_cut || !m_file.ReadWide(text)) {
            m_cut = true;
            return;
        }
        value = std::move(text);
    }

    void Points(std::vector<cPointF>& points)
    {
        uint16_t count = 0;
        if (m_cut || !m_file.ReadU16(count)) {
            m_cut = true;
            return;
        }
        if (!m_file.CountFits(count, 8)) {
            Fail();
            return;
        }
        std::vector<cPointF> read(count);
        for (cPointF& point : read)
            if (!m_file.ReadFloat(point.x) || !m_file.ReadFloat(point.y)) {
                Fail();
                return;
            }
        points = std::move(read);
    }

    void Kernel(std::vector<int32_t>& values)
    {
        uint32_t count = 0;
        if (m_cut || !m_file.ReadU32(count)) {
            m_cut = true;
            return;
        }
        if (!m_file.CountFits(count, 4)) {
            Fail();
            return;
        }
        std::vector<int32_t> read(count);
        for (int32_t& value : read)
            if (!m_file.ReadI32(value)) {
                Fail();
                return;
            }
        values = std::move(read);
    }

    void Gradient(cGradation& gradient)
    {
        if (m_cut)
            return;
        if (!m_file.ReadGradation(gradient))
            Fail();
    }

    bool Succeeded() const { return !m_failed; }

private:
    template <class T>
    void Single(T& value, bool (cQVFile::*read)(T&))
    {
        T read_value{};
        if (m_cut || !(m_file.*read)(read_value)) {
            m_cut = true;
            return;
        }
        value = read_value;
    }

    // A failed record reads nothing more.
    void Fail()
    {
        m_failed = true;
        m_cut = true;
    }

    cQVFile& m_file;
    bool m_cut = false;
    bool m_failed = false;

public:
    // The record version read from the file.
    const uint16_t version;
};

// The records, field by field in file order. Classes without parameters have an empty record.

template <class V>
void Record(V& v, cCurvesFilter& f)
{
    for (cCurvesFilter::sCurve& curve : f.curves) {
        v.I32(curve.inputWhite);
        v.I32(curve.inputBlack);
        v.I32(curve.outputWhite);
        v.I32(curve.outputBlack);
        v.Points(curve.spline.points);
    }
}

template <class V>
void Record(V& v, cLevelFilter& f)
{
    for (cLevelFilter::sChannel& channel : f.channels) {
        v.I32(channel.inputWhite);
        v.Float(channel.gamma);
        v.I32(channel.inputBlack);
        v.I32(channel.outputWhite);
        v.I32(channel.outputBlack);
    }
}

template <class V>
void Record(V& v, cQuantizeFilter& f)
{
    v.Colour(f.mask);
}

template <class V>
void Record(V& v, cHSBAdjustFilter& f)
{
    for (cHSBAdjustFilter::sRange& range : f.ranges) {
        v.I32(range.index);
        v.I32(range.hue);
        v.I32(range.saturation);
        v.I32(range.lightness);
    }
    v.U8(f.colorize);
    v.I32(f.colorizeHue);
    v.I32(f.colorizeSaturation);
    v.I32(f.colorizeLightness);
}

template <class V>
void Record(V& v, cBinaryContrastEnhanceFilter& f)
{
    v.I32(f.threshold);
    v.I32(f.redThreshold);
    v.I32(f.greenThreshold);
    v.I32(f.blueThreshold);
}

template <class V>
void Record(V& v, cColorBalanceFilter& f)
{
    for (cColorBalanceFilter::sTone* tone : {&f.shadows, &f.midtones, &f.highlights}) {
        v.I32(tone->blue);
        v.I32(tone->green);
        v.I32(tone->red);
        v.I32(tone->flag);
    }
}

// Zoom and radial blur store the centre before the amount.
template <class V, class F>
void CentreAndAmount(V& v, F& f)
{
    v.I32(f.centerX);
    v.I32(f.centerY);
    v.I32(f.amount);
}

template <class V>
void Record(V& v, cZoomBlurFilter& f)
{
    CentreAndAmount(v, f);
}

template <class V>
void Record(V& v, cRadialBlurFilter& f)
{
    CentreAndAmount(v, f);
}

template <class V>
void Record(V& v, cMotionBlurFilter& f)
{
    v.I32(f.radius);
    v.I32(f.angle);
    v.I32(f.spacing);
}

template <class V>
void Record(V& v, cPortraitGlowFilter& f)
{
    v.I32(f.radius);
    v.I32(f.brightness);
    v.I32(f.contrast);
    v.I32(f.strength);
}

template <class V>
void Record(V& v, cUnSharpMaskFilter& f)
{
    v.I32(f.amount);
    v.I32(f.threshold);
    v.Float(f.radius);
}

template <class V>
void Record(V& v, cCloudFilter& f)
{
    v.Colour(f.color1);
    v.Colour(f.color2);
}

template <class V>
void Record(V& v, cSpatialFilter& f)
{
    v.Wide(f.name);
    v.Kernel(f.kernel);
    v.I32(f.kernelSize);
    v.I32(f.divisor);
    v.U8(f.spare);
    v.U8(f.subtractSource);
    v.U8(f.invertResult);
    v.U8(f.addSource);
}

template <class V>
void Record(V& v, cAdvancedGlowFilter& f)
{
    v.Float(f.radius);
    v.I32(f.darkenAmount);
    v.I32(f.screenAmount);
}

// Record version 0 holds the first five values; version 1 adds the centre's x and the angle.
template <class V>
void Record(V& v, cMiniatureFilter& f)
{
    v.I32(f.centerY);
    v.I32(f.size);
    v.I32(f.blur);
    v.I32(f.saturation);
    v.I32(f.contrast);
    if (v.version >= 1) {
        v.I32(f.centerX);
        v.I32(f.angle);
    }
}

template <class V>
void Record(V& v, cVintageFilter& f)
{
    v.I32(f.brightness);
    v.I32(f.contrast);
    v.I32(f.hue);
    v.I32(f.saturation);
    v.I32(f.tintOpacity);
    v.Colour(f.washColor);
    v.I32(f.washAmount);
    v.Colour(f.highlightColor);
    v.Colour(f.shadowColor);
    v.I32(f.duotoneOpacity);
    v.I32(f.vignette);
}

template <class V>
void Record(V& v, cAddNoiseFilter& f)
{
    v.I32(f.amount);
    v.U8(f.monochrome);
}

template <class V>
void Record(V& v, cBoxBlurFilter& f)
{
    v.I32(f.radius);
}

template <class V>
void Record(V& v, cBrightnessContrastFilter& f)
{
    v.I32(f.brightness);
    v.I32(f.contrast);
}

// Closing, opening, outlining and skeletonization: their number of passes is the stored radius.
template <class V, class F>
void Passes(V& v, F& f)
{
    v.I32(f.passes);
}

template <class V>
void Record(V& v, cClosingFilter& f)
{
    Passes(v, f);
}

template <class V>
void Record(V& v, cOpeningFilter& f)
{
    Passes(v, f);
}

template <class V>
void Record(V& v, cOutliningFilter& f)
{
    Passes(v, f);
}

template <class V>
void Record(V& v, cSkeletonizationFilter& f)
{
    Passes(v, f);
}

template <class V>
void Record(V& v, cColorSketchFilter& f)
{
    v.I32(f.blur);
    v.I32(f.opacity);
    v.I32(f.mode);
}

// The coordinate-mapping filters do not store their edge mode.
template <class V>
void Record(V& v, cDiffuseFilter& f)
{
    v.I32(f.amount);
}

template <class V>
void Record(V& v, cDotsSketchFilter& f)
{
    v.Float(f.amount);
}

// The edge filter stores only the two settings after its kernels.
template <class V>
void Record(V& v, cEdgeFilter& f)
{
    v.I32(f.offset);
    v.I32(f.spare);
}

template <class V>
void Record(V& v, cExposureFilter& f)
{
    v.Float(f.exposure);
}

template <class V>
void Record(V& v, cGammaFilter& f)
{
    v.Float(f.gamma);
}

template <class V>
void Record(V& v, cGaussianBlurFilter& f)
{
    v.Float(f.radius);
}

template <class V>
void Record(V& v, cGlowFilter& f)
{
    v.I32(f.strength);
    v.Float(f.radius);
}

template <class V>
void Record(V& v, cHighPassFilter& f)
{
    v.Float(f.radius);
}

template <class V>
void Record(V& v, cMarbleFilter& f)
{
    v.I32(f.amount);
    v.I32(f.turbulence);
    v.I32(f.scale);
}

// The maximum filter stores its second value first; the minimum filter keeps the field order.
template <class V>
void Record(V& v, cMaximumFilter& f)
{
    v.I32(f.size);
    v.I32(f.passes);
}

template <class V>
void Record(V& v, cMedianFilter& f)
{
    v.I32(f.size);
}

template <class V>
void Record(V& v, cMinimumFilter& f)
{
    v.I32(f.passes);
    v.I32(f.size);
}

template <class V>
void Record(V& v, cMosaicFilter& f)
{
    v.I32(f.cellWidth);
    v.I32(f.cellHeight);
}

template <class V>
void Record(V& v, cPencilSketchFilter& f)
{
    v.Float(f.radius);
}

template <class V>
void Record(V& v, cPinchFilter& f)
{
    v.I32(f.radius);
    v.I32(f.angle);
    v.I32(f.amount);
    v.I32(f.centerX);
    v.I32(f.centerY);
}

template <class V>
void Record(V& v, cPosterizeFilter& f)
{
    v.I32(f.levels);
}

// The checkerboard stores its cells before its colours.
template <class V>
void Record(V& v, cRenderCheckerBoardFilter& f)
{
    v.I32(f.cellWidth);
    v.I32(f.cellHeight);
    v.Colour(f.color1);
    v.Colour(f.color2);
}

template <class V>
void Record(V& v, cTemperatureFilter& f)
{
    v.I32(f.temperature);
}

template <class V>
void Record(V& v, cTwirlFilter& f)
{
    v.I32(f.radius);
    v.I32(f.angle);
    v.I32(f.centerX);
    v.I32(f.centerY);
}

template <class V>
void Record(V& v, cTritoneFilter& f)
{
    v.Colour(f.highlightColor);
    v.Colour(f.midtoneColor);
    v.Colour(f.shadowColor);
}

template <class V>
void Record(V& v, cDuotoneFilter& f)
{
    v.Colour(f.highlightColor);
    v.Colour(f.shadowColor);
}

template <class V>
void Record(V& v, cGradientMapFilter& f)
{
    v.Gradient(f.gradient);
}

template <class V>
void Record(V& v, cChannelMixerFilter& f)
{
    v.U8(f.monochrome);
    for (cChannelMixerFilter::sMix* mix : {&f.monoMix, &f.redOutput, &f.greenOutput, &f.blueOutput}) {
        v.I32(mix->blue);
        v.I32(mix->green);
        v.I32(mix->red);
        v.I32(mix->reserved);
    }
}

template <class V>
void Record(V& v, cRGBFilter& f)
{
    v.Colour(f.sourceColor);
    v.Colour(f.destinationColor);
}

// Any class without parameters.
template <class V>
void Record(V&, cFilter&)
{
}

// State built from the parameters that a filter keeps beside them and does not rebuild when they
// change by hand: made again from the values just read.
void Rebuild(cFilter&) {}
void Rebuild(cGaussianBlurFilter& f) { f.BuildKernel(); }
void Rebuild(cSpatialFilter& f) { f.RecomputeScale(); }
void Rebuild(cCurvesFilter& f)
{
    for (cCurvesFilter::sCurve& curve : f.curves)
        curve.spline.secondDerivatives.clear();
}

// Calls fn with the filter as the class that the id names: fn(static_cast<Class&>(filter)).
// Returns false for an id without a record. The filter must be of that class (the reader made it
// from the id; the writer found the id from the class).
template <class Fn>
bool WithClass(FilterId id, cFilter& filter, Fn&& fn)
{
#define KW_CLASS(Class) fn(static_cast<Class&>(filter)); return true
    switch (id) {
    case 0: KW_CLASS(cCurvesFilter);
    case 1: KW_CLASS(cLevelFilter);
    case 2: KW_CLASS(cQuantizeFilter);
    case 3:
    case 28: KW_CLASS(cHSBAdjustFilter);
    case 4: KW_CLASS(cBinaryContrastEnhanceFilter);
    case 5: KW_CLASS(cColorBalanceFilter);
    case 6: KW_CLASS(cZoomBlurFilter);
    case 7: KW_CLASS(cRadialBlurFilter);
    case 8: KW_CLASS(cMotionBlurFilter);
    case 9: KW_CLASS(cPortraitGlowFilter);
    case 10:
    case 73: KW_CLASS(cUnSharpMaskFilter);
    case 11:
    case 66: KW_CLASS(cCloudFilter);
    case 12: KW_CLASS(cSpatialFilter);
    case 13: KW_CLASS(cAdvancedGlowFilter);
    case 14: KW_CLASS(cMiniatureFilter);
    case 15: KW_CLASS(cVintageFilter);
    case 16: KW_CLASS(cAutoColorBalanceFilter);
    case 17: KW_CLASS(cAutoLevelFilter);
    case 18: KW_CLASS(cAutoContrastFilter);
    case 19: KW_CLASS(cInvertFilter);
    case 20: KW_CLASS(cGrayScaleFilter);
    case 21: KW_CLASS(cSepiaFilter);
    case 22: KW_CLASS(cSharpenFilter);
    case 23: KW_CLASS(cAddNoiseFilter);
    case 24: KW_CLASS(cBlurFilter);
    case 25: KW_CLASS(cBoxBlurFilter);
    case 26: KW_CLASS(cBrightnessContrastFilter);
    case 27: KW_CLASS(cClosingFilter);
    case 29: KW_CLASS(cColorSketchFilter);
    case 30: KW_CLASS(cDesaturateFilter);
    case 31: KW_CLASS(cDiffuseFilter);
    case 32: KW_CLASS(cDotsSketchFilter);
    case 33: KW_CLASS(cEdgeFilter);
    case 34: KW_CLASS(cExposureFilter);
    case 35: KW_CLASS(cGammaFilter);
    case 36: KW_CLASS(cGaussianBlurFilter);
    case 37: KW_CLASS(cGlowFilter);
    case 51: KW_CLASS(cHighPassFilter);
    case 52: KW_CLASS(cHistogramEqualFilter);
    case 53: KW_CLASS(cMarbleFilter);
    case 54: KW_CLASS(cMaximumFilter);
    case 55: KW_CLASS(cMedianFilter);
    case 56: KW_CLASS(cMinimumFilter);
    case 57: KW_CLASS(cMosaicFilter);
    case 58: KW_CLASS(cOpeningFilter);
    case 59: KW_CLASS(cOutliningFilter);
    case 60: KW_CLASS(cPencilSketchFilter);
    case 61: KW_CLASS(cPinchFilter);
    case 62: KW_CLASS(cPosterizeFilter);
    case 65: KW_CLASS(cRenderCheckerBoardFilter);
    case 67: KW_CLASS(cRippleFilter);
    case 68: KW_CLASS(cSharpenEdgeFilter);
    case 69: KW_CLASS(cSkeletonizationFilter);
    case 70: KW_CLASS(cSolarizeFilter);
    case 71: KW_CLASS(cTemperatureFilter);
    case 72: KW_CLASS(cTwirlFilter);
    case 74: KW_CLASS(cTritoneFilter);
    case 75: KW_CLASS(cDuotoneFilter);
    case 76: KW_CLASS(cGradientMapFilter);
    case 77: KW_CLASS(cChannelMixerFilter);
    case 78: KW_CLASS(cRGBFilter);
    default: return false;
    }
#undef KW_CLASS
}

template <class T>
bool Is(const cFilter& filter)
{
    return dynamic_cast<const T*>(&filter) != nullptr;
}

// The id a filter is stored under, found from its class in the order of the id table (the ids
// that share a class with an earlier one are never written). kNoRecordId for a class without a
// record and for no filter.
FilterId IdOfClass(const cFilter* filter)
{
    if (!filter)
        return kNoRecordId;
    const cFilter& f = *filter;
    if (Is<cCurvesFilter>(f)) return 0;
    if (Is<cLevelFilter>(f)) return 1;
    if (Is<cQuantizeFilter>(f)) return 2;
    if (Is<cHSBAdjustFilter>(f)) return 3;
    if (Is<cBinaryContrastEnhanceFilter>(f)) return 4;
    if (Is<cColorBalanceFilter>(f)) return 5;
    if (Is<cZoomBlurFilter>(f)) return 6;
    if (Is<cRadialBlurFilter>(f)) return 7;
    if (Is<cMotionBlurFilter>(f)) return 8;
    if (Is<cPortraitGlowFilter>(f)) return 9;
    if (Is<cUnSharpMaskFilter>(f)) return 10;
    if (Is<cCloudFilter>(f)) return 11;
    if (Is<cSpatialFilter>(f)) return 12;
    if (Is<cAdvancedGlowFilter>(f)) return 13;
    if (Is<cMiniatureFilter>(f)) return 14;
    if (Is<cVintageFilter>(f)) return 15;
    if (Is<cAutoColorBalanceFilter>(f)) return 16;
    if (Is<cAutoLevelFilter>(f)) return 17;
    if (Is<cAutoContrastFilter>(f)) return 18;
    if (Is<cInvertFilter>(f)) return 19;
    if (Is<cGrayScaleFilter>(f)) return 20;
    if (Is<cSepiaFilter>(f)) return 21;
    if (Is<cSharpenFilter>(f)) return 22;
    if (Is<cAddNoiseFilter>(f)) return 23;
    if (Is<cBlurFilter>(f)) return 24;
    if (Is<cBoxBlurFilter>(f)) return 25;
    if (Is<cBrightnessContrastFilter>(f)) return 26;
    if (Is<cClosingFilter>(f)) return 27;
    if (Is<cColorSketchFilter>(f)) return 29;
    if (Is<cDesaturateFilter>(f)) return 30;
    if (Is<cDiffuseFilter>(f)) return 31;
    if (Is<cDotsSketchFilter>(f)) return 32;
    if (Is<cEdgeFilter>(f)) return 33;
    if (Is<cExposureFilter>(f)) return 34;
    if (Is<cGammaFilter>(f)) return 35;
    if (Is<cGaussianBlurFilter>(f)) return 36;
    if (Is<cGlowFilter>(f)) return 37;
    if (Is<cHighPassFilter>(f)) return 51;
    if (Is<cHistogramEqualFilter>(f)) return 52;
    if (Is<cMarbleFilter>(f)) return 53;
    if (Is<cMaximumFilter>(f)) return 54;
    if (Is<cMedianFilter>(f)) return 55;
    if (Is<cMinimumFilter>(f)) return 56;
    if (Is<cMosaicFilter>(f)) return 57;
    if (Is<cOpeningFilter>(f)) return 58;
    if (Is<cOutliningFilter>(f)) return 59;
    if (Is<cPencilSketchFilter>(f)) return 60;
    if (Is<cPinchFilter>(f)) return 61;
    if (Is<cPosterizeFilter>(f)) return 62;
    if (Is<cRenderCheckerBoardFilter>(f)) return 65;
    if (Is<cRippleFilter>(f)) return 67;
    if (Is<cSharpenEdgeFilter>(f)) return 68;
    if (Is<cSkeletonizationFilter>(f)) return 69;
    if (Is<cSolarizeFilter>(f)) return 70;
    if (Is<cTemperatureFilter>(f)) return 71;
    if (Is<cTwirlFilter>(f)) return 72;
    if (Is<cTritoneFilter>(f)) return 74;
    if (Is<cDuotoneFilter>(f)) return 75;
    if (Is<cGradientMapFilter>(f)) return 76;
    if (Is<cChannelMixerFilter>(f)) return 77;
    if (Is<cRGBFilter>(f)) return 78;
    return kNoRecordId;
}

// The newest record version of the class an id names.
uint16_t NewestRecordVersion(FilterId id) { return id == 14 ? 1 : 0; }

}  // namespace

bool cQVFile::WriteFilterBlock(const cFilter* filter, uint32_t magic, uint32_t version)
{
    (void)magic;
    bool ok = true;
    if (version > 1)
        ok = WriteU16(0) && ok;
    const FilterId id = IdOfClass(filter);
    ok = WriteU32(id) && ok;
    if (id == kNoRecordId)
        return ok;
    const uint16_t recordVersion = NewestRecordVersion(id);
    ok = WriteU16(recordVersion) && ok;
    cRecordWriter writer(*this, recordVersion);
    // The writer only reads the fields it is handed.
    WithClass(id, const_cast<cFilter&>(*filter), [&writer](auto& f) { Record(writer, f); });
    return writer.Succeeded() && ok;
}

bool cQVFile::ReadFilterBlock(cBatchFilterEntry& entry, uint32_t magic, uint32_t version)
{
    (void)magic;
    uint16_t blockVersion = 0;
    if (version > 1 && !ReadBlockVersion(blockVersion))
        return false;
    // From here on the entry's old filter is replaced: by the one read, or by none.
    entry.filter.reset();
    uint32_t id = 0;
    if (!ReadU32(id))
        return false;
    std::unique_ptr<cFilter> filter(id <= kLastRecordId ? ConstructFilter(id) : nullptr);
    if (!filter) {
        // A photo look is stored without a record (as the id that names no class): its entry's own
        // id makes it again, with the only value a look has, its creator's strength.
        if (entry.filterId >= kFirstLookId && entry.filterId <= kLastLookId) {
            entry.filter.reset(CreateFilter(entry.filterId));
            return entry.filter != nullptr;
        }
        return false;
    }
    uint16_t recordVersion = 0;
    if (!ReadBlockVersion(recordVersion))
        return false;
    cRecordReader reader(*this, recordVersion);
    WithClass(id, *filter, [&reader](auto& f) {
        Record(reader, f);
        Rebuild(f);
    });
    if (!reader.Succeeded())
        return false;
    entry.filter = std::move(filter);
    return true;
}

}  // namespace Quorvane
