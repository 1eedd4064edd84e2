#pragma once
// The system side of cBatchDate.

#include <ctime>

// The local calendar time of a moment, by the system's reentrant conversion (the worker and the user-interface
// thread both build names). False when the system cannot convert it.
bool ToLocalTime(std::time_t moment, std::tm& parts);
