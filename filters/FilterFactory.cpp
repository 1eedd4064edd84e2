#include "filters/FilterFactory.h"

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

#include <new>

namespace Quorvane
{

namespace
{

// The object of an id's class with the values its creation stores (each class's member
// initialisers or constructor); null for an id without a class.
cFilter* NewFilterOf(FilterId id)
{
    switch (id) {
    case 0: return new cCurvesFilter;
    case 1: return new cLevelFilter;
    case 2: return new cQuantizeFilter;
    case 3:
    case 28: return new cHSBAdjustFilter;
    case 4: return new cBinaryContrastEnhanceFilter;
    case 5: return new cColorBalanceFilter;
    case 6: return new cZoomBlurFilter;
    case 7: return new cRadialBlurFilter;
    case 8: return new cMotionBlurFilter;
    case 9: return new cPortraitGlowFilter;
    case 10:
    case 73: return new cUnSharpMaskFilter;
    case 11:
    case 66: return new cCloudFilter;
    case 12: return new cSpatialFilter;
    case 13: return new cAdvancedGlowFilter;
    case 14: return new cMiniatureFilter;
    case 15: return new cVintageFilter;
    case 16: return new cAutoColorBalanceFilter;
    case 17: return new cAutoLevelFilter;
    case 18: return new cAutoContrastFilter;
    case 19: return new cInvertFilter;
    case 20: return new cGrayScaleFilter;
    case 21: return new cSepiaFilter;
    case 22: return new cSharpenFilter;
    case 23: return new cAddNoiseFilter;
    case 24: return new cBlurFilter;
    case 25: return new cBoxBlurFilter;
    case 26: return new cBrightnessContrastFilter;
    case 27: return new cClosingFilter;
    case 29: return new cColorSketchFilter;
    case 30: return new cDesaturateFilter;
    case 31: return new cDiffuseFilter;
    case 32: return new cDotsSketchFilter;
    case 33: return new cEdgeFilter;
    case 34: return new cExposureFilter;
    case 35: return new cGammaFilter;
    case 36: return new cGaussianBlurFilter;
    case 37: return new cGlowFilter;
    case 51: return new cHighPassFilter;
    case 52: return new cHistogramEqualFilter;
    case 53: return new cMarbleFilter;
    case 54: return new cMaximumFilter;
    case 55: return new cMedianFilter;
    case 56: return new cMinimumFilter;
    case 57: return new cMosaicFilter;
    case 58: return new cOpeningFilter;
    case 59: return new cOutliningFilter;
    case 60: return new cPencilSketchFilter;
    case 61: return new cPinchFilter;
    case 62: return new cPosterizeFilter;
    case 65: return new cRenderCheckerBoardFilter;
    case 67: return new cRippleFilter;
    case 68: return new cSharpenEdgeFilter;
    case 69: return new cSkeletonizationFilter;
    case 70: return new cSolarizeFilter;
    case 71: return new cTemperatureFilter;
    case 72: return new cTwirlFilter;
    case 74: return new cTritoneFilter;
    case 75: return new cDuotoneFilter;
    case 76: return new cGradientMapFilter;
    case 77: return new cChannelMixerFilter;
    case 78: return new cRGBFilter;
    case 79: return new cSunsetFilter;
    case 80: return new cCoolFilter;
    case 81: return new cCuteFilter;
    case 82: return new cExtremeContrastFilter;
    case 83: return new cTrendyRetroFilter;
    case 84: return new cDarkProcessedLomoFilter;
    case 85: return new cCoolRetroAnalogFilter;
    case 86: return new cOverProcessedFilter;
    case 87: return new cOldFilter;
    default: return nullptr;
    }
}

}  // namespace

cFilter* CreateFilter(FilterId id)
{
    // Running out of memory while creating (the curves allocate their points) gives no filter.
    cFilter* filter = nullptr;
    try {
        filter = NewFilterOf(id);
        if (filter) {
            filter->SetDefaultParameters();
            if (id == 9)
                filter->SetDefaultParameters();
        }
    } catch (const std::bad_alloc&) {
        delete filter;
        return nullptr;
    }
    return filter;
}

cFilter* ConstructFilter(FilterId id)
{
    try {
        return NewFilterOf(id);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}

}  // namespace Quorvane
