/*
 * Tests for the marker on Windows by opening the existing file for reading with every share mode,
 * so that another process holding it open does not hide it; OPEN_EXISTING never creates the file.
 */
#include "base/Application.h"

#include <windows.h>

namespace Application {

bool HasPortableMarker(const char16_t* folder)
{
    const Container::cWideString path = GetPortableMarkerPath(folder);
    HANDLE file = ::CreateFileW(Container::ToWin32(path.GetText()), GENERIC_READ,
                                FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                                FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return false;
    ::CloseHandle(file);
    return true;
}

} // namespace Application
