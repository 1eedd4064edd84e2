/*
 * Outside Windows the ANSI code page is Windows-1252, so this forwards to Cp1252ToWide.
 */
#include "base/Utf.h"

namespace Container {

bool AnsiToWide(const char* bytes, size_t count, cWideString& out)
{
    return Cp1252ToWide(bytes, count, out);
}

} // namespace Container
