#pragma once
// A static that shows a picture the program draws into (Windows builds only). The picture is kept
// at the client size with its width rounded up to a multiple of 4, and copied onto the window
// as it is: no skin, no buffer.

#include "painter/Picture.h"
#include "window/Static_win.h"

namespace Window
{

class cPictureStatic : public cStatic
{
public:
    cPictureStatic() = default;

    // WM_PRINTCLIENT copies the picture as the paint does; everything else as the static.
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    // Makes the shown picture at the client size, transparent black.
    void OnAttach(uint32_t style) override;
    // Makes the shown picture again at the new size; its contents are then undefined until the
    // program draws into it.
    void OnSize(int32_t type, int32_t width, int32_t height) override;
    bool OnPaint() override;

    // What the window shows, in the working format.
    Painter::cPicture shownPicture;

private:
    // Frees the shown picture and, when both sides are above 0, makes it at this size.
    void MakeShownPicture(int32_t width, int32_t height);
    // Copies the shown picture onto the client area of the DC.
    void CopyTo(HDC dc);
};

}  // namespace Window
