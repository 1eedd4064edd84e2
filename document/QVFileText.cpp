// Text layer blocks of the document files: the text block, its font table (one font block per
// style run) and its paragraphs. Paragraphs refer to runs by their index in the font table: the
// first run equal to the character's run. Each run's stored count is the number of references
// the written paragraphs make to it, so that a file we wrote reads back with counts that need no
// recount and writes again byte for byte.
#include "document/QVFile.h"

#include "document/QVText.h"
#include "painter/FontInfo.h"

#include <algorithm>
#include <cstring>
#include <functional>
#include <unordered_map>

namespace Quorvane
{

namespace
{

constexpr uint16_t kTextVersion = 2;
constexpr uint16_t kFontTableVersion = 0;
constexpr uint16_t kFontVersion = 4;
constexpr uint16_t kParagraphVersion = 0;

// The least bytes of a complete font block (version 0 or 1) and of a paragraph block, and of one
// character of a paragraph (a code unit and a run index).
constexpr uint64_t kMinFontBytes = 26;
constexpr uint64_t kMinParagraphBytes = 9;
constexpr uint64_t kCharacterBytes = 4;

// Run indices are 16-bit in the file.
constexpr uint32_t kMaxRunIndex = 0xFFFF;

// Hashes the fields operator== compares, so that equal fonts hash equally: the face up to its
// first NUL (the comparison stops there) and the numbers with -0 made +0.
struct cFontHash
{
    size_t operator()(const Painter::cFontInfo* font) const
    {
        size_t h = 0;
        const auto mix = [&h](size_t v) { h ^= v + 0x9E3779B97F4A7C15ull + (h << 6) + (h >> 2); };
        for (const char16_t* p = font->face.GetText(); *p != 0; ++p)
            mix(size_t(*p));
        mix(std::hash<float>()(font->size + 0.0f));
        mix(std::hash<float>()(font->width + 0.0f));
        mix(font->colour);
        mix(size_t(uint32_t(font->style)));
        mix(size_t(uint32_t(font->spacingBefore)));
        mix(size_t(uint32_t(font->spacingAfter)));
        mix(size_t(uint32_t(font->leading)));
        mix(std::hash<float>()(font->angle + 0.0f));
        return h;
    }
};

struct cFontEqual
{
    bool operator()(const Painter::cFontInfo* a, const Painter::cFontInfo* b) const { return *a == *b; }
};

// The index every run reference of a text layer is written with, and the counts that follow.
class cRunIndex
{
public:
    explicit cRunIndex(const cQVText& text) : m_text(text), m_size(text.GetRunCount())
    {
        std::unordered_map<const Painter::cFontInfo*, int32_t, cFontHash, cFontEqual> first;
        first.reserve(size_t(m_size));
        for (int32_t i = 0; i < m_size; ++i) {
            const cTextRun* run = text.GetRun(i);
            // A run that equals no earlier one (nor itself: a face never set, a size that is not a
            // number) keeps its own position.
            const auto found = first.find(&run->font);
            const int32_t index = found != first.end() ? found->second : i;
            if (found == first.end() && run->font == run->font)
                first.emplace(&run->font, i);
            m_position.emplace(run, index);
        }
        m_counts.assign(size_t(m_size), 0);
        for (int32_t p = 0; p < text.GetParagraphCount(); ++p) {
            const cTextParagraph* paragraph = text.GetParagraph(p);
            Count(paragraph->defaultRun);
            for (const cTextRun* run : paragraph->runs)
                Count(run);
        }
    }

    // The first equal run's position; the list's size for no run.
    int32_t Get(const cTextRun* run) const
    {
        if (run == nullptr)
            return m_size;
        const auto found = m_position.find(run);
        if (found != m_position.end())
            return found->second;
        for (int32_t i = 0; i < m_size; ++i)
            if (m_text.GetRun(i)->font == run->font)
                return i;
        return m_size;
    }

    int32_t GetCount(int32_t index) const { return m_counts[size_t(index)]; }
    int32_t GetSize() const { return m_size; }

private:
    void Count(const cTextRun* run)
    {
        const int32_t index = Get(run);
        if (index < m_size && m_counts[size_t(index)] < INT32_MAX)
            ++m_counts[size_t(index)];
    }

    const cQVText& m_text;
    int32_t m_size;
    std::unordered_map<const cTextRun*, int32_t> m_position;
    std::vector<int32_t> m_counts;
};

bool WriteFonts(cQVFile& file, const cQVText& text, const cRunIndex& index)
{
    bool ok = file.WriteU16(kFontTableVersion) && file.WriteU32(uint32_t(text.GetRunCount()));
    for (int32_t i = 0; ok && i < text.GetRunCount(); ++i) {
        cTextRun written;
        written.font = text.GetRun(i)->font;
        written.count = index.GetCount(i);
        ok = file.WriteFontInfo(written);
    }
    return ok;
}

bool WriteParagraphWith(cQVFile& file, const cTextParagraph& paragraph, const cRunIndex& index)
{
    const int32_t length = paragraph.text.GetLength();
    const char16_t* units = paragraph.text.GetText();
    // An index the 16-bit field cannot hold would point at another run.
    const auto runIndex = [&index](const cTextRun* run, uint16_t& out) {
        const int32_t value = index.Get(run);
        out = uint16_t(value);
        return uint32_t(value) <= kMaxRunIndex;
    };
    uint16_t defaultRun = 0;
    if (!runIndex(paragraph.defaultRun, defaultRun))
        return false;
    bool ok = file.WriteU16(kParagraphVersion) && file.WriteU16(defaultRun) &&
              file.WriteU8(uint8_t(paragraph.alignment)) && file.WriteU32(uint32_t(length));
    // Characters go out in blocks of little-endian {unit, run index} pairs.
    uint8_t buffer[4096];
    size_t used = 0;
    for (int32_t i = 0; ok && i < length; ++i) {
        const cTextRun* run = size_t(i) < paragraph.runs.size() ? paragraph.runs[size_t(i)] : paragraph.defaultRun;
        uint16_t runAt = 0;
        if (!runIndex(run, runAt))
            return false;
        const uint16_t unit = uint16_t(units[i]);
        buffer[used++] = uint8_t(unit);
        buffer[used++] = uint8_t(unit >> 8);
        buffer[used++] = uint8_t(runAt);
        buffer[used++] = uint8_t(runAt >> 8);
        if (used == sizeof(buffer)) {
            ok = file.WriteBytes(buffer, used);
            used = 0;
        }
    }
    return ok && file.WriteBytes(buffer, used);
}

// One paragraph block as the indices the text layer builds its paragraph from.
struct cReadParagraph
{
    int32_t alignment = 0;
    int32_t defaultRun = 0;
    Container::cWideString text;
    std::vector<int32_t> runs;
};

bool ReadParagraphFields(cQVFile& file, int32_t runCount, cReadParagraph& out)
{
    uint16_t version = 0;
    if (!file.ReadBlockVersion(version, kParagraphVersion))
        return false;
    uint16_t defaultRun = uint16_t(std::min<int32_t>(runCount, kMaxRunIndex));
    file.ReadU16(defaultRun);
    out.defaultRun = defaultRun;
    uint8_t alignment = 0;
    file.ReadU8(alignment);
    out.alignment = alignment;
    uint32_t length = 0;
    file.ReadU32(length);
    if (length > uint32_t(INT32_MAX) || !file.CountFits(length, kCharacterBytes))
        return false;
    if (!out.text.SetLength(int32_t(length)))
        return false;
    out.runs.resize(length);
    char16_t* units = out.text.GetBuffer();
    uint8_t buffer[4096];
    for (uint32_t done = 0; done < length;) {
        const uint32_t n = std::min<uint32_t>(length - done, sizeof(buffer) / kCharacterBytes);
        if (!file.ReadBytes(buffer, uint64_t(n) * kCharacterBytes))
            return false;
        for (uint32_t i = 0; i < n; ++i) {
            const uint8_t* p = buffer + i * kCharacterBytes;
            units[done + i] = char16_t(p[0] | p[1] << 8);
            out.runs[done + i] = int32_t(p[2] | p[3] << 8);
        }
        done += n;
    }
    return true;
}

}  // namespace

bool cQVFile::WriteText(const cQVText& text)
{
    const cRunIndex index(text);
    bool ok = WriteU16(kTextVersion) && WriteGraphicCommon(text) && WriteU8(text.GetVertical()) &&
              WriteFonts(*this, text, index) && WriteU32(uint32_t(text.GetParagraphCount()));
    for (int32_t i = 0; ok && i < text.GetParagraphCount(); ++i)
        ok = WriteParagraphWith(*this, *text.GetParagraph(i), index);
    return ok;
}

bool cQVFile::ReadText(cQVText& text)
{
    uint16_t version = 0;
    if (!ReadBlockVersion(version, kTextVersion))
        return false;
    if (!(version >= 2 ? ReadGraphicCommon(text) : ReadLegacyGraphicCommon(text)))
        return false;
    if (version == 1) {
        int32_t x = text.GetTransform().x;
        int32_t y = text.GetTransform().y;
        ReadI32(x);
        ReadI32(y);
        text.SetPosition(x, y);
    }
    if (version >= 1) {
        uint8_t vertical = text.GetVertical();
        ReadU8(vertical);
        text.SetVertical(vertical);
        text.SetLayoutDirty();
    }
    if (!ReadFontTable(text))
        return false;
    uint32_t count = 0;
    ReadU32(count);
    if (!CountFits(count, kMinParagraphBytes))
        return false;
    for (uint32_t i = 0; i < count; ++i) {
        cReadParagraph paragraph;
        if (!ReadParagraphFields(*this, text.GetRunCount(), paragraph))
            return false;
        text.AppendParagraph(paragraph.alignment, paragraph.defaultRun, paragraph.text, paragraph.runs);
        text.SetLayoutDirty();
    }
    // Counts of a file that disagree with its paragraphs are recomputed before the layout.
    text.RecountRuns();
    text.MeasureParagraph(-1);
    text.SetLayoutDirty();
    text.Update();
    return true;
}

bool cQVFile::WriteFontTable(const cQVText& text)
{
    return WriteFonts(*this, text, cRunIndex(text));
}

bool cQVFile::ReadFontTable(cQVText& text)
{
    uint16_t version = 0;
    if (!ReadBlockVersion(version, kFontTableVersion))
        return false;
    uint32_t count = 0;
    ReadU32(count);
    if (!CountFits(count, kMinFontBytes))
        return false;
    for (uint32_t i = 0; i < count; ++i) {
        cTextRun run;
        if (!ReadFontInfo(run))
            return false;
        text.AppendRun(run.font, run.count);
    }
    return true;
}

bool cQVFile::WriteFontInfo(const cTextRun& run)
{
    const Painter::cFontInfo& font = run.font;
    return WriteU16(kFontVersion) && WriteWide(font.face) && WriteFloat(font.size) && WriteFloat(font.width) &&
           WriteColour(font.colour) && WriteU32(uint32_t(font.style)) && WriteI32(font.spacingBefore) &&
           WriteI32(font.spacingAfter) && WriteI32(font.leading) && WriteI32(run.count);
}

bool cQVFile::ReadFontInfo(cTextRun& run)
{
    uint16_t version = 0;
    if (!ReadBlockVersion(version, kFontVersion))
        return false;
    Painter::cFontInfo& font = run.font;
    if (!ReadWide(font.face))
        return false;
    int32_t whole = 0;
    if (version == 0) {
        // Whole pixels, the width first.
        if (ReadI32(whole))
            font.width = float(whole);
        if (ReadI32(whole))
            font.size = float(whole);
    } else if (version <= 3) {
        if (ReadI32(whole))
            font.size = float(whole);
        if (version <= 2) {
            // The width as a percentage of the size.
            if (ReadI32(whole))
                font.width = float(double(font.size) * whole / 100.0);
        } else {
            float ratio = 0.0f;
            if (ReadFloat(ratio))
                font.width = float(double(font.size) * ratio);
        }
    } else {
        ReadFloat(font.size);
        ReadFloat(font.width);
    }
    ReadColour(font.colour);
    uint32_t style = uint32_t(font.style);
    ReadU32(style);
    font.style = int32_t(style);
    if (version >= 2) {
        ReadI32(font.spacingBefore);
        ReadI32(font.spacingAfter);
        ReadI32(font.leading);
    }
    // Added to the new run's count, which starts at 0.
    int32_t count = 0;
    ReadI32(count);
    run.count = count;
    return true;
}

bool cQVFile::WriteParagraph(const cQVText& text, const cTextParagraph& paragraph)
{
    return WriteParagraphWith(*this, paragraph, cRunIndex(text));
}

bool cQVFile::ReadParagraph(cQVText& text, cTextParagraph& paragraph)
{
    cReadParagraph fields;
    if (!ReadParagraphFields(*this, text.GetRunCount(), fields))
        return false;
    paragraph.alignment = fields.alignment;
    paragraph.defaultRun = text.GetRun(fields.defaultRun);
    paragraph.text = fields.text;
    paragraph.runs.resize(fields.runs.size());
    for (size_t i = 0; i < fields.runs.size(); ++i)
        paragraph.runs[i] = text.GetRun(fields.runs[i]);
    return true;
}

}  // namespace Quorvane
