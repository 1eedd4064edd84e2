#include "window/GroupBox_win.h"

#include "painter/DC_win.h"
#include "painter/PictureDC_win.h"
#include "skin/Skin_win.h"

namespace Window
{

namespace
{

bool IsGroupBoxWindow(HWND window)
{
    wchar_t name[16] = {};
    ::GetClassNameW(window, name, 16);
    return ::lstrcmpiW(name, L"Button") == 0 && (::GetWindowLongPtrW(window, GWL_STYLE) & BS_TYPEMASK) == BS_GROUPBOX;
}

}  // namespace

const char16_t* cGroupBox::GetClassName() const
{
    return u"Button";
}

bool cGroupBox::OnPaint()
{
    PaintRendered();
    return true;
}

void cGroupBox::ExcludeFromPaint(HDC dc, const RECT& client)
{
    // Siblings do not clip each other in a dialog, and WS_CLIPSIBLINGS would leave out only the
    // siblings above the box in the z-order: the box itself leaves out every visible sibling, in any
    // order, but a group box that is not inside it (a group box that frames this one leaves this one
    // out in turn).
    HWND parent = ::GetParent(GetHandle());
    if (parent == nullptr)
        return;
    for (HWND sibling = ::GetWindow(parent, GW_CHILD); sibling != nullptr;
         sibling = ::GetWindow(sibling, GW_HWNDNEXT)) {
        RECT place;
        if (sibling == GetHandle() || !::IsWindowVisible(sibling) || !::GetWindowRect(sibling, &place))
            continue;
        ::MapWindowPoints(nullptr, GetHandle(), reinterpret_cast<POINT*>(&place), 2);
        const bool inside =
            place.left >= 0 && place.top >= 0 && place.right <= client.right && place.bottom <= client.bottom;
        if (!inside && IsGroupBoxWindow(sibling))
            continue;
        ::ExcludeClipRect(dc, place.left, place.top, place.right, place.bottom);
    }
}

bool cGroupBox::RenderClient(GDI::cPictureDC& target)
{
    if (GetSkin() == nullptr)
        return false;
    RECT client;
    if (!::GetClientRect(GetHandle(), &client))
        return false;
    Container::cWideString text;
    GetText(text);
    HFONT font = GetFont();
    if (font == nullptr)
        font = GetSkin()->GetNormalFont();
    GDI::cSelectObject select(target.GetHandle(), font);
    GetSkin()->DrawGroupBox(target, ToRect(client), text);
    return true;
}

}  // namespace Window
