/*
 * Runs folder searches on Windows with FindFirstFileW and FindNextFileW, which also match the
 * names; the find handle is kept as m_search.
 */
#include "base/FileFind.h"

#include <windows.h>

namespace Storage {
namespace {

void TakeEntry(const WIN32_FIND_DATAW& data, Container::cWideString& name, uint32_t& attributes, uint64_t& size)
{
    name.Assign(Container::FromWin32(data.cFileName));
    attributes = data.dwFileAttributes;
    // Joins the high and low 32-bit halves of the size into one 64-bit value.
    size = uint64_t(data.nFileSizeHigh) << 32 | data.nFileSizeLow;
}

} // namespace

bool cFileFind::StartSearch(const char16_t* pattern)
{
    WIN32_FIND_DATAW data;
    const HANDLE handle = FindFirstFileW(Container::ToWin32(pattern), &data);
    // On failure m_search stays null, so no search counts as open.
    if (handle == INVALID_HANDLE_VALUE)
        return false;
    m_search = handle;
    TakeEntry(data, m_name, m_attributes, m_size);
    return true;
}

bool cFileFind::NextEntry()
{
    WIN32_FIND_DATAW data;
    if (!FindNextFileW(static_cast<HANDLE>(m_search), &data))
        return false;
    TakeEntry(data, m_name, m_attributes, m_size);
    return true;
}

void cFileFind::EndSearch()
{
    FindClose(static_cast<HANDLE>(m_search));
    m_search = nullptr;
}

} // namespace Storage
