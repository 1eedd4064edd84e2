#include "painter/GlyphSource.h"

#include <atomic>

namespace Painter
{
namespace
{

std::atomic<cGlyphSource*> g_source{nullptr};

}  // namespace

void SetGlyphSource(cGlyphSource* source)
{
    g_source.store(source);
}

cGlyphSource* GetGlyphSource()
{
    return g_source.load();
}

std::unique_ptr<cGlyphFace> OpenGlyphFace(const cLogFont& font)
{
    cGlyphSource* source = GetGlyphSource();
    return source ? source->Open(font) : nullptr;
}

}  // namespace Painter
