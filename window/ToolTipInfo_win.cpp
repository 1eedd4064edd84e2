/*
 * Reads a registered tool's record from the tooltip control; false without a window.
 */
#include "window/ToolTip_win.h"

#include <commctrl.h>

namespace Window
{

bool cToolTip::GetToolInfo(TOOLINFOW& tool) const
{
    if (GetHandle() == nullptr)
        return false;
    return ::SendMessageW(GetHandle(), TTM_GETTOOLINFOW, 0, reinterpret_cast<LPARAM>(&tool)) != 0;
}

}  // namespace Window
