#include "window/GroupBox_win.h"

#include "painter/DC_win.h"
#include "painter/PictureDC_win.h"
#include "skin/Skin_win.h"

namespace Window
{

const char16_t* cGroupBox::GetClassName() const
{
    return u"Button";
}

bool cGroupBox::OnPaint()
{
    PaintRendered();
    return true;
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
