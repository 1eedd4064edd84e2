#include "painter/DIBPicture_win.h"

#include "painter/DC_win.h"

#include <cstring>
#include <mutex>
#include <vector>

namespace GDI
{

namespace
{

// Sections of released pictures, kept for the next picture of the same size. Painting makes and drops buffers all
// the time, mostly of the sizes it made before; a new section costs an allocation of fresh pages and the first touch
// of each, and while another thread frees large pictures that allocation can wait on the system's memory locks for
// tens of milliseconds. A kept section is reused with its pixels cleared, as a new one comes.
class cSpareSections
{
public:
    static cSpareSections& Get()
    {
        // Never destroyed: what it keeps at the end goes with the process.
        static cSpareSections* spares = new cSpareSections;
        return *spares;
    }

    // A kept section of exactly this size, its pixels cleared; false when there is none.
    bool Take(int32_t width, int32_t height, HBITMAP& section, void*& bits)
    {
        {
            std::lock_guard<std::mutex> held(m_lock);
            for (size_t i = m_spares.size(); i-- > 0;) {
                if (m_spares[i].width != width || m_spares[i].height != height)
                    continue;
                section = m_spares[i].section;
                bits = m_spares[i].bits;
                m_bytes -= Bytes(width, height);
                m_spares.erase(m_spares.begin() + ptrdiff_t(i));
                break;
            }
        }
        if (section == nullptr)
            return false;
        ::GdiFlush();
        std::memset(bits, 0, size_t(Bytes(width, height)));
        return true;
    }

    // Keeps a section no context has selected, or deletes it when it is too large; the oldest go first when the
    // kept ones would exceed the limits.
    void Put(HBITMAP section, void* bits, int32_t width, int32_t height)
    {
        const uint64_t bytes = Bytes(width, height);
        std::vector<HBITMAP> deleted;
        if (bytes > kMaxSectionBytes) {
            deleted.push_back(section);
        } else {
            try {
                std::lock_guard<std::mutex> held(m_lock);
                while (!m_spares.empty() && (m_spares.size() >= kMaxCount || m_bytes + bytes > kMaxBytes)) {
                    deleted.push_back(m_spares.front().section);
                    m_bytes -= Bytes(m_spares.front().width, m_spares.front().height);
                    m_spares.erase(m_spares.begin());
                }
                m_spares.push_back(cSpare{section, bits, width, height});
                m_bytes += bytes;
            } catch (const std::exception&) {
                deleted.push_back(section);
            }
        }
        for (HBITMAP old : deleted)
            ::DeleteObject(old);
    }

private:
    struct cSpare
    {
        HBITMAP section;
        void* bits;
        int32_t width;
        int32_t height;
    };

    // A window of a large screen fits; pictures larger than that are not painting buffers.
    static constexpr uint64_t kMaxSectionBytes = uint64_t(2560) * 1600 * 4;
    // Enough for the buffers of every control, page and view of the program at one window size.
    static constexpr uint64_t kMaxBytes = uint64_t(32) << 20;
    static constexpr size_t kMaxCount = 256;

    static uint64_t Bytes(int32_t width, int32_t height) { return uint64_t(width) * uint64_t(height) * 4; }

    std::mutex m_lock;
    std::vector<cSpare> m_spares;
    uint64_t m_bytes = 0;
};

}  // namespace

cDIBPicture::~cDIBPicture()
{
    Release();
}

void cDIBPicture::Release()
{
    Free();
    if (m_section != nullptr)
        cSpareSections::Get().Put(m_section, m_sectionBits, m_sectionWidth, m_sectionHeight);
    m_section = nullptr;
    m_sectionBits = nullptr;
    m_sectionWidth = 0;
    m_sectionHeight = 0;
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
    if (!cSpareSections::Get().Take(width, height, section, bits)) {
        const cWindowDC screen(nullptr);
        section = ::CreateDIBSection(screen.GetHandle(), &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    }
    if (section == nullptr || bits == nullptr) {
        if (section != nullptr)
            ::DeleteObject(section);
        return false;
    }

    m_section = section;
    m_sectionBits = bits;
    m_sectionWidth = width;
    m_sectionHeight = height;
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
