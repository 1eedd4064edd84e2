#pragma once
// The bitmaps of the menu bar and the wizard, drawn as simple shapes: the menu bar's button glyphs (157), the page
// icons (191), the menu button's glyphs (194), the step pictures (196), the resize page's six mode pictures (225, 207,
// 212, 216, 219, 221) and the rotate page's picture (223).

#include "skin/ResourceBitmaps.h"

#include <vector>

namespace KwTool
{

// Appends the bitmaps, each as its BMP file under resources/.
void AppendWizardBitmaps(std::vector<Skin::cGeneratedBitmap>& bitmaps);

}  // namespace KwTool
