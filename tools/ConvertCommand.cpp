// kwtool convert IN OUT [--quality N] [--option NAME=VALUE ...]: reads a picture (or a document, flattened) through
// the factory, turns it into the working format as the batch does (the Exif record travels along) and writes it
// through the factory (a document of one layer for a .tqv output) with the default options and the ones given.
#include "tools/KwTool.h"

#include "document/QVPictureFileFactory.h"
#include "painter/Picture.h"
#include "picturefile/PictureFileFactory.h"
#include "picturefile/SaveOptions.h"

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

// A whole decimal or 0x-prefixed hex number in 32 bits (negative numbers allowed), or true/false.
bool ParseWord(const char* text, uint32_t& out)
{
    if (std::strcmp(text, "true") == 0) {
        out = 1;
        return true;
    }
    if (std::strcmp(text, "false") == 0) {
        out = 0;
        return true;
    }
    if (*text == 0)
        return false;
    char* end = nullptr;
    errno = 0;
    const long long value = std::strtoll(text, &end, 0);
    if (errno != 0 || *end != 0 || value < INT32_MIN || value > UINT32_MAX)
        return false;
    out = static_cast<uint32_t>(value);
    return true;
}

// Sets one option field by its name.
bool SetOption(PictureFile::cSaveOptions& options, const std::string& name, uint32_t value)
{
    const int32_t number = static_cast<int32_t>(value);
    if (name == "bitsPerPixel")
        options.bitsPerPixel = number;
    else if (name == "paletteColours")
        options.paletteColours = number;
    else if (name == "errorDiffusion")
        options.errorDiffusion = (value & 0xFF) != 0;
    else if (name == "quality")
        options.quality = number;
    else if (name == "keepTransparency")
        options.keepTransparency = (value & 0xFF) != 0;
    else if (name == "transparentColour")
        options.transparentColour = value;
    else if (name == "jpegMode")
        options.jpegMode = number;
    else if (name == "jpegSubsampling")
        options.jpegSubsampling = number;
    else if (name == "quantize")
        options.quantize = number;
    else if (name == "pngInterlace")
        options.pngInterlace = number;
    else
        return false;
    return true;
}

}  // namespace

int RunConvert(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: kwtool convert IN OUT [--quality N] [--option NAME=VALUE ...]\n");
        return 1;
    }
    PictureFile::cSaveOptions options;
    for (int i = 2; i < argc; ++i) {
        uint32_t value = 0;
        if (std::strcmp(argv[i], "--quality") == 0 && i + 1 < argc) {
            if (!ParseWord(argv[++i], value)) {
                return Fail("bad quality '%s'", argv[i]);
            }
            options.quality = static_cast<int32_t>(value);
        } else if (std::strcmp(argv[i], "--option") == 0 && i + 1 < argc) {
            const std::string assignment = argv[++i];
            const size_t equals = assignment.find('=');
            if (equals == std::string::npos || !ParseWord(assignment.c_str() + equals + 1, value) ||
                !SetOption(options, assignment.substr(0, equals), value)) {
                return Fail("bad option '%s'", assignment.c_str());
            }
        } else {
            return Fail("unknown argument '%s'", argv[i]);
        }
    }

    const Container::cWideString input = ArgumentToWide(argv[0]);
    const Container::cWideString output = ArgumentToWide(argv[1]);
    Quorvane::cQVPictureFileFactory factory;
    std::unique_ptr<PictureFile::cPictureFile> reader(factory.Create(input.GetText()));
    if (!reader) {
        return Fail("no picture-file class for %s", argv[0]);
    }
    Painter::cPicture loaded;
    if (!reader->Load(loaded, input.GetText())) {
        return Fail("cannot load %s%s", argv[0], ReadFailureNote(reader->GetReadFailure()));
    }
    Painter::cPicture picture;
    if (!picture.CopyFrom(loaded)) {
        return Fail("cannot convert %s into the working format", argv[0]);
    }
    loaded.Free();

    std::unique_ptr<PictureFile::cPictureFile> writer(factory.Create(output.GetText()));
    if (!writer) {
        return Fail("no picture-file class for %s", argv[1]);
    }
    writer->SetOptions(options);
    if (!writer->Save(picture, output.GetText())) {
        return Fail("cannot save %s", argv[1]);
    }
    return 0;
}

}  // namespace KwTool
