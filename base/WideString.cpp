/*
 * Implements cWideString mostly by forwarding storage, assignment, comparison and appending to the
 * StringBlock helpers, which keep the stored length and capacity in front of the characters.
 * Searching, case folding, mnemonic removal, replacement and substrings work directly on m_text,
 * taking the length from GetLength and writing a changed length back with SetStoredLength, which
 * counts the NUL. Concat builds its result in a separate string and moves it in, and formatting
 * goes through a stack buffer before Assign.
 */
#include "base/WideString.h"

#include "base/Format.h"
#include "base/StringBlock_p.h"

#include <algorithm>
#include <utility>

namespace Container {

namespace Block = StringBlock;

cWideString::cWideString(const char16_t* text)
{
    Block::Assign(m_text, text);
}

cWideString::cWideString(const char16_t* text, int32_t n)
{
    Block::AssignN(m_text, text, n);
}

cWideString::cWideString(const cWideString& other) : m_text(Block::Duplicate(other.m_text)) {}

cWideString::cWideString(cWideString&& other) noexcept : m_text(std::exchange(other.m_text, nullptr)) {}

cWideString::~cWideString()
{
    Block::ReleaseBlock(m_text);
}

cWideString& cWideString::operator=(const cWideString& other)
{
    Copy(other);
    return *this;
}

cWideString& cWideString::operator=(cWideString&& other) noexcept
{
    // The self-check keeps a self-move from releasing the very block it would then take back.
    if (this != &other) {
        Block::ReleaseBlock(m_text);
        m_text = std::exchange(other.m_text, nullptr);
    }
    return *this;
}

void cWideString::Free()
{
    Block::Free(m_text);
}

bool cWideString::Reserve(int32_t n)
{
    return Block::Reserve(m_text, n);
}

bool cWideString::SetLength(int32_t n)
{
    return Block::SetLength(m_text, n);
}

void cWideString::UpdateLength()
{
    Block::UpdateLength(m_text);
}

int32_t cWideString::GetCapacity() const
{
    return Block::Capacity(m_text);
}

int32_t cWideString::GetLength() const
{
    return Block::TextLength(m_text);
}

bool cWideString::IsEmpty() const
{
    return Block::TextLength(m_text) == 0;
}

void cWideString::Assign(const char16_t* text)
{
    Block::Assign(m_text, text);
}

void cWideString::AssignN(const char16_t* text, int32_t n)
{
    Block::AssignN(m_text, text, n);
}

void cWideString::Copy(const cWideString& other)
{
    Block::Copy(m_text, other.m_text);
}

void cWideString::AppendChar(char16_t ch)
{
    Block::AppendChar(m_text, ch);
}

void cWideString::Append(const char16_t* text)
{
    Block::Append(m_text, text);
}

void cWideString::Concat(cWideString& out, const char16_t* text) const
{
    // Built aside, so `out` may be this string and `text` may lie in `out`.
    cWideString result;
    Block::Copy(result.m_text, m_text);
    Block::Append(result.m_text, text);
    out = std::move(result);
}

int32_t cWideString::Compare(const char16_t* text, bool caseSensitive) const
{
    // Block::Compare takes a fold-case flag, the inverse of caseSensitive.
    return Block::Compare(m_text, text, !caseSensitive);
}

int32_t cWideString::CompareNoCase(const char16_t* text) const
{
    return Block::Compare(m_text, text, true);
}

int32_t cWideString::CompareNoCaseN(const char16_t* text, int32_t n) const
{
    return Block::Compare(m_text, text, true, n);
}

bool cWideString::IsEqual(const char16_t* text) const
{
    return Block::IsEqual(m_text, text);
}

int32_t cWideString::Find(const char16_t* needle, int32_t start) const
{
    const int32_t length = GetLength();
    if (start < 0)
        start = 0;
    // A start at or past the end finds nothing, even for an empty needle, and returns the length.
    if (start >= length)
        return length;
    const size_t needleLength = Block::CountUnits(needle);
    // An empty needle matches at the start position itself.
    if (needleLength == 0)
        return start;
    if (needleLength > size_t(length))
        return length;
    // last is the final position where the needle still fits; e.g. length 5 and needle length 2
    // give last 3, so positions 0 to 3 are tried.
    const int32_t last = length - int32_t(needleLength);
    for (int32_t i = start; i <= last; ++i) {
        if (std::equal(needle, needle + needleLength, m_text + i))
            return i;
    }
    return length;
}

int32_t cWideString::FindChar(char16_t ch) const
{
    const int32_t length = GetLength();
    // The NUL is never compared, so FindChar(0) returns the length.
    for (int32_t i = 0; i < length; ++i) {
        if (m_text[i] == ch)
            return i;
    }
    return length;
}

void cWideString::MakeLower()
{
    const int32_t length = GetLength();
    for (int32_t i = 0; i < length; ++i) {
        // Only ASCII 'A' to 'Z' change; every other unit stays as it is.
        if (m_text[i] >= u'A' && m_text[i] <= u'Z')
            m_text[i] = char16_t(m_text[i] + (u'a' - u'A'));
    }
}

void cWideString::RemoveMnemonics()
{
    // The null string has no block to compact or length to store.
    if (!m_text)
        return;
    const int32_t length = GetLength();
    int32_t j = 0;
    for (int32_t k = 0; k < length; ++k) {
        if (m_text[k] != u'&') {
            m_text[j++] = m_text[k];
        } else if (k + 1 < length) {
            m_text[j++] = m_text[++k]; // the marked character, copied as is ("&&" leaves one '&')
        }
        // a final '&' writes nothing
    }
    // The stored length counts the NUL, hence j + 1; e.g. "&File" compacts to "File", j = 4,
    // stored 5.
    Block::SetStoredLength(m_text, int64_t(j) + 1);
}

bool cWideString::Replace(const char16_t* search, const char16_t* replacement)
{
    const size_t searchLength = Block::CountUnits(search);
    if (searchLength == 0)
        return false; // an empty search text would match forever
    const size_t replacementLength = Block::CountUnits(replacement);
    // Checked once before any edit, so an oversized replacement throws with the string untouched.
    if (replacementLength >= size_t(Block::MaxCapacity<char16_t>()))
        Block::ThrowNoMemory();
    // The lengths become int64 so length + d + 1 is formed without int32 overflow.
    const int64_t s = int64_t(searchLength);
    const int64_t r = int64_t(replacementLength);
    const int64_t d = r - s;

    bool replaced = false;
    int32_t pos = 0;
    for (;;) {
        // The length is read again on each pass because every replacement changes it, and Find
        // reports no match as that length.
        const int64_t length = GetLength();
        const int32_t i = Find(search, pos);
        if (i == length)
            break;
        // A longer replacement grows the block first and shifts the tail right from the back, so
        // no unit is overwritten before it moves; a shorter one shifts the tail left from the
        // front. E.g. "aXb" with "X" to "YZ": d = 1, "b" moves from 2 to 3, "YZ" fills 1 and 2,
        // stored length 5.
        if (d > 0) {
            Block::Grow(m_text, length + d + 1, true);
            std::copy_backward(m_text + i + s, m_text + length, m_text + length + d);
        } else if (d < 0) {
            std::copy(m_text + i + s, m_text + length, m_text + i + r);
        }
        std::copy(replacement, replacement + r, m_text + i);
        Block::SetStoredLength(m_text, length + d + 1);
        // Searching resumes behind the inserted text, so a replacement that contains the search
        // text, such as "a" to "aa", is not matched again and the loop ends.
        pos = int32_t(i + r);
        replaced = true;
    }
    return replaced;
}

void cWideString::Left(cWideString& out, int32_t n) const
{
    n = std::clamp(n, 0, GetLength());
    out.AssignN(m_text, n);
}

void cWideString::Mid(cWideString& out, int32_t start, int32_t n) const
{
    const int32_t length = GetLength();
    start = std::clamp(start, 0, length);
    n = std::clamp(n, 0, length - start);
    // For the null string the length is 0, so n is 0 and no offset is taken from the null pointer.
    out.AssignN(m_text ? m_text + start : nullptr, n);
}

void cWideString::Right(cWideString& out, int32_t n) const
{
    const int32_t length = GetLength();
    n = std::clamp(n, 0, length);
    // The start is length - n; e.g. "abcdef" with n = 2 starts at 4 and gives "ef".
    out.AssignN(m_text ? m_text + (length - n) : nullptr, n);
}

int32_t cWideString::Format(const char16_t* format, ...)
{
    va_list args;
    va_start(args, format);
    const int32_t count = FormatV(format, args);
    va_end(args);
    return count;
}

int32_t cWideString::FormatV(const char16_t* format, va_list args)
{
    // The buffer holds kFormatMaxLength characters plus the NUL; the returned count is
    // FormatText's own.
    char16_t buffer[kFormatMaxLength + 1];
    const int32_t count = FormatText(buffer, kFormatMaxLength + 1, format, args);
    Assign(buffer);
    return count;
}

} // namespace Container
