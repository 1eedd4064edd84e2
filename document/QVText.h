#pragma once
// The text layer: paragraphs of UTF-16 text whose characters refer to shared style runs. Each
// paragraph is laid out (shaped through the text shaper where its script needs it, otherwise
// one glyph per character from the glyph source), measured, stacked with the others, and its
// glyph outlines are rendered into the layer's raster, which is then drawn like every graphic
// layer. Without a glyph source every glyph measures empty and nothing is drawn.

#include "base/Rect.h"
#include "base/WideString.h"
#include "document/QVGraphic.h"
#include "document/TextShaper.h"
#include "painter/FontInfo.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace Quorvane
{

// A style run shared by the characters of the paragraphs, with the number of references to it.
struct cTextRun
{
    Painter::cFontInfo font;
    int32_t count = 0;
};

// An item of the last layout. Shaped items keep the chosen font and the shaped glyphs; an
// unshaped item has none.
struct cTextItem
{
    int32_t first = 0;  // first character
    int32_t count = 0;  // characters
    int32_t firstGlyph = 0;
    uint8_t rightToLeft = 0;
    uint8_t shaped = 0;
    Painter::cLogFont font;  // the font that shaped the item
    cShapedRun run;
};

struct cPlacedGlyph
{
    uint32_t glyph = 0;  // glyph index, or the character when unshaped
    cTextRun* run = nullptr;
    float x = 0.0f;
    float y = 0.0f;
    int32_t left = 0;  // box relative to the pen
    int32_t top = 0;
    int32_t right = 0;
    int32_t bottom = 0;
    float advanceX = 0.0f;
    float advanceY = 0.0f;
    int32_t item = -1;  // shaped item, -1 when unshaped
    int32_t du = 0;
    int32_t dv = 0;
};

struct cTextParagraph
{
    int32_t alignment = 0;  // 0 left, 1 centre, 2 right of the origin
    cTextRun* defaultRun = nullptr;
    Container::cWideString text;
    std::vector<cTextRun*> runs;  // one per character; null for a reference that failed
    std::vector<cTextItem> items;
    std::vector<cPlacedGlyph> glyphs;
    cRect extents;
    cRect box;
};

class cQVText : public cQVGraphic
{
public:
    cQVText() = default;
    ~cQVText() override = default;

    // A deep copy: the runs are copied and the paragraphs refer to the first equal copy.
    cQVObject* Clone() const override;
    // The scales go into the fonts: the text box scaled, each side at least 1, through SetSize.
    void BakeTransform(uint32_t fill) override;
    void Update() override;
    bool Crop(const cRect& rect) override;
    void Resize(int32_t newWidth, int32_t newHeight, int32_t oldWidth, int32_t oldHeight, int32_t quality) override;
    // The text box's size.
    void GetSize(int32_t& width, int32_t& height) const override;
    // Scales every run to a text box of w x h; a negative side mirrors that axis.
    void SetSize(int32_t width, int32_t height) override;

    // ---- Building (file readers).

    // Appends a run with the count stored beside it; returns its index.
    int32_t AppendRun(const Painter::cFontInfo& font, int32_t count);
    // Appends a paragraph: the alignment, the default run's index, the text and one run index
    // per UTF-16 unit (missing ones take the default run). An index outside the run list is kept
    // as no run and resolves at layout to the default run, then the first run, then a default
    // font. The paragraph is not measured.
    void AppendParagraph(int32_t alignment, int32_t defaultRun, const Container::cWideString& text,
                         const std::vector<int32_t>& runIndices);
    // Recomputes every run's count from the paragraphs when a stored count is wrong, and removes
    // runs that nothing refers to then.
    void RecountRuns();
    // Lays out one paragraph again (every paragraph when index is -1).
    void MeasureParagraph(int32_t index);
    // The run's index in the list; the list's size for no run or one that is not in it.
    int32_t GetRunIndex(const cTextRun* run) const;

    // ---- Record.

    uint8_t GetVertical() const { return m_vertical; }
    void SetVertical(uint8_t value) { m_vertical = value; }
    uint8_t GetReversed() const { return m_reversed; }
    void SetReversed(uint8_t value) { m_reversed = value; }
    bool IsLayoutDirty() const { return m_layoutDirty != 0; }
    void SetLayoutDirty() { m_layoutDirty = 1; }
    const cRect& GetTextBox() const { return m_textBox; }
    // Recomputes the text box from the measured paragraphs.
    void UpdateTextBox();
    int32_t GetRunCount() const { return static_cast<int32_t>(m_runs.size()); }
    cTextRun* GetRun(int32_t index) const;
    int32_t GetParagraphCount() const { return static_cast<int32_t>(m_paragraphs.size()); }
    const cTextParagraph* GetParagraph(int32_t index) const;
    // The origin of every paragraph in layer space, its alignment included.
    std::vector<cPoint> GetParagraphOrigins() const;
    // The font a reference stands for in the paragraph (see AppendParagraph).
    const Painter::cFontInfo& ResolveRun(const cTextParagraph& paragraph, const cTextRun* run) const;

protected:
    cQVText(const cQVText& other);

private:
    void Layout(cTextParagraph& paragraph);
    void RenderParagraph(Painter::cPicture& target, const cTextParagraph& paragraph, int32_t x, int32_t y) const;

    std::vector<std::unique_ptr<cTextParagraph>> m_paragraphs;
    uint8_t m_vertical = 0;
    uint8_t m_reversed = 0;
    cRect m_textBox;
    uint8_t m_layoutDirty = 1;
    std::vector<std::unique_ptr<cTextRun>> m_runs;
};

}  // namespace Quorvane
