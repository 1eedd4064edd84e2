#include "base/Module.h"

#include <windows.h>

#include "base/Bitmap.h"
#include "painter/Picture.h"

namespace Application {

cModule::~cModule()
{
    Free();
}

void cModule::Attach(HINSTANCE__* module, bool owns)
{
    if (module != m_module)
        Free();
    m_module = module;
    m_owns = module && owns;
}

void cModule::Free()
{
    if (m_module && m_owns)
        ::FreeLibrary(m_module);
    m_module = nullptr;
    m_owns = false;
}

bool cModule::LoadBitmapResource(Painter::cPicture& picture, int32_t id) const
{
    // Integer resource ids are 16 bits wide: a larger id would name another resource.
    if (id < 1 || id > 0xFFFF)
        return false;
    HRSRC resource = ::FindResourceW(m_module, MAKEINTRESOURCEW(id), RT_BITMAP);
    if (!resource)
        return false;
    HGLOBAL loaded = ::LoadResource(m_module, resource);
    if (!loaded)
        return false;
    const auto* bytes = static_cast<const uint8_t*>(::LockResource(loaded));
    if (!bytes)
        return false;
    cBitmapHeader header;
    if (!ReadBitmapHeader(bytes, ::SizeofResource(m_module, resource), header))
        return false;
    if (!picture.Create32(header.width, header.height))
        return false;
    ConvertBitmapRows(bytes, header, picture.GetPixels(), picture.GetStride());
    return true;
}

} // namespace Application
