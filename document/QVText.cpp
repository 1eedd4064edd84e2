/*
 * Lays text paragraphs out into positioned glyphs and renders them into the text layer's raster.
 * Runs own font descriptions, and paragraphs hold a default run plus one run pointer per
 * character. A null pointer resolves through ResolveRun to the paragraph default, the first run or
 * a static default font. Layout places each character from its own glyph. When a shaper reports
 * complex text, it instead shapes items in visual order with the run's face and then up to three
 * fallback faces. GetParagraphOrigins stacks paragraphs by their boxes, UpdateTextBox unites the
 * shifted boxes, and Update draws every paragraph at its origin. SetSize, Resize and BakeTransform
 * scale the run fonts, re-lay every paragraph and redraw.
 */
#include "document/QVText.h"

#include "document/DocumentMath_p.h"
#include "painter/Channel.h"
#include "painter/GlyphOutline.h"
#include "painter/Rasterizer.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

namespace Quorvane
{
namespace
{

// Character sets whose items are never shaped: their scripts draw well glyph by glyph.
bool IsSkippedCharSet(uint8_t charSet)
{
    switch (charSet) {
    case 0:    // ANSI
    case 128:  // Shift-JIS
    case 129:  // Hangul
    case 130:  // Johab
    case 136:  // Chinese Big5
    case 186:  // Baltic
        return true;
    default:
        return false;
    }
}

// The faces tried in turn for an item the run's own font cannot shape.
const char16_t* const kFallbackFaces[] = {u"Tahoma", u"Arial", u"\uB3CB\uC6C0"};

// Glyph boxes and rasters stay within the rasterizer's side.
constexpr int64_t kMaxSide = 32767;

// The horizontal stretch of a run: width / size, 1 when the size gives none.
float Stretch(const Painter::cFontInfo& font)
{
    // Example: size 20 and width 30 give 1.5. A size of -20 also gives 1.5. A non-finite width, or
    // a size of 0, gives 1.
    const float size = std::fabs(font.size);
    if (!(size > 0.0f) || !std::isfinite(size) || !std::isfinite(font.width))
        return 1.0f;
    return font.width / size;
}

// Faces opened for one layout or one rendering, one per font record.
class cFaceCache
{
public:
    Painter::cGlyphFace* Get(const Painter::cLogFont& font)
    {
        // A linear search over the records opened so far. A record whose face failed to open is
        // kept too, so it is not opened again and keeps returning null.
        for (auto& entry : m_faces)
            if (SameRecord(entry.first, font))
                return entry.second.get();
        m_faces.emplace_back(font, Painter::OpenGlyphFace(font));
        return m_faces.back().second.get();
    }

    // Remembered per description, so that a long text with many runs finds its face at once.
    Painter::cGlyphFace* Get(const Painter::cFontInfo& info)
    {
        // Keyed by the description's address, so it only holds while those descriptions stay put.
        // Each cache lives for a single Layout or RenderParagraph call.
        const auto found = m_byInfo.find(&info);
        if (found != m_byInfo.end())
            return found->second;
        Painter::cLogFont font;
        info.ToLogFont(font);
        Painter::cGlyphFace* face = Get(font);
        m_byInfo.emplace(&info, face);
        return face;
    }

private:
    static bool SameRecord(const Painter::cLogFont& a, const Painter::cLogFont& b)
    {
        // Compares every listed field and the whole face buffer of kFaceLength characters.
        return a.height == b.height && a.width == b.width && a.escapement == b.escapement &&
               a.orientation == b.orientation && a.weight == b.weight && a.italic == b.italic &&
               a.underline == b.underline && a.strikeOut == b.strikeOut && a.charSet == b.charSet &&
               std::equal(a.face, a.face + Painter::cLogFont::kFaceLength, b.face);
    }

    // Owns the faces; the raw pointers handed out stay valid until the cache is destroyed, because
    // the unique_ptr targets do not move when the vector grows.
    std::vector<std::pair<Painter::cLogFont, std::unique_ptr<Painter::cGlyphFace>>> m_faces;
    std::unordered_map<const Painter::cFontInfo*, Painter::cGlyphFace*> m_byInfo;
};

// The box of glyph metrics: floor of the top-left, ceil of the bottom-right. A box wider or taller
// than a raster can be is dropped (the glyph keeps its advance but draws nothing).
void SetBox(cPlacedGlyph& glyph, const Painter::cGlyphMetrics& metrics)
{
    // Example: metrics {-0.5, -12.3, 7.2, 2.0} give the box {-1, -13, 8, 2}. On an empty or
    // oversized box the glyph's box fields are left untouched.
    const int32_t left = FloatToInt32(std::floor(double(metrics.left)));
    const int32_t top = FloatToInt32(std::floor(double(metrics.top)));
    const int32_t right = FloatToInt32(std::ceil(double(metrics.right)));
    const int32_t bottom = FloatToInt32(std::ceil(double(metrics.bottom)));
    if (int64_t(right) - left <= 0 || int64_t(bottom) - top <= 0 || int64_t(right) - left > kMaxSide ||
        int64_t(bottom) - top > kMaxSide)
        return;
    glyph.left = left;
    glyph.top = top;
    glyph.right = right;
    glyph.bottom = bottom;
}

// Metrics of a glyph; an empty glyph when the face is missing or cannot describe it, and for
// values that are not finite.
Painter::cGlyphMetrics GlyphMetrics(Painter::cGlyphFace* face, uint32_t glyph, bool byIndex, float sx)
{
    Painter::cGlyphMetrics metrics;
    // Metrics only: horizontal scale sx, vertical scale 1, and no outline buffer.
    if (face == nullptr || !face->GetGlyph(glyph, byIndex, sx, 1.0f, metrics, nullptr))
        return Painter::cGlyphMetrics();
    if (!std::isfinite(metrics.left) || !std::isfinite(metrics.top) || !std::isfinite(metrics.right) ||
        !std::isfinite(metrics.bottom) || !std::isfinite(metrics.advanceX) || !std::isfinite(metrics.advanceY))
        return Painter::cGlyphMetrics();
    return metrics;
}

// spacing percent of the run's width.
float Spacing(int32_t percent, const Painter::cFontInfo& font)
{
    // Example: 10 percent of a width of 30 adds 3.0.
    return float(percent) * font.width / 100.0f;
}

float TruncSpacing(int32_t percent, const Painter::cFontInfo& font)
{
    // The shaped path spaces glyphs by this whole-number form; placeCharacter uses the float form.
    return static_cast<float>(Painter::TruncToInt32(double(Spacing(percent, font))));
}

const Painter::cFontInfo& DefaultFont()
{
    // Built once, and returned for a text that has no runs at all.
    static const Painter::cFontInfo font;
    return font;
}

}  // namespace

cQVText::cQVText(const cQVText& other)
    : cQVGraphic(other),
      m_vertical(other.m_vertical),
      m_reversed(other.m_reversed),
      m_textBox(other.m_textBox),
      m_layoutDirty(other.m_layoutDirty)
{
    // Each run is copied in order, so index i of the copy matches index i of the source.
    for (const auto& run : other.m_runs)
        m_runs.push_back(std::make_unique<cTextRun>(*run));
    // References go to the first copied run with equal font fields, so equal runs collapse. The
    // map is made once per run, not once per character.
    std::unordered_map<const cTextRun*, cTextRun*> copies;
    // Quadratic in the run count. For runs A, B, C where C's font equals A's, source C maps to the
    // copy of A.
    for (size_t i = 0; i < other.m_runs.size(); ++i) {
        cTextRun* copy = m_runs[i].get();
        for (size_t j = 0; j < i; ++j)
            if (m_runs[j]->font == other.m_runs[i]->font) {
                copy = m_runs[j].get();
                break;
            }
        copies.emplace(other.m_runs[i].get(), copy);
    }
    // A pointer that is not among the source runs maps to null, which ResolveRun then resolves
    // through the default chain.
    const auto find = [&copies](const cTextRun* run) -> cTextRun* {
        const auto found = copies.find(run);
        return found == copies.end() ? nullptr : found->second;
    };
    for (const auto& paragraph : other.m_paragraphs) {
        // Copied whole, then every run pointer is rewritten into this text's runs.
        auto copy = std::make_unique<cTextParagraph>(*paragraph);
        copy->defaultRun = find(paragraph->defaultRun);
        for (cTextRun*& run : copy->runs)
            run = find(run);
        for (cPlacedGlyph& glyph : copy->glyphs)
            glyph.run = find(glyph.run);
        m_paragraphs.push_back(std::move(copy));
    }
}

cQVObject* cQVText::Clone() const
{
    return new cQVText(*this);
}

int32_t cQVText::AppendRun(const Painter::cFontInfo& font, int32_t count)
{
    // The count is taken as given; RecountRuns corrects it from the paragraphs' references.
    auto run = std::make_unique<cTextRun>();
    run->font = font;
    run->count = count;
    m_runs.push_back(std::move(run));
    return static_cast<int32_t>(m_runs.size()) - 1;
}

cTextRun* cQVText::GetRun(int32_t index) const
{
    // An index out of range gives null.
    if (index < 0 || index >= GetRunCount())
        return nullptr;
    return m_runs[size_t(index)].get();
}

const cTextParagraph* cQVText::GetParagraph(int32_t index) const
{
    if (index < 0 || index >= GetParagraphCount())
        return nullptr;
    return m_paragraphs[size_t(index)].get();
}

int32_t cQVText::GetRunIndex(const cTextRun* run) const
{
    for (size_t i = 0; i < m_runs.size(); ++i)
        if (m_runs[i].get() == run)
            return static_cast<int32_t>(i);
    // A run that is not found gives the run count, one past the last index.
    return GetRunCount();
}

void cQVText::AppendParagraph(int32_t alignment, int32_t defaultRun, const Container::cWideString& text,
                              const std::vector<int32_t>& runIndices)
{
    auto paragraph = std::make_unique<cTextParagraph>();
    paragraph->alignment = alignment;
    paragraph->defaultRun = GetRun(defaultRun);
    paragraph->text = text;
    const int32_t length = text.GetLength();
    // Every character starts on the default run. A shorter index list leaves the rest there, extra
    // indices are ignored, and a bad index stores null.
    paragraph->runs.resize(size_t(length), paragraph->defaultRun);
    for (int32_t i = 0; i < length && size_t(i) < runIndices.size(); ++i)
        paragraph->runs[size_t(i)] = GetRun(runIndices[size_t(i)]);
    m_paragraphs.push_back(std::move(paragraph));
}

const Painter::cFontInfo& cQVText::ResolveRun(const cTextParagraph& paragraph, const cTextRun* run) const
{
    // Resolution order: the character's run, the paragraph default, the first run, then the static
    // default font.
    if (run != nullptr)
        return run->font;
    if (paragraph.defaultRun != nullptr)
        return paragraph.defaultRun->font;
    if (!m_runs.empty())
        return m_runs.front()->font;
    return DefaultFont();
}

void cQVText::RecountRuns()
{
    // Counts references: one for each paragraph default and one per character. The 64-bit counts
    // cannot overflow.
    std::unordered_map<const cTextRun*, int64_t> counts;
    for (const auto& paragraph : m_paragraphs) {
        if (paragraph->defaultRun != nullptr)
            ++counts[paragraph->defaultRun];
        for (const cTextRun* run : paragraph->runs)
            if (run != nullptr)
                ++counts[run];
    }
    // A referenced run that is not in the list also asks for the recount.
    size_t listed = 0;
    bool wrong = false;
    for (const auto& run : m_runs) {
        const auto found = counts.find(run.get());
        const int64_t count = found == counts.end() ? 0 : found->second;
        // Counts referenced runs that are in the list. Fewer than counts.size() means a paragraph
        // points at a run outside the list.
        listed += found == counts.end() ? 0 : 1;
        if (int64_t(run->count) != count)
            wrong = true;
    }
    // Returns early when every stored count already matches and every referenced run is listed.
    if (!wrong && listed == counts.size())
        return;
    for (auto& run : m_runs) {
        const auto found = counts.find(run.get());
        // Saturated, since a run can be referenced more than INT32_MAX times across paragraphs.
        run->count = found == counts.end() ? 0 : SaturateToInt32(found->second);
    }
    // Runs nothing refers to go; no paragraph points at them.
    std::erase_if(m_runs, [](const std::unique_ptr<cTextRun>& run) { return run->count == 0; });
}

void cQVText::MeasureParagraph(int32_t index)
{
    // -1 (any negative) lays out every paragraph; an index past the end does nothing.
    if (index < 0) {
        for (auto& paragraph : m_paragraphs)
            Layout(*paragraph);
        return;
    }
    if (index < GetParagraphCount())
        Layout(*m_paragraphs[size_t(index)]);
}

void cQVText::Layout(cTextParagraph& paragraph)
{
    // Previous results are discarded. The pen position starts at 0,0 and accumulates the advances.
    paragraph.glyphs.clear();
    paragraph.items.clear();
    const char16_t* text = paragraph.text.GetText();
    const int32_t length = paragraph.text.GetLength();
    cFaceCache faces;
    float x = 0.0f, y = 0.0f;

    // A character placed from its own outline in its run's font; the spacing is not truncated.
    const auto placeCharacter = [&](int32_t i) {
        // The character code itself is looked up (byIndex false) in its run's face, scaled by the
        // run's stretch.
        cTextRun* run = paragraph.runs[size_t(i)];
        const Painter::cFontInfo& font = ResolveRun(paragraph, run);
        cPlacedGlyph glyph;
        glyph.glyph = text[i];
        glyph.run = run;
        // Example: spacing of 10 percent on a width of 30 adds 3.0 before and 3.0 after the
        // advance.
        x += Spacing(font.spacingBefore, font);
        const Painter::cGlyphMetrics metrics = GlyphMetrics(faces.Get(font), text[i], false, Stretch(font));
        SetBox(glyph, metrics);
        glyph.x = x;
        glyph.y = y;
        glyph.advanceX = metrics.advanceX;
        glyph.advanceY = metrics.advanceY;
        x += metrics.advanceX;
        y += metrics.advanceY;
        x += Spacing(font.spacingAfter, font);
        paragraph.glyphs.push_back(glyph);
    };

    cTextShaper* shaper = GetTextShaper();
    std::vector<cShapeItem> items;
    std::vector<int32_t> order;
    // The complex path needs a shaper, non-empty text, a complex verdict and a successful
    // itemization. Otherwise characters are placed one by one in logical order.
    const bool complex = shaper != nullptr && length > 0 && shaper->IsComplex(text, length) &&
                         shaper->Itemize(text, length, items, order);
    if (!complex) {
        for (int32_t i = 0; i < length; ++i)
            placeCharacter(i);
    } else {
        int32_t glyphStart = 0;
        // order holds item indices in visual order; entries out of range are skipped.
        for (int32_t v = 0; v < int32_t(order.size()); ++v) {
            const int32_t index = order[size_t(v)];
            if (index < 0 || size_t(index) >= items.size())
                continue;
            const cShapeItem& source = items[size_t(index)];
            // Items outside the text are a shaper fault: skip rather than read past it.
            if (source.first < 0 || source.count <= 0 || int64_t(source.first) + source.count > length)
                continue;
            cTextItem item;
            item.first = source.first;
            item.count = source.count;
            item.rightToLeft = source.rightToLeft;
            // glyphStart tracks paragraph.glyphs' size, so firstGlyph is where this item's glyphs
            // begin.
            item.firstGlyph = glyphStart;
            cTextRun* firstRun = paragraph.runs[size_t(source.first)];
            const Painter::cFontInfo& runFont = ResolveRun(paragraph, firstRun);
            // Only complex items whose character set is not skipped are shaped; the rest fall
            // through to per-character placement.
            if (source.complex && !IsSkippedCharSet(source.charSet)) {
                Painter::cLogFont font;
                runFont.ToLogFont(font);
                // Attempt 0 uses the run's own face and attempts 1 to 3 the fallback faces in
                // order. The first acceptable result ends the loop.
                for (int32_t attempt = 0; attempt < 4 && !item.shaped; ++attempt) {
                    if (attempt > 0)
                        font.SetFace(kFallbackFaces[attempt - 1]);
                    cShapedRun shaped;
                    // A failed shape, or one with missing glyphs, moves on to the next face.
                    if (!shaper->Shape(font, text, source, shaped) || shaped.missing)
                        continue;
                    const size_t n = shaped.glyphs.size();
                    // All four arrays must match the glyph count, because the placing loop indexes
                    // each of them by g.
                    if (n == 0 || shaped.advances.size() != n || shaped.du.size() != n || shaped.dv.size() != n)
                        continue;
                    item.shaped = 1;
                    item.font = font;
                    item.run = std::move(shaped);
                }
            }
            const int32_t itemIndex = static_cast<int32_t>(paragraph.items.size());
            paragraph.items.push_back(item);
            const cTextItem& placed = paragraph.items.back();
            // An unshaped item adds exactly one glyph per character.
            if (!placed.shaped) {
                for (int32_t i = placed.first; i < placed.first + placed.count; ++i)
                    placeCharacter(i);
                glyphStart += placed.count;
                continue;
            }
            const int32_t glyphCount = static_cast<int32_t>(placed.run.glyphs.size());
            // The item's font may be a fallback face; glyphs are looked up by index in it.
            Painter::cGlyphFace* face = faces.Get(placed.font);
            for (int32_t g = 0; g < glyphCount; ++g) {
                // The glyph's run: the item's first character's when glyphs and characters do not
                // pair up, else the matching character's (glyphs of a right-to-left item run from
                // its last character).
                int32_t character = placed.first;
                // Example: a right-to-left item with first 5 and count 3 maps g = 0, 1, 2 to
                // characters 7, 6, 5.
                if (glyphCount == placed.count)
                    character = placed.rightToLeft ? placed.first + placed.count - 1 - g : placed.first + g;
                cTextRun* run = paragraph.runs[size_t(character)];
                const Painter::cFontInfo& font = ResolveRun(paragraph, run);
                const float stretch = Stretch(font);
                cPlacedGlyph glyph;
                glyph.glyph = placed.run.glyphs[size_t(g)];
                glyph.run = run;
                glyph.item = itemIndex;
                glyph.du = placed.run.du[size_t(g)];
                glyph.dv = placed.run.dv[size_t(g)];
                const Painter::cGlyphMetrics metrics = GlyphMetrics(face, glyph.glyph, true, stretch);
                SetBox(glyph, metrics);
                x += TruncSpacing(font.spacingBefore, font);
                // du is scaled by the stretch and dv is not: du 2 with stretch 1.5 moves the glyph
                // by 3.
                glyph.x = x + float(glyph.du) * stretch;
                glyph.y = y + float(glyph.dv);
                // The item's font has its natural width while the outlines are stretched: the
                // advance is stretched with them.
                glyph.advanceX = float(placed.run.advances[size_t(g)]) * stretch;
                glyph.advanceY = metrics.advanceY;
                x += glyph.advanceX;
                y += glyph.advanceY;
                x += TruncSpacing(font.spacingAfter, font);
                paragraph.glyphs.push_back(glyph);
            }
            glyphStart += glyphCount;
        }
    }

    // Extents and box.
    int64_t top = 0, bottom = 0, right = 0;
    // Starts empty; only glyphs with a box grow it.
    cRect box;
    if (paragraph.glyphs.empty()) {
        // An empty paragraph takes its height from the default run's face, so an empty line still
        // occupies space. A missing face gives default metrics.
        const Painter::cFontInfo& font = ResolveRun(paragraph, paragraph.defaultRun);
        Painter::cTextMetrics metrics;
        Painter::cGlyphFace* face = faces.Get(font);
        if (face == nullptr || !face->GetTextMetrics(metrics))
            metrics = Painter::cTextMetrics();
        top = -int64_t(font.leading) - metrics.ascent;
        bottom = metrics.descent;
    } else {
        bool first = true;
        for (const cPlacedGlyph& glyph : paragraph.glyphs) {
            const Painter::cFontInfo& font = ResolveRun(paragraph, glyph.run);
            Painter::cTextMetrics metrics;
            Painter::cGlyphFace* face = faces.Get(font);
            if (face == nullptr || !face->GetTextMetrics(metrics))
                metrics = Painter::cTextMetrics();
            // Box corners use the floored glyph origin. The extents convert glyph.y and the
            // advance end without flooring.
            const int64_t gy = FloatToInt32(std::floor(double(glyph.y)));
            const int64_t gx = FloatToInt32(std::floor(double(glyph.x)));
            // Example: glyph.y 0, leading 2, ascent 16 and descent 4 give top -18 and bottom 4.
            const int64_t glyphTop = FloatToInt32(double(glyph.y)) - int64_t(font.leading) - metrics.ascent;
            const int64_t glyphBottom = FloatToInt32(double(glyph.y)) + int64_t(metrics.descent);
            const int64_t glyphRight = FloatToInt32(double(glyph.x + glyph.advanceX));
            top = first ? glyphTop : std::min(top, glyphTop);
            bottom = first ? glyphBottom : std::max(bottom, glyphBottom);
            right = first ? glyphRight : std::max(right, glyphRight);
            first = false;
            // A glyph whose box SetBox dropped still widens the extents but adds nothing to the
            // box.
            if (glyph.right > glyph.left)
                box.Union(cRect(SaturateToInt32(gx + glyph.left), SaturateToInt32(gy + glyph.top),
                                SaturateToInt32(gx + glyph.right), SaturateToInt32(gy + glyph.bottom)));
        }
    }
    // Extents always start at x 0 and end at the furthest advance end.
    paragraph.extents = cRect(0, SaturateToInt32(top), SaturateToInt32(right), SaturateToInt32(bottom));
    // The glyph box is grown by one pixel on every side: {0, -13, 40, 4} becomes {-1, -14, 41, 5}.
    paragraph.box = cRect(SaturateToInt32(int64_t(box.left) - 1), SaturateToInt32(int64_t(box.top) - 1),
                          SaturateToInt32(int64_t(box.right) + 1), SaturateToInt32(int64_t(box.bottom) + 1));
}

std::vector<cPoint> cQVText::GetParagraphOrigins() const
{
    std::vector<cPoint> origins;
    int64_t x = 0, y = 0;
    for (size_t i = 0; i < m_paragraphs.size(); ++i) {
        const cTextParagraph& paragraph = *m_paragraphs[i];
        const int64_t span = int64_t(paragraph.extents.right) - paragraph.extents.left;
        int64_t offset = 0;
        // Alignment 1 centres on the origin and 2 right-aligns; other values align left. With a
        // span of 41, centring gives -20 and right-aligning gives -41.
        if (paragraph.alignment == 1)
            offset = -span / 2;
        else if (paragraph.alignment == 2)
            offset = -span;
        origins.emplace_back(SaturateToInt32(x + offset), SaturateToInt32(y));
        // Vertical text steps x by this box's width, leftward, or rightward when reversed.
        // Horizontal text steps y so the next box's top meets this box's bottom: bottom 5 and next
        // top -14 give a step of 19.
        if (m_vertical) {
            const int64_t width = int64_t(paragraph.box.right) - paragraph.box.left;
            x += m_reversed ? width : -width;
        } else if (i + 1 < m_paragraphs.size()) {
            const int64_t step = int64_t(paragraph.box.bottom) - m_paragraphs[i + 1]->box.top;
            y += m_reversed ? -step : step;
        }
        // Kept to half the int32 range, so the next step and alignment offset still fit when
        // saturated.
        x = std::clamp<int64_t>(x, INT32_MIN / 2, INT32_MAX / 2);
        y = std::clamp<int64_t>(y, INT32_MIN / 2, INT32_MAX / 2);
    }
    return origins;
}

void cQVText::UpdateTextBox()
{
    const std::vector<cPoint> origins = GetParagraphOrigins();
    cRect box;
    // origins holds one point per paragraph, in the same order.
    for (size_t i = 0; i < m_paragraphs.size(); ++i) {
        const cRect& b = m_paragraphs[i]->box;
        box.Union(cRect(SaturateToInt32(int64_t(b.left) + origins[i].x), SaturateToInt32(int64_t(b.top) + origins[i].y),
                        SaturateToInt32(int64_t(b.right) + origins[i].x),
                        SaturateToInt32(int64_t(b.bottom) + origins[i].y)));
    }
    m_textBox = box;
}

void cQVText::RenderParagraph(Painter::cPicture& target, const cTextParagraph& paragraph, int32_t x, int32_t y) const
{
    cFaceCache faces;
    std::vector<uint8_t> outline;
    Painter::cRasterizer rasterizer;
    Painter::cChannel coverage;
    for (const cPlacedGlyph& glyph : paragraph.glyphs) {
        const int32_t width = glyph.right - glyph.left;
        const int32_t height = glyph.bottom - glyph.top;
        // Glyphs without a box have nothing to draw.
        if (width <= 0 || height <= 0)
            continue;
        const Painter::cFontInfo& font = ResolveRun(paragraph, glyph.run);
        const float stretch = Stretch(font);
        Painter::cGlyphFace* face = nullptr;
        // Shaped glyphs are looked up by index in the item's font; all others by character code in
        // the run's font.
        const bool byIndex = glyph.item >= 0 && size_t(glyph.item) < paragraph.items.size() &&
                             paragraph.items[size_t(glyph.item)].shaped;
        face = byIndex ? faces.Get(paragraph.items[size_t(glyph.item)].font) : faces.Get(font);
        Painter::cGlyphMetrics metrics;
        outline.clear();
        if (face == nullptr || !face->GetGlyph(glyph.glyph, byIndex, stretch, 1.0f, metrics, &outline) ||
            outline.empty())
            continue;
        // The coverage channel and rasterizer are resized to each glyph's box and reused across
        // glyphs.
        if (!coverage.Create(width, height) || !rasterizer.Reset(width, height))
            continue;
        coverage.Clear();
        // The outline is shifted by the box's top-left, so the box maps onto channel pixel 0,0.
        Painter::RasterizeGlyph(rasterizer, outline.data(), outline.size(), -glyph.left, -glyph.top);
        rasterizer.RenderToChannel(coverage);
        // Paragraph origin plus the glyph's pen position plus its box offset, floored to a pixel.
        const int32_t px = FloatToInt32(std::floor(double(x) + double(glyph.x) + glyph.left));
        const int32_t py = FloatToInt32(std::floor(double(y) + double(glyph.y) + glyph.top));
        target.DrawChannel(px, py, font.colour, coverage, coverage.GetRect());
    }
}

void cQVText::Update()
{
    // The box is recomputed on every call, but pixels are redrawn only when the layout is dirty.
    UpdateTextBox();
    if (m_layoutDirty) {
        const cRect& box = m_textBox;
        const int64_t width = int64_t(box.right) - box.left, height = int64_t(box.bottom) - box.top;
        if (width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide ||
            !m_raster.Create32(int32_t(width), int32_t(height))) {
            m_raster.Free();
        } else {
            m_raster.Fill(0);
            const std::vector<cPoint> origins = GetParagraphOrigins();
            for (size_t i = 0; i < m_paragraphs.size(); ++i)
                RenderParagraph(m_raster, *m_paragraphs[i], SaturateToInt32(int64_t(origins[i].x) - box.left),
                                SaturateToInt32(int64_t(origins[i].y) - box.top));
        }
        m_layoutDirty = 0;
    }
    // Set on both branches, so the offset follows the box even when the raster was freed.
    SetRasterOffset(m_textBox.left, m_textBox.top);
    RebuildStyledCache();
    m_rasterDirty = 0;
}

bool cQVText::Crop(const cRect&)
{
    // Cropping changes nothing and reports success.
    return true;
}

void cQVText::GetSize(int32_t& width, int32_t& height) const
{
    width = m_textBox.GetWidth();
    height = m_textBox.GetHeight();
}

void cQVText::SetSize(int32_t width, int32_t height)
{
    int32_t oldWidth = 0, oldHeight = 0;
    GetSize(oldWidth, oldHeight);
    // Compared against the current text box size.
    if (width == oldWidth && height == oldHeight)
        return;
    if (width < 0) {
        m_transform.scaleX = -m_transform.scaleX;
        // INT32_MIN cannot be negated, so it becomes INT32_MAX.
        width = width == INT32_MIN ? INT32_MAX : -width;
    }
    if (height < 0) {
        m_transform.scaleY = -m_transform.scaleY;
        height = height == INT32_MIN ? INT32_MAX : -height;
    }
    for (auto& run : m_runs) {
        Painter::cFontInfo& font = run->font;
        // Example: a size of 20 at an old height of 40 becomes 30 at 60. A size that is not
        // positive, or an old height of 0, sets the size to the new height itself.
        font.size = font.size > 0.0f && oldHeight > 0 ? float(double(font.size) * height / oldHeight) : float(height);
        font.width = font.width > 0.0f && oldWidth > 0 ? float(double(font.width) * width / oldWidth) : float(width);
    }
    // Paragraphs are re-laid before the box update, since the boxes come from the new glyph
    // metrics.
    MeasureParagraph(-1);
    m_layoutDirty = 1;
    UpdateMatrix();
    UpdateTextBox();
    Update();
}

void cQVText::Resize(int32_t newWidth, int32_t newHeight, int32_t oldWidth, int32_t oldHeight, int32_t quality)
{
    // An old size of 0 gives no scale factor: nothing changes.
    if (oldWidth == 0 || oldHeight == 0)
        return;
    // Example: 200 to 300 gives sx = 1.5, applied to every run's width.
    const float sx = float(newWidth) / float(oldWidth);
    const float sy = float(newHeight) / float(oldHeight);
    for (auto& run : m_runs) {
        run->font.size *= sy;
        run->font.width *= sx;
    }
    MeasureParagraph(-1);
    // The position, the style and the cache.
    cQVGraphic::Resize(newWidth, newHeight, oldWidth, oldHeight, quality);
    m_layoutDirty = 1;
    UpdateMatrix();
    Update();
}

void cQVText::BakeTransform(uint32_t)
{
    const auto side = [](int32_t length, float scale) {
        // Example: a width of 100 at scaleX -1.5 gives |floor(-149.5)| = 150. A width of 3 at 0.1
        // gives floor(0.8) = 0, raised to 1.
        const double scaled = std::fabs(std::floor(double(length) * scale + 0.5));
        return std::max(1, FloatToInt32(scaled));
    };
    const int32_t width = side(m_textBox.GetWidth(), m_transform.scaleX);
    const int32_t height = side(m_textBox.GetHeight(), m_transform.scaleY);
    // signbit counts -0.0 as negative, so a negative zero scale keeps a mirror.
    m_transform.scaleX = std::signbit(m_transform.scaleX) ? -1.0f : 1.0f;
    m_transform.scaleY = std::signbit(m_transform.scaleY) ? -1.0f : 1.0f;
    UpdateMatrix();
    // SetSize compares against the unscaled box and rescales the fonts from that box to the new
    // sides.
    SetSize(width, height);
}

}  // namespace Quorvane
