/*
 * Adapts a Win32 SCROLLINFO to the scroll-bar geometry, copying its fields and supplying the
 * system's arrow length and minimum thumb length.
 */
#include "skin/ScrollBarParts_win.h"

namespace Skin
{

cScrollValues ScrollValuesOf(const SCROLLINFO& info)
{
    cScrollValues values;
    values.min = info.nMin;
    values.max = info.nMax;
    values.page = info.nPage;
    values.pos = info.nPos;
    values.trackPos = info.nTrackPos;
    return values;
}

void CalcScrollBarParts(cRect parts[ScrollPartCount], const cRect& rect, const SCROLLINFO& info, bool tracking,
                        bool vertical)
{
    const cScrollValues values = ScrollValuesOf(info);
    // Both metrics are read from the system on each call.
    const int32_t arrow = ::GetSystemMetrics(vertical ? SM_CYVSCROLL : SM_CXHSCROLL);
    const int32_t thumb = ::GetSystemMetrics(vertical ? SM_CYVTHUMB : SM_CXHTHUMB);
    CalcScrollBarParts(parts, rect, values, tracking, vertical, arrow, thumb);
}

}  // namespace Skin
