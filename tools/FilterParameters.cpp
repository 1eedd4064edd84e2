#include "tools/FilterParameters.h"

#include "filters/AddNoiseFilter.h"
#include "filters/AdvancedGlowFilter.h"
#include "filters/BinaryContrastEnhanceFilter.h"
#include "filters/BoxBlurFilter.h"
#include "filters/BrightnessContrastFilter.h"
#include "filters/ChannelMixerFilter.h"
#include "filters/ClosingFilter.h"
#include "filters/CloudFilter.h"
#include "filters/ColorBalanceFilter.h"
#include "filters/CurvesFilter.h"
#include "filters/DiffuseFilter.h"
#include "filters/DuotoneFilter.h"
#include "filters/EdgeFilter.h"
#include "filters/ExposureFilter.h"
#include "filters/GammaFilter.h"
#include "filters/GaussianBlurFilter.h"
#include "filters/GlowFilter.h"
#include "filters/GradientMapFilter.h"
#include "filters/HSBAdjustFilter.h"
#include "filters/HighPassFilter.h"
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
#include "filters/SkeletonizationFilter.h"
#include "filters/SketchFilters.h"
#include "filters/SpatialFilter.h"
#include "filters/TemperatureFilter.h"
#include "filters/TritoneFilter.h"
#include "filters/TwirlFilter.h"
#include "filters/UnSharpMaskFilter.h"
#include "filters/VintageFilter.h"
#include "filters/ZoomBlurFilter.h"

#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <functional>

namespace KwTool
{

namespace
{

enum class Kind
{
    Int32,
    UInt32,
    Flag8,
    Float32,
    Points,
    Integers,     // std::vector<int32_t>: "v,v,..."
    ColorStops,   // cGradation colour stops: "position:0xRRGGBB,..."
    AlphaStops,   // cGradation alpha stops: "position:alpha,..."
};

struct sField
{
    std::string name;
    Kind kind;
    void* address;
};

class cFieldList
{
public:
    std::vector<sField> fields;

    void Add(const std::string& name, int32_t& field) { fields.push_back({name, Kind::Int32, &field}); }
    void Add(const std::string& name, uint32_t& field) { fields.push_back({name, Kind::UInt32, &field}); }
    void Add(const std::string& name, uint8_t& field) { fields.push_back({name, Kind::Flag8, &field}); }
    void Add(const std::string& name, float& field) { fields.push_back({name, Kind::Float32, &field}); }
    void Add(const std::string& name, cSpline& field) { fields.push_back({name, Kind::Points, &field}); }
    void Add(const std::string& name, std::vector<int32_t>& field) { fields.push_back({name, Kind::Integers, &field}); }
    void Add(const std::string& name, std::vector<Painter::cGradation::cColorStop>& field)
    {
        fields.push_back({name, Kind::ColorStops, &field});
    }
    void Add(const std::string& name, std::vector<Painter::cGradation::cAlphaStop>& field)
    {
        fields.push_back({name, Kind::AlphaStops, &field});
    }

    // Recomputes the filter's derived fields after one of its fields was set; may be empty.
    std::function<void()> rebuild;
};

std::string Indexed(const char* array, int index, const char* field)
{
    return std::string(array) + "[" + std::to_string(index) + "]." + field;
}

void AddTone(cFieldList& list, const char* name, Quorvane::cColorBalanceFilter::sTone& tone)
{
    const std::string prefix = std::string(name) + ".";
    list.Add(prefix + "blue", tone.blue);
    list.Add(prefix + "green", tone.green);
    list.Add(prefix + "red", tone.red);
    list.Add(prefix + "flag", tone.flag);
}

void AddMix(cFieldList& list, const char* name, Quorvane::cChannelMixerFilter::sMix& mix)
{
    const std::string prefix = std::string(name) + ".";
    list.Add(prefix + "blue", mix.blue);
    list.Add(prefix + "green", mix.green);
    list.Add(prefix + "red", mix.red);
    list.Add(prefix + "reserved", mix.reserved);
}

void AddKernel(cFieldList& list, const char* name, int32_t (&kernel)[9])
{
    for (int k = 0; k < 9; ++k)
        list.Add(std::string(name) + "[" + std::to_string(k) + "]", kernel[k]);
}

// The fields of the filter's class in declared order; empty for classes without parameters.
cFieldList FieldsOf(Quorvane::cFilter& filter)
{
    using namespace Quorvane;
    cFieldList list;
    if (auto* f = dynamic_cast<cRGBFilter*>(&filter)) {
        list.Add("sourceColor", f->sourceColor);
        list.Add("destinationColor", f->destinationColor);
    } else if (auto* f = dynamic_cast<cPosterizeFilter*>(&filter)) {
        list.Add("levels", f->levels);
    } else if (auto* f = dynamic_cast<cQuantizeFilter*>(&filter)) {
        list.Add("mask", f->mask);
    } else if (auto* f = dynamic_cast<cHSBAdjustFilter*>(&filter)) {
        for (int k = 0; k < 7; ++k) {
            list.Add(Indexed("ranges", k, "index"), f->ranges[k].index);
            list.Add(Indexed("ranges", k, "hue"), f->ranges[k].hue);
            list.Add(Indexed("ranges", k, "saturation"), f->ranges[k].saturation);
            list.Add(Indexed("ranges", k, "lightness"), f->ranges[k].lightness);
        }
        list.Add("colorize", f->colorize);
        list.Add("colorizeHue", f->colorizeHue);
        list.Add("colorizeSaturation", f->colorizeSaturation);
        list.Add("colorizeLightness", f->colorizeLightness);
    } else if (auto* f = dynamic_cast<cBrightnessContrastFilter*>(&filter)) {
        list.Add("brightness", f->brightness);
        list.Add("contrast", f->contrast);
    } else if (auto* f = dynamic_cast<cBinaryContrastEnhanceFilter*>(&filter)) {
        list.Add("threshold", f->threshold);
        list.Add("redThreshold", f->redThreshold);
        list.Add("greenThreshold", f->greenThreshold);
        list.Add("blueThreshold", f->blueThreshold);
        list.Add("rgbControl", f->rgbControl);
    } else if (auto* f = dynamic_cast<cColorBalanceFilter*>(&filter)) {
        AddTone(list, "shadows", f->shadows);
        AddTone(list, "midtones", f->midtones);
        AddTone(list, "highlights", f->highlights);
    } else if (auto* f = dynamic_cast<cLevelFilter*>(&filter)) {
        for (int k = 0; k < 4; ++k) {
            list.Add(Indexed("channels", k, "inputBlack"), f->channels[k].inputBlack);
            list.Add(Indexed("channels", k, "gamma"), f->channels[k].gamma);
            list.Add(Indexed("channels", k, "inputWhite"), f->channels[k].inputWhite);
            list.Add(Indexed("channels", k, "outputBlack"), f->channels[k].outputBlack);
            list.Add(Indexed("channels", k, "outputWhite"), f->channels[k].outputWhite);
        }
    } else if (auto* f = dynamic_cast<cCurvesFilter*>(&filter)) {
        for (int k = 0; k < 4; ++k) {
            list.Add(Indexed("curves", k, "inputBlack"), f->curves[k].inputBlack);
            list.Add(Indexed("curves", k, "inputWhite"), f->curves[k].inputWhite);
            list.Add(Indexed("curves", k, "outputBlack"), f->curves[k].outputBlack);
            list.Add(Indexed("curves", k, "outputWhite"), f->curves[k].outputWhite);
            list.Add(Indexed("curves", k, "points"), f->curves[k].spline);
        }
    } else if (auto* f = dynamic_cast<cGammaFilter*>(&filter)) {
        list.Add("gamma", f->gamma);
    } else if (auto* f = dynamic_cast<cTemperatureFilter*>(&filter)) {
        list.Add("temperature", f->temperature);
    } else if (auto* f = dynamic_cast<cExposureFilter*>(&filter)) {
        list.Add("exposure", f->exposure);
    } else if (auto* f = dynamic_cast<cTritoneFilter*>(&filter)) {
        list.Add("highlightColor", f->highlightColor);
        list.Add("midtoneColor", f->midtoneColor);
        list.Add("shadowColor", f->shadowColor);
    } else if (auto* f = dynamic_cast<cDuotoneFilter*>(&filter)) {
        list.Add("highlightColor", f->highlightColor);
        list.Add("shadowColor", f->shadowColor);
    } else if (auto* f = dynamic_cast<cGradientMapFilter*>(&filter)) {
        list.Add("gradient.colorStops", f->gradient.colorStops);
        list.Add("gradient.alphaStops", f->gradient.alphaStops);
    } else if (auto* f = dynamic_cast<cChannelMixerFilter*>(&filter)) {
        list.Add("monochrome", f->monochrome);
        AddMix(list, "monoMix", f->monoMix);
        AddMix(list, "redOutput", f->redOutput);
        AddMix(list, "greenOutput", f->greenOutput);
        AddMix(list, "blueOutput", f->blueOutput);
    } else if (auto* f = dynamic_cast<cSpatialFilter*>(&filter)) {
        list.Add("kernel", f->kernel);
        list.Add("kernelSize", f->kernelSize);
        list.Add("divisor", f->divisor);
        list.Add("spare", f->spare);
        list.Add("subtractSource", f->subtractSource);
        list.Add("invertResult", f->invertResult);
        list.Add("addSource", f->addSource);
        list.rebuild = [f] { f->RecomputeScale(); };
    } else if (auto* f = dynamic_cast<cEdgeFilter*>(&filter)) {
        AddKernel(list, "kernelX", f->kernelX);
        AddKernel(list, "kernelY", f->kernelY);
        list.Add("offset", f->offset);
        list.Add("spare", f->spare);
    } else if (auto* f = dynamic_cast<cBoxBlurFilter*>(&filter)) {
        list.Add("radius", f->radius);
    } else if (auto* f = dynamic_cast<cGaussianBlurFilter*>(&filter)) {
        list.Add("radius", f->radius);
        list.rebuild = [f] { f->BuildKernel(); };
    } else if (auto* f = dynamic_cast<cHighPassFilter*>(&filter)) {
        list.Add("radius", f->radius);
    } else if (auto* f = dynamic_cast<cZoomBlurFilter*>(&filter)) {
        list.Add("amount", f->amount);
        list.Add("centerX", f->centerX);
        list.Add("centerY", f->centerY);
    } else if (auto* f = dynamic_cast<cRadialBlurFilter*>(&filter)) {
        list.Add("amount", f->amount);
        list.Add("centerX", f->centerX);
        list.Add("centerY", f->centerY);
    } else if (auto* f = dynamic_cast<cMotionBlurFilter*>(&filter)) {
        list.Add("radius", f->radius);
        list.Add("angle", f->angle);
        list.Add("spacing", f->spacing);
    } else if (auto* f = dynamic_cast<cPortraitGlowFilter*>(&filter)) {
        list.Add("radius", f->radius);
        list.Add("brightness", f->brightness);
        list.Add("contrast", f->contrast);
        list.Add("strength", f->strength);
    } else if (auto* f = dynamic_cast<cMinimumFilter*>(&filter)) {
        list.Add("passes", f->passes);
        list.Add("size", f->size);
    } else if (auto* f = dynamic_cast<cMaximumFilter*>(&filter)) {
        list.Add("passes", f->passes);
        list.Add("size", f->size);
    } else if (auto* f = dynamic_cast<cMedianFilter*>(&filter)) {
        list.Add("size", f->size);
    } else if (auto* f = dynamic_cast<cOpeningFilter*>(&filter)) {
        list.Add("passes", f->passes);
    } else if (auto* f = dynamic_cast<cClosingFilter*>(&filter)) {
        list.Add("passes", f->passes);
    } else if (auto* f = dynamic_cast<cOutliningFilter*>(&filter)) {
        list.Add("passes", f->passes);
    } else if (auto* f = dynamic_cast<cSkeletonizationFilter*>(&filter)) {
        list.Add("passes", f->passes);
    } else if (auto* f = dynamic_cast<cUnSharpMaskFilter*>(&filter)) {
        list.Add("amount", f->amount);
        list.Add("radius", f->radius);
        list.Add("threshold", f->threshold);
    } else if (auto* f = dynamic_cast<cGlowFilter*>(&filter)) {
        list.Add("strength", f->strength);
        list.Add("radius", f->radius);
    } else if (auto* f = dynamic_cast<cAdvancedGlowFilter*>(&filter)) {
        list.Add("darkenAmount", f->darkenAmount);
        list.Add("screenAmount", f->screenAmount);
        list.Add("radius", f->radius);
    } else if (auto* f = dynamic_cast<cMosaicFilter*>(&filter)) {
        list.Add("cellWidth", f->cellWidth);
        list.Add("cellHeight", f->cellHeight);
    } else if (auto* f = dynamic_cast<cCloudFilter*>(&filter)) {
        list.Add("color1", f->color1);
        list.Add("color2", f->color2);
    } else if (auto* f = dynamic_cast<cRenderCheckerBoardFilter*>(&filter)) {
        list.Add("color1", f->color1);
        list.Add("color2", f->color2);
        list.Add("cellWidth", f->cellWidth);
        list.Add("cellHeight", f->cellHeight);
    } else if (auto* f = dynamic_cast<cAddNoiseFilter*>(&filter)) {
        list.Add("amount", f->amount);
        list.Add("monochrome", f->monochrome);
    } else if (auto* f = dynamic_cast<cDiffuseFilter*>(&filter)) {
        list.Add("edgeMode", f->edgeMode);
        list.Add("amount", f->amount);
    } else if (auto* f = dynamic_cast<cMarbleFilter*>(&filter)) {
        list.Add("edgeMode", f->edgeMode);
        list.Add("amount", f->amount);
        list.Add("turbulence", f->turbulence);
        list.Add("scale", f->scale);
    } else if (auto* f = dynamic_cast<cPinchFilter*>(&filter)) {
        list.Add("edgeMode", f->edgeMode);
        list.Add("radius", f->radius);
        list.Add("angle", f->angle);
        list.Add("amount", f->amount);
        list.Add("centerX", f->centerX);
        list.Add("centerY", f->centerY);
    } else if (auto* f = dynamic_cast<cTwirlFilter*>(&filter)) {
        list.Add("edgeMode", f->edgeMode);
        list.Add("radius", f->radius);
        list.Add("angle", f->angle);
        list.Add("centerX", f->centerX);
        list.Add("centerY", f->centerY);
    } else if (auto* f = dynamic_cast<cRippleFilter*>(&filter)) {
        list.Add("edgeMode", f->edgeMode);
    } else if (auto* f = dynamic_cast<cVintageFilter*>(&filter)) {
        list.Add("brightness", f->brightness);
        list.Add("contrast", f->contrast);
        list.Add("hue", f->hue);
        list.Add("saturation", f->saturation);
        list.Add("tintOpacity", f->tintOpacity);
        list.Add("washColor", f->washColor);
        list.Add("washAmount", f->washAmount);
        list.Add("highlightColor", f->highlightColor);
        list.Add("shadowColor", f->shadowColor);
        list.Add("duotoneOpacity", f->duotoneOpacity);
        list.Add("vignette", f->vignette);
    } else if (auto* f = dynamic_cast<cPencilSketchFilter*>(&filter)) {
        list.Add("radius", f->radius);
    } else if (auto* f = dynamic_cast<cDotsSketchFilter*>(&filter)) {
        list.Add("amount", f->amount);
    } else if (auto* f = dynamic_cast<cColorSketchFilter*>(&filter)) {
        list.Add("blur", f->blur);
        list.Add("opacity", f->opacity);
        list.Add("mode", f->mode);
    } else if (auto* f = dynamic_cast<cMiniatureFilter*>(&filter)) {
        list.Add("size", f->size);
        list.Add("blur", f->blur);
        list.Add("contrast", f->contrast);
        list.Add("centerY", f->centerY);
        list.Add("centerX", f->centerX);
        list.Add("saturation", f->saturation);
        list.Add("angle", f->angle);
    } else if (auto* f = dynamic_cast<cPhotoLookFilter*>(&filter)) {
        list.Add("strength", f->strength);
    }
    return list;
}

// A whole decimal or 0x-hex integer between INT32_MIN and UINT32_MAX, as its 32 bits.
bool ParseInteger(const char* text, uint32_t& out)
{
    if (*text == 0)
        return false;
    char* end = nullptr;
    errno = 0;
    const long long value = std::strtoll(text, &end, 0);
    if (errno != 0 || *end != 0 || value < INT32_MIN || value > int64_t(UINT32_MAX))
        return false;
    out = static_cast<uint32_t>(value);
    return true;
}

bool ParseReal(const char* text, float& out)
{
    if (*text == 0)
        return false;
    char* end = nullptr;
    errno = 0;
    const float value = std::strtof(text, &end);
    if (*end != 0)
        return false;
    out = value;
    return true;
}

// "x:y,x:y,..."
bool ParsePoints(const std::string& text, std::vector<cPointF>& out)
{
    out.clear();
    size_t start = 0;
    while (start <= text.size()) {
        size_t comma = text.find(',', start);
        if (comma == std::string::npos)
            comma = text.size();
        const std::string pair = text.substr(start, comma - start);
        const size_t colon = pair.find(':');
        cPointF point;
        if (colon == std::string::npos || !ParseReal(pair.substr(0, colon).c_str(), point.x) ||
            !ParseReal(pair.substr(colon + 1).c_str(), point.y))
            return false;
        out.push_back(point);
        start = comma + 1;
    }
    return !out.empty();
}

// "a:b,a:b,..." as pairs of integers, each within lo..hi.
bool ParseIntegerPairs(const std::string& text, uint32_t loFirst, uint32_t hiFirst, uint32_t hiSecond,
                       std::vector<std::pair<uint32_t, uint32_t>>& out)
{
    out.clear();
    size_t start = 0;
    while (start <= text.size()) {
        size_t comma = text.find(',', start);
        if (comma == std::string::npos)
            comma = text.size();
        const std::string pair = text.substr(start, comma - start);
        const size_t colon = pair.find(':');
        uint32_t first = 0, second = 0;
        if (colon == std::string::npos || !ParseInteger(pair.substr(0, colon).c_str(), first) ||
            !ParseInteger(pair.substr(colon + 1).c_str(), second) || first < loFirst || first > hiFirst ||
            second > hiSecond)
            return false;
        out.emplace_back(first, second);
        start = comma + 1;
    }
    return true;
}

// "v,v,..." as 32-bit integers.
bool ParseIntegers(const std::string& text, std::vector<int32_t>& out)
{
    out.clear();
    size_t start = 0;
    while (start <= text.size()) {
        size_t comma = text.find(',', start);
        if (comma == std::string::npos)
            comma = text.size();
        uint32_t word = 0;
        if (!ParseInteger(text.substr(start, comma - start).c_str(), word))
            return false;
        out.push_back(static_cast<int32_t>(word));
        start = comma + 1;
    }
    return true;
}

// Sets the field from its text; false, nothing changed, when the text does not parse.
bool SetField(const sField& field, const std::string& value)
{
    uint32_t word = 0;
    switch (field.kind) {
    case Kind::Int32:
        if (!ParseInteger(value.c_str(), word))
            return false;
        *static_cast<int32_t*>(field.address) = static_cast<int32_t>(word);
        return true;
    case Kind::UInt32:
        if (!ParseInteger(value.c_str(), word))
            return false;
        *static_cast<uint32_t*>(field.address) = word;
        return true;
    case Kind::Flag8:
        if (value == "true")
            word = 1;
        else if (value == "false")
            word = 0;
        else if (!ParseInteger(value.c_str(), word) || word > 255)
            return false;
        *static_cast<uint8_t*>(field.address) = static_cast<uint8_t>(word);
        return true;
    case Kind::Float32:
        return ParseReal(value.c_str(), *static_cast<float*>(field.address));
    case Kind::Points: {
        std::vector<cPointF> points;
        if (!ParsePoints(value, points))
            return false;
        cSpline& spline = *static_cast<cSpline*>(field.address);
        spline.points = points;
        spline.secondDerivatives.clear();
        return true;
    }
    case Kind::Integers: {
        std::vector<int32_t> values;
        if (!ParseIntegers(value, values))
            return false;
        *static_cast<std::vector<int32_t>*>(field.address) = values;
        return true;
    }
    case Kind::ColorStops: {
        std::vector<std::pair<uint32_t, uint32_t>> pairs;
        if (!ParseIntegerPairs(value, 0, 255, 0xFFFFFF, pairs))
            return false;
        auto& stops = *static_cast<std::vector<Painter::cGradation::cColorStop>*>(field.address);
        stops.clear();
        for (const auto& [position, colour] : pairs) {
            Painter::cGradation::cColorStop stop;
            stop.position = static_cast<uint8_t>(position);
            stop.colour = colour;
            stops.push_back(stop);
        }
        return true;
    }
    case Kind::AlphaStops: {
        std::vector<std::pair<uint32_t, uint32_t>> pairs;
        if (!ParseIntegerPairs(value, 0, 255, 255, pairs))
            return false;
        auto& stops = *static_cast<std::vector<Painter::cGradation::cAlphaStop>*>(field.address);
        stops.clear();
        for (const auto& [position, alpha] : pairs) {
            Painter::cGradation::cAlphaStop stop;
            stop.position = static_cast<uint8_t>(position);
            stop.alpha = static_cast<uint8_t>(alpha);
            stops.push_back(stop);
        }
        return true;
    }
    }
    return false;
}

}  // namespace

bool SetFilterParameter(Quorvane::cFilter& filter, const std::string& name, const std::string& value)
{
    const cFieldList list = FieldsOf(filter);
    for (const sField& field : list.fields) {
        if (field.name != name)
            continue;
        if (!SetField(field, value))
            return false;
        if (list.rebuild)
            list.rebuild();
        return true;
    }
    return false;
}

std::vector<std::string> FilterParameterNames(Quorvane::cFilter& filter)
{
    std::vector<std::string> names;
    for (const sField& field : FieldsOf(filter).fields)
        names.push_back(field.name);
    return names;
}

}  // namespace KwTool
