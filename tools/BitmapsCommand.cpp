// kwtool bitmaps DIR: writes every bitmap that the resources hold in generated form (the skin's
// glyph bitmap 133 as Glyph133.bmp) into DIR, one line "<id> <file>" per bitmap on stdout.
// Exit 0; 1 when a file cannot be written; 2 for a bad argument.
#include "tools/KwTool.h"

#include "skin/ResourceBitmaps.h"

#include <cstdio>
#include <filesystem>
#include <fstream>

namespace KwTool
{

int RunBitmaps(int argc, char** argv)
{
    if (argc != 1) {
        std::fputs("usage: kwtool bitmaps DIR\n", stderr);
        return 2;
    }
    const std::filesystem::path folder(argv[0]);
    for (const Skin::cGeneratedBitmap& bitmap : Skin::GenerateResourceBitmaps()) {
        const std::filesystem::path path = folder / bitmap.fileName;
        std::ofstream file(path, std::ios::binary | std::ios::trunc);
        file.write(reinterpret_cast<const char*>(bitmap.bytes.data()), static_cast<std::streamsize>(bitmap.bytes.size()));
        file.close();
        if (!file)
            return Fail("cannot write %s", path.string().c_str());
        std::printf("%d %s\n", bitmap.id, bitmap.fileName.c_str());
    }
    return 0;
}

}  // namespace KwTool
