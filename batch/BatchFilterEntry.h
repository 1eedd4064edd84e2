#pragma once
// One entry of a job's filter list: the id it was made by, whether it takes part, and the filter with its
// parameters (null when the id names no filter class).

#include "filters/Filter.h"

#include <memory>

class cBatchFilterEntry
{
public:
    cBatchFilterEntry() = default;
    cBatchFilterEntry(Quorvane::FilterId id, Quorvane::cFilter* ownedFilter);
    ~cBatchFilterEntry();
    cBatchFilterEntry(const cBatchFilterEntry&) = delete;
    cBatchFilterEntry& operator=(const cBatchFilterEntry&) = delete;

    // An entry with the same id and enabled flag and a filter of the same class with the same parameters
    // (Clone, then Assign, so the option flags are copied too). Throws std::bad_alloc.
    std::unique_ptr<cBatchFilterEntry> Duplicate() const;

    // The id the entry was made by; kept even when it names no class, and kept as given for the ids that share
    // a class with another id.
    Quorvane::FilterId filterId = 0;
    // True when made; the filter page switches it.
    bool enabled = true;
    // Owned; deleted with the entry.
    std::unique_ptr<Quorvane::cFilter> filter;
};
