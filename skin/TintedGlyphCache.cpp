/*
 * Keeps up to four tinted copies of one source glyph, keyed by colour. Get first asks SameAsSource
 * whether the glyph still matches the stored source; if not, it replaces the source and drops
 * every copy, then finds or makes the copy for the colour.
 */
#include "skin/TintedGlyphCache.h"

#include "skin/TintPicture.h"

#include <cstring>

namespace Skin
{

bool cTintedGlyphCache::SameAsSource(const Painter::cPicture& glyph) const
{
    // Two empty pictures count as the same; one empty and one not never do.
    if (glyph.IsEmpty() || m_source.IsEmpty())
        return glyph.IsEmpty() && m_source.IsEmpty();
    if (glyph.GetWidth() != m_source.GetWidth() || glyph.GetHeight() != m_source.GetHeight() ||
        glyph.GetFormat() != Painter::PixelFormat::Bgra32)
        return false;
    const size_t rowBytes = static_cast<size_t>(glyph.GetWidth()) * 4;
    for (int32_t y = 0; y < glyph.GetHeight(); ++y) {
        if (std::memcmp(glyph.GetRow(y), m_source.GetRow(y), rowBytes) != 0)
            return false;
    }
    return true;
}

const Painter::cPicture& cTintedGlyphCache::Get(const Painter::cPicture& glyph, uint32_t colour)
{
    if (!SameAsSource(glyph)) {
        m_entries.clear();
        m_source = glyph;
    }
    for (const cEntry& entry : m_entries) {
        if (entry.colour == colour)
            return entry.picture;
    }
    // Lookups never reorder the vector, so the first entry is the oldest made, not the least used.
    if (m_entries.size() >= kMaxEntries)
        m_entries.erase(m_entries.begin());
    cEntry entry;
    entry.colour = colour;
    entry.picture = m_source;
    TintPicture(entry.picture, colour);
    m_entries.push_back(std::move(entry));
    // The reference stays valid only until a later Get adds, erases or clears entries.
    return m_entries.back().picture;
}

}  // namespace Skin
