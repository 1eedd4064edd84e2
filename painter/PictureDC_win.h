#pragma once
// The double buffer a window paints through (Windows builds only): a memory device context with
// a DIB section selected whose pixels are a Bgra32 picture. Drawing goes into the picture (or
// through GDI into the context), and one blit shows the result.

#include "base/Point.h"
#include "base/Rect.h"
#include "painter/DC_win.h"
#include "painter/DIBPicture_win.h"

#include "painter/Windows_win.h"

#include <cstdint>

namespace GDI
{

class cPictureDC : public cDC
{
public:
    // No context and an empty buffer.
    cPictureDC() = default;
    // Selects the previous bitmap back and deletes the context, then deletes the section.
    ~cPictureDC() override;

    // Releases what the buffer held, then makes a width x height buffer selected into a new
    // memory context. False, with no context and no buffer, when a side is 0 or GDI fails.
    bool Create(int32_t width, int32_t height);

    // The buffer, with GDI's pending drawing into it finished (GdiFlush), so that its pixels can
    // be read and written directly.
    cDIBPicture& GetBuffer();
    const cDIBPicture& GetBuffer() const;

    // The buffer's pixels under sourceRect placed at point (logical units, converted to device
    // units) are made opaque, then the source is composited over them.
    void DrawPicture(const Painter::cPicture& source, const cRect& sourceRect, const cPoint& point);
    using cDC::DrawPicture;

private:
    // Selects the previous bitmap back and deletes the memory context.
    void DeleteContext();

    cDIBPicture m_buffer;
    HGDIOBJ m_previous = nullptr;
};

}  // namespace GDI
