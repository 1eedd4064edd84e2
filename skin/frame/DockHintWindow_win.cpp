/*
 * Paints the dock hint as a kRimWidth-wide rim in kRimColor with the skin's selected-background
 * colour inside. The erase path and the buffered render path both draw through Fill, so OnPaint
 * only validates the update region.
 */
#include "skin/frame/DockHintWindow_win.h"

#include "painter/PictureDC_win.h"
#include "skin/Skin_win.h"

namespace Window
{

void cDockHintWindow::Fill(GDI::cDC& dc, const cRect& client)
{
    dc.FillRect(client, kRimColor);
    const cRect inside(client.left + kRimWidth, client.top + kRimWidth, client.right - kRimWidth,
                       client.bottom - kRimWidth);
    // Without a skin, or when the client is no wider or taller than twice the rim (for example 8
    // pixels wide), the rim colour covers everything.
    if (GetSkin() != nullptr && inside.right > inside.left && inside.bottom > inside.top)
        dc.FillRect(inside, GetSkin()->Color(Skin::cColorSet::SelectedBack));
}

bool cDockHintWindow::OnEraseBkgnd(GDI::cDC& dc)
{
    Fill(dc, GetClientRect());
    return true;
}

bool cDockHintWindow::OnPaint()
{
    // The background is the whole picture.
    PAINTSTRUCT paint;
    ::BeginPaint(GetHandle(), &paint);
    ::EndPaint(GetHandle(), &paint);
    return true;
}

bool cDockHintWindow::RenderClient(GDI::cPictureDC& target)
{
    const Painter::cPicture& buffer = target.GetBuffer();
    Fill(target, cRect(0, 0, buffer.GetWidth(), buffer.GetHeight()));
    return true;
}

}  // namespace Window
