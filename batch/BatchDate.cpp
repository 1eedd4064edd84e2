#include "batch/BatchDate.h"

#include <ctime>

cBatchDate cBatchDate::Local()
{
    // The worker and the user-interface thread both build names: use the reentrant conversions.
    const std::time_t now = std::time(nullptr);
    std::tm parts{};
    cBatchDate date;
#ifdef _WIN32
    if (localtime_s(&parts, &now) != 0)
        return date;
#else
    if (localtime_r(&now, &parts) == nullptr)
        return date;
#endif
    date.year = parts.tm_year + 1900;
    date.month = parts.tm_mon + 1;
    date.day = parts.tm_mday;
    return date;
}
