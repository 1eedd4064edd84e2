/*
 * Tests the binary layout of layer-style items in cQVFile. Each of the thirteen item kinds is
 * built with its stored fields set away from their defaults. Each is then written, read back and
 * written again, and the second write must match the first byte for byte. Hand-built golden
 * records check the layout of seven kinds. The helpers pass a lambda to WriteToBytes or
 * ReadFromBytes, which runs it on a cQVFile. Further tests cover block versions that lack fields,
 * legacy tag records, counts larger than the bytes left, unknown codes, and records cut short.
 */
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
#include "document/QVFile.h"
#include "document/Round.h"
#include "document/Style.h"
#include "document/Texture.h"

#include "DocumentTestKinds.h"
#include "QVBytes.h"
#include "painter/TestPictures.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <typeinfo>

using DocumentTest::cQVBytes;
using DocumentTest::ReadFromBytes;
using DocumentTest::WriteToBytes;
using Quorvane::cQVFile;
using cStyle = Style::cStyle;

namespace
{

// Inner shadow and inner glow are built with this mode so that a round trip shows they store it.
// Drop shadow and outer glow are built with Normal in Kinds because they do not store it.
constexpr auto kMultiply = Painter::BlendMode::Multiply;

// Item records written one after the other.
std::vector<uint8_t> ItemBytes(const cStyle::cItem& item, bool* ok = nullptr)
{
    // When `ok` is given it receives the result of WriteStyleItem. The bytes come back empty for
    // an item whose class has no code (see UnknownCodesAndKindsFail).
    return WriteToBytes([&](cQVFile& file) { return file.WriteStyleItem(item); }, ok);
}

// Reads item records from the bytes into `style` until they are used up or one fails; the
// result of the last read, and the file object's error.
bool ReadItems(const std::vector<uint8_t>& bytes, cStyle& style, bool legacy = false, int32_t* error = nullptr)
{
    return ReadFromBytes(
        bytes,
        [&](cQVFile& file) {
            // Empty bytes read nothing, and the result stays true.
            bool ok = true;
            // The loop stops at the first failed record, so items read before it stay in `style`.
            while (ok && file.BytesLeft() > 0)
                ok = file.ReadStyleItem(style);
            // The error is read after the loop, so it is the one left by the failing record, if
            // any.
            if (error)
                *error = file.GetError();
            return ok;
        },
        legacy);
}

// The bytes of a picture block as the file object writes it.
std::vector<uint8_t> PictureBytes(const Painter::cPicture& picture)
{
    return WriteToBytes([&](cQVFile& file) { return file.WritePicture(picture); });
}

// A small picture with distinct pixels.
Painter::cPicture Pattern(int32_t width, int32_t height)
{
    std::vector<uint32_t> pixels;
    // Pixels are filled in row-major order with alpha 0x80 and low byte 7. For the 5 x 6 and 3 x 2
    // patterns used here, y * 40 reaches at most 200 and x * 30 at most 120, so neither overflows
    // its byte and every pixel differs.
    for (int32_t y = 0; y < height; ++y)
        for (int32_t x = 0; x < width; ++x)
            pixels.push_back(0x80000000u | uint32_t(y * 40) << 16 | uint32_t(x * 30) << 8 | 7);
    return PainterTest::MakePicture(width, height, pixels);
}

// A gradient fill whose every field differs from its defaults.
void SetGradient(Painter::cGradationFill& fill)
{
    // Every field moves off its default, so a field that the writer or reader drops shows up in
    // the rewrite. The three alpha stops and two colour stops are laid out by hand in GoldenBytes.
    fill.nonZero = true;
    fill.type = Painter::GradationType::Rectangle;
    fill.name = Container::cWideString(u"Sunrise 해");
    fill.startX = -3;
    fill.startY = 4;
    fill.endX = 250;
    fill.endY = -6;
    fill.stops.alphaStops = {{0, 200}, {128, 17}, {255, 90}};
    fill.stops.colorStops = {{10, 0x00123456, -7}, {200, 0x00ABCDEF, 99}};
}

// Each kind with every stored field away from its default (the blend modes that the drop shadow
// and outer glow do not store are left alone).
std::unique_ptr<cStyle::cItem> MakeOutline()
{
    // The colour fill and the gradient sub-blocks are both filled in. The golden outline writes
    // both blocks after the fill kind, whatever fillKind holds.
    auto item = std::make_unique<cStyle::cOutline>();
    item->enabled = false;
    item->width = 7;
    item->fillKind = 1;
    item->colourFill.enabled = false;
    item->colourFill.colour = 0x80112233;
    item->colourFill.blendMode = 5;
    item->gradient.enabled = false;
    item->gradient.blendMode = 19;
    item->gradient.angle = -30;
    item->gradient.scale = 150;
    item->gradient.opacity = 77;
    item->gradient.luminanceMode = true;
    item->gradient.centreX = 10;
    item->gradient.centreY = 90;
    item->gradient.fitShorterSide = 1;
    SetGradient(item->gradient.gradientFill);
    return item;
}

// Shared by the drop shadow and the inner shadow. The caller picks the mode because only the inner
// shadow stores it. The angle -135 is written as its 32-bit unsigned form in the golden bytes.
template <class Shadow>
std::unique_ptr<cStyle::cItem> MakeShadow(Painter::BlendMode mode)
{
    auto item = std::make_unique<Shadow>();
    item->enabled = false;
    item->fill.nonZero = true;
    item->fill.colour = 0x40FF8000;
    item->distance = 12;
    item->angle = -135;
    item->size = 9;
    item->blendMode = mode;
    return item;
}

// Shared by the outer glow and the inner glow. As with the shadows, only the inner kind keeps the
// mode it is given.
template <class Glow>
std::unique_ptr<cStyle::cItem> MakeGlow(Painter::BlendMode mode)
{
    auto item = std::make_unique<Glow>();
    item->enabled = false;
    item->fill.nonZero = true;
    item->fill.colour = 0xC000FF00;
    item->spread = 4;
    item->size = 13;
    item->blendMode = mode;
    return item;
}

// In the golden bevel record, directionDown is the only field written as a single byte. The rest
// are 32-bit values and two colours.
std::unique_ptr<cStyle::cItem> MakeBevel()
{
    auto item = std::make_unique<cStyle::cBevelAndEmboss>();
    item->enabled = false;
    item->kind = 3;
    item->size = 6;
    item->soften = 1;
    item->depth = 120;
    item->directionDown = true;
    item->angle = 60;
    item->altitude = 30;
    item->highlightColour = 0xC0FFEEDD;
    item->shadowColour = 0x80102030;
    return item;
}

// A version-0 glass record reads back with startOpacity 100 (see OlderVersions...). The value 60
// here therefore shows that newer records store the field.
std::unique_ptr<cStyle::cItem> MakeGlassShadow()
{
    auto item = std::make_unique<cStyle::cGlassShadow>();
    item->enabled = false;
    item->tintColour = 0xFF80C0E0;
    item->gap = 5;
    item->height = 40;
    item->startOpacity = 60;
    return item;
}

// The margins are in unscaled picture pixels. ReadPicturesAndCutFramePieces expects the pieces to
// be cut from the picture after it is scaled by `scale`.
std::unique_ptr<cStyle::cItem> MakeFrame()
{
    auto item = std::make_unique<cStyle::cFrame>();
    item->enabled = false;
    item->blendMode = 14;
    item->margins[0] = 1;
    item->margins[1] = 2;
    item->margins[2] = 1;
    item->margins[3] = 2;
    // In the golden record, the picture block sits between the margins and the opacity, written
    // exactly as WritePicture writes it.
    item->framePicture = Pattern(5, 6);
    item->opacity = 200;
    item->insets[0] = 3;
    item->insets[1] = -1;
    item->insets[2] = 4;
    item->insets[3] = 5;
    item->name = Container::cWideString(u"Oak 액자");
    item->stretchEdges = true;
    item->cutOut = true;
    item->scale = 150;
    return item;
}

std::unique_ptr<cStyle::cItem> MakeColorFill()
{
    // The colour fill has only colour and blend mode beyond the enabled flag.
    auto item = std::make_unique<cStyle::cColorFill>();
    item->enabled = false;
    item->colour = 0x7F00A0B0;
    item->blendMode = 3;
    return item;
}

std::unique_ptr<cStyle::cItem> MakeGradationFillStyle()
{
    auto item = std::make_unique<cStyle::cGradationFillStyle>();
    item->enabled = false;
    item->blendMode = 2;
    item->angle = 45;
    item->scale = 80;
    item->opacity = 128;
    item->luminanceMode = true;
    item->centreX = -20;
    item->centreY = 120;
    item->fitShorterSide = 1;
    SetGradient(item->gradientFill);
    return item;
}

// The tile scales are written as 32-bit floats. The texture picture block comes last, after the
// flags.
std::unique_ptr<cStyle::cItem> MakeTexture()
{
    auto item = std::make_unique<cStyle::cTexture>();
    item->enabled = false;
    item->mode = 1;
    item->blendMode = 14;
    item->tileScaleX = 0.5f;
    item->tileScaleY = 2.25f;
    item->opacity = 99;
    item->flags = 5;
    item->texture = Pattern(3, 2);
    return item;
}

std::unique_ptr<cStyle::cItem> MakeRound()
{
    // A round record holds only the radius after its header. Version 0 has no enabled byte.
    auto item = std::make_unique<cStyle::cRound>();
    item->enabled = false;
    item->radius = 33;
    return item;
}

std::unique_ptr<cStyle::cItem> MakeBorder()
{
    auto item = std::make_unique<cStyle::cBorder>();
    item->enabled = false;
    item->fill.nonZero = true;
    item->fill.colour = 0xFF0000FF;
    item->left = 1;
    item->top = 2;
    // A negative right edge checks that the edges are written and read as signed 32-bit values.
    item->right = -3;
    item->bottom = 4;
    return item;
}

// Pairs a kind's file code with a factory for a fully set item. The first four bytes of that
// item's record must hold this code.
struct cKind
{
    uint32_t code;
    std::function<std::unique_ptr<cStyle::cItem>()> make;
};

const std::vector<cKind>& Kinds()
{
    // Codes 1 to 13 in order, the same mapping that StyleItemCodeTest checks against CreateItem.
    // The vector is static, so it is built on the first call only.
    static const std::vector<cKind> kinds = {
        {1, MakeOutline},
        {2, [] { return MakeShadow<cStyle::cDropShadow>(Painter::BlendMode::Normal); }},
        {3, [] { return MakeShadow<cStyle::cInnerShadow>(kMultiply); }},
        {4, [] { return MakeGlow<cStyle::cOuterGlow>(Painter::BlendMode::Normal); }},
        {5, [] { return MakeGlow<cStyle::cInnerGlow>(kMultiply); }},
        {6, MakeBevel},
        {7, MakeGlassShadow},
        {8, MakeFrame},
        {9, MakeColorFill},
        {10, MakeGradationFillStyle},
        {11, MakeTexture},
        {12, MakeRound},
        {13, MakeBorder},
    };
    return kinds;
}

}  // namespace

TEST(StyleBlock, EveryKindRoundTripsAndResavesIdentically)
{
    for (const cKind& kind : Kinds()) {
        SCOPED_TRACE(kind.code);
        const std::unique_ptr<cStyle::cItem> item = kind.make();
        bool ok = false;
        const std::vector<uint8_t> bytes = ItemBytes(*item, &ok);
        ASSERT_TRUE(ok);
        // The code check below reads four bytes, so a shorter record stops the test here.
        ASSERT_GE(bytes.size(), 4u);
        // The code is stored little-endian, so code 8 appears as 08 00 00 00. The top byte is cast
        // before the 24-bit shift so the shift is done in unsigned arithmetic.
        EXPECT_EQ(kind.code, uint32_t(bytes[0] | bytes[1] << 8 | bytes[2] << 16 | uint32_t(bytes[3]) << 24));

        cStyle style;
        ASSERT_TRUE(ReadItems(bytes, style));
        ASSERT_EQ(1u, style.items.size());
        // typeid on the dereferenced pointers compares dynamic types, so the reader must create
        // the very class that the code names.
        EXPECT_EQ(typeid(*item), typeid(*style.items[0]));
        // Every stored field differs from its default, so a field lost on either side changes
        // the second write.
        EXPECT_EQ(bytes, ItemBytes(*style.items[0]));
    }
}

TEST(StyleBlock, AStyleListCarriesEveryKindInOrder)
{
    cStyle style;
    // The style-level flag is written as well. The read below must return false for it.
    style.enabled = false;
    for (const cKind& kind : Kinds())
        style.items.push_back(kind.make().release());
    bool ok = false;
    const std::vector<uint8_t> bytes = WriteToBytes([&](cQVFile& file) { return file.WriteStyle(style); }, &ok);
    ASSERT_TRUE(ok);

    cStyle read;
    // A stale item is placed first. The size and type checks below pass only if ReadStyle drops it
    // rather than appending after it.
    read.items.push_back(new cStyle::cRound);
    ASSERT_TRUE(ReadFromBytes(bytes, [&](cQVFile& file) { return file.ReadStyle(read); }));
    EXPECT_FALSE(read.enabled);
    ASSERT_EQ(style.items.size(), read.items.size());
    for (size_t i = 0; i < style.items.size(); ++i)
        EXPECT_EQ(typeid(*style.items[i]), typeid(*read.items[i])) << i;
    // Writing the style that was read gives the same bytes, so no item or field is lost across the
    // whole list.
    EXPECT_EQ(bytes, WriteToBytes([&](cQVFile& file) { return file.WriteStyle(read); }));

    // An item count that the bytes left cannot hold fails before any item is read.
    const std::vector<uint8_t> hostile =
        cQVBytes().u16(1).u8(1).u32(0xFFFFFFFF).raw(ItemBytes(*MakeRound())).bytes();
    cStyle none;
    EXPECT_FALSE(ReadFromBytes(hostile, [&](cQVFile& file) { return file.ReadStyle(none); }));
    // Even the valid Round record after the bad count is not added.
    EXPECT_TRUE(none.items.empty());
}

TEST(StyleBlock, ReadPicturesAndCutFramePieces)
{
    cStyle style;
    ASSERT_TRUE(ReadItems(ItemBytes(*MakeFrame()), style));
    // The round-trip test shows that code 8 reads as a cFrame, so a static_cast is enough here.
    const auto& frame = static_cast<const cStyle::cFrame&>(*style.items[0]);
    EXPECT_TRUE(PainterTest::SamePixels(Pattern(5, 6), frame.framePicture));
    // The pieces come from the frame picture scaled by 150 % (7 x 9) with margins 1, 3, 1, 3.
    EXPECT_EQ(1, frame.pieces[cStyle::cFrame::TopLeft].GetWidth());
    // At 150 %, the 5 x 6 picture becomes 7 x 9 (7.5 is taken down). A margin of 1 becomes 1 and a
    // margin of 2 becomes 3, so the top-left piece is 1 wide and 3 tall.
    EXPECT_EQ(3, frame.pieces[cStyle::cFrame::TopLeft].GetHeight());
    // The top piece spans the scaled width less both side margins: 7 - 1 - 1 = 5.
    EXPECT_EQ(5, frame.pieces[cStyle::cFrame::Top].GetWidth());

    cStyle textured;
    ASSERT_TRUE(ReadItems(ItemBytes(*MakeTexture()), textured));
    // The texture's picture survives its own block pixel for pixel.
    EXPECT_TRUE(PainterTest::SamePixels(Pattern(3, 2), static_cast<const cStyle::cTexture&>(*textured.items[0]).texture));
}

TEST(StyleBlock, GoldenBytes)
{
    // The item fill sub-block and the gradient blocks of SetGradient, as laid down by hand.
    const auto itemFill = [](cQVBytes& b, uint32_t colour) { b.u16(1).u8(1).colour(colour); };
    // The fill block holds version 1, the winding byte, type 2 (Rectangle as SetGradient sets it),
    // the name, and the start and end points. The gradient block follows: version 0, then alpha
    // count 3, with each stop written as its own u16 version, position and alpha. Then colour
    // count 2, with each stop written as version, position, colour and a signed value.
    const auto gradientFill = [](cQVBytes& b) {
        b.u16(1).u8(1).u32(2).wide(u"Sunrise 해").i32(-3).i32(4).i32(250).i32(-6);
        b.u16(0).u32(3).u16(0).u8(0).u8(200).u16(0).u8(128).u8(17).u16(0).u8(255).u8(90);
        b.u32(2).u16(0).u8(10).colour(0x00123456).i32(-7).u16(0).u8(200).colour(0x00ABCDEF).i32(99);
    };

    cQVBytes outline;
    // The record opens with code 1, item version 0, enabled 0, width 7 and fill kind 1. The colour
    // fill sub-block follows, then the gradient sub-block at version 1, which ends after the fill
    // with the centre and fit fields.
    outline.u32(1).u16(0).u8(0).i32(7).u32(1);
    outline.u16(0).u8(0).colour(0x80112233).u32(5);
    outline.u16(1).u8(0).u32(19).i32(-30).i32(150).u32(77).u8(1);
    gradientFill(outline);
    outline.i32(10).i32(90).u32(1);

    cQVBytes innerShadow;
    // The shadow and its fill sub-block are both version 1, so the fill carries its winding byte.
    // After distance, angle and size comes the blend mode.
    innerShadow.u32(3).u16(1).u8(0);
    itemFill(innerShadow, 0x40FF8000);
    innerShadow.u32(12).u32(uint32_t(-135)).u32(9).u32(uint32_t(kMultiply));

    cQVBytes outerGlow;
    // Although the outer glow is built with Multiply, its record ends after spread 4 and size 13,
    // with no blend mode.
    outerGlow.u32(4).u16(0).u8(0);
    itemFill(outerGlow, 0xC000FF00);
    outerGlow.u32(4).u32(13);

    cQVBytes bevel;
    bevel.u32(6).u16(0).u8(0).u32(3).u32(6).u32(1).u32(120).u8(1).u32(60).u32(30).colour(0xC0FFEEDD).colour(0x80102030);

    cQVBytes frame;
    // The picture block is embedded exactly as PictureBytes yields it, between the four margins
    // and the opacity.
    frame.u32(8).u16(0).u8(0).u32(14).i32(1).i32(2).i32(1).i32(2).raw(PictureBytes(Pattern(5, 6))).u32(200);
    frame.i32(3).i32(-1).i32(4).i32(5).wide(u"Oak 액자").u32(1).u8(1).u8(1).u32(150);

    cQVBytes texture;
    // Version 1 has the enabled byte after the version. The record then holds mode, blend mode,
    // the two float scales, opacity and flags, and ends with the picture block.
    texture.u32(11).u16(1).u8(0).u32(1).u32(14).f32(0.5f).f32(2.25f).u32(99).u32(5).raw(PictureBytes(Pattern(3, 2)));

    cQVBytes border;
    // Both the border and its fill sub-block are version 1, so the enabled byte and the winding
    // byte are both present.
    border.u32(13).u16(1).u8(0);
    itemFill(border, 0xFF0000FF);
    border.i32(1).i32(2).i32(-3).i32(4);

    // `golden` refers to the builders above, which live until the end of the test.
    const struct
    {
        std::unique_ptr<cStyle::cItem> item;
        const cQVBytes& golden;
    } cases[] = {
        {MakeOutline(), outline},
        {MakeShadow<cStyle::cInnerShadow>(kMultiply), innerShadow},
        {MakeGlow<cStyle::cOuterGlow>(kMultiply), outerGlow},
        {MakeBevel(), bevel},
        {MakeFrame(), frame},
        {MakeTexture(), texture},
        {MakeBorder(), border},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(typeid(*c.item).name());
        // Only the write side is compared here. The round-trip test covers reading the same bytes.
        EXPECT_EQ(c.golden.bytes(), ItemBytes(*c.item));
    }
}

TEST(StyleBlock, BlendModeIsKeptOnlyByTheInnerShadowAndInnerGlow)
{
    const struct
    {
        std::unique_ptr<cStyle::cItem> item;
        Painter::BlendMode expected;
    } cases[] = {
        {MakeShadow<cStyle::cDropShadow>(kMultiply), Painter::BlendMode::Normal},
        {MakeGlow<cStyle::cOuterGlow>(kMultiply), Painter::BlendMode::Normal},
        {MakeShadow<cStyle::cInnerShadow>(kMultiply), kMultiply},
        {MakeGlow<cStyle::cInnerGlow>(kMultiply), kMultiply},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(typeid(*c.item).name());
        cStyle style;
        ASSERT_TRUE(ReadItems(ItemBytes(*c.item), style));
        const cStyle::cItem* read = style.items[0];
        // The cast picks the shadow or glow base. If the item is neither, the reference cast in
        // the else branch throws std::bad_cast, which gtest reports as a failure.
        if (const auto* shadow = dynamic_cast<const cStyle::cShadow*>(read))
            EXPECT_EQ(c.expected, shadow->blendMode);
        else
            EXPECT_EQ(c.expected, dynamic_cast<const cStyle::cGlow&>(*read).blendMode);
    }
}

TEST(StyleBlock, OlderVersionsKeepTheDefaultsOfTheFieldsTheyLack)
{
    // An empty picture's block, used as the version-0 texture's picture.
    const std::vector<uint8_t> emptyPicture = PictureBytes(Painter::cPicture());
    // Gradient fill block 0 (no winding byte) with an empty gradient.
    const auto gradientFill0 = [](cQVBytes& b) { b.u16(0).u32(1).wide(u"").i32(1).i32(2).i32(3).i32(4).u16(0).u32(0).u32(0); };

    cQVBytes overlay0;
    // A version-0 overlay holds enabled 1, blend 0, angle 15, scale 90, opacity 255, luminance 0
    // and then fill block 0. No centre or fit fields follow.
    overlay0.u32(10).u16(0).u8(1).u32(0).i32(15).i32(90).u32(255).u8(0);
    gradientFill0(overlay0);
    cQVBytes innerShadow0;
    // The item and its fill sub-block are both version 0, so there is no winding byte. Then come
    // colour, distance 3, angle 90 and size 4, with no blend mode.
    innerShadow0.u32(3).u16(0).u8(1).u16(0).colour(0xFF112233).u32(3).u32(90).u32(4);
    cQVBytes innerGlow0;
    // Version 0 holds the fill sub-block, spread 2 and size 6, with no blend mode.
    innerGlow0.u32(5).u16(0).u8(1).u16(0).colour(0xFF112233).u32(2).u32(6);
    cQVBytes glass0;
    // Version 0 holds tint, gap 10 and height 50, with no start opacity after them.
    glass0.u32(7).u16(0).u8(1).colour(0xFF000000).u32(10).u32(50);
    cQVBytes texture0;
    // A version-0 texture has no enabled byte. The first u32 after the version is the mode.
    texture0.u32(11).u16(0).u32(1).u32(0).f32(1.5f).f32(1.5f).u32(255).u32(0).raw(emptyPicture);
    cQVBytes round0;
    // A version-0 round holds only the radius, 7, after the version.
    round0.u32(12).u16(0).u32(7);
    cQVBytes border0;
    // There is no enabled byte, and the fill sub-block is version 0 with no winding byte. Then
    // come the colour and the four edges, all 1.
    border0.u32(13).u16(0).u16(0).colour(0xFF00FF00).i32(1).i32(1).i32(1).i32(1);

    const struct
    {
        const char* name;
        const cQVBytes& bytes;
        std::function<void(const cStyle::cItem&)> check;
    } cases[] = {
        {"gradient overlay 0: centred, not fitted", overlay0,
         [](const cStyle::cItem& item) {
             const auto& overlay = static_cast<const cStyle::cGradationFillStyle&>(item);
             // The centre defaults to 50, 50 and fit to 0, because block 0 ends at the fill.
             EXPECT_EQ(50, overlay.centreX);
             EXPECT_EQ(50, overlay.centreY);
             EXPECT_EQ(0, overlay.fitShorterSide);
             EXPECT_EQ(15, overlay.angle);
             EXPECT_FALSE(overlay.gradientFill.nonZero);
             // Type 1 reads as Radial. endY is the fourth point value, 4.
             EXPECT_EQ(Painter::GradationType::Radial, overlay.gradientFill.type);
             EXPECT_EQ(4, overlay.gradientFill.endY);
         }},
        {"inner shadow 0: blend mode 0, even-odd fill", innerShadow0,
         [](const cStyle::cItem& item) {
             const auto& shadow = static_cast<const cStyle::cInnerShadow&>(item);
             EXPECT_EQ(Painter::BlendMode::Normal, shadow.blendMode);
             EXPECT_FALSE(shadow.fill.nonZero);
             EXPECT_EQ(0xFF112233u, shadow.fill.colour);
             EXPECT_EQ(4, shadow.size);
         }},
        {"inner glow 0: blend mode 0", innerGlow0,
         [](const cStyle::cItem& item) {
             const auto& glow = static_cast<const cStyle::cInnerGlow&>(item);
             EXPECT_EQ(Painter::BlendMode::Normal, glow.blendMode);
             EXPECT_EQ(6, glow.size);
         }},
        {"glass shadow 0: start opacity 100", glass0,
         [](const cStyle::cItem& item) {
             const auto& glass = static_cast<const cStyle::cGlassShadow&>(item);
             // The start opacity keeps its default of 100, while the height 50 comes from the
             // bytes.
             EXPECT_EQ(100, glass.startOpacity);
             EXPECT_EQ(50, glass.height);
         }},
        {"texture 0: enabled", texture0,
         [](const cStyle::cItem& item) {
             // With no enabled byte in version 0, the item keeps its default of enabled.
             EXPECT_TRUE(item.enabled);
             EXPECT_EQ(1, static_cast<const cStyle::cTexture&>(item).mode);
         }},
        {"round 0: enabled", round0,
         [](const cStyle::cItem& item) {
             EXPECT_TRUE(item.enabled);
             EXPECT_EQ(7, static_cast<const cStyle::cRound&>(item).radius);
         }},
        {"border 0: enabled", border0,
         [](const cStyle::cItem& item) {
             EXPECT_TRUE(item.enabled);
             EXPECT_EQ(0xFF00FF00u, static_cast<const cStyle::cBorder&>(item).fill.colour);
             EXPECT_EQ(1, static_cast<const cStyle::cBorder&>(item).bottom);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        cStyle style;
        // `left` starts at nonzero, so the check below shows the read used every byte of the
        // record.
        uint64_t left = 1;
        ASSERT_TRUE(ReadFromBytes(c.bytes.bytes(), [&](cQVFile& file) { return file.ReadStyleItem(style); }, false, &left));
        EXPECT_EQ(0u, left);
        ASSERT_EQ(1u, style.items.size());
        c.check(*style.items[0]);
    }
}

TEST(StyleBlock, GradientCountsAreSignedAndBoundedByTheBytesLeft)
{
    // A negative count is no stops; the stops the gradient held before are gone.
    Painter::cGradation gradation;
    // The bytes are gradient version 0, alpha count -1 and colour count -5. Both counts read as
    // zero stops, and all 10 bytes are used.
    const std::vector<uint8_t> negative = cQVBytes().u16(0).i32(-1).i32(-5).bytes();
    uint64_t left = 1;
    ASSERT_TRUE(ReadFromBytes(negative, [&](cQVFile& file) { return file.ReadGradation(gradation); }, false, &left));
    EXPECT_TRUE(gradation.alphaStops.empty());
    EXPECT_TRUE(gradation.colorStops.empty());
    EXPECT_EQ(0u, left);

    // Counts that the bytes left cannot hold fail the gradient block before anything is read.
    for (int32_t count : {INT32_MAX, 4}) {
        SCOPED_TRACE(count);
        const std::vector<uint8_t> huge = cQVBytes().u16(0).i32(count).u16(0).u8(1).u8(2).bytes();
        EXPECT_FALSE(ReadFromBytes(huge, [&](cQVFile& file) { return file.ReadGradation(gradation); }));
        EXPECT_TRUE(gradation.alphaStops.empty());
        // A colour stop needs 11 bytes (version, position, colour, value), but only 3 follow the
        // colour count.
        const std::vector<uint8_t> hugeColours = cQVBytes().u16(0).i32(0).i32(count).u16(0).u8(1).bytes();
        EXPECT_FALSE(ReadFromBytes(hugeColours, [&](cQVFile& file) { return file.ReadGradation(gradation); }));
    }

    // The gradient fill stands whatever its gradient block does.
    Painter::cGradationFill fill;
    // The fill is version 1 with winding byte 1, type 3, name "x" and four points. It is followed
    // by a gradient block whose alpha count is INT32_MAX.
    const std::vector<uint8_t> fillBytes =
        cQVBytes().u16(1).u8(1).u32(3).wide(u"x").i32(1).i32(2).i32(3).i32(4).u16(0).i32(INT32_MAX).bytes();
    // ReadGradationFill still returns true. The type and points are kept, and the gradient keeps
    // no stops.
    ASSERT_TRUE(ReadFromBytes(fillBytes, [&](cQVFile& file) { return file.ReadGradationFill(fill); }));
    EXPECT_EQ(Painter::GradationType::Angle, fill.type);
    EXPECT_EQ(4, fill.endY);
    EXPECT_TRUE(fill.stops.alphaStops.empty());
}

TEST(StyleBlock, LegacyTagsAndRecords)
{
    // "InnerSha" fills the tag's eight letters: its record is read again as version 0, so the
    // blend mode is not stored. The fill sub-block's version is a record too.
    cQVBytes innerSha;
    // After the tag come enabled 1, the fill version as a record, winding 0, the colour, distance
    // 8, angle 30 and size 2. No blend mode follows.
    innerSha.tag("InnerSha").u8(1).legacyVersion(1, 0xEE).u8(0).colour(0xFF445566).u32(8).u32(30).u32(2);
    // "IShadow" with version 1 in bytes 8-9 of the same record.
    uint8_t iShadow[16] = {'I', 'S', 'h', 'a', 'd', 'o', 'w', 0, 1, 0};
    cQVBytes iShadowBytes;
    // This record holds enabled 0, the fill version record, winding 1, the colour, distance 1,
    // angle 2, size 3, and then blend mode 14, which version 1 stores.
    iShadowBytes.raw(iShadow, 16).u8(0).legacyVersion(1).u8(1).colour(0x11223344).u32(1).u32(2).u32(3).u32(14);
    // A gradient overlay whose stop versions are records.
    cQVBytes gFill;
    // An overlay record holds enabled 1, blend 0, angle 0, scale 100, opacity 255 and luminance 0.
    gFill.tag("GFill").u8(1).u32(0).i32(0).i32(100).u32(255).u8(0);
    // The fill holds its version record (1), winding 0, type 0, an empty name and four point
    // values, with the third set to 9.
    gFill.legacyVersion(1).u8(0).u32(0).wide(u"").i32(0).i32(0).i32(9).i32(0);
    // The gradient's version record is followed by one alpha stop (version record, position 0,
    // alpha 255) and one colour stop (version record, position 255, colour, value 0).
    gFill.legacyVersion(0).u32(1).legacyVersion(0).u8(0).u8(255).u32(1).legacyVersion(0).u8(255).colour(0x00FF0000).i32(0);

    cStyle style;
    // The three records are joined and read with legacy on. Each read must end exactly where the
    // next record begins for all three items to appear.
    ASSERT_TRUE(ReadItems(cQVBytes().raw(innerSha.bytes()).raw(iShadowBytes.bytes()).raw(gFill.bytes()).bytes(), style,
                          true));
    ASSERT_EQ(3u, style.items.size());
    const auto& first = dynamic_cast<const cStyle::cInnerShadow&>(*style.items[0]);
    EXPECT_EQ(0xFF445566u, first.fill.colour);
    EXPECT_EQ(Painter::BlendMode::Normal, first.blendMode);
    EXPECT_EQ(2, first.size);
    const auto& second = dynamic_cast<const cStyle::cInnerShadow&>(*style.items[1]);
    EXPECT_FALSE(second.enabled);
    EXPECT_TRUE(second.fill.nonZero);
    EXPECT_EQ(Painter::BlendMode(14), second.blendMode);
    const auto& third = dynamic_cast<const cStyle::cGradationFillStyle&>(*style.items[2]);
    ASSERT_EQ(1u, third.gradientFill.stops.alphaStops.size());
    EXPECT_EQ(255, third.gradientFill.stops.alphaStops[0].alpha);
    ASSERT_EQ(1u, third.gradientFill.stops.colorStops.size());
    EXPECT_EQ(0x00FF0000u, third.gradientFill.stops.colorStops[0].colour);

    // A tag that names no kind fails the record.
    cStyle other;
    // The record has a well-formed tag, but "Shadow" names no kind, so no item is added.
    EXPECT_FALSE(ReadItems(cQVBytes().tag("Shadow").u8(1).bytes(), other, true));
    EXPECT_TRUE(other.items.empty());
}

TEST(StyleBlock, UnknownCodesAndKindsFail)
{
    for (uint32_t code : {0u, 14u, 0xFFFFFFFFu}) {
        SCOPED_TRACE(code);
        cStyle style;
        int32_t error = 0;
        // A record with the code, version 0 and enabled 1. Codes 0 and 14 lie just outside 1 to
        // 13, and 0xFFFFFFFF is the largest code.
        EXPECT_FALSE(ReadItems(cQVBytes().u32(code).u16(0).u8(1).bytes(), style, false, &error));
        // The file object reports a format error, not just a false result.
        EXPECT_EQ(cQVFile::kErrorFormat, error);
        EXPECT_TRUE(style.items.empty());
    }
    // An item of a class the files have no code for writes nothing.
    DocumentTest::cGrowItem foreign(2);
    // `ok` starts true so the check below shows that the write reported failure.
    bool ok = true;
    EXPECT_TRUE(ItemBytes(foreign, &ok).empty());
    EXPECT_FALSE(ok);
}

TEST(StyleBlock, CutBlocksKeepDefaultsButNestedBlocksMustBeWhole)
{
    // A drop shadow cut after its distance: the angle and size keep their defaults.
    std::vector<uint8_t> bytes = ItemBytes(*MakeShadow<cStyle::cDropShadow>(Painter::BlendMode::Normal));
    // 4 (code) + 2 (version) + 1 (enabled) + 7 (fill: version 2, winding 1, colour 4) + 4
    // (distance) + 2 bytes of the angle = 20. The half angle is dropped, so angle and size keep
    // their defaults of 45 and 2.
    bytes.resize(4 + 2 + 1 + 7 + 4 + 2);
    cStyle style;
    ASSERT_TRUE(ReadItems(bytes, style));
    const auto& shadow = static_cast<const cStyle::cDropShadow&>(*style.items[0]);
    EXPECT_EQ(12, shadow.distance);
    EXPECT_EQ(45, shadow.angle);
    EXPECT_EQ(2, shadow.size);

    // Cut inside a nested block (the frame's picture, the outline's colour fill), the item fails.
    for (const auto& make : {MakeFrame, MakeOutline}) {
        std::vector<uint8_t> cut = ItemBytes(*make());
        // The frame is cut after code, version, enabled, blend mode and four margins (16 bytes),
        // plus 5 bytes of the picture block. The outline is cut after code, version, enabled,
        // width and fill kind, plus 3 bytes of its colour fill, which is the fill's version and
        // enabled byte without the colour.
        cut.resize(make == MakeFrame ? 4 + 2 + 1 + 4 + 16 + 5 : 4 + 2 + 1 + 4 + 4 + 3);
        cStyle failed;
        EXPECT_FALSE(ReadItems(cut, failed));
        EXPECT_TRUE(failed.items.empty());
    }

    // A block version newer than the kind's fails the item.
    cStyle newer;
    // A round (code 12) at block version 2, with enabled 1 and radius 3, is rejected as too new.
    EXPECT_FALSE(ReadItems(cQVBytes().u32(12).u16(2).u8(1).u32(3).bytes(), newer));
}
