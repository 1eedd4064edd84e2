/*
 * Pairs a memory device context with a Bgra32 DIB buffer for off-screen painting. Create releases
 * any earlier context and buffer, makes the buffer, selects its section into a new context and
 * keeps the bitmap it displaced. DeleteContext selects that bitmap back before deleting the
 * context, and the destructor runs it before releasing the buffer. Every pixel access goes through
 * GdiFlush, so GDI drawing queued on the context is finished first.
 */
#include "painter/PictureDC_win.h"

#include "base/Narrowing.h"

#include <algorithm>
#include <cstdint>

namespace GDI
{

cPictureDC::~cPictureDC()
{
    DeleteContext();
    m_buffer.Release();
}

void cPictureDC::DeleteContext()
{
    if (m_hdc == nullptr)
        return;
    if (m_previous != nullptr)
        ::SelectObject(m_hdc, m_previous);
    ::DeleteDC(m_hdc);
    m_hdc = nullptr;
    m_previous = nullptr;
}

bool cPictureDC::Create(int32_t width, int32_t height)
{
    DeleteContext();
    m_buffer.Release();
    if (width == 0 || height == 0)
        return false;
    if (!m_buffer.Create(width, height))
        return false;
    HDC memory = ::CreateCompatibleDC(nullptr);
    if (memory == nullptr) {
        m_buffer.Release();
        return false;
    }
    HGDIOBJ previous = ::SelectObject(memory, m_buffer.GetSection());
    if (previous == nullptr || previous == HGDI_ERROR) {
        ::DeleteDC(memory);
        m_buffer.Release();
        return false;
    }
    m_hdc = memory;
    m_owned = true;
    m_previous = previous;
    return true;
}

cDIBPicture& cPictureDC::GetBuffer()
{
    ::GdiFlush();
    return m_buffer;
}

const cDIBPicture& cPictureDC::GetBuffer() const
{
    ::GdiFlush();
    return m_buffer;
}

void cPictureDC::DrawPicture(const Painter::cPicture& source, const cRect& sourceRect, const cPoint& point)
{
    POINT at = {point.x, point.y};
    if (m_hdc != nullptr)
        ::LPtoDP(m_hdc, &at, 1);
    ::GdiFlush();
    // Sums in 64 bits and saturates, so a point near the int32 limit cannot wrap the right or
    // bottom edge.
    const cRect area(at.x, at.y, SaturateToInt32(int64_t(at.x) + sourceRect.GetWidth()),
                     SaturateToInt32(int64_t(at.y) + sourceRect.GetHeight()));
    m_buffer.SetOpaque(area);
    m_buffer.Composite(at.x, at.y, source, sourceRect);
}

}  // namespace GDI
