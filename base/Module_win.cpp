/*
 * Keeps one module handle and finds bitmap resources in it through the Windows resource calls;
 * Attach, Free and the destructor all go through Free, which calls FreeLibrary only for an owned
 * handle.
 */
#include "base/Module.h"

#include <windows.h>

namespace Application {

cModule::~cModule()
{
    Free();
}

void cModule::Attach(HINSTANCE__* module, bool owns)
{
    // Attaching the handle already held keeps it, so that module is not freed and then held again.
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

bool cModule::LockBitmapResource(int32_t id, const uint8_t*& bytes, size_t& size) const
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
    const auto* locked = static_cast<const uint8_t*>(::LockResource(loaded));
    if (!locked)
        return false;
    bytes = locked;
    size = ::SizeofResource(m_module, resource);
    return true;
}

} // namespace Application
