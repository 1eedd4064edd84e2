#pragma once
// Paths remembered by their identities, each with a number: a path is found when it shares a key with one that was
// added (cPathIdentity::IsSame), so every spelling of a remembered file finds it. A path whose numbers cannot identify
// it (cPathIdentity::NeedsLook) is also found by its look: a remembered existing file of the same name, size and
// last-write time may be the same file reached by another path.

#include "batch/PathIdentity.h"

#include <cstdint>
#include <string>
#include <unordered_map>

class cPathIdentitySet
{
public:
    // Remembers the path with the value under every key of its identity (a key already known takes the new value).
    // True when one of its keys was known before.
    bool Add(const cPathIdentity& path, uint32_t value = 0);
    // True when the path shares a key with a remembered one, or needs its look and has the look of one; largest
    // receives the largest value of those it matches.
    bool Find(const cPathIdentity& path, uint32_t* largest = nullptr) const;
    void Clear()
    {
        m_values.clear();
        m_looks.clear();
    }

private:
    std::unordered_map<std::u16string, uint32_t> m_values;
    std::unordered_map<std::u16string, uint32_t> m_looks;
};
