#pragma once
// The scroll-bar parts of a SCROLLINFO with the system's arrow and minimum thumb sizes
// (Windows builds only).

#include "painter/Windows_win.h"
#include "skin/ScrollBarParts.h"

namespace Skin
{

// The values of a SCROLLINFO's fields of the same names.
cScrollValues ScrollValuesOf(const SCROLLINFO& info);

// CalcScrollBarParts with the arrow SM_CYVSCROLL and the thumb minimum SM_CYVTHUMB for a
// vertical bar, SM_CXHSCROLL and SM_CXHTHUMB for a horizontal one.
void CalcScrollBarParts(cRect parts[ScrollPartCount], const cRect& rect, const SCROLLINFO& info, bool tracking,
                        bool vertical);

}  // namespace Skin
