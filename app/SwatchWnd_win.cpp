/*
 * Draws each swatch list item as a colour square read from its user value, rings a selected item
 * white and black, and frames the current item in the skin's window background colour.
 */
#include "app/SwatchWnd_win.h"

#include "painter/PictureDC_win.h"
#include "skin/ColorSet.h"
#include "skin/Skin_win.h"

LRESULT cSwatchWnd::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    return ::DefWindowProcW(GetHandle(), message, wParam, lParam);
}

void cSwatchWnd::DrawItem(GDI::cPictureDC& dc, int32_t index, cItem& item, const cItemRects& rects)
{
    Painter::cPicture& picture = dc.GetBuffer();
    const uint32_t colour = item.userValue;
    const cRect cell = ToPicture(rects.cell);
    if ((item.flags & Window::ListBoxItemFlag::kSelected) != 0) {
        // A selected swatch gets white one pixel outside the cell, black on the cell's edge, and
        // its colour from one pixel inside.
        picture.FillRect(cell.Inset(-1), 0xffffffffu);
        picture.FillRect(cell, 0xff000000u);
        picture.FillRect(cell.Inset(1), colour);
    } else {
        picture.FillRect(cell, colour);
    }
    // The current swatch's frame goes over the swatch, where the background colour shows.
    Skin::cSkin* skin = GetSkin();
    if (index == GetCurrent() && skin != nullptr) {
        const cRect frame = ToPicture(rects.item);
        // The colour is forced opaque. The four one-pixel lines trace the inside edge of the item
        // rectangle, with the right and bottom lines at right - 1 and bottom - 1.
        const uint32_t back = skin->Color(Skin::cColorSet::WindowBack) | 0xff000000u;
        picture.HLine(frame.left, frame.top, frame.right, back);
        picture.HLine(frame.left, frame.bottom - 1, frame.right, back);
        picture.VLine(frame.left, frame.top, frame.bottom, back);
        picture.VLine(frame.right - 1, frame.top, frame.bottom, back);
    }
}
