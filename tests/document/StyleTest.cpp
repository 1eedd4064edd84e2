/*
 * Tests how a layer style renders and measures its chain of items, and the per-pixel blends beside
 * it. A style runs its enabled items in order: the first reads the source, the last writes the
 * output, and the ones between alternate between two scratch pictures. The extent is found by
 * passing the rectangle through the same enabled items. Other tests cover stopping for
 * cancellation, an item whose output cannot be created, and deep copies. The last two tests check
 * PutBehind and InnerTint against worked pixel values.
 */
#include "document/Style.h"

#include "base/Cancellation.h"
#include "base/ParallelFor.h"
#include "document/BevelAndEmboss.h"
#include "document/DropShadow.h"
#include "document/InnerGlow.h"
#include "document/InnerShadow.h"
#include "document/OuterGlow.h"
#include "painter/Channel.h"

#include "DocumentTestKinds.h"
#include "StyleTestLayers.h"
#include "painter/TestPictures.h"

#include <gtest/gtest.h>

#include <cstring>
#include <iterator>
#include <memory>

using DocumentTest::cGrowItem;
using DocumentTest::cRenderCall;
using PainterTest::MakeFilled;
using PainterTest::MakePicture;
using PainterTest::PixelAt;
using PainterTest::SamePixels;

namespace
{

// Turns GetExtent's output parameter into a return value so the tests can compare rectangles
// directly.
cRect ExtentOf(const Style::cStyle& style, const cRect& r)
{
    cRect out;
    style.GetExtent(out, r.left, r.top, r.right, r.bottom);
    return out;
}

TEST(Style, WithoutEnabledItemsRendersAnExactCopyAndKeepsTheExtent)
{
    // The source has an opaque pixel, a half-transparent one, a fully transparent one and a nearly
    // transparent one, so the copy must keep every byte exactly, alpha included.
    const Painter::cPicture source = MakePicture(2, 2, {0x80102030, 0xFF405060, 0x00000000, 0x01FFFFFF});
    for (bool withDisabled : {false, true}) {
        Style::cStyle style;
        if (withDisabled) {
            // A large margin on a disabled item would show in both the pixels and the extent if
            // the item were not skipped.
            style.items.push_back(new cGrowItem(5));
            style.items.back()->enabled = false;
        }
        Painter::cPicture out;
        style.Render(out, source);
        EXPECT_TRUE(SamePixels(source, out)) << withDisabled;
        EXPECT_EQ(cRect(0, 0, 2, 2), ExtentOf(style, source.GetRect()));

        // out still holds the previous 2 x 2 result here, so rendering an empty source has to
        // empty it rather than leave it as it was.
        Painter::cPicture empty;
        style.Render(out, empty);
        EXPECT_TRUE(out.IsEmpty());
    }
}

TEST(Style, ExtentChainsEnabledItemsOnlyAndLeavesEmptyRectanglesAlone)
{
    Style::cStyle style;
    style.items.push_back(new cGrowItem(2));
    style.items.push_back(new cGrowItem(100));
    style.items.back()->enabled = false;
    // Only margins 2 and 9 are enabled, so each side moves out by 11. For example, {0, 0, 10, 20}
    // becomes {-11, -11, 21, 31}. A rectangle with zero width or height comes back unchanged.
    style.items.push_back(new cGrowItem(9));

    struct
    {
        cRect in;
        cRect expected;
    } const cases[] = {
        {{0, 0, 10, 20}, {-11, -11, 21, 31}},
        {{5, 5, 5, 20}, {5, 5, 5, 20}},  // zero width
        {{3, 7, 9, 7}, {3, 7, 9, 7}},    // zero height
        {{0, 0, 0, 0}, {0, 0, 0, 0}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.expected, ExtentOf(style, c.in));
}

TEST(Style, RenderChainsItemsThroughTwoScratchPicturesIntoOut)
{
    std::vector<cRenderCall> log;
    Style::cStyle style;
    style.items.push_back(new cGrowItem(1, &log));
    style.items.push_back(new cGrowItem(7, &log));
    style.items.back()->enabled = false;  // skipped: neither rendered nor counted in the extent
    style.items.push_back(new cGrowItem(2, &log));
    style.items.push_back(new cGrowItem(1, &log, 0xFF00FF00));

    // The enabled margins are 1, 2 and 1 around a 1 x 1 source, so the widths go 1 → 3 → 7 → 9.
    const Painter::cPicture source = MakePicture(1, 1, {0xFFFF0000});
    Painter::cPicture out;
    style.Render(out, source);

    ASSERT_EQ(3u, log.size());
    // The first call reads the caller's source and the last call writes straight into out. No
    // extra copy comes at either end.
    EXPECT_EQ(&source, log[0].input);
    EXPECT_EQ(&out, log[2].output);
    // The first two outputs are different pictures, so the chain really uses two scratch buffers.
    // The loop below checks that each item reads the picture the one before it wrote, and never
    // its own output.
    EXPECT_NE(log[0].output, log[1].output);
    for (size_t i = 0; i < log.size(); ++i) {
        EXPECT_NE(log[i].input, log[i].output) << i;
        if (i > 0) {
            EXPECT_EQ(log[i - 1].output, log[i].input) << i;
        }
    }
    EXPECT_EQ(1, log[0].inputWidth);
    EXPECT_EQ(3, log[1].inputWidth);
    EXPECT_EQ(7, log[2].inputWidth);

    ASSERT_EQ(9, out.GetWidth());
    ASSERT_EQ(9, out.GetHeight());
    EXPECT_EQ(0xFFFF0000u, PixelAt(out, 4, 4));  // the source, grown by 1 + 2 + 1
    // Pixel 3,3 lies one step outside the source, in the margin added by the first item.
    EXPECT_EQ(0x00000000u, PixelAt(out, 3, 3));  // the transparent margins of the first two items
    EXPECT_EQ(0xFF00FF00u, PixelAt(out, 0, 0));  // the last item's ring
}

// A grow item that cancels the source it is given as it renders: the items after it come while the result is no
// longer wanted.
class cCancellingItem : public cGrowItem
{
public:
    cCancellingItem(Thread::cCancellation& cancellation, std::vector<cRenderCall>* log)
        : cGrowItem(1, log), m_cancellation(cancellation)
    {
    }
    // Cancelling only after the base render means this item's own call is logged. The item after
    // it is the only one that should be missing.
    void Render(Painter::cPicture& out, const Painter::cPicture& source) override
    {
        cGrowItem::Render(out, source);
        m_cancellation.Cancel();
    }

private:
    Thread::cCancellation& m_cancellation;
};

TEST(Style, RenderStartsNoItemAfterTheResultIsUnwanted)
{
    std::vector<cRenderCall> log;
    Thread::cCancellation unwanted;
    Style::cStyle style;
    style.items.push_back(new cGrowItem(1, &log));
    style.items.push_back(new cCancellingItem(unwanted, &log));
    style.items.push_back(new cGrowItem(1, &log));

    const Painter::cPicture source = MakePicture(1, 1, {0xFFFF0000});
    Painter::cPicture out;
    {
        // Render runs inside a loop scope tied to unwanted, so the cancellation made inside the
        // second item is seen before the third starts. Two log entries mean the third never ran.
        Thread::cLoopScope scope(0, &unwanted);
        style.Render(out, source);
    }
    EXPECT_EQ(2u, log.size());
}

// In a scope whose cancellation is cancelled the effects leave their effect out: each output is the source alone
// where the effect's extent places it, on transparency.
TEST(Style, EffectsLeaveTheirEffectOutInACancelledScope)
{
    auto* dropShadow = new Style::cStyle::cDropShadow();
    auto* innerShadow = new Style::cStyle::cInnerShadow();
    auto* outerGlow = new Style::cStyle::cOuterGlow();
    auto* innerGlow = new Style::cStyle::cInnerGlow();
    auto* bevel = new Style::cStyle::cBevelAndEmboss();
    // The unique_ptr array owns the five effects, so they are deleted when the test ends. The raw
    // pointers above only serve to fill it.
    const std::unique_ptr<Style::cStyle::cItem> items[] = {std::unique_ptr<Style::cStyle::cItem>(dropShadow),
                                                           std::unique_ptr<Style::cStyle::cItem>(innerShadow),
                                                           std::unique_ptr<Style::cStyle::cItem>(outerGlow),
                                                           std::unique_ptr<Style::cStyle::cItem>(innerGlow),
                                                           std::unique_ptr<Style::cStyle::cItem>(bevel)};
    const Painter::cPicture source = MakeFilled(40, 30, 0xFF608040);
    Thread::cCancellation unwanted;
    // The cancellation is set before any render, so every effect starts out in a cancelled scope.
    unwanted.Cancel();
    for (size_t i = 0; i < std::size(items); ++i) {
        const cRect extent = StyleTest::ExtentOf(*items[i], 0, 0, 40, 30);
        // The expected picture is transparent and the size of the effect's extent, with the source
        // copied in at -left, -top. For example, an extent starting at -5 places the source at x =
        // 5.
        Painter::cPicture alone = MakeFilled(extent.GetWidth(), extent.GetHeight(), 0);
        alone.CopyRect(-extent.left, -extent.top, source, source.GetRect());
        Painter::cPicture stopped;
        {
            Thread::cLoopScope scope(0, &unwanted);
            stopped = StyleTest::RenderItem(*items[i], source);
        }
        EXPECT_TRUE(SamePixels(alone, stopped)) << i;
        // Outside the scope the same item must give a different picture. This shows the match
        // above comes from the cancellation and not from default settings that draw nothing.
        EXPECT_FALSE(SamePixels(alone, StyleTest::RenderItem(*items[i], source))) << i;  // the effect shows
    }
}

TEST(Style, TheEffectsChannelPassesWriteNothingInACancelledScope)
{
    constexpr uint8_t kUnwritten = 0x5A;
    Painter::cChannel source;
    ASSERT_TRUE(source.Create(64, 48));
    for (int32_t y = 0; y < 48; ++y)
        for (int32_t x = 0; x < 64; ++x)
            source.GetRow(y)[x] = (x / 8 + y / 8) % 2 != 0 ? 255 : 0;
    const auto unwritten = [](const Painter::cChannel& channel) {
        for (int32_t y = 0; y < channel.GetHeight(); ++y)
            for (int32_t x = 0; x < channel.GetWidth(); ++x)
                if (channel.GetRow(y)[x] != kUnwritten)
                    return false;
        return true;
    };
    Thread::cCancellation unwanted;
    unwanted.Cancel();
    for (int pass = 0; pass < 3; ++pass) {
        for (bool stopped : {true, false}) {
            Painter::cChannel out;
            ASSERT_TRUE(out.Create(64, 48));
            for (int32_t y = 0; y < 48; ++y)
                std::memset(out.GetRow(y), kUnwritten, 64);
            {
                Thread::cLoopScope scope(0, stopped ? &unwanted : nullptr);
                if (pass == 0)
                    out.GaussianBlur(source, 0, 0, 3);
                else if (pass == 1)
                    out.Dilate(source, 3, 0, 0);
                else
                    out.Erode(source, 3, 0, 0);
            }
            // The check works both ways: in a cancelled scope nothing may change, and without
            // cancellation at least one byte must differ from 0x5A.
            EXPECT_EQ(stopped, unwritten(out)) << pass;
        }
    }
}

TEST(Style, AnItemWhoseOutputCannotBeCreatedIsSkippedAndTheNextReadsNothingStale)
{
    std::vector<cRenderCall> log;
    Style::cStyle style;
    style.items.push_back(new cGrowItem(1, &log));       // writes scratch A
    style.items.push_back(new cGrowItem(1, &log));       // writes scratch B
    style.items.push_back(new cGrowItem(20000, &log));   // would write A: 40005 pixels wide, no picture
    // Along the extent chain the widths go 1 → 3 → 5 → 40005 → 5, so only the third item's output
    // is too large to create.
    style.items.push_back(new cGrowItem(-20000, &log));  // back to 5 x 5, reads A

    const Painter::cPicture source = MakePicture(1, 1, {0xFFFF0000});
    Painter::cPicture out;
    style.Render(out, source);

    // Three logged calls mean the third item never rendered. log[2] is the fourth item, and its
    // width of 0 shows that scratch A was emptied and not left with the first item's 3 x 3 output.
    ASSERT_EQ(3u, log.size());
    EXPECT_EQ(1, log[0].inputWidth);
    EXPECT_EQ(3, log[1].inputWidth);
    EXPECT_EQ(0, log[2].inputWidth);  // not the first item's 3 x 3 output left in A
    EXPECT_EQ(5, out.GetWidth());
}

TEST(Style, CopyIsDeep)
{
    Style::cStyle style;
    style.items.push_back(new cGrowItem(3));
    style.items.push_back(new cGrowItem(4));
    style.items.back()->enabled = false;
    style.picture = MakePicture(1, 1, {0xFF123456});
    style.name.Assign(u"Soft");
    style.enabled = false;
    style.secondFlag = true;

    Style::cStyle copy;
    // The assignment must drop this existing item, or copy.items would hold three entries.
    copy.items.push_back(new cGrowItem(50));  // replaced by the assignment
    copy = style;
    ASSERT_EQ(2u, copy.items.size());
    EXPECT_NE(style.items[0], copy.items[0]);
    EXPECT_FALSE(copy.items[1]->enabled);
    EXPECT_TRUE(copy.name.IsEqual(u"Soft"));
    EXPECT_FALSE(copy.enabled);
    EXPECT_TRUE(copy.secondFlag);
    // Different pixel pointers with the same pixel value show that the picture got its own buffer.
    EXPECT_NE(style.picture.GetPixels(), copy.picture.GetPixels());
    EXPECT_EQ(0xFF123456u, PixelAt(copy.picture, 0, 0));

    // Changing the original after the copy must not reach the copy. Scale by 2 then doubles 10 to
    // 20 and the disabled item's 4 to 8.
    static_cast<cGrowItem*>(style.items[0])->margin = 10;
    style.Scale(2, 2, 1, 1);
    EXPECT_EQ(3, static_cast<cGrowItem*>(copy.items[0])->margin);
    EXPECT_EQ(20, static_cast<cGrowItem*>(style.items[0])->margin);
    EXPECT_EQ(8, static_cast<cGrowItem*>(style.items[1])->margin);  // Scale reaches disabled items

    // The copy constructor must be deep as well: the same count, but item pointers of its own.
    const Style::cStyle constructed(copy);
    EXPECT_EQ(2u, constructed.items.size());
    EXPECT_NE(copy.items[1], constructed.items[1]);
}

// Reads four bytes from lowest to highest, so the bytes B, G, R, A in memory read as 0xAARRGGBB,
// the same form the cases use.
uint32_t PixelValue(const uint8_t* p)
{
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

// The inverse of PixelValue: writes v's lowest byte first, so p[3] gets the alpha.
void SetPixelValue(uint8_t* p, uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        p[i] = uint8_t(v >> (8 * i));
}

TEST(Style, PutBehindValues)
{
    struct
    {
        uint32_t pixel;
        uint32_t colour;
        uint32_t coverage;
        uint32_t expected;
    } const cases[] = {
        {0x00000000, 0xFF102030, 255, 0xFF102030},  // empty pixel: the colour at a = 255
        {0x00ABCDEF, 0xFF102030, 0, 0x00102030},    // empty pixel, coverage 0: colour written with alpha 0
        {0x00ABCDEF, 0x80102030, 100, 0x32102030},  // a = 128 * 100 / 255 = 50
        {0x11223344, 0x00FFFFFF, 255, 0x11223344},  // transparent colour: unchanged
        {0xFFFF0000, 0xFF0000FF, 255, 0xFFFF0000},  // opaque pixel: nothing shows through
        // b = 128, a = 255, e = 255 * 127 / 255 = 127, sum 255:
        // red (255 * 128 + 0) / 255 = 128, blue (0 + 255 * 127) / 255 = 127.
        {0x80FF0000, 0xFF0000FF, 255, 0xFF80007F},
        // b = 100, a = 200 * 128 / 255 = 100, e = 100 * 155 / 255 = 60, sum 160:
        // red (200 * 100 + 10 * 60) / 160 = 128, green (0 + 20 * 60) / 160 = 7, blue (0 + 30 * 60) / 160 = 11.
        {0x64C80000, 0xC80A141E, 128, 0xA080070B},
    };
    for (const auto& c : cases) {
        uint8_t p[4];
        SetPixelValue(p, c.pixel);
        // PutBehind changes the pixel in place, so p is refilled from the case before each call.
        Style::PutBehind(p, c.colour, c.coverage);
        EXPECT_EQ(c.expected, PixelValue(p)) << std::hex << c.pixel << " " << c.colour << " " << c.coverage;
    }
}

TEST(Style, InnerTintValues)
{
    struct
    {
        uint32_t source;
        uint32_t colour;
        uint32_t strength;
        uint32_t expected;
    } const cases[] = {
        {0xFF808080, 0xFF000000, 0, 0x00808080},    // D = 0: the source colour, alpha 0
        {0xFF808080, 0xFFFF0000, 255, 0xFFFF0000},  // D = 255: the colour itself
        // D = 128 * 200 / 255 = 100; red ((155 * 64) + 200 * 255 * 128 / 255) / 255 = (9920 + 25600) / 255 = 139;
        // green 155 * 64 / 255 = 38; blue (155 * 64 + 200 * 10 * 128 / 255) / 255 = (9920 + 1003) / 255 = 42.
        {0x12404040, 0xC8FF000A, 128, 0x808B262A},
    };
    for (const auto& c : cases) {
        uint8_t q[4];
        uint8_t t[4];
        SetPixelValue(q, c.source);
        // t starts uninitialised, so the expected value can only match if InnerTint writes all
        // four bytes of t.
        Style::InnerTint(t, q, c.colour, c.strength);
        EXPECT_EQ(c.expected, PixelValue(t)) << std::hex << c.source << " " << c.colour << " " << c.strength;
    }
}

}  // namespace
