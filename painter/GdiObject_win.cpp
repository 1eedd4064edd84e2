#include "painter/GdiObject_win.h"

namespace GDI
{

void cGdiObject::ResetHandle(HGDIOBJ handle)
{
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

}  // namespace GDI
