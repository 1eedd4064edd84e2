// The photo looks: the vintage recipe with its optional steps off, the colour wash, transparent
// pixels under the wash and vignette, cancellation inside a look, the noise that depends only on
// the picture's width, and (with KW_DUMP_DIR set) a card of every look and sketch on a
// photo-like picture for a reviewer to judge.
#include "filters/BrightnessContrastFilter.h"
#include "filters/CurvesFilter.h"
#include "filters/FilterTestSupport.h"
#include "filters/PhotoLookFilters.h"
#include "filters/VintageFilter.h"
#include "painter/Blend.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <set>
#include <string>

using namespace FilterTest;
using PainterTest::PixelsOf;
using Quorvane::cVintageFilter;
using Quorvane::FilterId;

namespace
{

const FilterId kLookIds[] = {15, 79, 80, 81, 82, 83, 84, 85, 86, 87};

cVintageFilter VintageWithoutOptions()
{
    cVintageFilter vintage;
    vintage.tintOpacity = 0;
    vintage.washAmount = 0;
    vintage.duotoneOpacity = 0;
    vintage.vignette = 0;
    return vintage;
}

// A picture with every alpha class: opaque, transparent and in between.
Painter::cPicture MixedAlpha(int32_t width, int32_t height)
{
    Painter::cPicture picture = RandomPicture(width, height, 7);
    for (int32_t y = 0; y < height; ++y) {
        uint8_t* row = picture.GetRow(y);
        for (int32_t x = 0; x < width; ++x)
            row[x * 4 + 3] = (x + y) % 3 == 0 ? 0 : (x + y) % 3 == 1 ? 255 : row[x * 4 + 3];
    }
    return picture;
}

}  // namespace

TEST(VintageFilter, WithoutOptionalStepsIsBrightnessContrastThenCurves)
{
    const Painter::cPicture source = MixedAlpha(23, 11);
    Quorvane::cBrightnessContrastFilter adjust;
    adjust.brightness = 20;
    adjust.contrast = 20;
    const Painter::cPicture adjusted = ApplyFresh(adjust, source);
    Quorvane::cCurvesFilter curves;
    auto set = [&curves](int index, std::vector<cPointF> points) {
        curves.curves[index].spline.points = points;
        curves.curves[index].spline.secondDerivatives.clear();
    };
    set(0, {{0, 0}, {141, 105}, {255, 255}});
    set(1, {{0, 0}, {84, 84}, {194, 216}, {255, 255}});
    set(2, {{0, 23}, {255, 232}});
    const Painter::cPicture expected = ApplyFresh(curves, adjusted);

    cVintageFilter vintage = VintageWithoutOptions();
    bool ok = false;
    EXPECT_TRUE(PainterTest::SamePixels(expected, ApplyFresh(vintage, source, &ok)));
    EXPECT_TRUE(ok);
}

// The wash with the defaults gives a = washA * dA * 12 / 255 / 255 over every pixel; it keeps
// transparent pixels, and so does the vignette.
TEST(VintageFilter, WashAndVignette)
{
    const Painter::cPicture source = MixedAlpha(31, 17);
    cVintageFilter plain = VintageWithoutOptions();
    const Painter::cPicture base = ApplyFresh(plain, source);

    cVintageFilter washed = VintageWithoutOptions();
    washed.washAmount = 12;
    const Painter::cPicture result = ApplyFresh(washed, source);
    for (int32_t y = 0; y < source.GetHeight(); ++y)
        for (int32_t x = 0; x < source.GetWidth(); ++x) {
            uint8_t pixel[4];
            const uint32_t before = PainterTest::PixelAt(base, x, y);
            std::memcpy(pixel, &before, 4);
            const uint32_t a = 255u * pixel[3] * 12 / 255 / 255;
            if (a != 0)
                Painter::BlendColorOver(pixel, 0x00FF0080 | a << 24);
            uint32_t expected;
            std::memcpy(&expected, pixel, 4);
            ASSERT_EQ(PainterTest::PixelAt(result, x, y), expected) << x << "," << y;
        }

    // The example: an opaque black pixel takes red 12 ((255 - 0) * 12 / 255) and green 0. With
    // brightness and contrast 0 the curves keep red and green of black at 0 but lift blue to 23,
    // which the wash moves to 23 + (128 - 23) * 12 / 255 = 27 (black itself would give 6).
    cVintageFilter onBlack = VintageWithoutOptions();
    onBlack.brightness = 0;
    onBlack.contrast = 0;
    onBlack.washAmount = 12;
    EXPECT_EQ(PixelsOf(ApplyFresh(onBlack, PainterTest::MakeFilled(2, 2, 0xFF000000)))[0], 0xFF0C001Bu);

    // A huge amount is held at full strength: opaque pixels take the wash colour itself.
    for (int32_t amount : {256, 1000, INT32_MAX}) {
        onBlack.washAmount = amount;
        for (uint32_t pixel : PixelsOf(ApplyFresh(onBlack, PainterTest::MakeFilled(3, 2, 0xFF204060))))
            EXPECT_EQ(pixel, 0xFFFF0080u) << amount;
    }

    cVintageFilter full;  // wash and vignette on, tint and duotone off
    full.tintOpacity = 0;
    full.duotoneOpacity = 0;
    const Painter::cPicture vignetted = ApplyFresh(full, source);
    int32_t changed = 0;
    for (int32_t y = 0; y < source.GetHeight(); ++y)
        for (int32_t x = 0; x < source.GetWidth(); ++x) {
            const uint32_t before = PainterTest::PixelAt(base, x, y);
            const uint32_t after = PainterTest::PixelAt(vignetted, x, y);
            if (before >> 24 == 0)
                EXPECT_EQ(after, before) << x << "," << y;
            else
                changed += after != before;
        }
    EXPECT_GT(changed, 0);
}

// A cancellation half-way through a look's rows ends it with false. The cute look has no inner
// filter (its blends do not poll), so it has no rows to cancel in.
TEST(PhotoLooks, CancelledMidLookReturnsFalse)
{
    const Painter::cPicture source = RandomPicture(40, 30, 3);
    for (FilterId id : kLookIds) {
        SCOPED_TRACE("id " + std::to_string(id));
        auto look = Create(id);
        Painter::cPicture destination = PainterTest::MakeFilled(40, 30, 0);
        cRecordingProgress counting;
        ASSERT_TRUE(look->Apply(destination, source, destination.GetRect(), source.GetRect(), counting));
        const int32_t rows = static_cast<int32_t>(counting.positions.size());
        if (id == 81) {
            EXPECT_EQ(rows, 0);
            continue;
        }
        ASSERT_GT(rows, 1);
        cRecordingProgress cancelling;
        cancelling.cancelAfter = rows / 2;
        EXPECT_FALSE(look->Apply(destination, source, destination.GetRect(), source.GetRect(), cancelling));
    }
}

// The noise looks reseed the generator per Apply: on flat pictures of one width, a taller picture
// starts with the rows of a shorter one.
TEST(PhotoLooks, NoiseDependsOnlyOnTheWidth)
{
    for (FilterId id : {FilterId(85), FilterId(86), FilterId(87)}) {
        SCOPED_TRACE("id " + std::to_string(id));
        auto look = Create(id);
        const Painter::cPicture shortResult = ApplyFresh(*look, PainterTest::MakeFilled(24, 10, 0xFF80604A));
        const Painter::cPicture tallResult = ApplyFresh(*look, PainterTest::MakeFilled(24, 25, 0xFF80604A));
        const std::vector<uint32_t> shortPixels = PixelsOf(shortResult);
        const std::vector<uint32_t> tallPixels = PixelsOf(tallResult);
        EXPECT_TRUE(std::equal(shortPixels.begin(), shortPixels.end(), tallPixels.begin()));
        EXPECT_GT(std::set<uint32_t>(shortPixels.begin(), shortPixels.end()).size(), 10u);
    }
}

namespace
{

// A photo-like picture: a sky fading to the horizon, a sun, green ground, a skin-toned face with
// darker hair, a red shirt and a partly transparent corner.
Painter::cPicture PhotoLike(int32_t width, int32_t height)
{
    Painter::cPicture picture;
    picture.Create32(width, height);
    picture.GradientRect(true, 0xFF3A6FB8, 0xFFCFE3F2, cRect(0, 0, width, height * 3 / 5));
    picture.GradientRect(true, 0xFF5E8C3A, 0xFF2E4A1C, cRect(0, height * 3 / 5, width, height));
    picture.FillEllipse(0xFFFFE9A0, true, cRect(width * 3 / 4, height / 12, width * 3 / 4 + width / 8, height / 12 + width / 8));
    picture.FillEllipse(0xFFB0302A, true, cRect(width / 5, height * 3 / 5, width / 5 + width / 3, height + height / 3));
    picture.FillEllipse(0xFF3B2618, true, cRect(width / 4 - 4, height / 4 - 8, width / 4 + width / 4 + 4, height * 3 / 5));
    picture.FillEllipse(0xFFE8B892, true, cRect(width / 4, height / 4, width / 4 + width / 4, height * 2 / 3));
    picture.FillEllipse(0xFFC98F6E, true, cRect(width / 3, height / 2, width / 3 + width / 12, height / 2 + height / 20));
    picture.FillRect(cRect(width * 5 / 8, height * 2 / 5, width * 7 / 8, height * 3 / 5), 0xFF8A8F96);
    for (int32_t y = 0; y < height / 6; ++y)
        for (int32_t x = 0; x < width / 6; ++x)
            picture.GetRow(y)[x * 4 + 3] = static_cast<uint8_t>(255 * (x + y) / (width / 6 + height / 6));
    return picture;
}

}  // namespace

TEST(PhotoLooks, Card)
{
    const char* folder = std::getenv("KW_DUMP_DIR");
    if (folder == nullptr || *folder == '\0')
        GTEST_SKIP() << "KW_DUMP_DIR not set";
    const int32_t tileW = 240, tileH = 180, columns = 5;
    const Painter::cPicture photo = PhotoLike(tileW, tileH);
    std::vector<FilterId> ids = {~FilterId(0)};  // the original first
    for (FilterId id : {60, 32, 29, 14})
        if (Create(id))
            ids.push_back(id);
    ids.insert(ids.end(), std::begin(kLookIds), std::end(kLookIds));
    const int32_t rows = static_cast<int32_t>((ids.size() + columns - 1) / columns);
    Painter::cPicture card = PainterTest::MakeFilled(tileW * columns, tileH * rows, 0xFFFFFFFF);
    for (size_t i = 0; i < ids.size(); ++i) {
        Painter::cPicture tile(photo);
        if (ids[i] != ~FilterId(0)) {
            auto filter = Create(ids[i]);
            bool ok = false;
            tile = ApplyFresh(*filter, photo, &ok);
            EXPECT_TRUE(ok) << "id " << ids[i];
        }
        tile.FillCheckerBehind(0xFFCCCCCC, 0xFFFFFFFF, tile.GetRect(), 8, 8);
        card.CopyRect(int32_t(i % columns) * tileW, int32_t(i / columns) * tileH, tile, tile.GetRect());
    }
    EXPECT_FALSE(PainterTest::DumpPng("photo_looks_card", card).empty());
}
