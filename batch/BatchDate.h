#pragma once
// The calendar date that a date slot of an output name shows.

#include <cstdint>

class cBatchDate
{
public:
    int32_t year = 0;
    int32_t month = 0;  // 1-12
    int32_t day = 0;    // 1-31

    // Today's date in local time, read at the moment of the call.
    static cBatchDate Local();
};
