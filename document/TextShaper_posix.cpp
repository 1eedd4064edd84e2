/*
 * Non-Windows build: there is no platform shaper, so every text takes the simple path.
 */
#include "document/TextShaper.h"

namespace Quorvane
{

cTextShaper* GetPlatformTextShaper()
{
    return nullptr;
}

int32_t GetTextShaperLiveHandles()
{
    return 0;
}

}  // namespace Quorvane
