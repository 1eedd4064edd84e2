/*
 * Stateless helpers the pages call to bind template controls, load pictures, set texts and paint.
 * Painting goes through a render context on the target's buffer, so nothing is drawn when that
 * buffer is empty.
 */
#include "app/PageHelpers_win.h"

#include "app/KWApp_win.h"
#include "painter/PictureDC_win.h"
#include "painter/RenderContext.h"
#include "skin/ColorSet.h"
#include "skin/Skin_win.h"
#include "window/Dialog_win.h"
#include "window/LanguageText.h"

bool BindControl(Window::cWindow& dialog, Window::cWindow& object, int32_t id, uint32_t style)
{
    // A dialog without a handle gives no control, instead of a lookup on a null parent.
    HWND control = dialog.GetHandle() != nullptr ? ::GetDlgItem(dialog.GetHandle(), id) : nullptr;
    return control != nullptr && object.Subclass(control, style);
}

bool LoadPageBitmap(Painter::cPicture& picture, int32_t id)
{
    cKWApp* app = GetKWApp();
    if (app == nullptr)
        return false;
    // The module search decides which module the bitmap is taken from; the load reports whether
    // that module actually had it.
    return app->FindResourceModule(RT_BITMAP, id).LoadBitmapResource(picture, id);
}

void SetCaptionQuiet(Window::cWindow& control, int32_t textId)
{
    Container::cWideString text;
    if (control.GetHandle() != nullptr && Window::LanguageCaption(textId, text))
        control.SetTextQuiet(text.GetText());
}

void EnableControl(Window::cWindow& control, bool enable)
{
    Window::EnableControl(control.GetHandle(), enable);
}

bool FillFace(Window::cWindow& window, GDI::cPictureDC& target)
{
    const Skin::cSkin* skin = window.GetSkin();
    if (skin == nullptr || target.GetBuffer().IsEmpty())
        return false;
    Painter::cRenderContext context(&target.GetBuffer());
    // The alpha byte is forced to full, so the face is opaque whatever alpha the skin colour
    // carries.
    context.FillView(skin->Color(Skin::cColorSet::Face) | 0xFF000000u);
    return true;
}

bool RenderFaceAndPicture(Window::cWindow& page, GDI::cPictureDC& target, const Painter::cPicture* picture, int32_t x,
                          int32_t y)
{
    if (!FillFace(page, target))
        return false;
    // The face is still drawn when the picture is missing or empty, and that case still counts as
    // success.
    if (picture != nullptr && !picture->IsEmpty()) {
        Painter::cRenderContext context(&target.GetBuffer());
        context.DrawPicture(x, y, picture, picture->GetRect(), 255);
    }
    return true;
}
