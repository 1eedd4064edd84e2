#include "tools/KwTool.h"

#include "base/Utf.h"

#include <cstring>

namespace KwTool
{

Container::cWideString ArgumentToWide(const char* argument)
{
    Container::cWideString wide;
    Container::AnsiToWide(argument, std::strlen(argument), wide);
    return wide;
}

}  // namespace KwTool
