#include "window/ToolTip_win.h"

#include <commctrl.h>

namespace Window
{

bool cToolTip::Create(cWindow* owner)
{
    // Left, top, right and bottom all CW_USEDEFAULT: the system places it, with a size of 0.
    const int32_t def = static_cast<int32_t>(CW_USEDEFAULT);
    return CreateNative(WS_EX_TOPMOST, nullptr, WS_POPUP | WS_VISIBLE | TTS_ALWAYSTIP | TTS_NOPREFIX, def, def, def,
                        def, owner, 0, false);
}

const char16_t* cToolTip::GetClassName() const
{
    return u"tooltips_class32";
}

}  // namespace Window
