/*
 * Decodes bytes of the system's active code page into UTF-16 with two MultiByteToWideChar calls:
 * one measures the result, the other fills a string of that length.
 */
#include "base/Utf.h"

#include <climits>
#include <utility>

#include <windows.h>

namespace Container {

bool AnsiToWide(const char* bytes, size_t count, cWideString& out)
{
    if (!bytes)
        count = 0;
    // The system call takes an int count, so longer input is refused rather than cut.
    if (count > size_t(INT_MAX))
        return false;
    cWideString result;
    // A zero count would make the measuring call return 0, which would be read as failure below.
    if (count == 0) {
        result.AssignN(u"", 0);
        out = std::move(result);
        return true;
    }
    const int n = MultiByteToWideChar(CP_ACP, 0, bytes, int(count), nullptr, 0);
    if (n <= 0 || !result.SetLength(n))
        return false;
    if (MultiByteToWideChar(CP_ACP, 0, bytes, int(count), ToWin32(result.GetBuffer()), n) != n)
        return false;
    // `out` is replaced only after both calls succeed.
    out = std::move(result);
    return true;
}

} // namespace Container
