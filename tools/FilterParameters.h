#pragma once
// The parameter fields of the filters by name, for `kwtool filter NAME=VALUE`: plain fields by
// their own names ("levels", "mask", "rgbControl"), records by index and field
// ("ranges[0].hue", "channels[3].inputWhite", "shadows.red") and curve points as
// "curves[3].points=0:0,89:64,163:191,255:255", integer lists as "kernel=0,-2,0,..." and gradient
// stops as "gradient.colorStops=0:0x373153,255:0x9C89A5". Derived fields are recomputed after a
// field is set.

#include "filters/Filter.h"

#include <string>
#include <vector>

namespace KwTool
{

// Sets the named field of the filter from its text: integers in decimal or 0x-hex (negative
// allowed), flags as 0/1/true/false, reals as decimal numbers, points as x:y pairs separated by
// commas (setting points empties the curve's cache). False, nothing changed, for a name the
// filter does not have or a value that does not parse.
bool SetFilterParameter(Quorvane::cFilter& filter, const std::string& name, const std::string& value);

// The names SetFilterParameter knows for this filter, in the order of its job-file record.
std::vector<std::string> FilterParameterNames(Quorvane::cFilter& filter);

}  // namespace KwTool
