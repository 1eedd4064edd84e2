#pragma once
// The program's list of texts (dropped paths, the batch worker's copy of the paths of a run).

#include <cstdint>
#include <memory>
#include <vector>

#include "base/WideString.h"

namespace Container {

// An owning list of wide strings in insertion order; duplicates are allowed. Every element is a string object,
// a null string included. Copies are made explicitly with Copy.
class cStringList {
public:
    cStringList() = default;
    cStringList(const cStringList&) = delete;
    cStringList& operator=(const cStringList&) = delete;
    cStringList(cStringList&&) noexcept = default;
    cStringList& operator=(cStringList&&) noexcept = default;
    virtual ~cStringList();

    // Appends a deep copy (a null text or string gives a null string element).
    void Append(const char16_t* text);
    void Append(const cWideString& text);
    void Append(cWideString&& text);

    int32_t GetCount() const { return int32_t(m_items.size()); }
    bool IsEmpty() const { return m_items.empty(); }
    // Index access; the index must be below GetCount.
    cWideString& operator[](int32_t index) { return *m_items[size_t(index)]; }
    const cWideString& operator[](int32_t index) const { return *m_items[size_t(index)]; }

    // Deletes every string; the list's storage stays allocated.
    void Clear();
    // Clear, then a deep copy of every string of `other`, in order.
    void Copy(const cStringList& other);

private:
    std::vector<std::unique_ptr<cWideString>> m_items;
};

} // namespace Container
