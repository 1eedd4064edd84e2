#pragma once
// The render context's view: eight int32 values {source x, y, width, height; destination x, y,
// width, height} mapping caller coordinates to target pixels (see base/ViewMapping.h for the
// rule and MapRectToView).

#include "base/ViewMapping.h"

namespace Painter
{

using cViewMapping = ::cViewMappingData;

}  // namespace Painter
