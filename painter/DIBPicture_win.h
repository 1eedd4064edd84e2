#pragma once
// A Bgra32 picture whose pixels are the memory of a 32-bit top-down DIB section (Windows builds
// only), so that GDI and the program's own drawing share one buffer without copies. The section
// owns the pixels; the picture only views them.

#include "painter/Picture.h"

#include "painter/Windows_win.h"

#include <cstdint>

namespace GDI
{

class cDIBPicture : public Painter::cPicture
{
public:
    cDIBPicture() = default;
    // Frees the picture, then deletes the section.
    ~cDIBPicture() override;

    cDIBPicture(const cDIBPicture&) = delete;
    cDIBPicture& operator=(const cDIBPicture&) = delete;

    // Drops the current pixels and section, then makes a width x height section: a Bgra32
    // picture of stride 4 * width, rows top-down. (0, 0) gives true with no section. False,
    // leaving the picture empty, for other sides outside 1..32767 or when GDI cannot make the
    // section.
    bool Create(int32_t width, int32_t height);
    // Frees the picture and lets go of the section; the picture is empty (0 x 0, Bgra32). Sections are kept for
    // the next picture of the same size (its pixels cleared, as in a new section), within limits; a section must
    // no longer be selected into a context when it is let go.
    void Release();

    HBITMAP GetSection() const { return m_section; }

    // These would put a heap buffer in place of the section's memory.
    bool Create(Painter::PixelFormat format, int32_t width, int32_t height) = delete;
    bool Create32(int32_t width, int32_t height) = delete;
    bool CopyFrom(const Painter::cPicture& source) = delete;
    void Attach(Painter::cPicture& source, bool owns) = delete;
    void TakeFrom(Painter::cPicture& source) = delete;

private:
    HBITMAP m_section = nullptr;
    // The section's own memory and size, whatever the picture's fields say by then.
    void* m_sectionBits = nullptr;
    int32_t m_sectionWidth = 0;
    int32_t m_sectionHeight = 0;
};

}  // namespace GDI
