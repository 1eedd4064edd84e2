// The layer-style item blocks: the item record that names an effect by its code, one block per
// effect kind, and the gradient and gradient fill blocks that the outline, the gradient overlay
// and the gradient map filter share.
//
// Writers write the newest version of each block. Readers accept every version up to the newest
// and read the fields that version has. Once the block version is read, a single value the
// stream cannot supply ends the reading of values: it and every value after it keep the item's
// defaults and the block still succeeds. Nested blocks (fill sub-blocks, pictures, gradient
// fills) are checked and their failure fails the item; only the gradient fill does not look at
// its gradient block's result.
#include "document/QVFile.h"

#include "document/BevelAndEmboss.h"
#include "document/Border.h"
#include "document/ColorFill.h"
#include "document/DropShadow.h"
#include "document/Frame.h"
#include "document/GlassShadow.h"
#include "document/GradationFillStyle.h"
#include "document/InnerGlow.h"
#include "document/InnerShadow.h"
#include "document/OuterGlow.h"
#include "document/Outline.h"
#include "document/Round.h"
#include "document/Texture.h"
#include "painter/Gradation.h"
#include "painter/GradationFill.h"
#include "painter/SolidFill.h"

#include <cstdint>
#include <memory>

namespace Quorvane
{

namespace
{

using cStyle = Style::cStyle;

// Item codes, in the order items are classified.
enum : uint32_t
{
    kOutlineCode = 1,
    kDropShadowCode,
    kInnerShadowCode,
    kOuterGlowCode,
    kInnerGlowCode,
    kBevelCode,
    kGlassShadowCode,
    kFrameCode,
    kColorFillCode,
    kGradationFillStyleCode,
    kTextureCode,
    kRoundCode,
    kBorderCode,
};

// The versions written (and the newest read) of each block.
constexpr uint16_t kOutlineVersion = 0;
constexpr uint16_t kDropShadowVersion = 0;
constexpr uint16_t kInnerShadowVersion = 1;
constexpr uint16_t kOuterGlowVersion = 0;
constexpr uint16_t kInnerGlowVersion = 1;
constexpr uint16_t kBevelVersion = 0;
constexpr uint16_t kGlassShadowVersion = 1;
constexpr uint16_t kFrameVersion = 0;
constexpr uint16_t kColorFillVersion = 0;
constexpr uint16_t kGradationFillStyleVersion = 1;
constexpr uint16_t kTextureVersion = 1;
constexpr uint16_t kRoundVersion = 1;
constexpr uint16_t kBorderVersion = 1;
constexpr uint16_t kItemFillVersion = 1;
constexpr uint16_t kGradationVersion = 0;
constexpr uint16_t kStopVersion = 0;  // read and not interpreted
constexpr uint16_t kGradationFillVersion = 1;

// Reads the single values of a block in file order. A value the stream cannot supply means the
// block was cut short: the rest of the stream is dropped, as at the end of a file, so that this
// value and every later one (of this block and of any block after it) keep what their targets
// held and none is taken from bytes out of place.
class cFields
{
public:
    explicit cFields(cQVFile& file) : m_file(file) {}

    // True while every value so far was read.
    bool Ok() const { return m_ok; }

    void Flag(bool& out)
    {
        bool value = false;
        if (Check(m_ok && m_file.ReadBool(value)))
            out = value;
    }
    void Byte(uint8_t& out)
    {
        uint8_t value = 0;
        if (Check(m_ok && m_file.ReadU8(value)))
            out = value;
    }
    // A uint32 or int32 field into a 32-bit member: the four bytes are the same either way.
    template <typename T>
    void Word(T& out)
    {
        uint32_t value = 0;
        if (Check(m_ok && m_file.ReadU32(value)))
            out = static_cast<T>(value);
    }
    void Float(float& out)
    {
        float value = 0.0f;
        if (Check(m_ok && m_file.ReadFloat(value)))
            out = value;
    }
    // Read into a temporary, so that a failed read keeps the old text.
    void Wide(Container::cWideString& out)
    {
        Container::cWideString value;
        if (Check(m_ok && m_file.ReadWide(value)))
            out = value;
    }

private:
    bool Check(bool read)
    {
        if (!read && m_ok) {
            m_ok = false;
            m_file.SkipBytes(m_file.BytesLeft());
        }
        return read;
    }

    cQVFile& m_file;
    bool m_ok = true;
};

// The item fill sub-block of the shadows, glows and border: the fill's winding rule and colour.
bool WriteItemFill(cQVFile& file, const Painter::cSolidFill& fill)
{
    return file.WriteU16(kItemFillVersion) && file.WriteBool(fill.nonZero) && file.WriteColour(fill.colour);
}

bool ReadItemFill(cQVFile& file, Painter::cSolidFill& fill)
{
    uint16_t version = 0;
    if (!file.ReadBlockVersion(version, kItemFillVersion))
        return false;
    cFields fields(file);
    if (version >= 1)
        fields.Flag(fill.nonZero);
    fields.Word(fill.colour);
    return true;
}

// A stop list's count as written: the readers take it as signed.
bool StopCountFits(size_t count)
{
    return count <= size_t(INT32_MAX);
}

}  // namespace

// ---- Item record.

bool cQVFile::WriteStyleItem(const cStyle::cItem& item)
{
    // Classified in the order of the codes, so that a class derived from a kind is stored as
    // the first kind it is.
    if (const auto* p = dynamic_cast<const cStyle::cOutline*>(&item))
        return WriteU32(kOutlineCode) && WriteOutline(*p);
    if (const auto* p = dynamic_cast<const cStyle::cDropShadow*>(&item))
        return WriteU32(kDropShadowCode) && WriteDropShadow(*p);
    if (const auto* p = dynamic_cast<const cStyle::cInnerShadow*>(&item))
        return WriteU32(kInnerShadowCode) && WriteInnerShadow(*p);
    if (const auto* p = dynamic_cast<const cStyle::cOuterGlow*>(&item))
        return WriteU32(kOuterGlowCode) && WriteOuterGlow(*p);
    if (const auto* p = dynamic_cast<const cStyle::cInnerGlow*>(&item))
        return WriteU32(kInnerGlowCode) && WriteInnerGlow(*p);
    if (const auto* p = dynamic_cast<const cStyle::cBevelAndEmboss*>(&item))
        return WriteU32(kBevelCode) && WriteBevel(*p);
    if (const auto* p = dynamic_cast<const cStyle::cGlassShadow*>(&item))
        return WriteU32(kGlassShadowCode) && WriteGlassShadow(*p);
    if (const auto* p = dynamic_cast<const cStyle::cFrame*>(&item))
        return WriteU32(kFrameCode) && WriteFrame(*p);
    if (const auto* p = dynamic_cast<const cStyle::cColorFill*>(&item))
        return WriteU32(kColorFillCode) && WriteColorFill(*p);
    if (const auto* p = dynamic_cast<const cStyle::cGradationFillStyle*>(&item))
        return WriteU32(kGradationFillStyleCode) && WriteGradationFillStyle(*p);
    if (const auto* p = dynamic_cast<const cStyle::cTexture*>(&item))
        return WriteU32(kTextureCode) && WriteTexture(*p);
    if (const auto* p = dynamic_cast<const cStyle::cRound*>(&item))
        return WriteU32(kRoundCode) && WriteRound(*p);
    if (const auto* p = dynamic_cast<const cStyle::cBorder*>(&item))
        return WriteU32(kBorderCode) && WriteBorder(*p);
    // A kind the files have no code for: nothing is written.
    return false;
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
    switch (code) {
    case kOutlineCode: ok = ReadOutline(static_cast<cStyle::cOutline&>(*item)); break;
    case kDropShadowCode: ok = ReadDropShadow(static_cast<cStyle::cDropShadow&>(*item)); break;
    case kInnerShadowCode: ok = ReadInnerShadow(static_cast<cStyle::cInnerShadow&>(*item)); break;
    case kOuterGlowCode: ok = ReadOuterGlow(static_cast<cStyle::cOuterGlow&>(*item)); break;
    case kInnerGlowCode: ok = ReadInnerGlow(static_cast<cStyle::cInnerGlow&>(*item)); break;
    case kBevelCode: ok = ReadBevel(static_cast<cStyle::cBevelAndEmboss&>(*item)); break;
    case kGlassShadowCode: ok = ReadGlassShadow(static_cast<cStyle::cGlassShadow&>(*item)); break;
    case kFrameCode: ok = ReadFrame(static_cast<cStyle::cFrame&>(*item)); break;
    case kColorFillCode: ok = ReadColorFill(static_cast<cStyle::cColorFill&>(*item)); break;
    case kGradationFillStyleCode:
        ok = ReadGradationFillStyle(static_cast<cStyle::cGradationFillStyle&>(*item));
        break;
    case kTextureCode: ok = ReadTexture(static_cast<cStyle::cTexture&>(*item)); break;
    case kRoundCode: ok = ReadRound(static_cast<cStyle::cRound&>(*item)); break;
    case kBorderCode: ok = ReadBorder(static_cast<cStyle::cBorder&>(*item)); break;
    default: break;
    }
    if (!ok)
        return false;
    style.items.push_back(item.get());
    item.release();
    return true;
}

// ---- Outline: width, fill kind, the embedded colour fill and gradient overlay.

bool cQVFile::WriteOutline(const cStyle::cOutline& item)
{
    return WriteU16(kOutlineVersion) && WriteBool(item.enabled) && WriteI32(item.width) &&
           WriteU32(uint32_t(item.fillKind)) && WriteColorFill(item.colourFill) && WriteGradationFillStyle(item.gradient);
}

bool cQVFile::ReadOutline(cStyle::cOutline& item)
{
    uint16_t version = 0;
    if (!ReadBlockVersion(version, kOutlineVersion))
        return false;
    cFields fields(*this);
    fields.Flag(item.enabled);
    fields.Word(item.width);
    fields.Word(item.fillKind);
    return fields.Ok() && ReadColorFill(item.colourFill) && ReadGradationFillStyle(item.gradient);
}

// ---- Shadows: the colour, distance, angle and size; only the inner shadow keeps its blend mode.

bool cQVFile::WriteDropShadow(const cStyle::cDropShadow& item)
{
    return WriteU16(kDropShadowVersion) && WriteBool(item.enabled) && WriteItemFill(*this, item.fill) &&
           WriteU32(uint32_t(item.distance)) && WriteU32(uint32_t(item.angle)) && WriteU32(uint32_t(item.size));
}

bool cQVFile::ReadDropShadow(cStyle::cDropShadow& item)
{
    uint16_t version = 0;
    if (!ReadBlockVersion(version, kDropShadowVersion))
        return false;
    cFields fields(*this);
    fields.Flag(item.enabled);
    if (!fields.Ok() || !ReadItemFill(*this, item.fill))
        return false;
    fields.Word(item.distance);
    fields.Word(item.angle);
    fields.Word(item.size);
    return true;
}

bool cQVFile::WriteInnerShadow(const cStyle::cInnerShadow& item)
{
    return WriteU16(kInnerShadowVersion) && WriteBool(item.enabled) && WriteItemFill(*this, item.fill) &&
           WriteU32(uint32_t(item.distance)) && WriteU32(uint32_t(item.angle)) && WriteU32(uint32_t(item.size)) &&
           WriteU32(uint32_t(item.blendMode));
}

bool cQVFile::ReadInnerShadow(cStyle::cInnerShadow& item)
{
    uint16_t version = 0;
    if (!ReadBlockVersion(version, kInnerShadowVersion))
        return false;
    cFields fields(*this);
    fields.Flag(item.enabled);
    if (!fields.Ok() || !ReadItemFill(*this, item.fill))
        return false;
    fields.Word(item.distance);
    fields.Word(item.angle);
    fields.Word(item.size);
    if (version >= 1)
        fields.Word(item.blendMode);
    return true;
}

// ---- Glows: the colour, spread and size; only the inner glow keeps its blend mode.

bool cQVFile::WriteOuterGlow(const cStyle::cOuterGlow& item)
{
    return WriteU16(kOuterGlowVersion) && WriteBool(item.enabled) && WriteItemFill(*this, item.fill) &&
           WriteU32(uint32_t(item.spread)) && WriteU32(uint32_t(item.size));
}

bool cQVFile::ReadOuterGlow(cStyle::cOuterGlow& item)
{
    uint16_t version = 0;
    if (!ReadBlockVersion(version, kOuterGlowVersion))
        return false;
    cFields fields(*this);
    fields.Flag(item.enabled);
    if (!fields.Ok() || !ReadItemFill(*this, item.fill))
        return false;
    fields.Word(item.spread);
    fields.Word(item.size);
    return true;
}

bool cQVFile::WriteInnerGlow(const cStyle::cInnerGlow& item)
{
    return WriteU16(kInnerGlowVersion) && WriteBool(item.enabled) && WriteItemFill(*this, item.fill) &&
           WriteU32(uint32_t(item.spread)) && WriteU32(uint32_t(item.size)) && WriteU32(uint32_t(item.blendMode));
}

bool cQVFile::ReadInnerGlow(cStyle::cInnerGlow& item)
{
    uint16_t version = 0;
    if (!ReadBlockVersion(version, kInnerGlowVersion))
        return false;
    cFields fields(*this);
    fields.Flag(item.enabled);
    if (!fields.Ok() || !ReadItemFill(*this, item.fill))
        return false;
    fields.Word(item.spread);
    fields.Word(item.size);
    if (version >= 1)
        fields.Word(item.blendMode);
    return true;
}

// ---- Bevel and emboss.

bool cQVFile::WriteBevel(const cStyle::cBevelAndEmboss& item)
{
    return WriteU16(kBevelVersion) && WriteBool(item.enabled) && WriteU32(uint32_t(item.kind)) &&
           WriteU32(uint32_t(item.size)) && WriteU32(uint32_t(item.soften)) && WriteU32(uint32_t(item.depth)) &&
           WriteBool(item.directionDown) && WriteU32(uint32_t(item.angle)) && WriteU32(uint32_t(item.altitude)) &&
           WriteColour(item.highlightColour) && WriteColour(item.shadowColour);
}

bool cQVFile::ReadBevel(cStyle::cBevelAndEmboss& item)
{
    uint16_t version = 0;
    if (!ReadBlockVersion(version, kBevelVersion))
        return false;
    cFields fields(*this);
    fields.Flag(item.enabled);
    fields.Word(item.kind);
    fields.Word(item.size);
    fields.Word(item.soften);
    fields.Word(item.depth);
    fields.Flag(item.directionDown);
    fields.Word(item.angle);
    fields.Word(item.altitude);
    fields.Word(item.highlightColour);
    fields.Word(item.shadowColour);
    return true;
}

// ---- Glass shadow.

bool cQVFile::WriteGlassShadow(const cStyle::cGlassShadow& item)
{
    return WriteU16(kGlassShadowVersion) && WriteBool(item.enabled) && WriteColour(item.tintColour) &&
           WriteU32(uint32_t(item.gap)) && WriteU32(uint32_t(item.height)) && WriteU32(uint32_t(item.startOpacity));
}

bool cQVFile::ReadGlassShadow(cStyle::cGlassShadow& item)
{
    uint16_t version = 0;
    if (!ReadBlockVersion(version, kGlassShadowVersion))
        return false;
    cFields fields(*this);
    fields.Flag(item.enabled);
    fields.Word(item.tintColour);
    fields.Word(item.gap);
    fields.Word(item.height);
    if (version >= 1)
        fields.Word(item.startOpacity);
    return true;
}

// ---- Frame: the frame picture with its slice margins, insets, name and drawing settings.

bool cQVFile::WriteFrame(const cStyle::cFrame& item)
{
    bool ok = WriteU16(kFrameVersion) && WriteBool(item.enabled) && WriteU32(uint32_t(item.blendMode));
    for (int32_t margin : item.margins)
        ok = ok && WriteI32(margin);
    ok = ok && WritePicture(item.framePicture) && WriteU32(uint32_t(item.opacity));
    for (int32_t inset : item.insets)
        ok = ok && WriteI32(inset);
    return ok && WriteWide(item.name) && WriteU32(uint32_t(item.mode)) && WriteBool(item.stretchEdges) &&
           WriteBool(item.cutOut) && WriteU32(uint32_t(item.scale));
}

bool cQVFile::ReadFrame(cStyle::cFrame& item)
{
    uint16_t version = 0;
    if (!ReadBlockVersion(version, kFrameVersion))
        return false;
    cFields fields(*this);
    fields.Flag(item.enabled);
    fields.Word(item.blendMode);
    for (int32_t& margin : item.margins)
        fields.Word(margin);
    if (!fields.Ok() || !ReadPicture(item.framePicture))
        return false;
    fields.Word(item.opacity);
    for (int32_t& inset : item.insets)
        fields.Word(inset);
    fields.Wide(item.name);
    fields.Word(item.mode);
    fields.Flag(item.stretchEdges);
    fields.Flag(item.cutOut);
    fields.Word(item.scale);
    // The pieces are cut from the picture just read, with the margins, mode and scale read.
    item.CutPieces();
    return true;
}

// ---- Colour fill (also the outline's embedded colour fill).

bool cQVFile::WriteColorFill(const cStyle::cColorFill& item)
{
    return WriteU16(kColorFillVersion) && WriteBool(item.enabled) && WriteColour(item.colour) &&
           WriteU32(uint32_t(item.blendMode));
}

bool cQVFile::ReadColorFill(cStyle::cColorFill& item)
{
    uint16_t version = 0;
    if (!ReadBlockVersion(version, kColorFillVersion))
        return false;
    cFields fields(*this);
    fields.Flag(item.enabled);
    fields.Word(item.colour);
    fields.Word(item.blendMode);
    return true;
}

// ---- Gradient overlay (also the outline's embedded gradient).

bool cQVFile::WriteGradationFillStyle(const cStyle::cGradationFillStyle& item)
{
    return WriteU16(kGradationFillStyleVersion) && WriteBool(item.enabled) && WriteU32(uint32_t(item.blendMode)) &&
           WriteI32(item.angle) && WriteI32(item.scale) && WriteU32(uint32_t(item.opacity)) &&
           WriteBool(item.luminanceMode) && WriteGradationFill(item.gradientFill) && WriteI32(item.centreX) &&
           WriteI32(item.centreY) && WriteU32(uint32_t(item.fitShorterSide));
}

bool cQVFile::ReadGradationFillStyle(cStyle::cGradationFillStyle& item)
{
    uint16_t version = 0;
    if (!ReadBlockVersion(version, kGradationFillStyleVersion))
        return false;
    cFields fields(*this);
    fields.Flag(item.enabled);
    fields.Word(item.blendMode);
    fields.Word(item.angle);
    fields.Word(item.scale);
    fields.Word(item.opacity);
    fields.Flag(item.luminanceMode);
    if (!fields.Ok() || !ReadGradationFill(item.gradientFill))
        return false;
    if (version >= 1) {
        fields.Word(item.centreX);
        fields.Word(item.centreY);
        fields.Word(item.fitShorterSide);
    }
    return true;
}

// ---- Texture: the texture picture with its mode, blending, tile scale and flags.

bool cQVFile::WriteTexture(const cStyle::cTexture& item)
{
    return WriteU16(kTextureVersion) && WriteBool(item.enabled) && WriteU32(uint32_t(item.mode)) &&
           WriteU32(uint32_t(item.blendMode)) && WriteFloat(item.tileScaleX) && WriteFloat(item.tileScaleY) &&
           WriteU32(uint32_t(item.opacity)) && WriteU32(uint32_t(item.flags)) && WritePicture(item.texture);
}

bool cQVFile::ReadTexture(cStyle::cTexture& item)
{
    uint16_t version = 0;
    if (!ReadBlockVersion(version, kTextureVersion))
        return false;
    cFields fields(*this);
    if (version >= 1)
        fields.Flag(item.enabled);
    fields.Word(item.mode);
    fields.Word(item.blendMode);
    fields.Float(item.tileScaleX);
    fields.Float(item.tileScaleY);
    fields.Word(item.opacity);
    fields.Word(item.flags);
    return fields.Ok() && ReadPicture(item.texture);
}

// ---- Round and border.

bool cQVFile::WriteRound(const cStyle::cRound& item)
{
    return WriteU16(kRoundVersion) && WriteBool(item.enabled) && WriteU32(uint32_t(item.radius));
}

bool cQVFile::ReadRound(cStyle::cRound& item)
{
    uint16_t version = 0;
    if (!ReadBlockVersion(version, kRoundVersion))
        return false;
    cFields fields(*this);
    if (version >= 1)
        fields.Flag(item.enabled);
    fields.Word(item.radius);
    return true;
}

bool cQVFile::WriteBorder(const cStyle::cBorder& item)
{
    return WriteU16(kBorderVersion) && WriteBool(item.enabled) && WriteItemFill(*this, item.fill) &&
           WriteI32(item.left) && WriteI32(item.top) && WriteI32(item.right) && WriteI32(item.bottom);
}

bool cQVFile::ReadBorder(cStyle::cBorder& item)
{
    uint16_t version = 0;
    if (!ReadBlockVersion(version, kBorderVersion))
        return false;
    cFields fields(*this);
    if (version >= 1)
        fields.Flag(item.enabled);
    if (!fields.Ok() || !ReadItemFill(*this, item.fill))
        return false;
    fields.Word(item.left);
    fields.Word(item.top);
    fields.Word(item.right);
    fields.Word(item.bottom);
    return true;
}

// ---- Gradient: the alpha stops, then the colour stops, each with its own version word.

bool cQVFile::WriteGradation(const Painter::cGradation& gradation)
{
    if (!StopCountFits(gradation.alphaStops.size()) || !StopCountFits(gradation.colorStops.size()))
        return false;
    bool ok = WriteU16(kGradationVersion) && WriteU32(uint32_t(gradation.alphaStops.size()));
    for (const auto& stop : gradation.alphaStops)
        ok = ok && WriteU16(kStopVersion) && WriteU8(stop.position) && WriteU8(stop.alpha);
    ok = ok && WriteU32(uint32_t(gradation.colorStops.size()));
    for (const auto& stop : gradation.colorStops)
        ok = ok && WriteU16(kStopVersion) && WriteU8(stop.position) && WriteColour(stop.colour) && WriteI32(stop.value);
    return ok;
}

bool cQVFile::ReadGradation(Painter::cGradation& gradation)
{
    uint16_t version = 0;
    if (!ReadBlockVersion(version, kGradationVersion))
        return false;
    gradation.alphaStops.clear();
    gradation.colorStops.clear();
    // Every stop starts with its version word (a 16-byte record in the legacy layout): a count
    // is plausible only when that many words still fit in the bytes left.
    const uint64_t stopVersionBytes = IsLegacy() ? 16 : 2;
    cFields fields(*this);

    // Counts are signed: zero or below means no stops.
    int32_t count = 0;
    fields.Word(count);
    if (count > 0 && !CountFits(uint64_t(count), stopVersionBytes))
        return false;
    for (int32_t i = 0; i < count; ++i) {
        uint16_t stopVersion = 0;
        if (!ReadBlockVersion(stopVersion))
            return false;
        Painter::cGradation::cAlphaStop stop;
        fields.Byte(stop.position);
        fields.Byte(stop.alpha);
        gradation.alphaStops.push_back(stop);
    }

    count = 0;
    fields.Word(count);
    if (count > 0 && !CountFits(uint64_t(count), stopVersionBytes))
        return false;
    for (int32_t i = 0; i < count; ++i) {
        uint16_t stopVersion = 0;
        if (!ReadBlockVersion(stopVersion))
            return false;
        Painter::cGradation::cColorStop stop;
        fields.Byte(stop.position);
        fields.Word(stop.colour);
        fields.Word(stop.value);
        gradation.colorStops.push_back(stop);
    }
    return true;
}

// ---- Gradient fill: winding rule, type, name, the two points and the stops.

bool cQVFile::WriteGradationFill(const Painter::cGradationFill& fill)
{
    return WriteU16(kGradationFillVersion) && WriteBool(fill.nonZero) && WriteU32(uint32_t(fill.type)) &&
           WriteWide(fill.name) && WriteI32(fill.startX) && WriteI32(fill.startY) && WriteI32(fill.endX) &&
           WriteI32(fill.endY) && WriteGradation(fill.stops);
}

bool cQVFile::ReadGradationFill(Painter::cGradationFill& fill)
{
    uint16_t version = 0;
    if (!ReadBlockVersion(version, kGradationFillVersion))
        return false;
    cFields fields(*this);
    if (version >= 1)
        fields.Flag(fill.nonZero);
    fields.Word(fill.type);
    fields.Wide(fill.name);
    fields.Word(fill.startX);
    fields.Word(fill.startY);
    fields.Word(fill.endX);
    fields.Word(fill.endY);
    // The fill stands whatever its stops do: a gradient block that fails leaves the stops read
    // so far.
    if (fields.Ok())
        ReadGradation(fill.stops);
    return true;
}

}  // namespace Quorvane
