#pragma once
// Where glyph metrics and outlines come from. Text is drawn from glyph outlines filled by the
// program's own rasterizer; a glyph source opens a face for a logical-font record and answers
// the text metrics and the glyphs of that face. The Windows build's default source reads the
// system's fonts; without a source no text can be measured or drawn.
//
// The process-wide source is set before any drawing thread starts and only read afterwards.
// A face is opened and released within one call, on whichever thread draws, so a source must
// open faces that work on any thread.

#include <cstdint>
#include <memory>
#include <vector>

namespace Painter
{

struct cLogFont;

// A glyph's box relative to its origin on the baseline (y grows downward) and its advance.
struct cGlyphMetrics
{
    float left = 0.0f;
    float top = 0.0f;
    float right = 0.0f;
    float bottom = 0.0f;
    float advanceX = 0.0f;
    float advanceY = 0.0f;
};

// Metrics of a face, in pixels.
struct cTextMetrics
{
    int32_t height = 0;
    int32_t ascent = 0;
    int32_t descent = 0;
    int32_t internalLeading = 0;
    int32_t externalLeading = 0;
};

class cGlyphFace
{
public:
    virtual ~cGlyphFace() = default;
    virtual bool GetTextMetrics(cTextMetrics& metrics) = 0;
    // The glyph of a character (or of a glyph index when byIndex) scaled by sx horizontally
    // and sy vertically: its metrics and, when outline is given, its outline in the native
    // outline layout (see painter/GlyphOutline.h) with y pointing down. An empty glyph (a
    // space) leaves the outline untouched. False when the face cannot describe the glyph.
    virtual bool GetGlyph(uint32_t character, bool byIndex, float sx, float sy, cGlyphMetrics& metrics,
                          std::vector<uint8_t>* outline) = 0;
};

class cGlyphSource
{
public:
    virtual ~cGlyphSource() = default;
    // A face for the record, or null when none can be made.
    virtual std::unique_ptr<cGlyphFace> Open(const cLogFont& font) = 0;
};

// The process-wide source (not owned). Until SetGlyphSource is called it is the platform's
// default source; SetGlyphSource(nullptr) leaves none.
void SetGlyphSource(cGlyphSource* source);
cGlyphSource* GetGlyphSource();

// The platform's own source: the system's fonts on Windows, none (null) elsewhere.
cGlyphSource* GetPlatformGlyphSource();

// Opens a face of the process-wide source; null without a source or when it cannot open one.
std::unique_ptr<cGlyphFace> OpenGlyphFace(const cLogFont& font);

}  // namespace Painter
