/*
 * cString holds a single text-block pointer and passes every operation to the StringBlock
 * functions, so allocation, length and capacity rules all live there.
 */
#include "base/String.h"

#include "base/StringBlock_p.h"

#include <utility>

namespace Container {

namespace Block = StringBlock;

cString::cString(const char* text)
{
    Block::Assign(m_text, text);
}

cString::cString(const char* text, int32_t n)
{
    Block::AssignN(m_text, text, n);
}

// Copy construction takes its own duplicate of the other block rather than sharing it.
cString::cString(const cString& other) : m_text(Block::Duplicate(other.m_text)) {}

// The moved-from string is left with a null pointer.
cString::cString(cString&& other) noexcept : m_text(std::exchange(other.m_text, nullptr)) {}

cString::~cString()
{
    Block::ReleaseBlock(m_text);
}

cString& cString::operator=(const cString& other)
{
    Copy(other);
    return *this;
}

cString& cString::operator=(cString&& other) noexcept
{
    // A self-move is skipped, since releasing first would destroy the very block about to be
    // taken. Otherwise this string's own block is released before it takes over the other pointer,
    // and the source is left null.
    if (this != &other) {
        Block::ReleaseBlock(m_text);
        m_text = std::exchange(other.m_text, nullptr);
    }
    return *this;
}

void cString::Free()
{
    Block::Free(m_text);
}

bool cString::Reserve(int32_t n)
{
    return Block::Reserve(m_text, n);
}

bool cString::SetLength(int32_t n)
{
    return Block::SetLength(m_text, n);
}

int32_t cString::GetCapacity() const
{
    return Block::Capacity(m_text);
}

int32_t cString::GetLength() const
{
    return Block::TextLength(m_text);
}

bool cString::IsEmpty() const
{
    return Block::TextLength(m_text) == 0;
}

void cString::Assign(const char* text)
{
    Block::Assign(m_text, text);
}

void cString::AssignN(const char* text, int32_t n)
{
    Block::AssignN(m_text, text, n);
}

void cString::Copy(const cString& other)
{
    Block::Copy(m_text, other.m_text);
}

void cString::AppendChar(char ch)
{
    Block::AppendChar(m_text, ch);
}

void cString::Append(const char* text)
{
    Block::Append(m_text, text);
}

int32_t cString::Compare(const char* text) const
{
    return Block::Compare(m_text, text, false);
}

} // namespace Container
