/*
 * Turns the current moment into a local calendar date.
 */
#include "batch/BatchDate.h"

#include "batch/BatchDate_p.h"

#include <ctime>

cBatchDate cBatchDate::Local()
{
    const std::time_t now = std::time(nullptr);
    std::tm parts{};
    cBatchDate date;
    if (!ToLocalTime(now, parts))
        return date;
    // The tm fields count years from 1900 and months from 0.
    date.year = parts.tm_year + 1900;
    date.month = parts.tm_mon + 1;
    date.day = parts.tm_mday;
    return date;
}
