#pragma once
// The font description and the portable logical-font record against the system's LOGFONTW
// (Windows builds only). The description converts through cLogFont, so both directions follow
// cFontInfo::ToLogFont and cFontInfo::FromLogFont.

#include "painter/FontInfo.h"

#include "painter/Windows_win.h"

namespace Painter
{

// Field by field; precisions, quality and pitch-and-family become 0. The face keeps at most 31
// units.
void ToLogFont(const cLogFont& font, LOGFONTW& record);
void FromLogFont(const LOGFONTW& record, cLogFont& font);

// cFontInfo::ToLogFont and cFontInfo::FromLogFont on the system's record.
void ToLogFont(const cFontInfo& info, LOGFONTW& record);
bool FromLogFont(cFontInfo& info, const LOGFONTW& record);

}  // namespace Painter
