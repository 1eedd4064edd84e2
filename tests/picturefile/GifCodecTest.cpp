// GIF: files written by giflib itself, our writer's output read back, hostile files and gdk-pixbuf's GIF suite.
#include "PfTestFiles.h"

#include "base/File.h"
#include "painter/Picture.h"
#include "picturefile/CxImageFile.h"
#include "picturefile/kit/GifCodec.h"
#include "picturefile/kit/KitImage.h"

#include <gif_lib.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>

using Painter::cPicture;
using Painter::PixelFormat;
using PictureFile::cCxImageFile;
using PictureFile::cGifCodec;
using PictureFile::cKitImage;
using PictureFile::cPictureInfo;

namespace
{

// A one-image file for giflib to write. Pixels are the image's indices row by row, top row first.
struct cGifSpec
{
    int screenWidth = 4;
    int screenHeight = 3;
    int left = 0;
    int top = 0;
    int width = 4;
    int height = 3;
    bool interlace = false;
    std::vector<uint32_t> global;  // 0xRRGGBB, 2^k entries, or none
    std::vector<uint32_t> local;
    int transparent = -1;
    std::vector<uint8_t> pixels;
};

int AppendBytes(GifFileType* gif, const GifByteType* data, int count)
{
    auto* out = static_cast<std::vector<uint8_t>*>(gif->UserData);
    out->insert(out->end(), data, data + count);
    return count;
}

ColorMapObject* MakeMap(const std::vector<uint32_t>& colours)
{
    if (colours.empty())
        return nullptr;
    std::vector<GifColorType> entries;
    for (uint32_t c : colours)
        entries.push_back(GifColorType{uint8_t(c >> 16), uint8_t(c >> 8), uint8_t(c)});
    return GifMakeMapObject(int(entries.size()), entries.data());
}

std::vector<uint8_t> WriteGif(const cGifSpec& spec)
{
    std::vector<uint8_t> bytes;
    int error = 0;
    GifFileType* gif = EGifOpen(&bytes, AppendBytes, &error);
    ColorMapObject* global = MakeMap(spec.global);
    ColorMapObject* local = MakeMap(spec.local);
    EGifSetGifVersion(gif, true);
    bool ok = EGifPutScreenDesc(gif, spec.screenWidth, spec.screenHeight, 8, 0, global) == GIF_OK;
    if (spec.transparent >= 0) {
        GraphicsControlBlock control{};
        control.TransparentColor = spec.transparent;
        GifByteType block[4];
        EGifGCBToExtension(&control, block);
        ok = ok && EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, 4, block) == GIF_OK;
    }
    ok = ok && EGifPutImageDesc(gif, spec.left, spec.top, spec.width, spec.height, spec.interlace, local) == GIF_OK;
    // giflib takes the rows in the order they are stored: interlaced files by passes.
    std::vector<int> order;
    if (spec.interlace) {
        const int start[4] = {0, 4, 2, 1};
        const int step[4] = {8, 8, 4, 2};
        for (int pass = 0; pass < 4; ++pass)
            for (int y = start[pass]; y < spec.height; y += step[pass])
                order.push_back(y);
    } else {
        for (int y = 0; y < spec.height; ++y)
            order.push_back(y);
    }
    for (int y : order) {
        std::vector<GifPixelType> line(spec.pixels.begin() + y * spec.width, spec.pixels.begin() + (y + 1) * spec.width);
        ok = ok && EGifPutLine(gif, line.data(), spec.width) == GIF_OK;
    }
    EGifCloseFile(gif, &error);
    GifFreeMapObject(global);
    GifFreeMapObject(local);
    return ok ? bytes : std::vector<uint8_t>{};
}

std::vector<uint8_t> Indices(int count, int colours)
{
    std::vector<uint8_t> pixels;
    for (int i = 0; i < count; ++i)
        pixels.push_back(uint8_t((i * 7 + i / 5) % colours));
    return pixels;
}

const std::vector<uint32_t> kFour = {0xFF0000, 0x00FF00, 0x0000FF, 0xFFFFFF};
const std::vector<uint32_t> kEight = {0x101010, 0x202020, 0x303030, 0x404040, 0x505050, 0x606060, 0x707070, 0x808080};

// What the adapter must load: the screen in 0xAARRGGBB, uncovered pixels and those of the transparent index
// transparent.
std::vector<uint32_t> Expected(const cGifSpec& spec)
{
    const auto& palette = spec.local.empty() ? spec.global : spec.local;
    const bool transparentValid = spec.transparent >= 0 && size_t(spec.transparent) < palette.size();
    std::vector<uint32_t> screen(size_t(spec.screenWidth * spec.screenHeight), 0);
    for (int y = 0; y < spec.height; ++y)
        for (int x = 0; x < spec.width; ++x) {
            const int sx = spec.left + x;
            const int sy = spec.top + y;
            if (sx >= spec.screenWidth || sy >= spec.screenHeight)
                continue;
            const uint8_t index = spec.pixels[size_t(y * spec.width + x)];
            const bool clear = transparentValid && index == spec.transparent;
            screen[size_t(sy * spec.screenWidth + sx)] = clear ? 0 : (0xFF000000u | palette[index]);
        }
    return screen;
}

// The picture's pixels with the colour of transparent ones cleared, as the comparisons want them.
std::vector<uint32_t> ClearedPixels(const cPicture& picture)
{
    auto pixels = PfTest::Pixels(picture);
    for (uint32_t& p : pixels)
        if ((p >> 24) == 0)
            p = 0;
    return pixels;
}

std::vector<uint8_t> EncodeToBytes(cKitImage& image, bool errorDiffusion = false)
{
    PfTest::cTempFolder folder;
    const std::u16string path = folder.Join(u"e.gif");
    Storage::cFile file;
    if (!file.Open(path.c_str(), "wb"))
        return {};
    cGifCodec codec;
    image.SetErrorDiffusion(errorDiffusion);
    const bool written = codec.Encode(image, file.GetStream());
    if (file.Close() != 0 || !written)
        return {};
    return PfTest::ReadBytes(path);
}

struct cFixtureCase
{
    const char* name;
    cGifSpec spec;
    PixelFormat infoFormat;
    PixelFormat loadFormat;
};

std::vector<cFixtureCase> FixtureCases()
{
    std::vector<cFixtureCase> cases;
    cGifSpec plain;
    plain.global = kFour;
    plain.pixels = Indices(12, 4);
    cases.push_back({"plain", plain, PixelFormat::Bgr24, PixelFormat::Bgr24});

    cGifSpec interlaced = plain;
    interlaced.screenWidth = interlaced.width = 3;
    interlaced.screenHeight = interlaced.height = 11;
    interlaced.interlace = true;
    interlaced.pixels = Indices(33, 4);
    cases.push_back({"interlaced", interlaced, PixelFormat::Bgr24, PixelFormat::Bgr24});

    cGifSpec local = plain;
    local.local = kEight;
    local.pixels = Indices(12, 8);
    cases.push_back({"localTableBeforeGlobal", local, PixelFormat::Bgr24, PixelFormat::Bgr24});

    cGifSpec noGlobal = local;
    noGlobal.global.clear();
    cases.push_back({"localTableOnly", noGlobal, PixelFormat::Bgr24, PixelFormat::Bgr24});

    cGifSpec offset = plain;
    offset.screenWidth = 6;
    offset.screenHeight = 5;
    offset.left = 1;
    offset.top = 2;
    cases.push_back({"offsetImageUncoveredTransparent", offset, PixelFormat::Bgra32, PixelFormat::Bgra32});

    cGifSpec clipped = plain;
    clipped.left = 2;
    clipped.top = 1;
    clipped.transparent = 1;
    cases.push_back({"imageClippedToTheScreen", clipped, PixelFormat::Bgra32, PixelFormat::Bgra32});

    cGifSpec keyed = plain;
    keyed.transparent = 2;
    cases.push_back({"transparentIndex", keyed, PixelFormat::Bgr24, PixelFormat::Bgra32});

    // The transparent entry's colour appears again at another index, whose pixels stay opaque.
    cGifSpec twice;
    twice.screenWidth = twice.width = 2;
    twice.screenHeight = twice.height = 1;
    twice.global = {0xFF0000, 0xFF0000};
    twice.transparent = 1;
    twice.pixels = {0, 1};
    cases.push_back({"transparentColourTwiceInThePalette", twice, PixelFormat::Bgr24, PixelFormat::Bgra32});

    cGifSpec outside = plain;
    outside.transparent = 6;
    cases.push_back({"transparentIndexOutsideThePalette", outside, PixelFormat::Bgr24, PixelFormat::Bgr24});
    return cases;
}

TEST(GifCodec, GiflibFixturesDecodeToTheirPixels)
{
    PfTest::cTempFolder folder;
    for (const cFixtureCase& c : FixtureCases()) {
        SCOPED_TRACE(c.name);
        const auto bytes = WriteGif(c.spec);
        ASSERT_FALSE(bytes.empty());
        const std::u16string path = folder.Join(u"f.gif");
        ASSERT_TRUE(PfTest::WriteBytes(path, bytes));
        cCxImageFile file;
        cPictureInfo info;
        ASSERT_TRUE(file.ReadInfo(info, path.c_str()));
        EXPECT_EQ(info.width, c.spec.screenWidth);
        EXPECT_EQ(info.height, c.spec.screenHeight);
        EXPECT_EQ(info.format, c.infoFormat);
        cPicture picture;
        ASSERT_TRUE(file.Load(picture, path.c_str()));
        EXPECT_EQ(picture.GetFormat(), c.loadFormat);
        EXPECT_EQ(ClearedPixels(picture), Expected(c.spec));
    }
}

TEST(GifCodec, WriterRoundTripKeepsColoursAndTransparentPixels)
{
    // 254 opaque colours (opaque white and the (2, 2, 2) fallback key among them) and alpha-0 pixels: with the
    // transparent slot the palette is full.
    std::vector<uint32_t> pixels;
    for (int32_t i = 0; i < 40 * 30; ++i) {
        const uint32_t n = uint32_t(i % 252);
        pixels.push_back(0xFF000000u | (n * 0x010305u % 0xFFFFFF));
    }
    pixels[3] = 0xFFFFFFFF;
    pixels[4] = 0xFF020202;
    for (size_t i = 5; i < pixels.size(); i += 37)
        pixels[i] = 0x00000000;
    pixels[7] = 0x00FFFFFF;
    const cPicture source = PfTest::MakeBgra(40, 30, pixels);
    std::vector<uint32_t> expected = pixels;
    for (uint32_t& p : expected)
        if ((p >> 24) == 0)
            p = 0;

    PfTest::cTempFolder folder;
    for (uint32_t key : {0xFFFFFFFFu, 0u}) {
        SCOPED_TRACE(key);
        cCxImageFile file;
        file.GetOptions().transparentColour = key;
        const std::u16string path = folder.Join(u"o.gif");
        ASSERT_TRUE(file.Save(source, path.c_str()));
        cPictureInfo info;
        ASSERT_TRUE(cCxImageFile().ReadInfo(info, path.c_str()));
        EXPECT_EQ(info.format, PixelFormat::Bgr24);
        cPicture back;
        ASSERT_TRUE(cCxImageFile().Load(back, path.c_str()));
        EXPECT_EQ(back.GetFormat(), PixelFormat::Bgra32);
        EXPECT_EQ(ClearedPixels(back), expected);
    }

    // Without alpha-0 pixels no index is transparent, and 256 colours still fit exactly.
    std::vector<uint32_t> opaque;
    for (uint32_t i = 0; i < 16 * 16; ++i)
        opaque.push_back(0xFF000000u | (i * 0x00010101u));
    const std::u16string path = folder.Join(u"p.gif");
    ASSERT_TRUE(cCxImageFile().Save(PfTest::MakeBgra(16, 16, opaque), path.c_str()));
    cPicture back;
    ASSERT_TRUE(cCxImageFile().Load(back, path.c_str()));
    EXPECT_EQ(back.GetFormat(), PixelFormat::Bgr24);
    EXPECT_EQ(PfTest::Pixels(back), opaque);
}

TEST(GifCodec, ManyColoursAreReducedWithinASmallError)
{
    const int32_t width = 160;
    const int32_t height = 120;
    cKitImage photo;
    ASSERT_TRUE(photo.Create(width, height, 24));
    for (int32_t y = 0; y < height; ++y)
        for (int32_t x = 0; x < width; ++x) {
            uint8_t* p = photo.GetRow(y) + x * 3;
            p[0] = uint8_t(x * 255 / (width - 1));
            p[1] = uint8_t(y * 255 / (height - 1));
            p[2] = uint8_t(128 + 100 * std::sin(x * 0.05) * std::cos(y * 0.07));
        }
    for (bool diffusion : {false, true}) {
        SCOPED_TRACE(diffusion);
        const auto bytes = EncodeToBytes(photo, diffusion);
        cKitImage back;
        ASSERT_TRUE(cGifCodec().Decode(back, bytes.data(), bytes.size()));
        EXPECT_EQ(back.GetBitsPerPixel(), 8);
        EXPECT_LE(back.GetPaletteCount(), 256u);
        double error = 0;
        for (int32_t y = 0; y < height; ++y)
            for (int32_t x = 0; x < width; ++x) {
                const auto colour = back.GetPaletteColour(back.GetRow(y)[x]);
                const uint8_t* p = photo.GetRow(y) + x * 3;
                error += std::abs(colour.blue - p[0]) + std::abs(colour.green - p[1]) + std::abs(colour.red - p[2]);
            }
        EXPECT_LT(error / (width * height * 3.0), 8.0);
    }
}

TEST(GifCodec, SavedAfterAnSkaTheObjectsOptionsReduceToAFullPalette)
{
    const uint32_t colours[] = {0xFF102030, 0xFFFFFFFF, 0xFF000000, 0xFFC08040, 0xFF00FF00};
    std::vector<uint32_t> pixels;
    for (int32_t i = 0; i < 20 * 10; ++i)
        pixels.push_back(colours[(i * 3 + i / 20) % 5]);
    const cPicture source = PfTest::MakeBgra(20, 10, pixels);
    PfTest::cTempFolder folder;
    const std::u16string gif = folder.Join(u"a.gif");
    cCxImageFile fresh;
    ASSERT_TRUE(fresh.Save(source, gif.c_str()));
    // The global table's size is 2^(1 + the packed byte's low bits): the five exact colours need eight.
    EXPECT_EQ(PfTest::ReadBytes(gif).at(10) & 7, 2);

    cCxImageFile file;
    ASSERT_TRUE(file.Save(source, folder.Join(u"a.ska").c_str()));
    ASSERT_TRUE(file.Save(source, gif.c_str()));
    EXPECT_EQ(PfTest::ReadBytes(gif).at(10) & 7, 7);
    cPicture back;
    ASSERT_TRUE(cCxImageFile().Load(back, gif.c_str()));
    EXPECT_EQ(PfTest::Pixels(back), pixels);
}

TEST(GifCodec, DamagedAndHostileFilesFail)
{
    cGifSpec spec;
    spec.global = kFour;
    spec.screenWidth = spec.width = 40;
    spec.screenHeight = spec.height = 30;
    spec.pixels = Indices(1200, 4);
    const auto good = WriteGif(spec);
    cGifCodec codec;
    cKitImage image;
    ASSERT_TRUE(codec.Decode(image, good.data(), good.size()));
    // The image descriptor follows the header (13 bytes), the global table (12) and the 10-byte descriptor's 0x2C.
    const size_t image0 = 13 + 12;
    for (size_t cut : {size_t(0), size_t(5), size_t(12), size_t(20), image0, size_t(40), good.size() - 10}) {
        SCOPED_TRACE(cut);
        EXPECT_FALSE(codec.Decode(image, good.data(), cut));
        EXPECT_FALSE(image.IsValid());
    }
    auto patched = [&good](size_t at, std::initializer_list<uint8_t> values) {
        auto bytes = good;
        std::copy(values.begin(), values.end(), bytes.begin() + long(at));
        return bytes;
    };
    ASSERT_EQ(good[image0], 0x2C);
    const std::vector<std::pair<const char*, std::vector<uint8_t>>> hostile = {
        {"screen width 0", patched(6, {0, 0})},
        {"screen width 32768", patched(6, {0x00, 0x80})},
        {"image width 32768", patched(image0 + 5, {0x00, 0x80})},
        {"image 32767 x 32767 from a few bytes", patched(image0 + 5, {0xFF, 0x7F, 0xFF, 0x7F})},
        {"screen 32767 x 32767 from a few bytes", patched(6, {0xFF, 0x7F, 0xFF, 0x7F})},
        {"code size 12", patched(image0 + 10, {12})},
        {"code size 0", patched(image0 + 10, {0})},
    };
    for (const auto& [name, bytes] : hostile) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(codec.Decode(image, bytes.data(), bytes.size()));
        EXPECT_FALSE(image.IsValid());
    }
    // A broken second image ends the picture at the first.
    auto twoImages = good;
    twoImages.pop_back();
    twoImages.insert(twoImages.end(), {0x2C, 0, 0, 0, 0, 0xFF, 0x7F, 0xFF, 0x7F, 0, 8, 0xFF, 1, 2});
    EXPECT_TRUE(codec.Decode(image, twoImages.data(), twoImages.size()));
    // An index beyond a colour table smaller than the code size allows.
    cGifSpec wide = spec;
    wide.global = {0x000000, 0xFFFFFF};
    wide.pixels[17] = 3;
    const auto badIndex = WriteGif(wide);
    ASSERT_FALSE(badIndex.empty());
    EXPECT_FALSE(codec.Decode(image, badIndex.data(), badIndex.size()));
}

// A GIF89a file of a screen with a two-entry global table (red, white) followed by the given records and the
// trailer.
std::vector<uint8_t> HandMadeGif(uint8_t screenWidth, uint8_t screenHeight, std::initializer_list<uint8_t> records)
{
    std::vector<uint8_t> bytes = {'G', 'I', 'F', '8', '9', 'a', screenWidth, 0, screenHeight, 0, 0x80, 0, 0,
                                  0xFF, 0, 0, 0xFF, 0xFF, 0xFF};
    bytes.insert(bytes.end(), records);
    bytes.push_back(0x3B);
    return bytes;
}

// One image of one pixel of index i at (x, 0), code size 2: clear (4), i, end (5) in 3-bit codes.
#define KW_ONE_PIXEL(x, i) 0x2C, x, 0, 0, 0, 1, 0, 1, 0, 0, 2, 2, uint8_t(4 | ((i) << 3) | 0x40), 1, 0

constexpr uint32_t kRed = 0xFFFF0000u;
constexpr uint32_t kWhite = 0xFFFFFFFFu;

struct cHandMadeCase
{
    const char* name;
    std::vector<uint8_t> bytes;
    std::vector<uint32_t> pixels;  // 0xAARRGGBB, transparent ones 0
};

void ExpectHandMadeCases(std::initializer_list<cHandMadeCase> cases)
{
    cGifCodec codec;
    for (const cHandMadeCase& c : cases) {
        SCOPED_TRACE(c.name);
        cKitImage image;
        ASSERT_TRUE(codec.Decode(image, c.bytes.data(), c.bytes.size()));
        auto pixels = PfTest::KitPixels(image);
        for (uint32_t& p : pixels)
            if ((p >> 24) == 0)
                p = 0;
        EXPECT_EQ(pixels, c.pixels);
    }
}

TEST(GifCodec, CodeSizesUpTo11CombinedImagesAndImagesWithoutPixels)
{
    ExpectHandMadeCases({
        // Codes of 12 bits from the start: clear (2048), 0, end (2049).
        {"codeSize11", HandMadeGif(1, 1, {0x2C, 0, 0, 0, 0, 1, 0, 1, 0, 0, 11, 5, 0x00, 0x08, 0x00, 0x01, 0x08, 0}),
         {kRed}},
        // A colour-table flag without the table, as such files are written.
        {"zeroSizeImage", HandMadeGif(2, 1, {0x2C, 0, 0, 0, 0, 0, 0, 0, 0, 0x80}), {0, 0}},
        {"zeroWidthImage", HandMadeGif(2, 1, {0x2C, 0, 0, 0, 0, 0, 0, 1, 0, 0}), {0, 0}},
        {"noImage", HandMadeGif(2, 1, {}), {0, 0}},
        {"imagesWithoutDelayCombine", HandMadeGif(2, 1, {KW_ONE_PIXEL(0, 0), KW_ONE_PIXEL(1, 1)}), {kRed, kWhite}},
        {"aDelayEndsThePicture",
         HandMadeGif(2, 1, {0x21, 0xF9, 4, 0, 10, 0, 0, 0, KW_ONE_PIXEL(0, 0), KW_ONE_PIXEL(1, 1)}), {kRed, 0}},
        {"disposalToBackgroundClears",
         HandMadeGif(2, 1, {0x21, 0xF9, 4, 2 << 2, 0, 0, 0, 0, KW_ONE_PIXEL(0, 0), KW_ONE_PIXEL(1, 1)}), {0, kWhite}},
        {"transparentPixelsOfALaterImageKeepTheScreen",
         HandMadeGif(1, 1, {KW_ONE_PIXEL(0, 0), 0x21, 0xF9, 4, 1, 0, 0, 1, 0, KW_ONE_PIXEL(0, 1)}), {kRed}},
    });
}

// An application block asking for endless repetition, and a graphic control block of delay 0 with index 0
// transparent.
#define KW_LOOP 0x21, 0xFF, 11, 'N', 'E', 'T', 'S', 'C', 'A', 'P', 'E', '2', '.', '0', 3, 1, 0, 0, 0
#define KW_CLEAR_ZERO 0x21, 0xF9, 4, 1, 0, 0, 0, 0

// Animations written without delays give their first frame; images that only add to a picture still combine. On a
// 1 x 1 screen every image covers the whole screen.
TEST(GifCodec, AnimationsWithoutDelaysGiveTheirFirstFrame)
{
    ExpectHandMadeCases({
        {"loopingWithoutDelays", HandMadeGif(1, 1, {KW_LOOP, KW_ONE_PIXEL(0, 0), KW_ONE_PIXEL(0, 1)}), {kRed}},
        {"loopingWithZeroDelays",
         HandMadeGif(1, 1, {KW_LOOP, 0x21, 0xF9, 4, 0, 0, 0, 0, 0, KW_ONE_PIXEL(0, 0), 0x21, 0xF9, 4, 0, 0, 0, 0, 0,
                            KW_ONE_PIXEL(0, 1)}),
         {kRed}},
        {"loopingWithTransparentFrames",
         HandMadeGif(1, 1, {KW_LOOP, KW_ONE_PIXEL(0, 0), KW_CLEAR_ZERO, KW_ONE_PIXEL(0, 1)}), {kRed}},
        {"threeOpaqueWholeScreenImages",
         HandMadeGif(1, 1, {KW_ONE_PIXEL(0, 0), KW_ONE_PIXEL(0, 1), KW_ONE_PIXEL(0, 1)}), {kRed}},
        {"oneImageDrawnOverAnother", HandMadeGif(1, 1, {KW_ONE_PIXEL(0, 0), KW_ONE_PIXEL(0, 1)}), {kWhite}},
        {"wholeScreenLayersWithATransparentIndex",
         HandMadeGif(1, 1, {KW_ONE_PIXEL(0, 0), KW_CLEAR_ZERO, KW_ONE_PIXEL(0, 1), KW_CLEAR_ZERO,
                            KW_ONE_PIXEL(0, 1)}),
         {kWhite}},
        {"loopingPartialImagesCombine",
         HandMadeGif(2, 1, {KW_LOOP, KW_ONE_PIXEL(0, 0), KW_ONE_PIXEL(1, 1)}), {kRed, kWhite}},
    });
}
#undef KW_CLEAR_ZERO
#undef KW_LOOP
#undef KW_ONE_PIXEL

// The key = value lines of a suite's .conf file, each key prefixed with its section ("config.frames",
// "frame0.pixels").
std::map<std::string, std::string> ReadConf(const std::filesystem::path& path)
{
    std::map<std::string, std::string> values;
    std::ifstream in(path);
    std::string section;
    for (std::string line; std::getline(in, line);) {
        if (line.size() > 2 && line.front() == '[' && line.back() == ']') {
            section = line.substr(1, line.size() - 2);
            continue;
        }
        const size_t equals = line.find(" = ");
        if (equals != std::string::npos)
            values[section + "." + line.substr(0, equals)] = line.substr(equals + 3);
    }
    return values;
}

// Every file whose first frame has a reference and whose screen sides are 1..32767 loads equal to that frame
// (colour wherever the reference is not transparent), images combined into the first frame and images without
// pixels included; files without frames and oversized screens are refused.
TEST(GifCodec, GdkPixbufGifSuiteDecodesFirstFramesAndRefusesBadFiles)
{
    const char* env = std::getenv("KW_GDK_PIXBUF_IMAGES");
    const std::filesystem::path root =
        std::filesystem::path(env != nullptr && *env != 0 ? env : "/usr/libexec/installed-tests/gdk-pixbuf/test-images");
    const std::filesystem::path suite = root / "gif-test-suite";
    if (!std::filesystem::is_directory(suite))
        GTEST_SKIP() << "gdk-pixbuf-tests is not installed";
    int compared = 0;
    for (const auto& entry : std::filesystem::directory_iterator(suite)) {
        if (entry.path().extension() != ".conf")
            continue;
        const std::string name = entry.path().stem().string();
        SCOPED_TRACE(name);
        auto conf = ReadConf(entry.path());
        const std::u16string path = (suite / conf["config.input"]).u16string();
        cPicture picture;
        cCxImageFile file;
        const bool loaded = file.Load(picture, path.c_str());
        // Animations without delays (the suite forces them to play) give their first frame too.
        const std::string frames = conf["config.frames"];
        const std::string frame = frames.substr(0, frames.find(','));
        const std::string reference = frame.empty() ? std::string() : conf[frame + ".pixels"];
        const int width = std::atoi(conf["config.width"].c_str());
        const int height = std::atoi(conf["config.height"].c_str());
        // The suite draws no frame for a file with a plain-text extension; its image itself is sound.
        if (name == "plain-text")
            continue;
        if (reference.empty() || width < 1 || width > 32767 || height < 1 || height > 32767) {
            // Zero or oversized sides, bad codes or colours: no picture.
            EXPECT_FALSE(loaded);
            continue;
        }
        EXPECT_TRUE(loaded);
        if (!loaded)
            continue;
        EXPECT_EQ(picture.GetWidth(), width);
        EXPECT_EQ(picture.GetHeight(), height);
        const auto rgba = PfTest::ReadBytes((suite / reference).u16string());
        const auto pixels = PfTest::Pixels(picture);
        if (rgba.size() != size_t(width) * size_t(height) * 4 || pixels.size() != size_t(width) * size_t(height))
            continue;
        size_t differing = 0;
        for (size_t i = 0; i < pixels.size(); ++i) {
            const uint32_t alpha = rgba[i * 4 + 3];
            const uint32_t rgb = (uint32_t(rgba[i * 4]) << 16) | (uint32_t(rgba[i * 4 + 1]) << 8) | rgba[i * 4 + 2];
            if (pixels[i] >> 24 != alpha || (alpha > 0 && (pixels[i] & 0xFFFFFF) != rgb))
                ++differing;
        }
        EXPECT_EQ(differing, 0u);
        ++compared;
    }
    EXPECT_GT(compared, 20);
    for (const auto& path : PfTest::GdkPixbufImages(true, {".gif"})) {
        SCOPED_TRACE(path.string());
        cPicture picture;
        cPictureInfo info;
        EXPECT_FALSE(cCxImageFile().ReadInfo(info, path.u16string().c_str()));
        EXPECT_FALSE(cCxImageFile().Load(picture, path.u16string().c_str()));
    }
    cCxImageFile hostile;
    PfTest::ExpectHostileFilesEndFalseOrLoad(hostile, ".gif");
}

}  // namespace
