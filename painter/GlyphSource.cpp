#include "painter/GlyphSource.h"

#include <atomic>

namespace Painter
{
namespace
{

std::atomic<cGlyphSource*> g_source{nullptr};
// False until SetGlyphSource is called: the platform's source serves until then.
std::atomic<bool> g_installed{false};

}  // namespace

void SetGlyphSource(cGlyphSource* source)
{
    g_source.store(source);
    g_installed.store(true);
}

cGlyphSource* GetGlyphSource()
{
    if (!g_installed.load())
        return GetPlatformGlyphSource();
    return g_source.load();
}

std::unique_ptr<cGlyphFace> OpenGlyphFace(const cLogFont& font)
{
    cGlyphSource* source = GetGlyphSource();
    return source ? source->Open(font) : nullptr;
}

}  // namespace Painter
