#include "painter/GlyphSource.h"

namespace Painter
{

// No platform fonts are read outside Windows: text needs an installed source there.
cGlyphSource* GetPlatformGlyphSource()
{
    return nullptr;
}

}  // namespace Painter
