#pragma once
// A search over the entries of one folder that match a name pattern.

#include <cstdint>

#include "base/WideString.h"

namespace Storage {

// Holds at most one open search. The pattern is a folder path followed by a name pattern with '*' and '?'
// ('C:\pictures\*.*'). On Windows the system matches the names; elsewhere our own matcher does: ASCII letters
// without case, '*' any run of characters, '?' one character, and a final ".*" also matches a name without a dot,
// so "*.*" matches every name. "." and ".." are found like any other entry. The order of entries is the system's:
// callers that need an order sort.
class cFileFind {
public:
    cFileFind() = default;
    // Ends an open search.
    virtual ~cFileFind();

    cFileFind(const cFileFind&) = delete;
    cFileFind& operator=(const cFileFind&) = delete;

    // Ends an open search, keeps the folder part of the pattern (as GetDirectoryPart gives it) and starts a new
    // search. True when a first entry was found; it is then the current entry.
    bool FindFirst(const char16_t* pattern);
    // Moves to the next matching entry; false when there is none (or no search is open).
    bool FindNext();
    // Ends the search; the folder is kept.
    void Close();

    bool IsOpen() const { return m_search != nullptr; }

    // The current entry: its name (without the folder), attribute bits (kAttributeDirectory and the other
    // constants of base/Path.h; outside Windows only directory and read-only) and size in bytes.
    const char16_t* GetFileName() const { return m_name.GetText(); }
    uint32_t GetAttributes() const { return m_attributes; }
    uint64_t GetFileSize() const { return m_size; }
    bool IsDirectory() const;
    // True when the current entry is "." or "..".
    bool IsDots() const;

    // The folder part of the last pattern, for building the full path of each entry; null when it had none.
    const Container::cWideString& GetFolder() const { return m_folder; }

private:
    // The system's search state; null when no search is open.
    void* m_search = nullptr;
    Container::cWideString m_name;
    uint32_t m_attributes = 0;
    uint64_t m_size = 0;
    Container::cWideString m_folder;

    // Both in the platform's own file: they open and advance m_search and fill the current entry.
    bool StartSearch(const char16_t* pattern);
    bool NextEntry();
    void EndSearch();
};

} // namespace Storage
