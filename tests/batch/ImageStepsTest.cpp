// The job's steps on a picture: resize, turns and flips, Exif orientation and size entries, the filter list.

#include "batch/BatchSettings.h"

#include "filters/BrightnessContrastFilter.h"
#include "painter/Picture.h"
#include "picturefile/ExifInfo.h"

#include "painter/TestPictures.h"

#include <gtest/gtest.h>

#include <climits>
#include <map>
#include <memory>
#include <string>
#include <vector>

using Painter::cPicture;
using Painter::PixelFormat;
using PictureFile::cExifInfo;
using PainterTest::MakeFilled;
using PainterTest::MakeFromText;
using PainterTest::MakePicture;
using PainterTest::PixelsOf;
using PainterTest::TextOf;

namespace
{

using Rows = std::vector<std::string>;

// Opaque colours, each with its own low byte, let MakeFromText and TextOf write and read pictures
// as rows of letters, so a turn or flip shows as moved letters.
const std::map<char, uint32_t> kLegend = {
    {'A', 0xFF0000A1}, {'B', 0xFF0000B2}, {'C', 0xFF0000C3},
    {'D', 0xFF0000D4}, {'E', 0xFF0000E5}, {'F', 0xFF0000F6},
};

// Exif field type codes for SHORT and LONG, used as the type of the entries the tests add.
constexpr uint16_t kShort = 3;
constexpr uint16_t kLong = 4;

void AddEntry(cExifInfo::cIfd& ifd, uint16_t tag, uint16_t type, uint32_t value)
{
    // Count 1, with the number held in the value field, as ValueOf reads it back through
    // FindEntry.
    auto entry = std::make_unique<cExifInfo::cEntry>();
    entry->tag = tag;
    entry->type = type;
    entry->count = 1;
    entry->value = value;
    ifd.entries.push_back(std::move(entry));
}

// An Exif record with an Orientation entry (none for 0).
cExifInfo* MakeExif(uint32_t orientation)
{
    auto* exif = new cExifInfo;
    // With 0 ifd0 stays empty, which the test of a missing Orientation entry relies on.
    if (orientation != 0)
        AddEntry(exif->ifd0, cExifInfo::kTagOrientation, kShort, orientation);
    return exif;
}

cExifInfo* ExifOf(const cPicture& picture)
{
    // Null when the picture has no metadata or metadata of another kind.
    return dynamic_cast<cExifInfo*>(picture.GetMetadata());
}

uint32_t ValueOf(const cExifInfo::cIfd& ifd, uint16_t tag)
{
    const cExifInfo::cEntry* entry = cExifInfo::FindEntry(ifd, tag);
    // A missing entry gives a value no expectation uses, so it cannot pass for a real result.
    return entry ? entry->value : 0xDEADBEEF;
}

// ---- Resize

TEST(ImageSteps, ResizeModes)
{
    struct Case {
        int32_t mode, width, height;
        int32_t sourceWidth, sourceHeight;
        int32_t expectedWidth, expectedHeight;  // 0 x 0: the picture ends empty
    } const cases[] = {
        // Longer side: width 0 counts as 1, and no side drops below 1.
        {4, 0, 600, 400, 300, 1, 1},
        {4, 1000, 600, 300, 400, 750, 1000},
        {4, 1000, 600, 400, 300, 1000, 750},
        {4, 1000, 600, 10, 5000, 2, 1000},
        {4, 1000, 600, 50, 50, 1000, 1000},
        // Shorter side: the side given is not clamped.
        {5, 100, 600, 300, 400, 100, 133},
        {5, 100, 600, 400, 300, 133, 100},
        {5, 1, 600, 5000, 10, 500, 1},
        {5, 100, 600, 1, 5000, 0, 0},
        {5, -3, 600, 30, 40, 0, 0},
        // Width or height with the other side in proportion, truncated; a side so computed is at least 1.
        {1, 100, 1, 300, 200, 100, 66},
        {2, 1, 50, 300, 200, 75, 50},
        {1, 1, 1, 200, 150, 1, 1},
        {1, 1, 1, 5000, 10, 1, 1},
        {2, 1, 1, 10, 5000, 1, 1},
        {1, 0, 1, 30, 40, 0, 0},
        {2, 1, 0, 30, 40, 0, 0},
        // Both sides exactly, proportions ignored.
        {3, 800, 600, 600, 800, 800, 600},
        {3, 32767, 1, 3, 2, 32767, 1},
        {3, 32768, 1, 3, 2, 0, 0},
        {3, 5, 0, 3, 2, 0, 0},
        // Keep the size; unknown modes act the same.
        {0, 1, 1, 30, 20, 30, 20},
        {7, 1, 1, 30, 20, 30, 20},
        {-1, 1, 1, 30, 20, 30, 20},
        // Record values whose 32-bit products overflow: clean failures, not undefined behaviour.
        {1, INT_MAX, 1, 300, 400, 0, 0},
        {2, 1, INT_MAX, 400, 300, 0, 0},
        {4, INT_MAX, 1, 300, 400, 0, 0},
        {5, INT_MAX, 1, 300, 400, 0, 0},
        {5, INT_MIN, 1, 400, 300, 0, 0},
        {2, 1, INT_MIN, 400, 300, 0, 0},
        {3, INT_MIN, INT_MAX, 4, 3, 0, 0},
    };
    // Worked cases: mode 4 with 1000 on 300 x 400 scales the longer side 400 to 1000 and the other
    // to 300 * 1000 / 400 = 750. Mode 5 with 100 on the same size sets the shorter side 300 to 100
    // and the other to 400 * 100 / 300 = 133, truncated. Mode 1 with 100 on 300 x 200 gives 200 *
    // 100 / 300 = 66.
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "mode " << c.mode << " " << c.width << " x " << c.height << " on "
                                          << c.sourceWidth << " x " << c.sourceHeight);
        // A fresh record for each case, so a width written back by one case cannot reach the next.
        cBatchSettings settings;
        settings.resizeMode = c.mode;
        settings.width = c.width;
        settings.height = c.height;
        cPicture picture = MakeFilled(c.sourceWidth, c.sourceHeight, 0xFF336699);
        // Mode 5 with 100 on 1 x 5000 asks for 500000 rows, and mode 3 keeps 32767 but not 32768;
        // both end empty rather than clamped.
        settings.ApplyResizeRotate(picture);
        EXPECT_EQ(picture.GetWidth(), c.expectedWidth);
        EXPECT_EQ(picture.GetHeight(), c.expectedHeight);
        // A failed resize must leave a picture that reports itself empty, not just one of size 0.
        EXPECT_EQ(picture.IsEmpty(), c.expectedWidth == 0);
        if (!picture.IsEmpty()) {
            // Every scaled result is in Bgra32, whatever mode produced it.
            EXPECT_EQ(picture.GetFormat(), PixelFormat::Bgra32);
            // A plain colour stays that colour whatever the scaling.
            EXPECT_EQ(PixelsOf(picture), std::vector<uint32_t>(size_t(c.expectedWidth) * c.expectedHeight, 0xFF336699));
        }
        // Only a negative width of mode 1 is written back.
        EXPECT_EQ(settings.width, c.width);
    }
}

// A spare buffer lent to the resize gives the bytes of a fresh one, whatever it held, and takes none of its
// metadata or palette; one of another size is dropped. The spare ends empty either way.
TEST(ImageSteps, ResizeIntoASpareBufferGivesTheBytesOfAFreshOne)
{
    // A fixed-seed sequence fills 37 x 23 pixels with varied but repeatable values, so any change
    // in sampling shows up.
    std::vector<uint32_t> pixels(size_t(37) * 23);
    uint32_t seed = 12345;
    for (uint32_t& pixel : pixels) {
        seed = seed * 1664525u + 1013904223u;
        pixel = seed;
    }
    cBatchSettings settings;
    settings.resizeMode = cBatchSettings::kResizeLongerSide;
    settings.width = 16;
    cPicture fresh = MakePicture(37, 23, pixels);
    // The reference without a spare: the longer side 37 becomes 16 and the height 23 * 16 / 37 =
    // 9.
    settings.ApplyResizeRotate(fresh);
    ASSERT_EQ(fresh.GetWidth(), 16);

    // One spare already at the result's width, one only 5 wide that cannot be reused.
    for (const int32_t spareWidth : {fresh.GetWidth(), 5}) {
        SCOPED_TRACE(spareWidth);
        // The spare gets pixels, an Exif record, a one-entry palette and a clip, none of which may
        // reach the result.
        cPicture spare = MakeFilled(spareWidth, fresh.GetHeight(), 0xA5C3E1F7);
        spare.SetMetadata(MakeExif(6));
        const uint32_t entry = 0xFF123456;
        spare.SetPalette(&entry, 1);
        spare.SetClip(cRect(1, 1, 2, 2));
        cPicture picture = MakePicture(37, 23, pixels);
        // The spare is passed by pointer, so the call may take its buffer instead of allocating.
        settings.ApplyResizeRotate(picture, &spare);
        EXPECT_FALSE(spare.OwnsPixels());
        EXPECT_EQ(picture.GetWidth(), fresh.GetWidth());
        EXPECT_EQ(picture.GetHeight(), fresh.GetHeight());
        EXPECT_EQ(PixelsOf(picture), PixelsOf(fresh));
        EXPECT_EQ(picture.GetMetadata(), nullptr);
        EXPECT_EQ(picture.GetPaletteCount(), 0u);
        // The clip covers the whole result, not the spare's 1, 1, 2, 2.
        EXPECT_EQ(picture.GetClip(), picture.GetRect());
    }
}

TEST(ImageSteps, NegativeWidthIsWrittenBackAsZero)
{
    cBatchSettings settings;
    // Mode 1 with a negative width empties the picture and rewrites the width as 0.
    settings.resizeMode = 1;
    settings.width = -20;
    cPicture picture = MakeFilled(30, 40, 0xFF000000);
    settings.ApplyResizeRotate(picture);
    EXPECT_TRUE(picture.IsEmpty());
    EXPECT_EQ(settings.width, 0);

    // An empty picture is left alone, the record too.
    settings.width = -20;
    // A default picture is empty; the call leaves both it and the record alone, so -20 survives.
    cPicture empty;
    settings.ApplyResizeRotate(empty);
    EXPECT_TRUE(empty.IsEmpty());
    EXPECT_EQ(settings.width, -20);
}

TEST(ImageSteps, ResizeMeasuresTheStoredAxesBeforeTheTurn)
{
    // Width 100 applies to the stored 300 x 200 picture; the turn comes after.
    for (bool byExif : {false, true}) {
        SCOPED_TRACE(byExif ? "Exif orientation 6" : "rotation 1");
        cBatchSettings settings;
        settings.resizeMode = 1;
        settings.width = 100;
        settings.rotation = 1;
        settings.rotateByExif = byExif;
        // 300 x 200 at width 100 becomes 100 x 66 (200 * 100 / 300, truncated); the quarter turn
        // then makes 66 x 100, from rotation 1 or from Exif value 6.
        cPicture picture = MakeFilled(300, 200, 0xFF112233);
        picture.SetMetadata(MakeExif(6));
        settings.ApplyResizeRotate(picture);
        EXPECT_EQ(picture.GetWidth(), 66);
        EXPECT_EQ(picture.GetHeight(), 100);
    }
}

TEST(ImageSteps, KeepingSizeAndTurnLeavesPixelsAndConvertsOtherFormats)
{
    cBatchSettings settings;
    // Alphas 0x80, 0xFF, 0x00, 0x7F, 0x01 and 0xFE: with no resize and no turn each pixel comes
    // back bit for bit, colour bytes of transparent pixels included.
    const std::vector<uint32_t> pixels = {0x80010203, 0xFF040506, 0x00070809, 0x7F0A0B0C, 0x010D0E0F, 0xFE101112};
    cPicture picture = MakePicture(3, 2, pixels);
    settings.ApplyResizeRotate(picture);
    EXPECT_EQ(PixelsOf(picture), pixels);

    // A picture in another format comes out as its working-format copy, also when it is scaled.
    for (int32_t mode : {0, 3}) {
        SCOPED_TRACE(::testing::Message() << "mode " << mode);
        cPicture grey;
        // A 2 x 2 Indexed8 picture filled with 0x40 must come out opaque grey 0xFF404040, at 2 x 2
        // in mode 0 and 4 x 4 in mode 3.
        ASSERT_TRUE(grey.Create(PixelFormat::Indexed8, 2, 2));
        grey.Fill(0x40);
        settings.resizeMode = mode;
        settings.width = 4;
        settings.height = 4;
        settings.ApplyResizeRotate(grey);
        EXPECT_EQ(grey.GetFormat(), PixelFormat::Bgra32);
        const int32_t side = mode == 0 ? 2 : 4;
        EXPECT_EQ(PixelsOf(grey), std::vector<uint32_t>(size_t(side) * side, 0xFF404040));
    }
}

// The form that leaves its source as it is gives, for every resize mode and turn, the bytes and the Exif record of
// the in-place form on a copy, and writes nothing into the source (a picture that is not scaled must be copied, not
// flipped where it lies).
TEST(ImageSteps, ResizeFromASourceThatStaysGivesTheBytesOfACopyResized)
{
    // Repeatable varied pixels, as in the spare test but with another seed.
    std::vector<uint32_t> pixels(size_t(41) * 29);
    uint32_t seed = 777;
    for (uint32_t& pixel : pixels) {
        seed = seed * 1664525u + 1013904223u;
        pixel = seed;
    }
    struct Case {
        int32_t mode, width, height, rotation;
        bool flips, byExif, grey;
    } const cases[] = {
        {0, 0, 0, 0, false, false, false},  {0, 0, 0, 0, true, false, false}, {0, 0, 0, 3, false, true, false},
        {1, 17, 0, 1, false, false, false}, {1, -5, 0, 0, false, false, false}, {2, 0, 13, 2, true, false, false},
        {3, 60, 9, 0, true, false, false},  {4, 20, 0, 0, false, true, false},  {5, 11, 0, 3, false, false, false},
        {4, 20, 0, 1, false, false, true},  {0, 0, 0, 2, true, false, true},    {3, 40000, 5, 3, true, false, false},
    };
    // The cases cover every mode and rotation, flips, the Exif turn, an Indexed8 source, a
    // negative mode 1 width that is written back, and a mode 3 width of 40000 that leaves no
    // picture.
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "mode " << c.mode << " " << c.width << " x " << c.height << " rotation "
                                          << c.rotation << (c.flips ? " flips" : "") << (c.byExif ? " Exif" : "")
                                          << (c.grey ? " grey" : ""));
        cPicture source;
        if (c.grey) {
            // Each grey index is x * 5 + y * 3 cut to a byte, so rows and columns differ.
            ASSERT_TRUE(source.Create(PixelFormat::Indexed8, 41, 29));
            for (int32_t y = 0; y < 29; ++y)
                for (int32_t x = 0; x < 41; ++x)
                    source.GetRow(y)[x] = uint8_t(x * 5 + y * 3);
        } else {
            source = MakePicture(41, 29, pixels);
        }
        auto* exif = MakeExif(6);
        // Pixel-dimension entries of 41 and 29 let the two forms be compared on how they update
        // them.
        AddEntry(exif->exifIfd, cExifInfo::kTagPixelXDimension, kLong, 41);
        AddEntry(exif->exifIfd, cExifInfo::kTagPixelYDimension, kLong, 29);
        source.SetMetadata(exif);
        // Stride times 29 rows of source bytes, kept to show afterwards that nothing was written
        // into the source.
        const std::vector<uint8_t> sourceBytes(source.GetPixels(), source.GetPixels() + size_t(source.GetStride()) * 29);

        // Both records get the same job because the call can write the width back; each form needs
        // its own record.
        auto job = [&c](cBatchSettings& settings) {
            settings.resizeMode = c.mode;
            settings.width = c.width;
            settings.height = c.height;
            settings.rotation = c.rotation;
            settings.flipHorizontal = settings.flipVertical = c.flips;
            settings.rotateByExif = c.byExif;
        };
        cBatchSettings inPlace, fromSource;
        job(inPlace);
        job(fromSource);
        cPicture copied;
        // The in-place form runs on a copy, and that result is what the other form must match.
        copied.CopyFrom(source);
        inPlace.ApplyResizeRotate(copied);
        // The result starts as 3 x 3 black, so a leftover size or pixel would show.
        cPicture result = MakeFilled(3, 3, 0xFF000000);
        // The two-argument form reads source and writes into result.
        fromSource.ApplyResizeRotate(source, result);

        // Both forms rewrite a negative width the same way.
        EXPECT_EQ(fromSource.width, inPlace.width);
        ASSERT_EQ(result.IsEmpty(), copied.IsEmpty());
        EXPECT_EQ(result.GetWidth(), copied.GetWidth());
        EXPECT_EQ(result.GetHeight(), copied.GetHeight());
        if (!copied.IsEmpty()) {
            EXPECT_EQ(result.GetFormat(), PixelFormat::Bgra32);
            EXPECT_EQ(PixelsOf(result), PixelsOf(copied));
            ASSERT_NE(ExifOf(result), nullptr);
            // Orientation and both pixel dimensions in the result's record match the in-place
            // form's.
            EXPECT_EQ(ExifOf(result)->GetOrientation(), ExifOf(copied)->GetOrientation());
            EXPECT_EQ(ValueOf(ExifOf(result)->exifIfd, cExifInfo::kTagPixelXDimension),
                      ValueOf(ExifOf(copied)->exifIfd, cExifInfo::kTagPixelXDimension));
            EXPECT_EQ(ValueOf(ExifOf(result)->exifIfd, cExifInfo::kTagPixelYDimension),
                      ValueOf(ExifOf(copied)->exifIfd, cExifInfo::kTagPixelYDimension));
        }
        // The source keeps its pixels and its record.
        EXPECT_EQ(std::vector<uint8_t>(source.GetPixels(), source.GetPixels() + sourceBytes.size()), sourceBytes);
        EXPECT_EQ(ExifOf(source)->GetOrientation(), 6u);
        EXPECT_EQ(ValueOf(ExifOf(source)->exifIfd, cExifInfo::kTagPixelXDimension), 41u);
    }
}

// ---- Turns and flips

TEST(ImageSteps, RotationsAndFlips)
{
    // Two stored rows, ABC over DEF, each letter one pixel from kLegend.
    const Rows stored = {"ABC", "DEF"};
    struct Case {
        int32_t rotation;
        bool horizontal, vertical;
        Rows expected;
    } const cases[] = {
        {0, false, false, {"ABC", "DEF"}},     {0, true, false, {"CBA", "FED"}},
        {0, false, true, {"DEF", "ABC"}},      {0, true, true, {"FED", "CBA"}},
        // Counter-clockwise: the top-right pixel ends top-left.
        {1, false, false, {"CF", "BE", "AD"}}, {1, true, false, {"FC", "EB", "DA"}},
        {1, false, true, {"AD", "BE", "CF"}},  {1, true, true, {"DA", "EB", "FC"}},
        {2, false, false, {"DA", "EB", "FC"}}, {2, true, false, {"AD", "BE", "CF"}},
        {2, false, true, {"FC", "EB", "DA"}},  {2, true, true, {"CF", "BE", "AD"}},
        {3, false, false, {"FED", "CBA"}},     {3, true, false, {"DEF", "ABC"}},
        {3, false, true, {"CBA", "FED"}},      {3, true, true, {"ABC", "DEF"}},
        // Values outside 0-3 leave nothing.
        {4, false, false, {}},                 {-1, true, true, {}},
    };
    // The expected rows show rotation 1 as the counter-clockwise quarter turn, 2 as the clockwise
    // one and 3 as the half turn, with flips applied after the turn: rotation 1 gives CF / BE /
    // AD, and a horizontal flip then gives FC / EB / DA.
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "rotation " << c.rotation << " flips " << c.horizontal << c.vertical);
        cBatchSettings settings;
        settings.rotation = c.rotation;
        settings.flipHorizontal = c.horizontal;
        settings.flipVertical = c.vertical;
        cPicture picture = MakeFromText(stored, kLegend);
        settings.ApplyResizeRotate(picture);
        // An empty expectation marks a rotation outside 0 to 3, which must leave an empty picture
        // of width 0.
        if (c.expected.empty()) {
            EXPECT_TRUE(picture.IsEmpty());
            EXPECT_EQ(picture.GetWidth(), 0);
        } else {
            EXPECT_EQ(TextOf(picture, kLegend), c.expected);
        }
    }
}

TEST(ImageSteps, ExifOrientationTurnsEveryValueUpright)
{
    // Each stored picture is what a camera writes for the upright ABC / DEF with that orientation.
    const Rows stored[9] = {
        {},
        {"ABC", "DEF"},       {"CBA", "FED"},       {"FED", "CBA"},       {"DEF", "ABC"},
        {"AD", "BE", "CF"},   {"CF", "BE", "AD"},   {"FC", "EB", "DA"},   {"DA", "EB", "FC"},
    };
    // stored[0] is left unused so that the index equals the orientation value, 1 to 8.
    for (uint32_t orientation = 1; orientation <= 8; ++orientation) {
        SCOPED_TRACE(::testing::Message() << "orientation " << orientation);
        cBatchSettings settings;
        settings.rotateByExif = true;
        // Rotation and flips do not apply in this mode.
        settings.rotation = 2;
        settings.flipHorizontal = true;
        settings.flipVertical = true;
        // Nor does the Exif removal: the batch worker drops the record after these steps, and the preview keeps it.
        settings.removeExif = true;
        // Each stored layout comes with its orientation value, and every one must come out as ABC
        // over DEF.
        cPicture picture = MakeFromText(stored[orientation], kLegend);
        picture.SetMetadata(MakeExif(orientation));
        settings.ApplyResizeRotate(picture);
        EXPECT_EQ(TextOf(picture, kLegend), (Rows{"ABC", "DEF"}));
        ASSERT_NE(ExifOf(picture), nullptr);
        // The entry is rewritten to 1, the upright value, whatever it held before.
        EXPECT_EQ(ExifOf(picture)->GetOrientation(), 1u);
    }
}

TEST(ImageSteps, ExifModeWithoutRecordLeavesThePictureUnturned)
{
    // Exif mode with no record at all: rotation 1 and both flips are still ignored, and no record
    // is created.
    cBatchSettings settings;
    settings.rotateByExif = true;
    settings.rotation = 1;
    settings.flipHorizontal = true;
    settings.flipVertical = true;
    cPicture picture = MakeFromText({"ABC", "DEF"}, kLegend);
    settings.ApplyResizeRotate(picture);
    EXPECT_EQ(TextOf(picture, kLegend), (Rows{"ABC", "DEF"}));
    EXPECT_EQ(picture.GetMetadata(), nullptr);
}

TEST(ImageSteps, OrientationEntryIsResetOnlyByARotation)
{
    // Orientation 6 stays when nothing or only flips are asked; rotation 1 to 3 rewrites it to 1,
    // with or without a flip.
    struct Case {
        int32_t rotation;
        bool horizontal, vertical;
        uint32_t expected;
    } const cases[] = {
        {0, false, false, 6}, {0, true, false, 6}, {0, true, true, 6}, {1, false, false, 1}, {2, false, false, 1},
        {3, false, true, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "rotation " << c.rotation << " flips " << c.horizontal << c.vertical);
        cBatchSettings settings;
        settings.rotation = c.rotation;
        settings.flipHorizontal = c.horizontal;
        settings.flipVertical = c.vertical;
        cPicture picture = MakeFromText({"ABC", "DEF"}, kLegend);
        picture.SetMetadata(MakeExif(6));
        settings.ApplyResizeRotate(picture);
        ASSERT_NE(ExifOf(picture), nullptr);
        EXPECT_EQ(ExifOf(picture)->GetOrientation(), c.expected);
    }
    // Without an Orientation entry none is added.
    cBatchSettings settings;
    // With an empty ifd0 a rotation must not add an Orientation entry.
    settings.rotation = 2;
    cPicture picture = MakeFromText({"ABC", "DEF"}, kLegend);
    picture.SetMetadata(MakeExif(0));
    settings.ApplyResizeRotate(picture);
    ASSERT_NE(ExifOf(picture), nullptr);
    EXPECT_TRUE(ExifOf(picture)->ifd0.entries.empty());
}

TEST(ImageSteps, ExifPixelDimensionsFollowTheResult)
{
    // Resized to 30 x 20, then turned: 20 x 30.
    struct Case {
        uint16_t widthType, heightType;
    } const cases[] = {{kShort, kLong}, {kLong, kShort}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "types " << c.widthType << ", " << c.heightType);
        // ifd0 gets Orientation 1 and four size entries, 5 in all; those four must keep their
        // values and neither directory may gain an entry.
        auto* exif = MakeExif(1);
        AddEntry(exif->ifd0, cExifInfo::kTagImageWidth, kLong, 300);
        AddEntry(exif->ifd0, cExifInfo::kTagImageLength, kShort, 200);
        AddEntry(exif->ifd0, cExifInfo::kTagImageWidthXR, kLong, 300);
        AddEntry(exif->ifd0, cExifInfo::kTagImageHeightXR, kLong, 200);
        // The unused bytes of a SHORT value field hold something: they end zero.
        AddEntry(exif->exifIfd, cExifInfo::kTagPixelXDimension, c.widthType, 0xABCD0000u | 300);
        AddEntry(exif->exifIfd, cExifInfo::kTagPixelYDimension, c.heightType, 0xABCD0000u | 200);
        cBatchSettings settings;
        // 300 x 200 resized to exactly 30 x 20, then the clockwise quarter turn makes 20 x 30.
        settings.resizeMode = 3;
        settings.width = 30;
        settings.height = 20;
        settings.rotation = 2;
        cPicture picture = MakeFilled(300, 200, 0xFF808080);
        picture.SetMetadata(exif);
        settings.ApplyResizeRotate(picture);
        exif = ExifOf(picture);
        ASSERT_NE(exif, nullptr);
        // Exactly 20 and 30 also show that the upper half set by 0xABCD0000 is gone, whichever of
        // the two entries is SHORT.
        EXPECT_EQ(ValueOf(exif->exifIfd, cExifInfo::kTagPixelXDimension), 20u);
        EXPECT_EQ(ValueOf(exif->exifIfd, cExifInfo::kTagPixelYDimension), 30u);
        EXPECT_EQ(ValueOf(exif->ifd0, cExifInfo::kTagImageWidth), 300u);
        EXPECT_EQ(ValueOf(exif->ifd0, cExifInfo::kTagImageLength), 200u);
        EXPECT_EQ(ValueOf(exif->ifd0, cExifInfo::kTagImageWidthXR), 300u);
        EXPECT_EQ(ValueOf(exif->ifd0, cExifInfo::kTagImageHeightXR), 200u);
        EXPECT_EQ(exif->ifd0.entries.size(), 5u);
        EXPECT_EQ(exif->exifIfd.entries.size(), 2u);
    }
}

// ---- Filters

// Brightness +100 makes a channel c into min(255, c + 100); invert makes it 255 - c.
void AddBrightnessAndInvert(cBatchSettings& settings, bool brightnessFirst)
{
    // The second insert lands after the first when brightnessFirst is set and before it otherwise,
    // so that flag decides which filter runs first.
    settings.InsertFilterById(0, 26);
    settings.InsertFilterById(brightnessFirst ? 1 : 0, 19);
    // Only the entry whose filter is a cBrightnessContrastFilter gets brightness 100; the other
    // keeps its defaults.
    for (const auto& entry : settings.filters) {
        if (auto* brightness = dynamic_cast<Quorvane::cBrightnessContrastFilter*>(entry->filter.get()))
            brightness->brightness = 100;
    }
}

TEST(ImageSteps, FiltersRunInListOrder)
{
    // Channels 50, 100, 150, 200 with four alphas.
    const std::vector<uint32_t> source = {0xFF3232C8, 0x80649632, 0x0096C864, 0x40C83296};
    // First pixel 0xFF3232C8: brightness then invert turns 0x32 (50) into 255 - 150 = 105 (0x69)
    // and 0xC8 (200) into 0; the other order gives 255 and 355 - 200 = 155 (0x9B). Alpha bytes are
    // unchanged.
    struct Case {
        bool brightnessFirst;
        std::vector<uint32_t> expected;
    } const cases[] = {
        // Brightness, then invert: 255 - min(255, c + 100).
        {true, {0xFF696900, 0x80370569, 0x00050037, 0x40006905}},
        // Invert, then brightness: min(255, 355 - c).
        {false, {0xFFFFFF9B, 0x80FFCDFF, 0x00CD9BFF, 0x409BFFCD}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.brightnessFirst ? "brightness first" : "invert first");
        cBatchSettings settings;
        AddBrightnessAndInvert(settings, c.brightnessFirst);
        cPicture picture = MakePicture(2, 2, source);
        // Orientation 3 is set so the test can check that filters leave the Exif record alone.
        picture.SetMetadata(MakeExif(3));
        settings.ApplyFilters(picture);
        EXPECT_EQ(PixelsOf(picture), c.expected);
        ASSERT_NE(ExifOf(picture), nullptr);
        EXPECT_EQ(ExifOf(picture)->GetOrientation(), 3u);
        // After filtering the picture owns the buffer its pixels are in.
        EXPECT_TRUE(picture.OwnsPixels());
    }
}

TEST(ImageSteps, SkippedEntriesChangeNothing)
{
    const std::vector<uint32_t> source = {0xFF102030, 0x80405060, 0x00708090, 0x40A0B0C0};
    cBatchSettings settings;
    // First a disabled entry, then an entry that cannot run; the list as a whole must change
    // nothing.
    settings.InsertFilterById(0, 19);
    settings.filters[0]->enabled = false;
    settings.InsertFilterById(1, 40);  // no filter class
    cPicture picture = MakePicture(2, 2, source);
    picture.SetMetadata(MakeExif(8));
    // The pointer is kept to check that no new buffer takes the pixels' place when no filter runs.
    const uint8_t* pixels = picture.GetPixels();
    settings.ApplyFilters(picture);
    EXPECT_EQ(PixelsOf(picture), source);
    EXPECT_EQ(picture.GetPixels(), pixels);
    ASSERT_NE(ExifOf(picture), nullptr);
    EXPECT_EQ(ExifOf(picture)->GetOrientation(), 8u);

    // An empty list too.
    cBatchSettings none;
    // A record with no filters also leaves the picture as it is.
    none.ApplyFilters(picture);
    EXPECT_EQ(PixelsOf(picture), source);
}

TEST(ImageSteps, FiltersNeverWriteIntoAViewedBuffer)
{
    // Two filters: the buffers change places twice, and the picture only viewed must keep its pixels.
    const std::vector<uint32_t> source = {0xFF3232C8, 0x80649632, 0x0096C864, 0x40C83296};
    cPicture owner = MakePicture(2, 2, source);
    cPicture view;
    // view is attached to owner's pixels; the filtered result must end in a buffer view owns while
    // owner keeps its pixels.
    view.Attach(owner, false);
    cBatchSettings settings;
    AddBrightnessAndInvert(settings, true);
    settings.ApplyFilters(view);
    // Same values as the brightness-first case of FiltersRunInListOrder.
    EXPECT_EQ(PixelsOf(view), (std::vector<uint32_t>{0xFF696900, 0x80370569, 0x00050037, 0x40006905}));
    EXPECT_EQ(PixelsOf(owner), source);
    EXPECT_TRUE(view.OwnsPixels());
}

}  // namespace

TEST(ImageSteps, CropAppliesOnlyToARectangleInsideThePicture)
{
    // Rectangles are left, top, right, bottom, as the failure message prints them; on 40 x 30,
    // right 40 and bottom 30 still fit, while a rectangle with no width fails.
    const struct
    {
        cRect crop;
        bool applies;
    } cases[] = {
        {cRect(2, 3, 12, 10), true},     // inside
        {cRect(0, 0, 40, 30), true},     // touching every edge
        {cRect(-1, 0, 10, 10), false},   // sticking out on the left
        {cRect(0, 0, 41, 30), false},    // on the right
        {cRect(0, 5, 40, 31), false},    // at the bottom
        {cRect(12, 5, 2, 20), false},    // reversed across
        {cRect(2, 20, 12, 5), false},    // reversed down
        {cRect(5, 5, 5, 20), false},     // empty
        {cRect(0, 0, 0, 0), false},
    };
    // One record serves every case; only its crop changes.
    cBatchSettings job;
    for (const auto& c : cases) {
        job.crop = c.crop;
        // The check takes the picture size directly, so no picture is needed.
        EXPECT_EQ(job.CropApplies(40, 30), c.applies)
            << c.crop.left << "," << c.crop.top << "," << c.crop.right << "," << c.crop.bottom;
    }
}
