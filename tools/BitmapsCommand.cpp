// kwtool bitmaps DIR: writes every bitmap that the resources hold in generated form (the skin's
// glyph bitmap as Glyph133.bmp, the splash picture as Splash1299.bmp, the start panel's picture as
// Intro202.bmp, the program icon 100 as Kestrawindle.ico, the menu bar's and the wizard's strips and
// the resize and rotate pages' pictures; the ids are those of resources/ResourceIds.h) into DIR, one
// line "<id> <file>" per bitmap on stdout.
// Exit 0; 1 when a file cannot be written; 2 for a bad argument.
#include "tools/KwTool.h"

#include "painter/Picture.h"
#include "resources/ResourceIds.h"
#include "skin/ResourceBitmaps.h"
#include "tools/WizardBitmaps.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace KwTool
{

namespace
{

// The splash picture: resource id and size.
constexpr int32_t kSplashBitmapId = IDB_SPLASH;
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

// The start panel's picture: resource id and size. The panel writes the version text 110 pixels
// below the picture's top, so everything drawn stays above that line and the rest is white.
constexpr int32_t kIntroBitmapId = IDB_INTRO;
constexpr int32_t kIntroWidth = 480;
constexpr int32_t kIntroHeight = 160;
constexpr int32_t kIntroBannerHeight = 96;
// The program icon: resource id and its two sizes.
constexpr int32_t kIconId = 100;

void Put(Painter::cPicture& picture, int32_t x, int32_t y, uint32_t colour)
{
    uint8_t* p = picture.GetPixel(x, y);
    p[0] = static_cast<uint8_t>(colour);
    p[1] = static_cast<uint8_t>(colour >> 8);
    p[2] = static_cast<uint8_t>(colour >> 16);
    p[3] = static_cast<uint8_t>(colour >> 24);
}

void FillRect(Painter::cPicture& picture, int32_t left, int32_t top, int32_t right, int32_t bottom, uint32_t colour)
{
    for (int32_t y = top; y < bottom; ++y)
        for (int32_t x = left; x < right; ++x)
            Put(picture, x, y, colour);
}

// A picture card: a white face in a one-pixel frame, with a hill of the caption colour at its foot.
void DrawCard(Painter::cPicture& picture, int32_t left, int32_t top, int32_t width, int32_t height, uint32_t frame,
              uint32_t hill)
{
    FillRect(picture, left, top, left + width, top + height, frame);
    FillRect(picture, left + 1, top + 1, left + width - 1, top + height - 1, 0xFFFFFFFF);
    const int32_t base = top + height - 1 - (height / 8);
    const int32_t peak = left + width / 3;
    const int32_t rise = height / 2;
    for (int32_t x = left + 1 + width / 8; x < left + width - 1 - width / 8; ++x) {
        const int32_t climb = rise - std::abs(x - peak) * rise / (width / 2);
        for (int32_t y = base - (climb > 0 ? climb : 0); y < base; ++y)
            Put(picture, x, y, hill);
    }
}

// A banner of the caption colour blended towards its light tone, three stacked picture cards on
// its left, a line of the dark caption tone below it and white underneath.
void DrawIntroBitmap(Painter::cPicture& picture)
{
    picture.Create32(kIntroWidth, kIntroHeight);
    const uint32_t from = 0xFF4682B4, to = 0xFF7D9AB4, line = 0xFF23405A;
    FillRect(picture, 0, 0, kIntroWidth, kIntroHeight, 0xFFFFFFFF);
    for (int32_t y = 0; y < kIntroBannerHeight; ++y)
        for (int32_t x = 0; x < kIntroWidth; ++x)
            Put(picture, x, y,
                0xFF000000u | uint32_t(Mix(from, to, 16, x, kIntroWidth)) << 16 |
                    uint32_t(Mix(from, to, 8, x, kIntroWidth)) << 8 | Mix(from, to, 0, x, kIntroWidth));
    FillRect(picture, 0, kIntroBannerHeight, kIntroWidth, kIntroBannerHeight + 1, line);
    for (int32_t i = 0; i < 3; ++i)
        DrawCard(picture, 24 + i * 14, 14 + i * 10, 72, 56, line, from);
    // Arrows of three stripes pointing from the cards to the right, one pass of the batch.
    for (int32_t i = 0; i < 3; ++i) {
        const int32_t left = 150 + i * 40;
        for (int32_t y = 0; y < 40; ++y) {
            const int32_t reach = 20 - std::abs(y - 20);
            FillRect(picture, left + reach, 28 + y, left + reach + 10, 28 + y + 1, 0xFFFFFFFF);
        }
    }
}

// The icon at one size: a frame of the dark caption tone around the caption colour, a white card
// with a hill, and a light stripe across the lower right corner.
void DrawIcon(Painter::cPicture& picture, int32_t size)
{
    picture.Create32(size, size);
    const uint32_t face = 0xFF4682B4, line = 0xFF23405A, light = 0xFF7D9AB4;
    FillRect(picture, 0, 0, size, size, line);
    FillRect(picture, 1, 1, size - 1, size - 1, face);
    for (int32_t y = 1; y < size - 1; ++y)
        for (int32_t x = 1; x < size - 1; ++x)
            if (x + y >= size + size / 4 && x + y < size + size / 2)
                Put(picture, x, y, light);
    const int32_t inset = size / 5;
    DrawCard(picture, inset, inset, size - 2 * inset, size - 2 * inset - size / 8, line, face);
}

void PutLe16(std::vector<uint8_t>& out, uint32_t value)
{
    out.push_back(static_cast<uint8_t>(value));
    out.push_back(static_cast<uint8_t>(value >> 8));
}

void PutLe32(std::vector<uint8_t>& out, uint32_t value)
{
    PutLe16(out, value & 0xFFFF);
    PutLe16(out, value >> 16);
}

// An icon file of 32-bit images: the directory, then per image a bitmap header of twice the
// height, the rows bottom up and an all-clear mask (the alpha channel decides).
std::vector<uint8_t> EncodeIconFile(const std::vector<const Painter::cPicture*>& images)
{
    std::vector<std::vector<uint8_t>> bodies;
    for (const Painter::cPicture* image : images) {
        const int32_t w = image->GetWidth(), h = image->GetHeight();
        const int32_t maskStride = ((w + 31) / 32) * 4;
        std::vector<uint8_t> body;
        PutLe32(body, 40);
        PutLe32(body, uint32_t(w));
        PutLe32(body, uint32_t(h * 2));
        PutLe16(body, 1);
        PutLe16(body, 32);
        PutLe32(body, 0);
        PutLe32(body, uint32_t(w * h * 4 + maskStride * h));
        for (int32_t i = 0; i < 4; ++i)
            PutLe32(body, 0);
        for (int32_t y = h - 1; y >= 0; --y)
            for (int32_t x = 0; x < w; ++x) {
                const uint8_t* p = image->GetPixel(x, y);
                body.insert(body.end(), p, p + 4);
            }
        body.insert(body.end(), size_t(maskStride) * size_t(h), 0);
        bodies.push_back(std::move(body));
    }
    std::vector<uint8_t> out;
    PutLe16(out, 0);
    PutLe16(out, 1);
    PutLe16(out, uint32_t(images.size()));
    uint32_t offset = uint32_t(6 + 16 * images.size());
    for (size_t i = 0; i < images.size(); ++i) {
        out.push_back(static_cast<uint8_t>(images[i]->GetWidth()));
        out.push_back(static_cast<uint8_t>(images[i]->GetHeight()));
        out.push_back(0);
        out.push_back(0);
        PutLe16(out, 1);
        PutLe16(out, 32);
        PutLe32(out, uint32_t(bodies[i].size()));
        PutLe32(out, offset);
        offset += uint32_t(bodies[i].size());
    }
    for (const std::vector<uint8_t>& body : bodies)
        out.insert(out.end(), body.begin(), body.end());
    return out;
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
    Painter::cPicture intro;
    DrawIntroBitmap(intro);
    bitmaps.push_back({kIntroBitmapId, "Intro202.bmp", Skin::EncodeBitmapFile(intro)});
    Painter::cPicture icon16, icon32;
    DrawIcon(icon16, 16);
    DrawIcon(icon32, 32);
    bitmaps.push_back({kIconId, "Kestrawindle.ico", EncodeIconFile({&icon16, &icon32})});
    AppendWizardBitmaps(bitmaps);

    // The folder from its UTF-16 form: a narrow path would pass through the ANSI code page on Windows.
    const std::filesystem::path folder(std::u16string(ArgumentToWide(argv[0]).GetText()));
    for (const Skin::cGeneratedBitmap& bitmap : bitmaps) {
        const std::filesystem::path path = folder / bitmap.fileName;
        std::ofstream file(path, std::ios::binary | std::ios::trunc);
        file.write(reinterpret_cast<const char*>(bitmap.bytes.data()), static_cast<std::streamsize>(bitmap.bytes.size()));
        file.close();
        if (!file)
            return Fail("cannot write %s in %s", bitmap.fileName.c_str(), argv[0]);
        std::printf("%d %s\n", bitmap.id, bitmap.fileName.c_str());
    }
    return 0;
}

}  // namespace KwTool
