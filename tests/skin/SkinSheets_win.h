#pragma once
// The base look's gallery sheets as functions of a skin, so that every look draws the very same
// layout at the same size: the base look's own sheets and those of the round and flat looks
// compare side by side.

#include "painter/Picture.h"
#include "skin/Skin_win.h"

#include <string>

namespace SkinTest
{

// Each draws its sheet with the skin (palette, fonts and glyph picture already applied), writes
// it as name.png into KW_DUMP_DIR when that is set and the name is not empty, and copies the
// drawn sheet into out when it is given.
void DrawBaseButtonsSheet(Skin::cSkin& skin, const std::string& name, Painter::cPicture* out = nullptr);
void DrawBaseBoxesSheet(Skin::cSkin& skin, const std::string& name, Painter::cPicture* out = nullptr);
void DrawBaseBarsSheet(Skin::cSkin& skin, const std::string& name, Painter::cPicture* out = nullptr);
void DrawBaseItemsSheet(Skin::cSkin& skin, const std::string& name, Painter::cPicture* out = nullptr);

}  // namespace SkinTest
