/*
 * Maps identity keys to values and looks to values; Add fills both maps, and Find reads them and
 * reports the largest value matched.
 */
#include "batch/PathIdentitySet.h"

#include <algorithm>

bool cPathIdentitySet::Add(const cPathIdentity& path, uint32_t value)
{
    bool known = false;
    for (const std::u16string& key : path.GetKeys()) {
        const auto [entry, added] = m_values.insert_or_assign(key, value);
        // A key counts as known when insert_or_assign replaced an entry instead of adding one; the
        // new value is kept either way.
        known = known || !added;
    }
    // A look is stored for every existing file, but Find consults it only for a path that needs
    // its look.
    if (!path.GetLook().empty())
        m_looks.insert_or_assign(path.GetLook(), value);
    return known;
}

bool cPathIdentitySet::Find(const cPathIdentity& path, uint32_t* largest) const
{
    bool found = false;
    uint32_t most = 0;
    for (const std::u16string& key : path.GetKeys()) {
        const auto entry = m_values.find(key);
        if (entry == m_values.end())
            continue;
        most = found ? std::max(most, entry->second) : entry->second;
        found = true;
    }
    if (path.NeedsLook()) {
        const auto entry = m_looks.find(path.GetLook());
        if (entry != m_looks.end()) {
            most = found ? std::max(most, entry->second) : entry->second;
            found = true;
        }
    }
    // largest is left untouched when nothing matches.
    if (found && largest != nullptr)
        *largest = most;
    return found;
}
