#pragma once
// Small helpers of the wizard's pages: binding template controls to objects, bitmaps from the resource module or
// the program, quiet texts of language ids, and the page's face painted through RenderClient.
#include <cstdint>
#include "painter/Picture.h"
#include "window/Window_win.h"

namespace GDI {
class cPictureDC;
}

// Binds the dialog's control of that id to the object, with the attach style; false when there is no such control.
bool BindControl(Window::cWindow& dialog, Window::cWindow& object, int32_t id, uint32_t style);
// The bitmap from the resource module, else from the program's module; false when neither has it.
bool LoadPageBitmap(Painter::cPicture& picture, int32_t id);
// The caption of the text id put into the control without a change notification; nothing without a text.
void SetCaptionQuiet(Window::cWindow& control, int32_t textId);
// Enables or disables the control's window, which may not exist; a control disabled with the focus hands it on to
// the page's next control that can take it (Window::EnableControl).
void EnableControl(Window::cWindow& control, bool enable);
// Fills the target with the skin's face colour; false without a skin or a buffer.
bool FillFace(Window::cWindow& window, GDI::cPictureDC& target);
// A page's client: the face colour, then the picture (when there is one with pixels) unscaled and opaque with its
// top-left corner at (x, y). False without a skin or a buffer.
bool RenderFaceAndPicture(Window::cWindow& page, GDI::cPictureDC& target, const Painter::cPicture* picture, int32_t x,
                          int32_t y);
