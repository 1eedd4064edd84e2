/*
 * Wraps a GDI device context with helpers that convert 0xAARRGGBB colours to COLORREF, draw lines,
 * rectangles, ellipses, text, gradients and pictures, and fetch glyph outlines. Most drawing
 * helpers create a GDI object and select it through a cSelectObject; destructors run in reverse
 * declaration order, so the previous object is reselected before the new one is deleted. Each DC
 * class pairs a way of obtaining a handle with its release: DeleteDC, ReleaseDC, EndPaint or
 * RestoreDC. Glyph outlines arrive in GDI's native 16.16 format and are scaled in place, with y
 * turned downward.
 */
#include "painter/DC_win.h"

#include "painter/FontInfo.h"
#include "painter/GdiObject_win.h"
#include "painter/GlyphOutline.h"
#include "painter/Picture.h"
#include "painter/PictureDC_win.h"

#include <algorithm>

namespace GDI
{
namespace
{

// A pen handle, deleted on destruction.
class cPen : public cGdiObject
{
public:
    explicit cPen(HPEN pen) : cGdiObject(pen) {}
    ~cPen() override { ResetHandle(nullptr); }
    HPEN Get() const { return static_cast<HPEN>(m_handle); }
};

const wchar_t* TextOf(const Container::cWideString& text)
{
    const char16_t* units = text.GetText();
    // Null text stands for the empty string, so DrawTextW always receives a valid pointer.
    return units ? Container::ToWin32(units) : L"";
}

int32_t ReadInt32(const uint8_t* p)
{
    // The value is assembled byte by byte in little-endian order, so no alignment is required.
    return static_cast<int32_t>(uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24);
}

uint16_t ReadUInt16(const uint8_t* p)
{
    return static_cast<uint16_t>(p[0] | p[1] << 8);
}

void WriteInt32(uint8_t* p, int32_t v)
{
    const uint32_t u = static_cast<uint32_t>(v);
    p[0] = static_cast<uint8_t>(u);
    p[1] = static_cast<uint8_t>(u >> 8);
    p[2] = static_cast<uint8_t>(u >> 16);
    p[3] = static_cast<uint8_t>(u >> 24);
}

// Rewrites the 16.16 point at p: x to trunc(sx * (x / 65536) * 65536), y to
// trunc(sy * (-y / 65536) * 65536), in single precision.
void ScalePoint(uint8_t* p, float sx, float sy)
{
    const float x = static_cast<float>(ReadInt32(p));
    const float y = static_cast<float>(ReadInt32(p + 4));
    // Example: x 98304 (1.5 in 16.16) with sx 2 becomes 196608; y 65536 with sy 1 becomes -65536,
    // because the negation turns GDI's upward y downward.
    const float nx = sx * (x / 65536.0f) * 65536.0f;
    const float ny = sy * (-y / 65536.0f) * 65536.0f;
    WriteInt32(p, Painter::TruncToInt32(nx));
    WriteInt32(p + 4, Painter::TruncToInt32(ny));
}

// Scales every point of a native outline in place: the start point of each polygon header and
// the points of its curve records. Stops at a polygon or record that does not fit its bounds.
void ScaleOutline(std::vector<uint8_t>& outline, float sx, float sy)
{
    using namespace Painter::GlyphLayout;
    size_t at = 0;
    const size_t size = outline.size();
    while (size - at >= kPolygonHeaderSize) {
        uint8_t* polygon = outline.data() + at;
        // cb is the polygon's total size in bytes, header included. Because it must fit in what
        // remains, at never passes size and size - at cannot wrap.
        const size_t cb = static_cast<uint32_t>(ReadInt32(polygon));
        if (cb < kPolygonHeaderSize || cb > size - at)
            break;
        // The polygon header's start point sits at byte offset 8 and is scaled like every curve
        // point.
        ScalePoint(polygon + 8, sx, sy);
        size_t record = kPolygonHeaderSize;
        while (cb - record >= kCurveHeaderSize) {
            // The point count is the 16-bit field at offset 2 of each curve header.
            const size_t count = ReadUInt16(polygon + record + 2);
            const size_t bytes = kCurveHeaderSize + kPointSize * count;
            // A record claiming more points than the polygon holds ends that polygon's scan; the
            // next polygon still starts at at + cb.
            if (bytes > cb - record)
                break;
            for (size_t i = 0; i < count; ++i)
                ScalePoint(polygon + record + kCurveHeaderSize + kPointSize * i, sx, sy);
            record += bytes;
        }
        at += cb;
    }
}

}  // namespace

COLORREF ToColorRef(uint32_t colour)
{
    // The alpha byte is dropped because COLORREF holds only red, green and blue.
    return RGB((colour >> 16) & 0xFF, (colour >> 8) & 0xFF, colour & 0xFF);
}

uint32_t FromColorRef(COLORREF colour)
{
    // Alpha is set to 0xFF, so every converted colour is opaque.
    return 0xFF000000u | uint32_t(GetRValue(colour)) << 16 | uint32_t(GetGValue(colour)) << 8 |
           uint32_t(GetBValue(colour));
}

// ---- cSelectObject

cSelectObject::cSelectObject(HDC dc, HGDIOBJ object) : m_dc(dc), m_previous(nullptr)
{
    // A null DC or null object selects nothing, and the destructor then has nothing to restore.
    if (dc != nullptr && object != nullptr) {
        HGDIOBJ previous = ::SelectObject(dc, object);
        // The previous object is recorded only after a successful selection, so the destructor
        // never reselects after a failure.
        if (previous != nullptr && previous != HGDI_ERROR)
            m_previous = previous;
    }
}

cSelectObject::~cSelectObject()
{
    if (m_previous != nullptr)
        ::SelectObject(m_dc, m_previous);
}

// ---- cDC

cDC::~cDC()
{
    // Only an owned DC is deleted; a borrowed one is left to its owner.
    if (m_hdc != nullptr && m_owned)
        ::DeleteDC(m_hdc);
    m_hdc = nullptr;
}

uint32_t cDC::SetTextColor(uint32_t colour)
{
    // Returns the previous text colour, made opaque by FromColorRef.
    return FromColorRef(::SetTextColor(m_hdc, ToColorRef(colour)));
}

uint32_t cDC::SetBkColor(uint32_t colour)
{
    return FromColorRef(::SetBkColor(m_hdc, ToColorRef(colour)));
}

cRect& cDC::LogicalToDevice(cRect& out, const cRect& rect) const
{
    // Only the two corners are mapped and they are not reordered, so a mapping that mirrors an
    // axis yields left greater than right.
    POINT corners[2] = {{rect.left, rect.top}, {rect.right, rect.bottom}};
    ::LPtoDP(m_hdc, corners, 2);
    out = cRect(corners[0].x, corners[0].y, corners[1].x, corners[1].y);
    return out;
}

void cDC::DrawText(const Container::cWideString& text, const cRect& rect, uint32_t format)
{
    RECT r = ToRECT(rect);
    ::DrawTextW(m_hdc, TextOf(text), text.GetLength(), &r, format);
}

void cDC::DrawTextLine(const Container::cWideString& text, const cRect& rect, uint32_t colour)
{
    // Transparent mode keeps DrawTextW from painting the background behind the text; both the mode
    // and the colour are restored afterwards.
    const int previousMode = ::SetBkMode(m_hdc, TRANSPARENT);
    const COLORREF previousColour = ::SetTextColor(m_hdc, ToColorRef(colour));
    RECT r = ToRECT(rect);
    ::DrawTextW(m_hdc, TextOf(text), -1, &r, DT_NOPREFIX | DT_SINGLELINE | DT_VCENTER);
    ::SetTextColor(m_hdc, previousColour);
    ::SetBkMode(m_hdc, previousMode);
}

cRect& cDC::CalcTextRect(cRect& out, const Container::cWideString& text, const cRect& rect, uint32_t flags)
{
    RECT r = ToRECT(rect);
    ::DrawTextW(m_hdc, TextOf(text), text.GetLength(), &r, flags | DT_CALCRECT);
    // The measured width and height are taken before alignment; int64 keeps the sums below from
    // overflowing.
    const int64_t w = int64_t(r.right) - r.left, h = int64_t(r.bottom) - r.top;
    cRect result(r.left, r.top, r.right, r.bottom);
    if (flags & DT_CENTER) {
        // Example: rect 0..100 with a measured width of 30 gives left 50 - 15 = 35 and right 65.
        result.left = static_cast<int32_t>((int64_t(rect.left) + rect.right) / 2 - w / 2);
        result.right = static_cast<int32_t>(result.left + w);
    } else if (flags & DT_RIGHT) {
        result.left = static_cast<int32_t>(rect.right - w);
        result.right = rect.right;
    }
    if (flags & DT_VCENTER) {
        result.top = static_cast<int32_t>((int64_t(rect.top) + rect.bottom) / 2 - h / 2);
        result.bottom = static_cast<int32_t>(result.top + h);
    } else if (flags & DT_BOTTOM) {
        result.top = static_cast<int32_t>(rect.bottom - h);
        result.bottom = rect.bottom;
    }
    out = result;
    return out;
}

void cDC::FillRect(const cRect& rect, uint32_t colour)
{
    // ExtTextOutW with ETO_OPAQUE and no characters paints the rectangle in the background colour;
    // the previous background colour is restored afterwards.
    const COLORREF previous = ::SetBkColor(m_hdc, ToColorRef(colour));
    RECT r = ToRECT(rect);
    ::ExtTextOutW(m_hdc, 0, 0, ETO_OPAQUE, &r, nullptr, 0, nullptr);
    ::SetBkColor(m_hdc, previous);
}

void cDC::DrawBevelFrame(const cRect& rect, uint32_t colour1, uint32_t colour2)
{
    const int32_t l = rect.left, t = rect.top, r = rect.right, b = rect.bottom;
    // The top and left edges take colour1, the bottom and right edges colour2, each one pixel
    // wide. The bottom edge starts at l + 1 and the right edge at t + 1, so the bottom-left and
    // top-right pixels stay colour1.
    FillRect(cRect(l, t, r, t + 1), colour1);
    FillRect(cRect(l, t, l + 1, b), colour1);
    FillRect(cRect(l + 1, b - 1, r, b), colour2);
    FillRect(cRect(r - 1, t + 1, r, b), colour2);
}

void cDC::FrameRect(const cRect& rect, uint32_t colour)
{
    // Width 0 gives a one-pixel pen. The pen is declared before its selector, so the selector is
    // destroyed first and reselects the old pen before this one is released.
    cPen pen(::CreatePen(PS_SOLID, 0, ToColorRef(colour)));
    cSelectObject selectPen(m_hdc, pen.GetHandle());
    // The null brush leaves the interior unpainted, so only the outline is drawn.
    cSelectObject selectBrush(m_hdc, ::GetStockObject(NULL_BRUSH));
    ::Rectangle(m_hdc, rect.left, rect.top, rect.right, rect.bottom);
}

void cDC::DrawEllipse(const cRect& rect, uint32_t colour)
{
    cPen pen(::CreatePen(PS_SOLID, 0, ToColorRef(colour)));
    cSelectObject selectPen(m_hdc, pen.GetHandle());
    cSelectObject selectBrush(m_hdc, ::GetStockObject(NULL_BRUSH));
    ::Ellipse(m_hdc, rect.left, rect.top, rect.right, rect.bottom);
}

void cDC::FillEllipse(const cRect& rect, uint32_t colour)
{
    // The pen and brush share one colour, so the outline does not stand out from the fill.
    cPen pen(::CreatePen(PS_SOLID, 0, ToColorRef(colour)));
    cBrush brush(::CreateSolidBrush(ToColorRef(colour)));
    cSelectObject selectPen(m_hdc, pen.GetHandle());
    cSelectObject selectBrush(m_hdc, brush.GetHandle());
    ::Ellipse(m_hdc, rect.left, rect.top, rect.right, rect.bottom);
}

bool cDC::BlitFrom(int32_t x, int32_t y, const cPictureDC& source, const cRect& sourceRect)
{
    // Copies the source rectangle one to one, without stretching.
    return ::BitBlt(m_hdc, x, y, sourceRect.GetWidth(), sourceRect.GetHeight(), source.GetHandle(), sourceRect.left,
                    sourceRect.top, SRCCOPY) != FALSE;
}

void cDC::DrawLine(uint32_t colour, int32_t x1, int32_t y1, int32_t x2, int32_t y2)
{
    cPen pen(::CreatePen(PS_SOLID, 0, ToColorRef(colour)));
    cSelectObject selectPen(m_hdc, pen.GetHandle());
    ::MoveToEx(m_hdc, x1, y1, nullptr);
    ::LineTo(m_hdc, x2, y2);
}

void cDC::GradientBars(bool vertical, uint32_t colour1, uint32_t colour2, uint32_t, int32_t left, int32_t top,
                       int32_t right, int32_t bottom)
{
    // Draws one stripe per pixel row or column; an empty or inverted range draws nothing.
    const int64_t n = vertical ? int64_t(bottom) - top : int64_t(right) - left;
    if (n < 1)
        return;
    const auto mix = [n](uint32_t c1, uint32_t c2, int shift, int64_t j) {
        const int64_t a = (c1 >> shift) & 0xFF, b = (c2 >> shift) & 0xFF;
        // Per channel, stripe j is (a * (n - j) + b * j) / n. With n 4, a 0 and b 255 the stripes
        // are 0, 63, 127 and 191, so colour2 itself is never reached. Alpha is mixed as well, but
        // FillRect drops it.
        return static_cast<uint32_t>((a * (n - j) + b * j) / n) << shift;
    };
    for (int64_t j = 0; j < n; ++j) {
        const uint32_t colour = mix(colour1, colour2, 24, j) | mix(colour1, colour2, 16, j) |
                                mix(colour1, colour2, 8, j) | mix(colour1, colour2, 0, j);
        const int32_t at = static_cast<int32_t>((vertical ? top : left) + j);
        if (vertical)
            FillRect(cRect(left, at, right, at + 1), colour);
        else
            FillRect(cRect(at, top, at + 1, bottom), colour);
    }
}

void cDC::DrawBitmap(int32_t x, int32_t y, HBITMAP bitmap, const cRect& sourceRect, uint32_t)
{
    // A memory DC compatible with this one holds the bitmap as the blit source.
    cDC memory(::CreateCompatibleDC(m_hdc));
    if (memory.GetHandle() == nullptr)
        return;
    // Declared after memory, so the bitmap is deselected before memory's destructor runs.
    cSelectObject select(memory.GetHandle(), bitmap);
    ::BitBlt(m_hdc, x, y, sourceRect.GetWidth(), sourceRect.GetHeight(), memory.GetHandle(), sourceRect.left,
             sourceRect.top, SRCCOPY);
}

void cDC::DrawPicture(int32_t x, int32_t y, const Painter::cPicture& picture, const cRect& sourceRect)
{
    const int32_t bits = Painter::BitsPerPixel(picture.GetFormat());
    // Pictures with fewer than 8 bits per pixel are skipped, because the row width below is
    // computed in whole bytes per pixel.
    if (picture.IsEmpty() || bits < 8)
        return;
    // GDI reads the rows from the given start row on: keep the rectangle inside the picture.
    cRect r = sourceRect;
    r.IntersectInPlace(picture.GetRect());
    if (r.IsEmpty() || r.right < r.left || r.bottom < r.top)
        return;
    // When clipping moved the left or top edge, the destination moves by the same amount: a
    // sourceRect left of -5 clipped to 0 with x 10 gives dx 15.
    const int64_t dx = int64_t(x) + (int64_t(r.left) - sourceRect.left);
    const int64_t dy = int64_t(y) + (int64_t(r.top) - sourceRect.top);
    // The destination has to fit the int parameters of SetDIBitsToDevice.
    if (dx < INT32_MIN || dx > INT32_MAX || dy < INT32_MIN || dy > INT32_MAX)
        return;

    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    // The width is the stride in pixels, so GDI steps through rows at the picture's padded row
    // length.
    info.bmiHeader.biWidth = picture.GetStride() / (bits / 8);
    // A negative height makes GDI treat the rows as top-down.
    info.bmiHeader.biHeight = -picture.GetHeight();
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = static_cast<WORD>(bits);
    info.bmiHeader.biCompression = BI_RGB;
    const int32_t w = r.GetWidth(), h = r.GetHeight();
    ::SetDIBitsToDevice(m_hdc, static_cast<int>(dx), static_cast<int>(dy), w, h, r.left, r.top, r.top, h,
                        picture.GetRow(r.top), &info, DIB_RGB_COLORS);
}

bool cDC::GetGlyphOutline(uint32_t character, Painter::cGlyphMetrics& metrics, std::vector<uint8_t>* outline,
                          bool byIndex, float sx, float sy)
{
    // The identity transform: eM11 and eM22 have integer part 1, and every other part is 0.
    MAT2 identity = {};
    identity.eM11.value = 1;
    identity.eM22.value = 1;
    GLYPHMETRICS glyph = {};
    const UINT index = byIndex ? GGO_GLYPH_INDEX : 0;
    if (outline != nullptr) {
        // A call with a zero-size buffer returns the size needed; 0 means the glyph has no outline
        // and leaves the output vector unchanged.
        const DWORD size = ::GetGlyphOutlineW(m_hdc, character, GGO_NATIVE | index, &glyph, 0, nullptr, &identity);
        if (size == GDI_ERROR)
            return false;
        if (size != 0) {
            std::vector<uint8_t> buffer(size);
            if (::GetGlyphOutlineW(m_hdc, character, GGO_NATIVE | index, &glyph, size, buffer.data(), &identity) ==
                GDI_ERROR)
                return false;
            // Points are scaled before the swap, so the caller only ever receives scaled data.
            ScaleOutline(buffer, sx, sy);
            outline->swap(buffer);
        }
    } else if (::GetGlyphOutlineW(m_hdc, character, GGO_METRICS | index, &glyph, 0, nullptr, &identity) ==
               GDI_ERROR) {
        return false;
    }
    const float originX = static_cast<float>(glyph.gmptGlyphOrigin.x);
    const float originY = static_cast<float>(glyph.gmptGlyphOrigin.y);
    metrics.left = sx * originX;
    // GDI's glyph origin y points up, so it is negated: origin y 10 with black-box height 12 gives
    // top -10 * sy and bottom 2 * sy.
    metrics.top = sy * -originY;
    metrics.right = sx * static_cast<float>(int64_t(glyph.gmptGlyphOrigin.x) + glyph.gmBlackBoxX);
    metrics.bottom = sy * static_cast<float>(int64_t(glyph.gmBlackBoxY) - glyph.gmptGlyphOrigin.y);
    // The advance is scaled by the same factors as the box.
    metrics.advanceX = sx * static_cast<float>(glyph.gmCellIncX);
    metrics.advanceY = sy * static_cast<float>(glyph.gmCellIncY);
    return true;
}

// ---- cClientDC and cPaintDC

cClientDC::cClientDC(HWND window, HRGN clip, DWORD flags) : cDC(::GetDCEx(window, clip, flags)), m_window(window)
{
}

cClientDC::~cClientDC()
{
    // A DC from GetDCEx is released to its window rather than deleted; clearing the handle leaves
    // the base destructor nothing to do.
    if (m_hdc != nullptr)
        ::ReleaseDC(m_window, m_hdc);
    m_hdc = nullptr;
}

cWindowDC::cWindowDC(HWND window) : cDC(::GetDC(window)), m_window(window)
{
}

cWindowDC::~cWindowDC()
{
    if (m_hdc != nullptr)
        ::ReleaseDC(m_window, m_hdc);
    m_hdc = nullptr;
}

cPaintDC::cPaintDC(HWND window) : m_window(window), m_paint()
{
    // BeginPaint fills m_paint, which EndPaint needs back in the destructor.
    m_hdc = ::BeginPaint(window, &m_paint);
}

cPaintDC::~cPaintDC()
{
    if (m_hdc != nullptr)
        ::EndPaint(m_window, &m_paint);
    m_hdc = nullptr;
}

// ---- cSaveDC

cSaveDC::cSaveDC(HDC dc) : m_dc(dc), m_saved(dc != nullptr ? ::SaveDC(dc) : 0)
{
}

cSaveDC::~cSaveDC()
{
    // SaveDC returns 0 on failure, so there is something to restore only after a successful save.
    if (m_saved != 0)
        ::RestoreDC(m_dc, m_saved);
}

// ---- Text measuring

int32_t MeasureTextWidth(HDC dc, const char16_t* text, int32_t length, uint32_t format, const cRect& box)
{
    if (dc == nullptr || text == nullptr)
        return 0;
    // DT_CALCRECT measures into r without drawing anything.
    RECT r = ToRECT(box);
    ::DrawTextW(dc, reinterpret_cast<const wchar_t*>(text), length, &r, format | DT_CALCRECT);
    return r.right - r.left;
}

// m_font is built from the handle that m_dc obtained for the window.
cTextMeasure::cTextMeasure(HWND window, HFONT font) : m_dc(window), m_font(m_dc.GetHandle(), font)
{
}

int32_t cTextMeasure::TextWidth(const char16_t* text, int32_t length, uint32_t format, const cRect& box) const
{
    return MeasureTextWidth(m_dc.GetHandle(), text, length, format, box);
}

bool cTextMeasure::GetTextMetrics(TEXTMETRICW& metrics) const
{
    // A window DC that could not be obtained reports false instead of calling GDI with a null
    // handle.
    return m_dc.GetHandle() != nullptr && ::GetTextMetricsW(m_dc.GetHandle(), &metrics);
}

// ---- CopyBitmap

void CopyBitmap(HBITMAP destination, HBITMAP source)
{
    // A null window gives a DC for the screen, used only as the template for the two memory DCs.
    cWindowDC screen(nullptr);
    if (screen.GetHandle() == nullptr)
        return;
    cDC target(::CreateCompatibleDC(screen.GetHandle()));
    cDC from(::CreateCompatibleDC(screen.GetHandle()));
    if (target.GetHandle() != nullptr && from.GetHandle() != nullptr) {
        cSelectObject selectTarget(target.GetHandle(), destination);
        cSelectObject selectSource(from.GetHandle(), source);
        BITMAP size = {};
        // The destination's own size decides how much is copied, taken from the source's top-left
        // corner.
        if (::GetObjectW(destination, sizeof(size), &size) != 0)
            ::BitBlt(target.GetHandle(), 0, 0, size.bmWidth, size.bmHeight, from.GetHandle(), 0, 0, SRCCOPY);
    }
}

}  // namespace GDI
