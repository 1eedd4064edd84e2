// kwtool bitmaps DIR: writes every bitmap that the resources hold in generated form (the skin's
// glyph bitmap 133 as Glyph133.bmp, the splash picture 1299 as Splash1299.bmp) into DIR, one
// line "<id> <file>" per bitmap on stdout.
// Exit 0; 1 when a file cannot be written; 2 for a bad argument.
#include "tools/KwTool.h"

#include "painter/Picture.h"
#include "skin/ResourceBitmaps.h"

#include <cstdio>
#include <filesystem>
#include <fstream>

namespace KwTool
{

namespace
{

// The splash picture: resource id and size.
constexpr int32_t kSplashBitmapId = 1299;
constexpr int32_t kSplashWidth = 320;
constexpr int32_t kSplashHeight = 200;
// The white band at the bottom that carries the version text the splash window writes.
constexpr int32_t kSplashBandHeight = 35;

uint8_t Mix(uint32_t from, uint32_t to, int32_t shift, int32_t step, int32_t steps)
{
    const int32_t a = static_cast<int32_t>((from >> shift) & 0xFF);
    const int32_t b = static_cast<int32_t>((to >> shift) & 0xFF);
    return static_cast<uint8_t>(a + (b - a) * step / steps);
}

// An opaque picture: a diagonal blend from the default caption colour to its light tone above a
// white band, the two parted by a one-pixel line of the dark caption tone.
void DrawSplashBitmap(Painter::cPicture& picture)
{
    picture.Create32(kSplashWidth, kSplashHeight);
    const uint32_t from = 0xFF4682B4, to = 0xFF7D9AB4, line = 0xFF23405A, band = 0xFFFFFFFF;
    const int32_t bandTop = kSplashHeight - kSplashBandHeight;
    const int32_t steps = kSplashWidth + bandTop - 2;
    for (int32_t y = 0; y < kSplashHeight; ++y) {
        for (int32_t x = 0; x < kSplashWidth; ++x) {
            uint8_t* p = picture.GetPixel(x, y);
            uint32_t colour = band;
            if (y < bandTop - 1) {
                const int32_t step = x + y;
                colour = 0xFF000000u | uint32_t(Mix(from, to, 16, step, steps)) << 16 |
                         uint32_t(Mix(from, to, 8, step, steps)) << 8 | Mix(from, to, 0, step, steps);
            } else if (y == bandTop - 1) {
                colour = line;
            }
            p[0] = static_cast<uint8_t>(colour);
            p[1] = static_cast<uint8_t>(colour >> 8);
            p[2] = static_cast<uint8_t>(colour >> 16);
            p[3] = static_cast<uint8_t>(colour >> 24);
        }
    }
}

}  // namespace

int RunBitmaps(int argc, char** argv)
{
    if (argc != 1) {
        std::fputs("usage: kwtool bitmaps DIR\n", stderr);
        return 2;
    }
    std::vector<Skin::cGeneratedBitmap> bitmaps = Skin::GenerateResourceBitmaps();
    Painter::cPicture splash;
    DrawSplashBitmap(splash);
    bitmaps.push_back({kSplashBitmapId, "Splash1299.bmp", Skin::EncodeBitmapFile(splash)});

    const std::filesystem::path folder(argv[0]);
    for (const Skin::cGeneratedBitmap& bitmap : bitmaps) {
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
