#include "filters/FilterFactory.h"

#include "filters/FilterTable.h"

#include <new>

namespace Quorvane
{

namespace
{

// The object of an id's class with the values its creation stores (each class's member
// initialisers or constructor); null for an id without a class.
cFilter* NewFilterOf(FilterId id)
{
    cFilter* filter = nullptr;
    WithFilterKind(id, [&filter](auto kind) { filter = new typename decltype(kind)::type; });
    return filter;
}

}  // namespace

cFilter* CreateFilter(FilterId id)
{
    // Running out of memory while creating (the curves allocate their points) gives no filter.
    cFilter* filter = nullptr;
    try {
        filter = NewFilterOf(id);
        if (filter) {
            filter->SetDefaultParameters();
            if (id == 9)
                filter->SetDefaultParameters();
        }
    } catch (const std::bad_alloc&) {
        delete filter;
        return nullptr;
    }
    return filter;
}

cFilter* ConstructFilter(FilterId id)
{
    try {
        return NewFilterOf(id);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}

}  // namespace Quorvane
