// The layer-style item blocks: the item record that names an effect by its code, one block per
// effect kind, and the gradient and gradient fill blocks that the outline, the gradient overlay
// and the gradient map filter share.
//
// Each block is written down once, as its newest version and its fields in file order (sBlock
// below); the writer and the reader walk that same list. Writers write the newest version of each
// block. Readers accept every version up to the newest and read the fields that version has.
// Once the block version is read, a single value the stream cannot supply ends the reading of
// values: it and every value after it keep the item's defaults and the block still succeeds.
// Nested blocks (fill sub-blocks, pictures, gradient fills) are checked and their failure fails
// the item; only the gradient fill does not look at its gradient block's result.
#include "document/QVFile.h"

#include "document/StyleItemKinds.h"
#include "painter/Gradation.h"
#include "painter/GradationFill.h"
#include "painter/SolidFill.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace Quorvane
{

namespace
{

using cStyle = Style::cStyle;

using Style::ItemKinds;

// The version word of a gradient stop: written as 0, read and not interpreted.
constexpr uint16_t kStopVersion = 0;

// A block: its version word, then its fields (sBlock<T>::Fields). Pictures are blocks of their
// own kind, written and read by the file.
template <class T> bool WriteBlock(cQVFile& file, const T& block);
template <class T> bool ReadBlock(cQVFile& file, T& block);
bool WriteBlock(cQVFile& file, const Painter::cPicture& picture)
{
    return file.WritePicture(picture);
}
bool ReadBlock(cQVFile& file, Painter::cPicture& picture)
{
    return file.ReadPicture(picture);
}

// Writes a block's fields in order. The first write that fails ends the writing: nothing after it
// is written and the block fails.
class cBlockWriter
{
public:
    cBlockWriter(cQVFile& file, uint16_t blockVersion) : version(blockVersion), m_file(file) {}

    bool Ok() const { return m_ok; }

    void Flag(const bool& value) { m_ok = m_ok && m_file.WriteBool(value); }
    void Byte(const uint8_t& value) { m_ok = m_ok && m_file.WriteU8(value); }
    // A 32-bit integer or enum, as its four bytes.
    template <typename T> void Word(const T& value) { m_ok = m_ok && m_file.WriteU32(uint32_t(value)); }
    void Colour(const uint32_t& value) { m_ok = m_ok && m_file.WriteColour(value); }
    void Float(const float& value) { m_ok = m_ok && m_file.WriteFloat(value); }
    void Wide(const Container::cWideString& value) { m_ok = m_ok && m_file.WriteWide(value); }

    // A nested block; the reader checks it.
    template <class T> void Block(const T& block) { m_ok = m_ok && WriteBlock(m_file, block); }
    // A nested block whose failure the reader does not look at.
    template <class T> void LooseBlock(const T& block) { Block(block); }
    // A stop list: its count, then each stop's version word and its fields (fields(*this, stop)).
    template <class Stop, class Fn> void Stops(const std::vector<Stop>& stops, Fn&& fields)
    {
        Word(uint32_t(stops.size()));
        for (const Stop& stop : stops) {
            m_ok = m_ok && m_file.WriteU16(kStopVersion);
            fields(*this, stop);
        }
    }

    // The block version written, the newest.
    const uint16_t version;

private:
    cQVFile& m_file;
    bool m_ok = true;
};

// Reads a block's fields in order. A value the stream cannot supply means the block was cut short:
// the rest of the stream is dropped, as at the end of a file, so that this value and every later
// one (of this block and of any block after it) keep what their targets held and none is taken
// from bytes out of place. A nested block (or a stop list) that fails, or that comes after a cut,
// fails the block: nothing more is read.
class cBlockReader
{
public:
    cBlockReader(cQVFile& file, uint16_t blockVersion) : version(blockVersion), m_file(file) {}

    bool Succeeded() const { return !m_failed; }

    void Flag(bool& out) { Single(out, &cQVFile::ReadBool); }
    void Byte(uint8_t& out) { Single(out, &cQVFile::ReadU8); }
    // A uint32 or int32 field into a 32-bit member: the four bytes are the same either way.
    template <typename T> void Word(T& out)
    {
        uint32_t value = 0;
        if (Single(value, &cQVFile::ReadU32))
            out = static_cast<T>(value);
    }
    void Colour(uint32_t& out) { Word(out); }
    void Float(float& out) { Single(out, &cQVFile::ReadFloat); }
    // Read into a temporary, so that a failed read keeps the old text.
    void Wide(Container::cWideString& out) { Single(out, &cQVFile::ReadWide); }

    template <class T> void Block(T& block)
    {
        if (!m_failed && !(m_ok && ReadBlock(m_file, block)))
            m_failed = true;
    }
    // Read when nothing before it was cut; its result is not looked at.
    template <class T> void LooseBlock(T& block)
    {
        if (!m_failed && m_ok)
            ReadBlock(m_file, block);
    }
    // A stop list, appended to `stops`. Counts are signed: zero or below means no stops. Every stop
    // starts with its version word (a 16-byte record in the legacy layout): a count is plausible
    // only when that many words still fit in the bytes left.
    template <class Stop, class Fn> void Stops(std::vector<Stop>& stops, Fn&& fields)
    {
        int32_t count = 0;
        Word(count);
        if (m_failed)
            return;
        const uint64_t stopVersionBytes = m_file.IsLegacy() ? 16 : 2;
        if (count > 0 && !m_file.CountFits(uint64_t(count), stopVersionBytes)) {
            m_failed = true;
            return;
        }
        for (int32_t i = 0; i < count; ++i) {
            uint16_t stopVersion = 0;
            if (!m_file.ReadBlockVersion(stopVersion)) {
                m_failed = true;
                return;
            }
            Stop stop;
            fields(*this, stop);
            stops.push_back(stop);
        }
    }

    // The block version read from the file.
    const uint16_t version;

private:
    // True when the value was read into out.
    template <class T> bool Single(T& out, bool (cQVFile::*read)(T&))
    {
        if (m_failed || !m_ok)
            return false;
        T value{};
        if (!(m_file.*read)(value)) {
            m_ok = false;
            m_file.SkipBytes(m_file.BytesLeft());
            return false;
        }
        out = std::move(value);
        return true;
    }

    cQVFile& m_file;
    bool m_ok = true;
    bool m_failed = false;
};

// ---- The blocks: each kind's newest version and its fields in file order. Fields(v, item) takes
// the item const for the writer and writable for the reader.

template <class T> struct sBlock;

// Outline: width, fill kind, the embedded colour fill and gradient overlay.
template <> struct sBlock<cStyle::cOutline>
{
    static constexpr uint16_t kNewest = 0;
    template <class V, class T> static void Fields(V& v, T& item)
    {
        v.Flag(item.enabled);
        v.Word(item.width);
        v.Word(item.fillKind);
        v.Block(item.colourFill);
        v.Block(item.gradient);
    }
};

// The item fill sub-block of the shadows, glows and border: the fill's winding rule and colour.
template <> struct sBlock<Painter::cSolidFill>
{
    static constexpr uint16_t kNewest = 1;
    template <class V, class T> static void Fields(V& v, T& fill)
    {
        if (v.version >= 1)
            v.Flag(fill.nonZero);
        v.Colour(fill.colour);
    }
};

// Shadows: the colour, distance, angle and size; block version 1 adds the blend mode, which only
// the inner shadow keeps (the drop shadow's newest version is 0).
struct sShadowFields
{
    template <class V, class T> static void Fields(V& v, T& item)
    {
        v.Flag(item.enabled);
        v.Block(item.fill);
        v.Word(item.distance);
        v.Word(item.angle);
        v.Word(item.size);
        if (v.version >= 1)
            v.Word(item.blendMode);
    }
};

template <> struct sBlock<cStyle::cDropShadow> : sShadowFields
{
    static constexpr uint16_t kNewest = 0;
};

template <> struct sBlock<cStyle::cInnerShadow> : sShadowFields
{
    static constexpr uint16_t kNewest = 1;
};

// Glows: the colour, spread and size; block version 1 adds the blend mode, which only the inner
// glow keeps (the outer glow's newest version is 0).
struct sGlowFields
{
    template <class V, class T> static void Fields(V& v, T& item)
    {
        v.Flag(item.enabled);
        v.Block(item.fill);
        v.Word(item.spread);
        v.Word(item.size);
        if (v.version >= 1)
            v.Word(item.blendMode);
    }
};

template <> struct sBlock<cStyle::cOuterGlow> : sGlowFields
{
    static constexpr uint16_t kNewest = 0;
};

template <> struct sBlock<cStyle::cInnerGlow> : sGlowFields
{
    static constexpr uint16_t kNewest = 1;
};

template <> struct sBlock<cStyle::cBevelAndEmboss>
{
    static constexpr uint16_t kNewest = 0;
    template <class V, class T> static void Fields(V& v, T& item)
    {
        v.Flag(item.enabled);
        v.Word(item.kind);
        v.Word(item.size);
        v.Word(item.soften);
        v.Word(item.depth);
        v.Flag(item.directionDown);
        v.Word(item.angle);
        v.Word(item.altitude);
        v.Colour(item.highlightColour);
        v.Colour(item.shadowColour);
    }
};

template <> struct sBlock<cStyle::cGlassShadow>
{
    static constexpr uint16_t kNewest = 1;
    template <class V, class T> static void Fields(V& v, T& item)
    {
        v.Flag(item.enabled);
        v.Colour(item.tintColour);
        v.Word(item.gap);
        v.Word(item.height);
        if (v.version >= 1)
            v.Word(item.startOpacity);
    }
};

// Frame: the frame picture with its slice margins, insets, name and drawing settings. The pieces
// are cut from the picture read, with the margins, mode and scale read (AfterRead).
template <> struct sBlock<cStyle::cFrame>
{
    static constexpr uint16_t kNewest = 0;
    template <class V, class T> static void Fields(V& v, T& item)
    {
        v.Flag(item.enabled);
        v.Word(item.blendMode);
        for (auto& margin : item.margins)
            v.Word(margin);
        v.Block(item.framePicture);
        v.Word(item.opacity);
        for (auto& inset : item.insets)
            v.Word(inset);
        v.Wide(item.name);
        v.Word(item.mode);
        v.Flag(item.stretchEdges);
        v.Flag(item.cutOut);
        v.Word(item.scale);
    }
};

// Colour fill (also the outline's embedded colour fill).
template <> struct sBlock<cStyle::cColorFill>
{
    static constexpr uint16_t kNewest = 0;
    template <class V, class T> static void Fields(V& v, T& item)
    {
        v.Flag(item.enabled);
        v.Colour(item.colour);
        v.Word(item.blendMode);
    }
};

// Gradient overlay (also the outline's embedded gradient).
template <> struct sBlock<cStyle::cGradationFillStyle>
{
    static constexpr uint16_t kNewest = 1;
    template <class V, class T> static void Fields(V& v, T& item)
    {
        v.Flag(item.enabled);
        v.Word(item.blendMode);
        v.Word(item.angle);
        v.Word(item.scale);
        v.Word(item.opacity);
        v.Flag(item.luminanceMode);
        v.Block(item.gradientFill);
        if (v.version >= 1) {
            v.Word(item.centreX);
            v.Word(item.centreY);
            v.Word(item.fitShorterSide);
        }
    }
};

// Texture: the texture picture with its mode, blending, tile scale and flags.
template <> struct sBlock<cStyle::cTexture>
{
    static constexpr uint16_t kNewest = 1;
    template <class V, class T> static void Fields(V& v, T& item)
    {
        if (v.version >= 1)
            v.Flag(item.enabled);
        v.Word(item.mode);
        v.Word(item.blendMode);
        v.Float(item.tileScaleX);
        v.Float(item.tileScaleY);
        v.Word(item.opacity);
        v.Word(item.flags);
        v.Block(item.texture);
    }
};

template <> struct sBlock<cStyle::cRound>
{
    static constexpr uint16_t kNewest = 1;
    template <class V, class T> static void Fields(V& v, T& item)
    {
        if (v.version >= 1)
            v.Flag(item.enabled);
        v.Word(item.radius);
    }
};

template <> struct sBlock<cStyle::cBorder>
{
    static constexpr uint16_t kNewest = 1;
    template <class V, class T> static void Fields(V& v, T& item)
    {
        if (v.version >= 1)
            v.Flag(item.enabled);
        v.Block(item.fill);
        v.Word(item.left);
        v.Word(item.top);
        v.Word(item.right);
        v.Word(item.bottom);
    }
};

// Gradient: the alpha stops, then the colour stops, each with its own version word. A reader
// starts from empty lists (BeforeRead).
template <> struct sBlock<Painter::cGradation>
{
    static constexpr uint16_t kNewest = 0;
    template <class V, class T> static void Fields(V& v, T& gradation)
    {
        v.Stops(gradation.alphaStops, [](V& s, auto& stop) {
            s.Byte(stop.position);
            s.Byte(stop.alpha);
        });
        v.Stops(gradation.colorStops, [](V& s, auto& stop) {
            s.Byte(stop.position);
            s.Colour(stop.colour);
            s.Word(stop.value);
        });
    }
};

// Gradient fill: winding rule, type, name, the two points and the stops. The fill stands whatever
// its stops do: a gradient block that fails leaves the stops read so far.
template <> struct sBlock<Painter::cGradationFill>
{
    static constexpr uint16_t kNewest = 1;
    template <class V, class T> static void Fields(V& v, T& fill)
    {
        if (v.version >= 1)
            v.Flag(fill.nonZero);
        v.Word(fill.type);
        v.Wide(fill.name);
        v.Word(fill.startX);
        v.Word(fill.startY);
        v.Word(fill.endX);
        v.Word(fill.endY);
        v.LooseBlock(fill.stops);
    }
};

// ---- What a kind does besides its fields.

// A stop list's count as written: the readers take it as signed.
bool StopCountFits(size_t count)
{
    return count <= size_t(INT32_MAX);
}

// Whether the block can be stored at all; nothing is written when it cannot.
template <class T> bool Storable(const T&)
{
    return true;
}
bool Storable(const Painter::cGradation& gradation)
{
    return StopCountFits(gradation.alphaStops.size()) && StopCountFits(gradation.colorStops.size());
}

// Done once the version was read, before the fields.
template <class T> void BeforeRead(T&) {}
void BeforeRead(Painter::cGradation& gradation)
{
    gradation.alphaStops.clear();
    gradation.colorStops.clear();
}

// Done when the block was read.
template <class T> void AfterRead(T&) {}
void AfterRead(cStyle::cFrame& item)
{
    item.CutPieces();
}

template <class T> bool WriteBlock(cQVFile& file, const T& block)
{
    if (!Storable(block) || !file.WriteU16(sBlock<T>::kNewest))
        return false;
    cBlockWriter writer(file, sBlock<T>::kNewest);
    sBlock<T>::Fields(writer, block);
    return writer.Ok();
}

template <class T> bool ReadBlock(cQVFile& file, T& block)
{
    uint16_t version = 0;
    if (!file.ReadBlockVersion(version, sBlock<T>::kNewest))
        return false;
    BeforeRead(block);
    cBlockReader reader(file, version);
    sBlock<T>::Fields(reader, block);
    if (!reader.Succeeded())
        return false;
    AfterRead(block);
    return true;
}

}  // namespace

// ---- Item record.

bool cQVFile::WriteStyleItem(const cStyle::cItem& item)
{
    bool ok = false;
    const bool known = ItemKinds::FindFirst([&](auto kind) {
        const auto* p = dynamic_cast<const typename decltype(kind)::type*>(&item);
        if (!p)
            return false;
        ok = WriteU32(kind.code) && WriteBlock(*this, *p);
        return true;
    });
    // A kind the files have no code for: nothing is written.
    return known && ok;
}

bool cQVFile::ReadStyleItem(cStyle& style)
{
    uint32_t code = 0;
    if (!ReadStyleItemCode(code))
        return false;
    std::unique_ptr<cStyle::cItem> item(cStyle::CreateItem(code));
    if (!item) {
        SetError(kErrorFormat);
        return false;
    }
    bool ok = false;
    ItemKinds::FindFirst([&](auto kind) {
        if (kind.code != code)
            return false;
        ok = ReadBlock(*this, static_cast<typename decltype(kind)::type&>(*item));
        return true;
    });
    if (!ok)
        return false;
    style.items.push_back(item.get());
    item.release();
    return true;
}

// ---- The gradient blocks, which the filter blocks share.

bool cQVFile::WriteGradation(const Painter::cGradation& gradation)
{
    return WriteBlock(*this, gradation);
}

bool cQVFile::ReadGradation(Painter::cGradation& gradation)
{
    return ReadBlock(*this, gradation);
}

bool cQVFile::WriteGradationFill(const Painter::cGradationFill& fill)
{
    return WriteBlock(*this, fill);
}

bool cQVFile::ReadGradationFill(Painter::cGradationFill& fill)
{
    return ReadBlock(*this, fill);
}

}  // namespace Quorvane
