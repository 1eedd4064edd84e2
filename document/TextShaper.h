#pragma once
// Where complex-script shaping comes from. A text layer asks the shaper whether a text needs
// shaping, splits such text into items of one script and one direction with their visual order,
// and shapes and places one item in one font. The Windows build's default shaper is the
// system's script processor; elsewhere there is none and every text takes the simple path (one
// glyph per character, from the glyph source).
//
// Everything a shaper returns is plain data: devices, fonts and caches it needs live only
// within the call, so a layout can run on any thread and items can be copied with their layer.
//
// The process-wide shaper is set before any drawing thread starts and only read afterwards.

#include <cstdint>
#include <vector>

namespace Painter
{
struct cLogFont;
}

namespace Quorvane
{

// One item of an itemized text: a run of characters of one script and one direction.
struct cShapeItem
{
    int32_t first = 0;        // first character (UTF-16 unit) of the item
    int32_t count = 0;        // its characters
    uint8_t level = 0;        // bidirectional embedding level (0..31)
    uint8_t rightToLeft = 0;  // laid out right to left
    uint8_t complex = 0;      // the item's script needs shaping
    uint8_t charSet = 0;      // the script's character set
    uint32_t analysis = 0;    // the shaper's own description of the item, handed back to Shape
};

// One item shaped and placed in one font.
struct cShapedRun
{
    std::vector<uint16_t> glyphs;      // glyph indices in visual order
    std::vector<uint16_t> clusters;    // per character: its first glyph
    std::vector<uint16_t> attributes;  // per glyph: the shaper's visual attributes
    std::vector<int32_t> advances;     // per glyph, in the font's natural width
    std::vector<int32_t> du;           // per glyph: offset from the pen
    std::vector<int32_t> dv;
    bool missing = false;              // some glyph is the font's missing glyph
};

class cTextShaper
{
public:
    virtual ~cTextShaper() = default;
    // The text needs shaping (some character belongs to a complex script).
    virtual bool IsComplex(const char16_t* text, int32_t length) = 0;
    // Splits the text into items in logical order and gives their visual order (visualOrder[v]
    // is the index of the item shown v-th from the left). False when the text cannot be split.
    virtual bool Itemize(const char16_t* text, int32_t length, std::vector<cShapeItem>& items,
                         std::vector<int32_t>& visualOrder) = 0;
    // Shapes the item's characters of text in the font and places the glyphs. False when the
    // font cannot be made or cannot shape the item.
    virtual bool Shape(const Painter::cLogFont& font, const char16_t* text, const cShapeItem& item,
                       cShapedRun& out) = 0;
};

// The process-wide shaper (not owned). Until SetTextShaper is called it is the platform's
// default; SetTextShaper(nullptr) leaves none.
void SetTextShaper(cTextShaper* shaper);
cTextShaper* GetTextShaper();

// The platform's own shaper: the system's script processor on Windows, none (null) elsewhere.
cTextShaper* GetPlatformTextShaper();

// Fonts and device contexts the platform shaper holds at this moment (0 between calls).
int32_t GetTextShaperLiveHandles();

}  // namespace Quorvane
