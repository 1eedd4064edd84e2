/*
 * Runs folder searches on POSIX. StartSearch splits the pattern at its last separator: the folder
 * part, with '\' turned to '/' and converted to UTF-8, is opened with opendir, and the rest
 * becomes the name pattern. NextEntry reads entries with readdir and skips any whose name is not
 * valid UTF-8 or does not match. It then checks each remaining entry's status through its full
 * path. The cSearch state lives in m_search from a successful StartSearch until EndSearch deletes
 * it.
 */
#include "base/FileFind.h"

#include <cstddef>
#include <string>
#include <utility>

#include <dirent.h>

#include "base/FileFind_p.h"
#include "base/Path_p.h"
#include "base/Utf.h"

namespace Storage {
namespace {

struct cSearch {
    DIR* folder = nullptr;
    // The folder as the system names it, ending with '/' (empty for the current folder).
    std::string prefix;
    Container::cWideString namePattern;
};

bool IsSeparator(char16_t ch)
{
    return ch == u'\\' || ch == u'/';
}

} // namespace

bool cFileFind::StartSearch(const char16_t* pattern)
{
    size_t length = 0;
    while (pattern[length])
        ++length;
    size_t separator = length;
    for (size_t i = length; i > 0; --i) {
        if (IsSeparator(pattern[i - 1])) {
            separator = i - 1;
            break;
        }
    }

    auto* search = new cSearch;
    // With no separator the prefix stays empty and the current folder "." is opened.
    if (separator == length) {
        search->namePattern.Assign(pattern);
    } else {
        // Both separators split paths, so '\' in the folder part becomes the system's '/'.
        Container::cWideString folder(pattern, int32_t(separator + 1));
        char16_t* units = folder.GetBuffer();
        for (size_t i = 0; i <= separator; ++i) {
            if (units[i] == u'\\')
                units[i] = u'/';
        }
        Container::cString bytes;
        if (!Container::WideToUtf8(units, separator + 1, bytes)) {
            delete search;
            return false;
        }
        search->prefix.assign(bytes.GetBuffer(), size_t(bytes.GetLength()));
        search->namePattern.Assign(pattern + separator + 1);
    }
    search->folder = opendir(search->prefix.empty() ? "." : search->prefix.c_str());
    if (!search->folder) {
        delete search;
        return false;
    }
    m_search = search;
    // A search that finds nothing is closed at once, so a failed FindFirst leaves no search open.
    if (NextEntry())
        return true;
    EndSearch();
    return false;
}

bool cFileFind::NextEntry()
{
    auto* search = static_cast<cSearch*>(m_search);
    std::string path;
    while (const dirent* entry = readdir(search->folder)) {
        Container::cWideString name;
        // Names that are not valid UTF-8 cannot be shown as UTF-16 and are skipped.
        if (!Container::Utf8ToWide(entry->d_name, name))
            continue;
        if (!MatchFileName(search->namePattern.GetText(), name.GetText()))
            continue;
        // An entry that vanished since the folder was read is skipped.
        path = search->prefix;
        path += entry->d_name;
        cFileStatus status;
        if (!FileSystem::QueryFileStatusBytes(path.c_str(), status))
            continue;
        // The current entry changes only when a match is found; a failed call keeps the previous
        // one.
        m_name = std::move(name);
        m_attributes = status.attributes;
        m_size = status.size;
        return true;
    }
    return false;
}

void cFileFind::EndSearch()
{
    auto* search = static_cast<cSearch*>(m_search);
    closedir(search->folder);
    delete search;
    m_search = nullptr;
}

} // namespace Storage
