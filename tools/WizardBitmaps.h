#pragma once
// The bitmaps of the menu bar and the wizard, drawn as simple shapes: the menu bar's button glyphs, the page icons,
// the menu button's glyphs, the step pictures, the resize page's six mode pictures and the rotate page's picture
// (their ids are those of resources/ResourceIds.h).

#include "skin/ResourceBitmaps.h"

#include <vector>

namespace KwTool
{

// Appends the bitmaps, each as its BMP file under resources/.
void AppendWizardBitmaps(std::vector<Skin::cGeneratedBitmap>& bitmaps);

}  // namespace KwTool
