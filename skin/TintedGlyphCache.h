#pragma once
// Tinted copies of a glyph picture, one per text colour, made on first use and kept while the
// glyph stays the same. Tinting is lossy, so the glyph itself is never tinted: every paint
// starts from the same pixels and gives the same result.

#include "painter/Picture.h"

#include <cstdint>
#include <vector>

namespace Skin
{

class cTintedGlyphCache
{
public:
    // The glyph tinted to the colour (TintPicture of a copy). When the glyph's size or pixels
    // differ from those the copies were made from, every copy is dropped first. An empty
    // glyph gives an empty picture.
    const Painter::cPicture& Get(const Painter::cPicture& glyph, uint32_t colour);

private:
    // The copies are few (the colours of one palette); past this many the oldest is dropped.
    static constexpr size_t kMaxEntries = 4;

    struct cEntry
    {
        uint32_t colour = 0;
        Painter::cPicture picture;
    };

    bool SameAsSource(const Painter::cPicture& glyph) const;

    Painter::cPicture m_source;
    std::vector<cEntry> m_entries;
};

}  // namespace Skin
