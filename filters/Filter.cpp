/*
 * Holds the filter base's defaults: empty presets, a class flag of false, the option flags by
 * address, the affected rectangle, and the check that Apply methods run before filtering.
 */
#include "filters/Filter.h"

namespace Quorvane
{

cFilter::~cFilter() = default;

bool cFilter::GetClassFlag() const { return false; }

uint8_t* cFilter::GetFlags() { return optionFlags; }

void cFilter::SetSampleParameters() {}

void cFilter::SetDefaultParameters() {}

cRect cFilter::GetAffectedRect(const cRect& input, int32_t width, int32_t height) const
{
    cRect affected = input;
    // A wholePicture filter affects the whole width × height picture, whatever the input.
    if (wholePicture)
        affected.Union(cRect(0, 0, width, height));
    return affected;
}

bool cFilter::CanFilter(const Painter::cPicture& destination, const Painter::cPicture& source)
{
    // A source without pixels has nothing to read, so any destination passes, whatever its format.
    if (source.GetHeight() <= 0 || source.GetWidth() <= 0)
        return true;
    return !source.IsEmpty() && !destination.IsEmpty() && source.GetFormat() == Painter::PixelFormat::Bgra32 &&
           destination.GetFormat() == Painter::PixelFormat::Bgra32 &&
           destination.GetWidth() >= source.GetWidth() && destination.GetHeight() >= source.GetHeight();
}

}  // namespace Quorvane
