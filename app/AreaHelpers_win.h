#pragma once
// Small helpers of the main window's areas: placing a child whose window may not exist, and a button that shows
// one picture of a strip alone.
#include <cstdint>
#include "base/Rect.h"
#include "painter/PictureList.h"
#include "window/Button_win.h"

// Moves the window to the rectangle when its window exists and is not there already.
inline void PlaceIfMade(Window::cWindow& window, const cRect& r)
{
    if (window.GetHandle() != nullptr)
        window.MoveTo(r.left, r.top, r.right, r.bottom);
}

// The button shows the picture at index alone, recoloured by its text colour; the list keeps the pixels.
inline void ShowPictureAlone(Window::cButton& button, const Painter::cPictureList& pictures, int32_t index)
{
    if (Painter::cPicture* picture = pictures.Get(index))
        button.picture.Attach(*picture, false);
    button.textBesidePicture = false;
    button.tintPicture = true;
}
