/*
 * Keeps a 32-bit picture at the client size and copies it straight onto the window with
 * SetDIBitsToDevice, both when painting and for WM_PRINTCLIENT. OnAttach and OnSize rebuild the
 * picture through MakeShownPicture, which leaves it empty on a zero size or a failed allocation;
 * CopyTo then draws nothing.
 */
#include "window/PictureStatic_win.h"

#include "painter/DC_win.h"

#include <algorithm>
#include <new>

namespace Window
{

LRESULT cPictureStatic::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_PRINTCLIENT) {
        // WM_PRINTCLIENT carries the target DC in wParam.
        CopyTo(reinterpret_cast<HDC>(wParam));
        return 0;
    }
    return cStatic::WindowProc(message, wParam, lParam);
}

void cPictureStatic::MakeShownPicture(int32_t width, int32_t height)
{
    shownPicture.Free();
    if (width <= 0 || height <= 0)
        return;
    // Rounds up to a multiple of 4 in 64 bits, so the added 3 cannot overflow: width 13 gives 16,
    // 16 stays 16.
    const int32_t rounded = static_cast<int32_t>((int64_t(width) + 3) & ~int64_t(3));
    try {
        shownPicture.Create(Painter::PixelFormat::Bgra32, rounded, height);
    } catch (const std::bad_alloc&) {
        shownPicture.Free();  // no picture: the window shows nothing
    }
}

void cPictureStatic::OnAttach(uint32_t)
{
    RECT client;
    if (!::GetClientRect(GetHandle(), &client))
        return;
    MakeShownPicture(client.right - client.left, client.bottom - client.top);
    // Only OnAttach clears the picture; OnSize leaves its new contents as Create makes them.
    if (!shownPicture.IsEmpty())
        shownPicture.Fill(0);
    Invalidate(true);
}

void cPictureStatic::OnSize(int32_t, int32_t width, int32_t height)
{
    MakeShownPicture(width, height);
}

bool cPictureStatic::OnPaint()
{
    GDI::cPaintDC dc(GetHandle());
    CopyTo(dc.GetHandle());
    return true;
}

void cPictureStatic::CopyTo(HDC dc)
{
    RECT client;
    if (dc == nullptr || shownPicture.IsEmpty() || !::GetClientRect(GetHandle(), &client))
        return;
    // A picture the program replaced may be smaller than the client area: copy no row or column
    // it does not have.
    const int32_t width = std::min<int32_t>(client.right - client.left, shownPicture.GetWidth());
    const int32_t height = std::min<int32_t>(client.bottom - client.top, shownPicture.GetHeight());
    // The header below describes rows of exactly width times 4 bytes, so a picture whose stride
    // differs is not copied at all.
    if (width <= 0 || height <= 0 || shownPicture.GetStride() != shownPicture.GetWidth() * 4)
        return;
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = shownPicture.GetWidth();
    info.bmiHeader.biHeight = -shownPicture.GetHeight();  // top-down
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    ::SetDIBitsToDevice(dc, client.left, client.top, static_cast<DWORD>(width), static_cast<DWORD>(height),
                        client.left, client.top, static_cast<UINT>(client.top), static_cast<UINT>(height),
                        shownPicture.GetPixels(), &info, DIB_RGB_COLORS);
}

}  // namespace Window
