#pragma once
// Creates a filter by its numeric id, as the batch job and its file do.

#include "filters/Filter.h"

namespace Quorvane
{

// A new filter of the class that the id names, with its default parameters set (twice for id
// 9); null for an id without a class. Ids 28, 66 and 73 name the classes of 3, 11 and 10. The
// caller owns the filter.
cFilter* CreateFilter(FilterId id);

// A new filter of the class that the id names with only the values its construction stores:
// SetDefaultParameters is not called. Readers that fill every parameter from a stored record
// start from this form. Null for an id without a class or when memory runs out. The caller owns
// the filter.
cFilter* ConstructFilter(FilterId id);

}  // namespace Quorvane
