#include "batch/BatchFilterEntry.h"

cBatchFilterEntry::cBatchFilterEntry(Quorvane::FilterId id, Quorvane::cFilter* ownedFilter)
    : filterId(id), filter(ownedFilter)
{
}

cBatchFilterEntry::~cBatchFilterEntry() = default;

std::unique_ptr<cBatchFilterEntry> cBatchFilterEntry::Duplicate() const
{
    auto copy = std::make_unique<cBatchFilterEntry>();
    copy->filterId = filterId;
    copy->enabled = enabled;
    if (filter) {
        copy->filter.reset(filter->Clone());
        // Clone starts the option flags afresh; Assign carries them over with the parameters.
        copy->filter->Assign(*filter);
    }
    return copy;
}
