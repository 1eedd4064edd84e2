/*
 * Puts the status bar on the pure rules of StatusBarRules. CalcSize takes its size from the skin's
 * item height. RecalcLayout stretches the first child over the part AdjustClientRect leaves.
 * Painting goes through RenderClient, which fills the whole buffer with the skin's status bar
 * background.
 */
#include "skin/frame/StatusBar_win.h"

#include "painter/PictureDC_win.h"
#include "skin/Skin_win.h"
#include "skin/frame/StatusBarRules.h"

#include <algorithm>

namespace Window
{

cBarSize cStatusBar::CalcSize(int32_t, int32_t, bool, bool, bool)
{
    // Without a skin the item height counts as 0, so the bar asks for 10 by 4.
    const cStatusBarSize size = StatusBarSize(GetSkin() != nullptr ? GetSkin()->GetItemHeight() : 0);
    return {size.width, size.height};
}

void cStatusBar::AdjustClientRect(cRect& rect) const
{
    rect = StatusBarClientRect(rect);
}

void cStatusBar::RecalcLayout()
{
    if (GetHandle() == nullptr)
        return;
    const HWND child = ::GetWindow(GetHandle(), GW_CHILD);
    // Only a child of the toolkit is laid out; a foreign window keeps its place.
    if (child == nullptr || FromHandle(child) == nullptr)
        return;
    RECT client{};
    ::GetClientRect(GetHandle(), &client);
    cRect part(client.left, client.top, client.right, client.bottom);
    AdjustClientRect(part);
    ::MoveWindow(child, part.left, part.top, std::max(0, part.GetWidth()), std::max(0, part.GetHeight()), TRUE);
}

bool cStatusBar::OnEraseBkgnd(GDI::cDC&)
{
    return true;
}

bool cStatusBar::OnPaint()
{
    if (!PaintRendered()) {
        PAINTSTRUCT paint;
        ::BeginPaint(GetHandle(), &paint);
        ::EndPaint(GetHandle(), &paint);
    }
    return true;
}

bool cStatusBar::RenderClient(GDI::cPictureDC& target)
{
    if (GetSkin() == nullptr)
        return false;
    const Painter::cPicture& buffer = target.GetBuffer();
    GetSkin()->FillStatusBar(target, cRect(0, 0, buffer.GetWidth(), buffer.GetHeight()));
    return true;
}

}  // namespace Window
