// kwtool style KIND IN OUT [NAME=VALUE ...]: reads IN through the factory and turns it into the
// working format, builds a style holding one item of the kind (constructor defaults, then the
// fields given by name), prints "extent: L T R B" (the item's extent of IN's rectangle),
// renders IN through the style and writes the result through the factory (a 32-bit .bmp keeps
// the alpha). The frame and texture kinds take their picture from picture=PATH. Exit 0; 1 when
// a file cannot be read, rendered or written; 2 for a bad argument.
#include "tools/KwTool.h"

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
#include "document/Style.h"
#include "painter/Picture.h"
#include "picturefile/PictureFileFactory.h"

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

namespace KwTool
{

namespace
{

const char kStyleUsage[] = "usage: kwtool style KIND IN OUT [NAME=VALUE ...]\n";

// Base 0 accepts "0x1F", "-5" and octal with a leading 0, so "010" gives 8. An empty text,
// trailing characters, a range error or a value outside int32 returns false and leaves out
// unchanged.
bool ParseInt(const std::string& text, int32_t& out)
{
    if (text.empty())
        return false;
    char* end = nullptr;
    errno = 0;
    const long long value = std::strtoll(text.c_str(), &end, 0);
    if (errno != 0 || *end != 0 || value < INT32_MIN || value > INT32_MAX)
        return false;
    out = static_cast<int32_t>(value);
    return true;
}

// A colour as 0xAARRGGBB (or any unsigned 32-bit number).
bool ParseColour(const std::string& text, uint32_t& out)
{
    // A leading '-' is refused because strtoull would otherwise accept "-1" and wrap it to a huge
    // value. For example, "0xFF0000FF" gives opaque red in AARRGGBB order.
    if (text.empty() || text[0] == '-')
        return false;
    char* end = nullptr;
    errno = 0;
    const unsigned long long value = std::strtoull(text.c_str(), &end, 0);
    if (errno != 0 || *end != 0 || value > UINT32_MAX)
        return false;
    out = static_cast<uint32_t>(value);
    return true;
}

bool ParseFloat(const std::string& text, float& out)
{
    if (text.empty())
        return false;
    char* end = nullptr;
    errno = 0;
    // A range error from strtof (overflow or underflow) or any trailing text rejects the value.
    const float value = std::strtof(text.c_str(), &end);
    if (errno != 0 || *end != 0)
        return false;
    out = value;
    return true;
}

// Four integers "L,T,R,B".
bool ParseFour(const std::string& text, int32_t out[4])
{
    // The first three numbers end at commas and the fourth takes the rest. For example, "1,2,3"
    // fails at the missing third comma, and "1,2,3,4,5" fails because "4,5" is not an integer. On
    // failure, out may already hold the earlier numbers.
    size_t start = 0;
    for (int i = 0; i < 4; ++i) {
        const size_t comma = i < 3 ? text.find(',', start) : text.size();
        if (comma == std::string::npos || !ParseInt(text.substr(start, comma - start), out[i]))
            return false;
        start = comma + 1;
    }
    return true;
}

bool ParseBool(const std::string& text, bool& out)
{
    // Only these four exact spellings are accepted; "True" or "yes" return false.
    if (text == "1" || text == "true") {
        out = true;
        return true;
    }
    if (text == "0" || text == "false") {
        out = false;
        return true;
    }
    return false;
}

bool ParseMode(const std::string& text, Painter::BlendMode& out)
{
    // A blend mode is any unsigned 32-bit number, decimal or hex, cast to the enum without a range
    // check.
    uint32_t value = 0;
    if (!ParseColour(text, value))
        return false;
    out = static_cast<Painter::BlendMode>(value);
    return true;
}

// The fields every item has.
bool SetItemField(Style::cStyle::cItem& item, const std::string& name, const std::string& value)
{
    // Each kind's setter falls back to this one, so a name that no level knows ends as false,
    // which RunStyle reports as a bad field.
    if (name == "enabled")
        return ParseBool(value, item.enabled);
    return false;
}

bool SetShadowField(Style::cStyle::cItem& item, const std::string& name, const std::string& value)
{
    // This static_cast, like the ones in the other setters, is valid only because kKinds pairs
    // each setter with the CreateItem code that builds the matching item type.
    auto& shadow = static_cast<Style::cStyle::cShadow&>(item);
    if (name == "size")
        return ParseInt(value, shadow.size);
    if (name == "distance")
        return ParseInt(value, shadow.distance);
    if (name == "angle")
        return ParseInt(value, shadow.angle);
    if (name == "colour")
        return ParseColour(value, shadow.fill.colour);
    if (name == "blendMode")
        return ParseMode(value, shadow.blendMode);
    return SetItemField(item, name, value);
}

bool SetGlowField(Style::cStyle::cItem& item, const std::string& name, const std::string& value)
{
    auto& glow = static_cast<Style::cStyle::cGlow&>(item);
    if (name == "size")
        return ParseInt(value, glow.size);
    if (name == "spread")
        return ParseInt(value, glow.spread);
    if (name == "colour")
        return ParseColour(value, glow.fill.colour);
    if (name == "blendMode")
        return ParseMode(value, glow.blendMode);
    return SetItemField(item, name, value);
}

bool SetBevelField(Style::cStyle::cItem& item, const std::string& name, const std::string& value)
{
    auto& bevel = static_cast<Style::cStyle::cBevelAndEmboss&>(item);
    if (name == "kind")
        return ParseInt(value, bevel.kind);
    if (name == "size")
        return ParseInt(value, bevel.size);
    if (name == "soften")
        return ParseInt(value, bevel.soften);
    if (name == "depth")
        return ParseInt(value, bevel.depth);
    if (name == "directionDown")
        return ParseBool(value, bevel.directionDown);
    if (name == "angle")
        return ParseInt(value, bevel.angle);
    if (name == "altitude")
        return ParseInt(value, bevel.altitude);
    if (name == "highlightColour")
        return ParseColour(value, bevel.highlightColour);
    if (name == "shadowColour")
        return ParseColour(value, bevel.shadowColour);
    return SetItemField(item, name, value);
}

// Serves both the colorfill item and the outline's embedded colour fill. It returns false for
// other names so the caller can try the next group.
bool SetColourFillFields(Style::cStyle::cColorFill& fill, const std::string& name, const std::string& value)
{
    if (name == "colour")
        return ParseColour(value, fill.colour);
    // Here blendMode is a signed integer field parsed with ParseInt, unlike shadows and glows,
    // which take it through ParseMode.
    if (name == "blendMode")
        return ParseInt(value, fill.blendMode);
    return false;
}

bool SetColourFillField(Style::cStyle::cItem& item, const std::string& name, const std::string& value)
{
    return SetColourFillFields(static_cast<Style::cStyle::cColorFill&>(item), name, value) ||
           SetItemField(item, name, value);
}

bool SetGradientFields(Style::cStyle::cGradationFillStyle& gradient, const std::string& name, const std::string& value)
{
    // The number is cast to GradationType without a range check.
    if (name == "type") {
        int32_t type = 0;
        if (!ParseInt(value, type))
            return false;
        gradient.gradientFill.type = static_cast<Painter::GradationType>(type);
        return true;
    }
    if (name == "blendMode")
        return ParseInt(value, gradient.blendMode);
    if (name == "opacity")
        return ParseInt(value, gradient.opacity);
    if (name == "scale")
        return ParseInt(value, gradient.scale);
    if (name == "angle")
        return ParseInt(value, gradient.angle);
    if (name == "luminanceMode")
        return ParseBool(value, gradient.luminanceMode);
    if (name == "centreX")
        return ParseInt(value, gradient.centreX);
    if (name == "centreY")
        return ParseInt(value, gradient.centreY);
    if (name == "fitShorterSide")
        return ParseInt(value, gradient.fitShorterSide);
    return false;
}

bool SetGradientField(Style::cStyle::cItem& item, const std::string& name, const std::string& value)
{
    return SetGradientFields(static_cast<Style::cStyle::cGradationFillStyle&>(item), name, value) ||
           SetItemField(item, name, value);
}

// The outline's own fields; colour and blendMode go to its colour fill, the gradient's fields
// (type, angle ...) to its gradient overlay.
bool SetOutlineField(Style::cStyle::cItem& item, const std::string& name, const std::string& value)
{
    auto& outline = static_cast<Style::cStyle::cOutline&>(item);
    if (name == "width")
        return ParseInt(value, outline.width);
    if (name == "fillKind")
        return ParseInt(value, outline.fillKind);
    // The colour fill is tried first, so "blendMode" always reaches the colour fill and never the
    // gradient. The gradient gets only the names the colour fill rejects, such as angle or
    // opacity.
    return SetColourFillFields(outline.colourFill, name, value) || SetGradientFields(outline.gradient, name, value) ||
           SetItemField(item, name, value);
}

bool SetTextureField(Style::cStyle::cItem& item, const std::string& name, const std::string& value)
{
    auto& texture = static_cast<Style::cStyle::cTexture&>(item);
    if (name == "mode")
        return ParseInt(value, texture.mode);
    if (name == "flags")
        return ParseInt(value, texture.flags);
    if (name == "tileScaleX")
        return ParseFloat(value, texture.tileScaleX);
    if (name == "tileScaleY")
        return ParseFloat(value, texture.tileScaleY);
    if (name == "blendMode")
        return ParseInt(value, texture.blendMode);
    if (name == "opacity")
        return ParseInt(value, texture.opacity);
    return SetItemField(item, name, value);
}

bool SetFrameField(Style::cStyle::cItem& item, const std::string& name, const std::string& value)
{
    auto& frame = static_cast<Style::cStyle::cFrame&>(item);
    if (name == "mode")
        return ParseInt(value, frame.mode);
    if (name == "stretchEdges")
        return ParseBool(value, frame.stretchEdges);
    if (name == "cutOut")
        return ParseBool(value, frame.cutOut);
    if (name == "blendMode")
        return ParseInt(value, frame.blendMode);
    if (name == "opacity")
        return ParseInt(value, frame.opacity);
    if (name == "scale")
        return ParseInt(value, frame.scale);
    // Both take four integers "L,T,R,B" through ParseFour.
    if (name == "margins")
        return ParseFour(value, frame.margins);
    if (name == "insets")
        return ParseFour(value, frame.insets);
    return SetItemField(item, name, value);
}

bool SetGlassField(Style::cStyle::cItem& item, const std::string& name, const std::string& value)
{
    auto& glass = static_cast<Style::cStyle::cGlassShadow&>(item);
    if (name == "height")
        return ParseInt(value, glass.height);
    if (name == "startOpacity")
        return ParseInt(value, glass.startOpacity);
    if (name == "gap")
        return ParseInt(value, glass.gap);
    // The command-line name "colour" maps to the glass item's tint.
    if (name == "colour")
        return ParseColour(value, glass.tintColour);
    return SetItemField(item, name, value);
}

bool SetRoundField(Style::cStyle::cItem& item, const std::string& name, const std::string& value)
{
    if (name == "radius")
        return ParseInt(value, static_cast<Style::cStyle::cRound&>(item).radius);
    return SetItemField(item, name, value);
}

bool SetBorderField(Style::cStyle::cItem& item, const std::string& name, const std::string& value)
{
    auto& border = static_cast<Style::cStyle::cBorder&>(item);
    if (name == "left")
        return ParseInt(value, border.left);
    if (name == "top")
        return ParseInt(value, border.top);
    if (name == "right")
        return ParseInt(value, border.right);
    if (name == "bottom")
        return ParseInt(value, border.bottom);
    if (name == "colour")
        return ParseColour(value, border.fill.colour);
    return SetItemField(item, name, value);
}

// The picture a kind takes from picture=PATH (null for kinds without one).
Painter::cPicture* TexturePicture(Style::cStyle::cItem& item)
{
    // Returns the address of the item's own picture member, so LoadWorking fills it in place.
    return &static_cast<Style::cStyle::cTexture&>(item).texture;
}

Painter::cPicture* FramePicture(Style::cStyle::cItem& item)
{
    return &static_cast<Style::cStyle::cFrame&>(item).framePicture;
}

using FieldSetter = bool (*)(Style::cStyle::cItem& item, const std::string& name, const std::string& value);
using PictureField = Painter::cPicture* (*)(Style::cStyle::cItem& item);

// The kinds by their command-line word: the item code CreateItem takes, and the field setter.
struct cKind
{
    // Matched exactly against the KIND argument.
    const char* word;
    uint32_t code;
    FieldSetter set;
    // The help text shown after a bad field.
    const char* fields;
    // Null for kinds without a picture. For those, "picture=..." goes to the setter like any other
    // name and is rejected.
    PictureField picture = nullptr;
};

// The codes do not follow the order of the table; the table order only sets the order of the list
// in the unknown-kind message.
const cKind kKinds[] = {
    {"dropshadow", 2, SetShadowField, "size distance angle colour blendMode enabled"},
    {"innershadow", 3, SetShadowField, "size distance angle colour blendMode enabled"},
    {"outerglow", 4, SetGlowField, "spread size colour blendMode enabled"},
    {"innerglow", 5, SetGlowField, "spread size colour blendMode enabled"},
    {"bevel", 6, SetBevelField,
     "kind size soften depth directionDown angle altitude highlightColour shadowColour enabled"},
    {"outline", 1, SetOutlineField,
     "width fillKind colour blendMode (colour fill) type angle scale opacity centreX centreY fitShorterSide "
     "luminanceMode (gradient) enabled"},
    {"glass", 7, SetGlassField, "height startOpacity gap colour enabled"},
    {"frame", 8, SetFrameField,
     "mode stretchEdges cutOut blendMode opacity scale margins=L,T,R,B insets=L,T,R,B picture=PATH enabled",
     FramePicture},
    {"colorfill", 9, SetColourFillField, "colour blendMode enabled"},
    {"gradient", 10, SetGradientField,
     "type blendMode opacity scale angle luminanceMode centreX centreY fitShorterSide enabled"},
    {"texture", 11, SetTextureField, "mode flags tileScaleX tileScaleY blendMode opacity picture=PATH enabled",
     TexturePicture},
    {"round", 12, SetRoundField, "radius enabled"},
    {"border", 13, SetBorderField, "left top right bottom colour enabled"},
};

// Reads the file through the factory into picture in the working format; 0, or Fail's code.
int LoadWorking(PictureFile::cPictureFileFactory& factory, const char* path, Painter::cPicture& picture)
{
    const Container::cWideString name = ArgumentToWide(path);
    std::unique_ptr<PictureFile::cPictureFile> reader(factory.Create(name.GetText()));
    if (!reader)
        return Fail("no picture-file class for %s", path);
    Painter::cPicture loaded;
    // The three failure points (no reader, no load, no conversion) each return Fail's 1. picture
    // is written only by the last step.
    if (!reader->Load(loaded, name.GetText()))
        return Fail("cannot load %s", path);
    if (!picture.CopyFrom(loaded))
        return Fail("cannot convert %s into the working format", path);
    return 0;
}

// Prints through Fail but returns 2, the exit code for bad arguments. b defaults to "", so a
// format with a second %s, as in the no-item message, still gets an argument.
int BadArgument(const char* format, const char* a, const char* b = "")
{
    Fail(format, a, b);
    return 2;
}

}  // namespace

int RunStyle(int argc, char** argv)
{
    // KIND, IN and OUT are required; fields start at argv[3].
    if (argc < 3) {
        std::fputs(kStyleUsage, stderr);
        return 2;
    }
    const cKind* kind = nullptr;
    for (const cKind& k : kKinds) {
        if (std::strcmp(argv[0], k.word) == 0)
            kind = &k;
    }
    if (kind == nullptr) {
        std::string words;
        for (const cKind& k : kKinds)
            words += std::string(" ") + k.word;
        return BadArgument("unknown style kind '%s' (kinds:%s)", argv[0], words.c_str());
    }
    std::unique_ptr<Style::cStyle::cItem> item(Style::cStyle::CreateItem(kind->code));
    if (!item)
        return BadArgument("no item for the style kind '%s'%s", argv[0]);
    const char* picturePath = nullptr;
    for (int i = 3; i < argc; ++i) {
        const std::string assignment = argv[i];
        const size_t equals = assignment.find('=');
        // picture=PATH is taken only for kinds with a picture member and a non-empty path, and a
        // later picture= replaces an earlier one. "picture=" with nothing after it falls through
        // to the setter and is rejected.
        if (equals != std::string::npos && kind->picture != nullptr && assignment.compare(0, equals, "picture") == 0 &&
            equals + 1 < assignment.size()) {
            picturePath = argv[i] + equals + 1;
            continue;
        }
        // The name before '=' must be non-empty. An empty value fails every parser, so "size=" is
        // a bad field. Fields are checked before any file is read, so a bad argument exits with 2
        // without touching IN.
        if (equals == std::string::npos || equals == 0 ||
            !kind->set(*item, assignment.substr(0, equals), assignment.substr(equals + 1)))
            return BadArgument("bad field '%s' (fields: %s)", argv[i], kind->fields);
    }

    PictureFile::cPictureFileFactory factory;
    Painter::cPicture picture;
    // IN is loaded before the item's picture, so a bad IN exits with 1 before picture=PATH is
    // read.
    if (const int code = LoadWorking(factory, argv[1], picture); code != 0)
        return code;
    if (picturePath != nullptr) {
        if (const int code = LoadWorking(factory, picturePath, *kind->picture(*item)); code != 0)
            return code;
    }
    const Container::cWideString output = ArgumentToWide(argv[2]);

    cRect extent;
    // The extent is taken for the rectangle (0, 0, width, height) of IN and printed before
    // rendering, so it appears even if rendering fails.
    item->GetExtent(extent, 0, 0, picture.GetWidth(), picture.GetHeight());
    std::printf("extent: %d %d %d %d\n", extent.left, extent.top, extent.right, extent.bottom);

    Style::cStyle style;
    // release() hands the item to style.items, so the unique_ptr no longer deletes it.
    style.items.push_back(item.release());
    Painter::cPicture result;
    style.Render(result, picture);
    // An empty result counts as a failure with exit code 1, and nothing is written.
    if (result.IsEmpty())
        return Fail("the style rendered no picture");

    // The writer is chosen from OUT's path by the same factory that picked the reader.
    std::unique_ptr<PictureFile::cPictureFile> writer(factory.Create(output.GetText()));
    if (!writer)
        return Fail("no picture-file class for %s", argv[2]);
    if (!writer->Save(result, output.GetText()))
        return Fail("cannot save %s", argv[2]);
    return 0;
}

}  // namespace KwTool
