#include "painter/DIBPicture_win.h"

#include "painter/DC_win.h"

namespace GDI
{

cDIBPicture::~cDIBPicture()
{
    Release();
}

void cDIBPicture::Release()
{
    Free();
    if (m_section != nullptr)
        ::DeleteObject(m_section);
    m_section = nullptr;
    m_format = Painter::PixelFormat::Bgra32;
    m_stride = 0;
    m_clip = cRect();
}

bool cDIBPicture::Create(int32_t width, int32_t height)
{
    Release();
    if (width == 0 && height == 0)
        return true;
    if (width < 1 || width > kMaxSide || height < 1 || height > kMaxSide)
        return false;

    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height;  // top-down rows
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    info.bmiHeader.biSizeImage = static_cast<DWORD>(uint64_t(width) * uint64_t(height) * 4);

    void* bits = nullptr;
    HBITMAP section = nullptr;
    {
        const cWindowDC screen(nullptr);
        section = ::CreateDIBSection(screen.GetHandle(), &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    }
    if (section == nullptr || bits == nullptr) {
        if (section != nullptr)
            ::DeleteObject(section);
        return false;
    }

    m_section = section;
    m_pixels = static_cast<uint8_t*>(bits);
    m_ownsPixels = false;
    m_width = width;
    m_height = height;
    m_format = Painter::PixelFormat::Bgra32;
    m_stride = width * 4;
    m_clip = cRect(0, 0, width, height);
    return true;
}

}  // namespace GDI
