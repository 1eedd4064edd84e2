/*
 * Releases owned GDI handles: each typed wrapper's destructor clears its handle through
 * ResetHandle. CopyFont builds a new font from an existing font's LOGFONTW.
 */
#include "painter/GdiObject_win.h"

namespace GDI
{

void cGdiObject::ResetHandle(HGDIOBJ handle)
{
    // Resetting to the handle already held keeps it instead of deleting the object that would then
    // be held.
    if (m_handle != nullptr && m_handle != handle)
        ::DeleteObject(m_handle);
    m_handle = handle;
}

cFont::~cFont()
{
    ResetHandle(nullptr);
}

cBitmap::~cBitmap()
{
    ResetHandle(nullptr);
}

cBrush::~cBrush()
{
    ResetHandle(nullptr);
}

HFONT CopyFont(HFONT source, LONG weight)
{
    if (source == nullptr)
        return nullptr;
    LOGFONTW lf{};
    // A short read means the handle is not a readable font, so no copy is made.
    if (::GetObjectW(source, sizeof(lf), &lf) != int(sizeof(lf)))
        return nullptr;
    if (weight != 0)
        lf.lfWeight = weight;
    return ::CreateFontIndirectW(&lf);
}

}  // namespace GDI
