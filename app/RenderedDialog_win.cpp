/*
 * Skips background erasing and hands every paint to PaintRendered.
 */
#include "app/RenderedDialog_win.h"

bool cRenderedDialog::OnEraseBkgnd(GDI::cDC&)
{
    return true;
}

bool cRenderedDialog::OnPaint()
{
    PaintRendered();
    return true;
}
