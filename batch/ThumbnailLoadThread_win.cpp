// The loader's Windows part: COM for its thread and the shell's thumbnail extraction.
#include "batch/ThumbnailLoadThread.h"

#include <windows.h>
#include <objbase.h>
#include <shlobj.h>
#include <shobjidl.h>

using Painter::cPicture;

namespace
{

// Releases a COM interface when the scope ends.
template <typename T> class cReleaseOnExit
{
public:
    explicit cReleaseOnExit(T* object) : m_object(object) {}
    ~cReleaseOnExit()
    {
        if (m_object)
            m_object->Release();
    }
    cReleaseOnExit(const cReleaseOnExit&) = delete;
    cReleaseOnExit& operator=(const cReleaseOnExit&) = delete;

private:
    T* m_object;
};

// Deletes a GDI bitmap when the scope ends.
class cDeleteBitmapOnExit
{
public:
    explicit cDeleteBitmapOnExit(HBITMAP bitmap) : m_bitmap(bitmap) {}
    ~cDeleteBitmapOnExit()
    {
        if (m_bitmap)
            ::DeleteObject(m_bitmap);
    }
    cDeleteBitmapOnExit(const cDeleteBitmapOnExit&) = delete;
    cDeleteBitmapOnExit& operator=(const cDeleteBitmapOnExit&) = delete;

private:
    HBITMAP m_bitmap;
};

// The bitmap's pixels as a 32-bit top-down picture of its size; false when they cannot be had. A bitmap whose alpha
// bytes are all 0 carries no alpha (GDI leaves the byte 0 in 24-bit pictures and in most 32-bit ones): it becomes
// opaque. May throw bad_alloc.
bool ReadBitmap(HBITMAP bitmap, int32_t width, int32_t height, cPicture& picture)
{
    if (!picture.Create32(width, height))
        return false;
    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof(info.bmiHeader);
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    const HDC screen = ::GetDC(nullptr);
    if (!screen)
        return false;
    const int rows = ::GetDIBits(screen, bitmap, 0, UINT(height), picture.GetPixels(), &info, DIB_RGB_COLORS);
    ::ReleaseDC(nullptr, screen);
    if (rows != height)
        return false;
    for (int32_t y = 0; y < height; ++y) {
        const uint8_t* row = picture.GetRow(y);
        for (int32_t x = 0; x < width; ++x)
            if (row[x * 4 + 3] != 0)
                return true;
    }
    picture.SetOpaque(picture.GetRect());
    return true;
}

}  // namespace

uint32_t cThumbnailLoadThread::Run()
{
    const HRESULT initialised = ::CoInitializeEx(nullptr, COINIT_MULTITHREADED);
    const uint32_t result = Thread::cRunThread::Run();
    if (SUCCEEDED(initialised))
        ::CoUninitialize();
    return result;
}

void cThumbnailLoadThread::FreeItemIdList(void* itemIdList)
{
    if (itemIdList)
        ::CoTaskMemFree(itemIdList);
}

void cThumbnailLoadThread::ReleaseShellFolder()
{
    if (m_shellFolder) {
        m_shellFolder->Release();
        m_shellFolder = nullptr;
    }
}

void cThumbnailLoadThread::SetShellFolder(IShellFolder* folder)
{
    if (folder)
        folder->AddRef();
    ReleaseShellFolder();
    m_shellFolder = folder;
}

bool cThumbnailLoadThread::AddRequest(const char16_t* path, void* itemIdList)
{
    return Queue(path, itemIdList);
}

bool cThumbnailLoadThread::LoadFromShell(cEntry& entry)
{
    if (!m_shellFolder || !entry.itemIdList)
        return false;
    LPCITEMIDLIST item = static_cast<LPCITEMIDLIST>(entry.itemIdList);
    IExtractImage* extractor = nullptr;
    if (FAILED(m_shellFolder->GetUIObjectOf(nullptr, 1, &item, __uuidof(IExtractImage), nullptr,
                                            reinterpret_cast<void**>(&extractor))) ||
        !extractor)
        return false;
    const cReleaseOnExit<IExtractImage> releaseExtractor(extractor);

    wchar_t location[260] = {};
    DWORD priority = 0;
    SIZE size = {m_boxWidth, m_boxHeight};
    DWORD flags = 0;
    if (FAILED(extractor->GetLocation(location, 260, &priority, &size, 32, &flags)))
        return false;
    HBITMAP bitmap = nullptr;
    if (FAILED(extractor->Extract(&bitmap)) || !bitmap)
        return false;
    const cDeleteBitmapOnExit deleteBitmap(bitmap);

    BITMAP header = {};
    if (::GetObjectW(bitmap, sizeof(header), &header) != int(sizeof(header)))
        return false;
    // The entry is done from here on, also when no thumbnail comes of the bitmap.
    const int64_t width = header.bmWidth;
    const int64_t height = header.bmHeight < 0 ? -int64_t(header.bmHeight) : int64_t(header.bmHeight);
    if (width < 1 || height < 1 || width > cPicture::kMaxSide || height > cPicture::kMaxSide)
        return true;
    cPicture picture;
    if (ReadBitmap(bitmap, int32_t(width), int32_t(height), picture))
        entry.thumbnail = ScaleIntoBox(picture);
    return true;
}
