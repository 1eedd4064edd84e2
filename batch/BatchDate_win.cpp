/*
 * Windows conversion to local time, where localtime_s returns zero on success.
 */
#include "batch/BatchDate_p.h"

bool ToLocalTime(std::time_t moment, std::tm& parts)
{
    return localtime_s(&parts, &moment) == 0;
}
