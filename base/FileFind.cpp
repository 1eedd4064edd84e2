/*
 * Holds the platform-independent half of cFileFind and the wildcard matcher for systems that do
 * not match names. FindFirst, FindNext and Close drive the platform's StartSearch, NextEntry and
 * EndSearch, which open m_search and fill the current name, attributes and size.
 */
#include "base/FileFind.h"

#include <cstddef>

#include "base/FileFind_p.h"
#include "base/Path.h"

namespace Storage {
namespace {

constexpr size_t kNone = size_t(-1);

// Folds only ASCII letters; every other unit compares exactly.
char16_t Fold(char16_t ch)
{
    return ch >= u'A' && ch <= u'Z' ? char16_t(ch - u'A' + u'a') : ch;
}

size_t Length(const char16_t* text)
{
    size_t n = 0;
    while (text[n])
        ++n;
    return n;
}

// Wildcard match of the whole name; a '*' that fails is retried one character further on.
bool Match(const char16_t* pattern, size_t patternLength, const char16_t* name, size_t nameLength)
{
    // star is the last '*' seen and starName the name position it stops at. On a mismatch the star
    // takes one more character. Example: "a*c" on "abc" fails on 'b', retries with the star
    // covering 'b', then matches 'c'.
    size_t p = 0;
    size_t n = 0;
    size_t star = kNone;
    size_t starName = 0;
    while (n < nameLength) {
        if (p < patternLength && pattern[p] == u'*') {
            star = p++;
            starName = n;
        } else if (p < patternLength && (pattern[p] == u'?' || Fold(pattern[p]) == Fold(name[n]))) {
            ++p;
            ++n;
        } else if (star != kNone) {
            p = star + 1;
            n = ++starName;
        } else {
            return false;
        }
    }
    // Trailing stars can match nothing, so "ab*" matches "ab".
    while (p < patternLength && pattern[p] == u'*')
        ++p;
    return p == patternLength;
}

} // namespace

bool MatchFileName(const char16_t* pattern, const char16_t* name)
{
    const size_t patternLength = Length(pattern);
    const size_t nameLength = Length(name);
    if (Match(pattern, patternLength, name, nameLength))
        return true;
    // Example: "*.*" on "README" fails the first Match because there is no dot, then matches with
    // the plain "*".
    return patternLength >= 2 && pattern[patternLength - 2] == u'.' && pattern[patternLength - 1] == u'*' &&
           Match(pattern, patternLength - 2, name, nameLength);
}

cFileFind::~cFileFind()
{
    Close();
}

bool cFileFind::FindFirst(const char16_t* pattern)
{
    Close();
    // The folder is stored before the search starts, so it is kept even when no entry is found.
    m_folder = GetDirectoryPart(pattern);
    if (!pattern)
        return false;
    return StartSearch(pattern);
}

bool cFileFind::FindNext()
{
    return m_search && NextEntry();
}

void cFileFind::Close()
{
    if (m_search)
        EndSearch();
    m_search = nullptr;
}

bool cFileFind::IsDirectory() const
{
    return (m_attributes & kAttributeDirectory) != 0;
}

bool cFileFind::IsDots() const
{
    return m_name.IsEqual(u".") || m_name.IsEqual(u"..");
}

} // namespace Storage
