/*
 * Computes the status bar's size and client rectangle in 64-bit arithmetic clamped to int32_t, so
 * an item height or top at INT32_MAX cannot overflow.
 */
#include "skin/frame/StatusBarRules.h"

#include <algorithm>

namespace Window
{

cStatusBarSize StatusBarSize(int32_t itemHeight)
{
    return {10, static_cast<int32_t>(std::clamp<int64_t>(int64_t(itemHeight) + 4, 0, INT32_MAX))};
}

cRect StatusBarClientRect(const cRect& rect)
{
    cRect client = rect;
    client.top = static_cast<int32_t>(std::min<int64_t>(int64_t(client.top) + 1, INT32_MAX));
    return client;
}

}  // namespace Window
