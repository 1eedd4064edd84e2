// The text shaper over the system's script processor. Each call makes its own information
// context on the display, its font and its script cache and releases them before it returns, so
// shaped items hold plain data only and any thread may lay out text.
#include "document/TextShaper.h"

#include "base/WideString.h"
#include "painter/DC_win.h"
#include "painter/FontInfo_win.h"

#include "painter/Windows_win.h"

#include <usp10.h>

#include <atomic>
#include <cstring>

namespace Quorvane
{
namespace
{

// Itemize packs the analysis bytes into the 32-bit field with memcpy and Shape copies them back,
// so the structure must fit.
static_assert(sizeof(SCRIPT_ANALYSIS) <= sizeof(uint32_t), "the analysis travels in cShapeItem::analysis");
static_assert(sizeof(SCRIPT_VISATTR) == sizeof(uint16_t), "visual attributes travel as 16-bit values");

// Buffers that the script processor finds too small are doubled this many times at most.
constexpr int kMaxGrowth = 8;

// Fonts and contexts alive now: each holder raises it when its handle was made and lowers it on
// destruction.
std::atomic<int32_t> g_liveHandles{0};

// The display's information context, deleted on destruction.
class cHeldContext
{
public:
    // An information context on the display, enough for measuring glyphs; null when it cannot be
    // made, and Shape then gives up.
    cHeldContext() : m_dc(::CreateICW(L"DISPLAY", nullptr, nullptr, nullptr))
    {
        if (m_dc != nullptr)
            ++g_liveHandles;
    }
    ~cHeldContext()
    {
        if (m_dc != nullptr) {
            ::DeleteDC(m_dc);
            --g_liveHandles;
        }
    }
    cHeldContext(const cHeldContext&) = delete;
    cHeldContext& operator=(const cHeldContext&) = delete;
    HDC Get() const { return m_dc; }

private:
    HDC m_dc;
};

// A font made from a record, deleted on destruction.
class cHeldFont
{
public:
    // The record is turned into a LOGFONTW first; m_font stays null when the font cannot be made.
    explicit cHeldFont(const Painter::cLogFont& font)
    {
        LOGFONTW record;
        Painter::ToLogFont(font, record);
        m_font = ::CreateFontIndirectW(&record);
        if (m_font != nullptr)
            ++g_liveHandles;
    }
    ~cHeldFont()
    {
        if (m_font != nullptr) {
            ::DeleteObject(m_font);
            --g_liveHandles;
        }
    }
    cHeldFont(const cHeldFont&) = delete;
    cHeldFont& operator=(const cHeldFont&) = delete;
    HFONT Get() const { return m_font; }

private:
    HFONT m_font = nullptr;
};

// A script cache, freed on destruction.
class cHeldCache
{
public:
    cHeldCache() = default;
    // The cache starts null and is filled by the script calls of one Shape; it goes when Shape
    // returns.
    ~cHeldCache() { ::ScriptFreeCache(&m_cache); }
    cHeldCache(const cHeldCache&) = delete;
    cHeldCache& operator=(const cHeldCache&) = delete;
    SCRIPT_CACHE* Get() { return &m_cache; }

private:
    SCRIPT_CACHE m_cache = nullptr;
};

// The user's digit substitution, recorded once for the process.
const SCRIPT_DIGITSUBSTITUTE& DigitSubstitution()
{
    // A function-local static, so the user locale's substitution is recorded once, on the first
    // Itemize.
    static const SCRIPT_DIGITSUBSTITUTE digits = [] {
        SCRIPT_DIGITSUBSTITUTE d = {};
        ::ScriptRecordDigitSubstitution(LOCALE_USER_DEFAULT, &d);
        return d;
    }();
    return digits;
}

// Holds no state of its own; every handle a call needs is made and released inside that call.
class cUniscribeShaper : public cTextShaper
{
public:
    bool IsComplex(const char16_t* text, int32_t length) override
    {
        if (text == nullptr || length <= 0)
            return false;
        // Only S_OK counts as complex; any other result, S_FALSE included, gives false.
        return ::ScriptIsComplex(Container::ToWin32(text), length, SIC_COMPLEX) == S_OK;
    }

    bool Itemize(const char16_t* text, int32_t length, std::vector<cShapeItem>& items,
                 std::vector<int32_t>& visualOrder) override
    {
        items.clear();
        visualOrder.clear();
        if (text == nullptr || length <= 0)
            return false;
        // Both start zeroed and then take the user's digit substitution before itemizing.
        SCRIPT_CONTROL control = {};
        SCRIPT_STATE state = {};
        ::ScriptApplyDigitSubstitution(&DigitSubstitution(), &control, &state);
        // Mixed scripts can need more items than the first guess: the buffer grows and the call
        // is repeated.
        int maxItems = length / 2 + 16;
        std::vector<SCRIPT_ITEM> buffer;
        int count = 0;
        HRESULT result = E_OUTOFMEMORY;
        // At most kMaxGrowth + 1 = 9 tries. For 10 characters the guess is 10 / 2 + 16 = 21 items,
        // then 42, 84 and so on.
        for (int attempt = 0; attempt <= kMaxGrowth && result == E_OUTOFMEMORY; ++attempt) {
            // The extra entry takes the closing item, whose iCharPos ends the last real item.
            buffer.assign(size_t(maxItems) + 1, SCRIPT_ITEM{});
            result = ::ScriptItemize(Container::ToWin32(text), length, maxItems, &control, &state, buffer.data(),
                                     &count);
            if (result == E_OUTOFMEMORY)
                maxItems *= 2;
        }
        // A result still out of memory after every try fails here too; count above maxItems would
        // make buffer[i + 1] pass the filled part.
        if (FAILED(result) || count <= 0 || count > maxItems)
            return false;

        const SCRIPT_PROPERTIES** properties = nullptr;
        int scripts = 0;
        // The process-wide table of script properties, indexed by each item's eScript.
        if (FAILED(::ScriptGetProperties(&properties, &scripts)))
            return false;
        std::vector<BYTE> levels(static_cast<size_t>(count));
        for (int i = 0; i < count; ++i) {
            const SCRIPT_ANALYSIS& analysis = buffer[size_t(i)].a;
            cShapeItem item;
            item.first = buffer[size_t(i)].iCharPos;
            // Items starting at 0 and 5 in a 12-character text, with the closing item at 12, get
            // counts 5 and 7.
            item.count = buffer[size_t(i) + 1].iCharPos - item.first;
            item.level = static_cast<uint8_t>(analysis.s.uBidiLevel & 0x1F);
            item.rightToLeft = analysis.fRTL ? 1 : 0;
            // A script outside the table or without an entry leaves complex and charSet at 0.
            if (analysis.eScript < unsigned(scripts) && properties[analysis.eScript] != nullptr) {
                item.complex = properties[analysis.eScript]->fComplex ? 1 : 0;
                item.charSet = properties[analysis.eScript]->bCharSet;
            }
            std::memcpy(&item.analysis, &analysis, sizeof(analysis));
            levels[size_t(i)] = item.level;
            items.push_back(item);
        }
        visualOrder.assign(size_t(count), 0);
        // The levels go in logical order. When the layout fails, the identity order is used: item
        // i is shown i-th.
        if (FAILED(::ScriptLayout(count, levels.data(), visualOrder.data(), nullptr))) {
            for (int i = 0; i < count; ++i)
                visualOrder[size_t(i)] = i;
        }
        return true;
    }

    bool Shape(const Painter::cLogFont& font, const char16_t* text, const cShapeItem& item, cShapedRun& out) override
    {
        // Reset first, so every false return leaves an empty run.
        out = cShapedRun();
        // item must come from Itemize of this same text; its end is not checked against the text.
        if (text == nullptr || item.first < 0 || item.count <= 0)
            return false;
        SCRIPT_ANALYSIS analysis = {};
        std::memcpy(&analysis, &item.analysis, sizeof(analysis));

        cHeldFont held(font);
        cHeldContext context;
        if (held.Get() == nullptr || context.Get() == nullptr)
            return false;
        GDI::cSelectObject select(context.Get(), held.Get());
        // A selection that gives back no previous object counts as failure.
        if (select.GetPrevious() == nullptr)
            return false;
        if (analysis.fLayoutRTL)
            ::SetLayout(context.Get(), LAYOUT_RTL);
        // Destroyed in reverse order of construction: cache, selection, context, then font.
        cHeldCache cache;

        const WCHAR* characters = Container::ToWin32(text + item.first);
        // For 10 characters the first guess is 2 × 10 + 16 = 36 glyphs, doubled on each
        // out-of-memory result.
        int maxGlyphs = 2 * item.count + 16;
        std::vector<WORD> glyphs;
        // One cluster entry per character; unlike the glyph buffers it does not grow.
        std::vector<WORD> clusters(static_cast<size_t>(item.count));
        std::vector<SCRIPT_VISATTR> attributes;
        int count = 0;
        HRESULT result = E_OUTOFMEMORY;
        for (int attempt = 0; attempt <= kMaxGrowth && result == E_OUTOFMEMORY; ++attempt) {
            glyphs.assign(size_t(maxGlyphs), 0);
            attributes.assign(size_t(maxGlyphs), SCRIPT_VISATTR{});
            result = ::ScriptShape(context.Get(), cache.Get(), characters, item.count, maxGlyphs, &analysis,
                                   glyphs.data(), clusters.data(), attributes.data(), &count);
            if (result == E_OUTOFMEMORY)
                maxGlyphs *= 2;
        }
        if (FAILED(result) || count <= 0 || count > maxGlyphs)
            return false;

        SCRIPT_FONTPROPERTIES properties = {};
        properties.cBytes = sizeof(properties);
        // wgDefault is the font's default glyph, so any glyph equal to it marks the run as
        // missing; when the properties cannot be read, missing stays false.
        if (SUCCEEDED(::ScriptGetFontProperties(context.Get(), cache.Get(), &properties)))
            for (int g = 0; g < count; ++g)
                if (glyphs[size_t(g)] == properties.wgDefault)
                    out.missing = true;

        std::vector<int> advances(static_cast<size_t>(count));
        std::vector<GOFFSET> offsets(static_cast<size_t>(count));
        ABC abc = {};
        // Per glyph, the advance and the offset from the pen; the whole-run widths in abc are not
        // kept.
        if (FAILED(::ScriptPlace(context.Get(), cache.Get(), glyphs.data(), count, attributes.data(), &analysis,
                                 advances.data(), offsets.data(), &abc)))
            return false;

        // Only the first count entries are filled; the buffers may be larger after growing.
        out.glyphs.assign(glyphs.begin(), glyphs.begin() + count);
        out.clusters.assign(clusters.begin(), clusters.end());
        out.attributes.resize(size_t(count));
        // Each SCRIPT_VISATTR is copied byte for byte into 16 bits, the size asserted above.
        for (int g = 0; g < count; ++g)
            std::memcpy(&out.attributes[size_t(g)], &attributes[size_t(g)], sizeof(uint16_t));
        out.advances.assign(advances.begin(), advances.end());
        out.du.resize(size_t(count));
        out.dv.resize(size_t(count));
        for (int g = 0; g < count; ++g) {
            out.du[size_t(g)] = offsets[size_t(g)].du;
            out.dv[size_t(g)] = offsets[size_t(g)].dv;
        }
        return true;
    }
};

}  // namespace

cTextShaper* GetPlatformTextShaper()
{
    // One shaper for the process, built on the first call.
    static cUniscribeShaper shaper;
    return &shaper;
}

int32_t GetTextShaperLiveHandles()
{
    return g_liveHandles.load();
}

}  // namespace Quorvane
