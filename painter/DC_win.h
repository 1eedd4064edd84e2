#pragma once
// Device contexts (Windows builds only): an owning wrapper with one-call drawing helpers, the
// window contexts of GetDC, GetDCEx and BeginPaint, a scoped selection, a scoped saved state, text
// measuring on a temporary context, and the bitmap-to-bitmap copy.
//
// Colours handed to the helpers are 0xAARRGGBB: GDI receives them with red and blue exchanged and
// without alpha (0x00BBGGRR); colours read back from GDI come back opaque.

#include "base/Rect.h"
#include "base/WideString.h"
#include "painter/GlyphSource.h"

#include "painter/Windows_win.h"

#include <cstdint>
#include <vector>

namespace Painter
{
class cPicture;
}

namespace GDI
{

class cPictureDC;

// 0xAARRGGBB to the COLORREF 0x00BBGGRR, and a COLORREF back to an opaque 0xFFRRGGBB.
COLORREF ToColorRef(uint32_t colour);
uint32_t FromColorRef(COLORREF colour);

// Selects an object into a device context for the life of this value; the object that was
// selected before comes back when it ends. Declare it after the wrapper of the object it selects,
// so that the object is deselected before it is deleted.
class cSelectObject
{
public:
    cSelectObject(HDC dc, HGDIOBJ object);
    ~cSelectObject();

    cSelectObject(const cSelectObject&) = delete;
    cSelectObject& operator=(const cSelectObject&) = delete;

    // The object the selection replaced (null when the selection failed).
    HGDIOBJ GetPrevious() const { return m_previous; }

private:
    HDC m_dc;
    HGDIOBJ m_previous;
};

// A device context; deleted on destruction when owned.
class cDC
{
public:
    explicit cDC(HDC hdc = nullptr, bool owned = true) : m_hdc(hdc), m_owned(owned) {}
    virtual ~cDC();

    cDC(const cDC&) = delete;
    cDC& operator=(const cDC&) = delete;

    HDC GetHandle() const { return m_hdc; }

    // Both return the previous colour, opaque.
    uint32_t SetTextColor(uint32_t colour);
    uint32_t SetBkColor(uint32_t colour);
    // out = rect with both corners converted from logical to device units; returns out.
    cRect& LogicalToDevice(cRect& out, const cRect& rect) const;

    // DrawTextW of the whole text with the format flags (DT_*).
    void DrawText(const Container::cWideString& text, const cRect& rect, uint32_t format);
    // One vertically centred line in the colour on a transparent background; text colour and
    // background mode are restored.
    void DrawTextLine(const Container::cWideString& text, const cRect& rect, uint32_t colour);
    // The rectangle the text takes when drawn with the flags inside rect: its calculated size
    // placed by bit 1 (centre) or 2 (right), and bit 4 (vertical centre) or 8 (bottom); without
    // those bits the calculated rectangle stays. Returns out.
    cRect& CalcTextRect(cRect& out, const Container::cWideString& text, const cRect& rect, uint32_t flags);

    // Opaque fill through the background colour, which is restored.
    void FillRect(const cRect& rect, uint32_t colour);
    // One-pixel fills: top and left in colour1, bottom and right in colour2.
    void DrawBevelFrame(const cRect& rect, uint32_t colour1, uint32_t colour2);
    // Outlines with a one-pixel pen and no fill.
    void FrameRect(const cRect& rect, uint32_t colour);
    void DrawEllipse(const cRect& rect, uint32_t colour);
    // A filled ellipse with its one-pixel outline in the same colour.
    void FillEllipse(const cRect& rect, uint32_t colour);
    // A one-pixel line; GDI leaves out the end point.
    void DrawLine(uint32_t colour, int32_t x1, int32_t y1, int32_t x2, int32_t y2);
    // One-row (vertical) or one-column bars from colour1 to colour2: bar j of n takes each channel
    // (c1 * (n - j) + c2 * j) / n. The fourth argument is not used.
    void GradientBars(bool vertical, uint32_t colour1, uint32_t colour2, uint32_t unused, int32_t left,
                      int32_t top, int32_t right, int32_t bottom);

    // BitBlt (SRCCOPY) of sourceRect of the bitmap to (x, y). The last argument is not used.
    void DrawBitmap(int32_t x, int32_t y, HBITMAP bitmap, const cRect& sourceRect, uint32_t unused);
    // BitBlt (SRCCOPY) of sourceRect of the source's context to (x, y), without clipping of our
    // own; returns what BitBlt returns.
    bool BlitFrom(int32_t x, int32_t y, const cPictureDC& source, const cRect& sourceRect);
    // Blits sourceRect of the picture to (x, y); GDI ignores the alpha byte. The part of
    // sourceRect outside the picture is left out. Pictures below 8 bits per pixel draw nothing
    // (no colour table is passed).
    void DrawPicture(int32_t x, int32_t y, const Painter::cPicture& picture, const cRect& sourceRect);

    // The glyph of a character (or glyph index) of the selected font: its metrics scaled by sx
    // and sy and, when outline is given, its native outline with every point scaled the same way
    // and y turned downward. A glyph without outline (a space) leaves outline untouched. False
    // when GDI fails the glyph.
    bool GetGlyphOutline(uint32_t character, Painter::cGlyphMetrics& metrics, std::vector<uint8_t>* outline,
                         bool byIndex, float sx, float sy);

protected:
    HDC m_hdc;
    bool m_owned;
};

// The context of a window's client area from GetDCEx, released on destruction.
class cClientDC : public cDC
{
public:
    cClientDC(HWND window, HRGN clip, DWORD flags);
    ~cClientDC() override;

    HWND GetWindow() const { return m_window; }

private:
    HWND m_window;
};

// The context of a window's client area from GetDC (the screen's for a null window), released on
// destruction. The handle is null when GetDC fails.
class cWindowDC : public cDC
{
public:
    explicit cWindowDC(HWND window);
    ~cWindowDC() override;

    HWND GetWindow() const { return m_window; }

private:
    HWND m_window;
};

// BeginPaint on construction, EndPaint on destruction.
class cPaintDC : public cDC
{
public:
    explicit cPaintDC(HWND window);
    ~cPaintDC() override;

    HWND GetWindow() const { return m_window; }
    const PAINTSTRUCT& GetPaintStruct() const { return m_paint; }

private:
    HWND m_window;
    PAINTSTRUCT m_paint;
};

// Saves the whole state of a context (SaveDC) for the life of this value: selected objects,
// colours, modes and mapping come back (RestoreDC) when it ends.
class cSaveDC
{
public:
    explicit cSaveDC(HDC dc);
    ~cSaveDC();

    cSaveDC(const cSaveDC&) = delete;
    cSaveDC& operator=(const cSaveDC&) = delete;

private:
    HDC m_dc;
    int m_saved;
};

// The width DrawTextW with DT_CALCRECT and the format flags gives the text on the context with the
// font selected there, measured from the box (which matters only with DT_WORDBREAK); length -1
// measures up to the terminating zero. 0 without a context or text.
int32_t MeasureTextWidth(HDC dc, const char16_t* text, int32_t length, uint32_t format, const cRect& box = cRect());

// Measures texts in a font on a temporary context of a window's client area (the screen's for a
// null window). A null font leaves the context's own font selected.
class cTextMeasure
{
public:
    cTextMeasure(HWND window, HFONT font);

    cTextMeasure(const cTextMeasure&) = delete;
    cTextMeasure& operator=(const cTextMeasure&) = delete;

    // False when no context could be had.
    bool IsValid() const { return m_dc.GetHandle() != nullptr; }
    HDC GetHandle() const { return m_dc.GetHandle(); }

    // MeasureTextWidth on this context.
    int32_t TextWidth(const char16_t* text, int32_t length, uint32_t format, const cRect& box = cRect()) const;
    // GetTextMetricsW of the font; false without a context or when GDI fails.
    bool GetTextMetrics(TEXTMETRICW& metrics) const;

private:
    cWindowDC m_dc;
    cSelectObject m_font;
};

// Copies the source bitmap's pixels into the destination bitmap over the destination's size.
// Nothing happens when no screen context can be had.
void CopyBitmap(HBITMAP destination, HBITMAP source);

}  // namespace GDI
