// kwtool style KIND IN OUT [NAME=VALUE ...]: reads IN through the factory and turns it into the
// working format, builds a style holding one item of the kind (constructor defaults, then the
// fields given by name), prints "extent: L T R B" (the item's extent of IN's rectangle),
// renders IN through the style and writes the result through the factory (a 32-bit .bmp keeps
// the alpha). Exit 0; 1 when a file cannot be read, rendered or written; 2 for a bad argument.
#include "tools/KwTool.h"

#include "document/BevelAndEmboss.h"
#include "document/DropShadow.h"
#include "document/InnerGlow.h"
#include "document/InnerShadow.h"
#include "document/OuterGlow.h"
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

const char kUsage[] = "usage: kwtool style KIND IN OUT [NAME=VALUE ...]\n";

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

bool ParseBool(const std::string& text, bool& out)
{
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
    uint32_t value = 0;
    if (!ParseColour(text, value))
        return false;
    out = static_cast<Painter::BlendMode>(value);
    return true;
}

// The fields every item has.
bool SetItemField(Style::cStyle::cItem& item, const std::string& name, const std::string& value)
{
    if (name == "enabled")
        return ParseBool(value, item.enabled);
    return false;
}

bool SetShadowField(Style::cStyle::cItem& item, const std::string& name, const std::string& value)
{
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

using FieldSetter = bool (*)(Style::cStyle::cItem& item, const std::string& name, const std::string& value);

// The kinds by their command-line word: the item code CreateItem takes, and the field setter.
struct cKind
{
    const char* word;
    uint32_t code;
    FieldSetter set;
    const char* fields;
};

const cKind kKinds[] = {
    {"dropshadow", 2, SetShadowField, "size distance angle colour blendMode enabled"},
    {"innershadow", 3, SetShadowField, "size distance angle colour blendMode enabled"},
    {"outerglow", 4, SetGlowField, "spread size colour blendMode enabled"},
    {"innerglow", 5, SetGlowField, "spread size colour blendMode enabled"},
    {"bevel", 6, SetBevelField,
     "kind size soften depth directionDown angle altitude highlightColour shadowColour enabled"},
};

int BadArgument(const char* format, const char* a, const char* b = "")
{
    Fail(format, a, b);
    return 2;
}

}  // namespace

int RunStyle(int argc, char** argv)
{
    if (argc < 3) {
        std::fputs(kUsage, stderr);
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
    for (int i = 3; i < argc; ++i) {
        const std::string assignment = argv[i];
        const size_t equals = assignment.find('=');
        if (equals == std::string::npos || equals == 0 ||
            !kind->set(*item, assignment.substr(0, equals), assignment.substr(equals + 1)))
            return BadArgument("bad field '%s' (fields: %s)", argv[i], kind->fields);
    }

    const Container::cWideString input = ArgumentToWide(argv[1]);
    const Container::cWideString output = ArgumentToWide(argv[2]);
    PictureFile::cPictureFileFactory factory;
    std::unique_ptr<PictureFile::cPictureFile> reader(factory.Create(input.GetText()));
    if (!reader)
        return Fail("no picture-file class for %s", argv[1]);
    Painter::cPicture loaded;
    if (!reader->Load(loaded, input.GetText()))
        return Fail("cannot load %s", argv[1]);
    Painter::cPicture picture;
    if (!picture.CopyFrom(loaded))
        return Fail("cannot convert %s into the working format", argv[1]);
    loaded.Free();

    cRect extent;
    item->GetExtent(extent, 0, 0, picture.GetWidth(), picture.GetHeight());
    std::printf("extent: %d %d %d %d\n", extent.left, extent.top, extent.right, extent.bottom);

    Style::cStyle style;
    style.items.push_back(item.release());
    Painter::cPicture result;
    style.Render(result, picture);
    if (result.IsEmpty())
        return Fail("the style rendered no picture");

    std::unique_ptr<PictureFile::cPictureFile> writer(factory.Create(output.GetText()));
    if (!writer)
        return Fail("no picture-file class for %s", argv[2]);
    if (!writer->Save(result, output.GetText()))
        return Fail("cannot save %s", argv[2]);
    return 0;
}

}  // namespace KwTool
