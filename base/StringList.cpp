/*
 * Keeps each text in its own heap-allocated cWideString behind a unique_ptr, so references to
 * elements stay valid while the vector grows.
 */
#include "base/StringList.h"

#include <utility>

namespace Container {

cStringList::~cStringList() = default;

void cStringList::Append(const char16_t* text)
{
    auto item = std::make_unique<cWideString>();
    item->Assign(text);
    m_items.push_back(std::move(item));
}

void cStringList::Append(const cWideString& text)
{
    m_items.push_back(std::make_unique<cWideString>(text));
}

void cStringList::Append(cWideString&& text)
{
    m_items.push_back(std::make_unique<cWideString>(std::move(text)));
}

void cStringList::Clear()
{
    m_items.clear();
}

void cStringList::Copy(const cStringList& other)
{
    // Self-copy must stop here, because Clear would otherwise delete the very strings about to be
    // copied.
    if (&other == this)
        return;
    Clear();
    m_items.reserve(other.m_items.size());
    for (const auto& item : other.m_items)
        m_items.push_back(std::make_unique<cWideString>(*item));
}

} // namespace Container
