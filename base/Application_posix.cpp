/*
 * Tests for the marker on POSIX: the path is converted to UTF-8 and opened read-only, and a failed
 * conversion counts as no marker.
 */
#include "base/Application.h"

#include <fcntl.h>
#include <unistd.h>

#include "base/String.h"
#include "base/Utf.h"

namespace Application {

bool HasPortableMarker(const char16_t* folder)
{
    Container::cString path;
    if (!Container::WideToUtf8(GetPortableMarkerPath(folder).GetText(), path))
        return false;
    const int file = ::open(path.GetText(), O_RDONLY | O_CLOEXEC);
    if (file < 0)
        return false;
    ::close(file);
    return true;
}

} // namespace Application
