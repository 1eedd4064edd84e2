// The base look of the item views probed on picture DCs with a palette whose entries are all
// distinct: headers, tab strips, tool buttons, tree rows and marks, list items, focus frames and
// property rows. Texts are GDI's and the fonts differ between systems: only where text ink lies
// is checked.
#include "skin/Skin_win.h"

#include "SkinProbes_win.h"
#include "painter/DC_win.h"
#include "painter/PictureDC_win.h"
#include "painter/RenderContext.h"
#include "skin/ItemRules.h"
#include "skin/TintPicture.h"

#include <commctrl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <vector>

// Unity batches put this file beside others: its names stay in a namespace of its own.
namespace SkinItemsTest_win {

using Skin::cColorSet;
using SkinTest::EntryName;
using SkinTest::EntryOf;
using SkinTest::Rgb;

namespace
{

// White is the blank background, and Inked treats anything else as drawn. Red and green are
// compared exactly as the pixels of the tree drop marks.
constexpr uint32_t kWhite = 0xFFFFFFFF;
constexpr uint32_t kRed = 0xFFFF0000;
constexpr uint32_t kGreen = 0xFF00FF00;

// Pixels of the area where two pictures differ.
int32_t Differing(const Painter::cPicture& a, const Painter::cPicture& b, const cRect& area)
{
    // Counts the pixels of the area that differ between two pictures. Drawing the same item twice
    // with a single change, then counting here, shows where that change lands, for example where
    // GDI text went.
    int32_t n = 0;
    for (int32_t y = area.top; y < area.bottom; ++y)
        for (int32_t x = area.left; x < area.right; ++x)
            n += Rgb(a, x, y) != Rgb(b, x, y);
    return n;
}

class SkinItems : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Entries of the probe palette are distinct, so a pixel can be traced back to one entry.
        // The item height must exceed 8, because the rectangles below subtract up to 4 from it and
        // must stay non-empty.
        probe = SkinTest::ProbePalette();
        skin.ApplySettings(&probe);
        ih = skin.GetItemHeight();
        ASSERT_GT(ih, 8);
    }

    void Blank(int32_t w, int32_t h)
    {
        // The picture is created anew on every call and filled white, so each case starts from a
        // blank canvas.
        ASSERT_TRUE(pic.Create(w, h));
        pic.GetBuffer().Fill(kWhite);
    }

    const Painter::cPicture& P() { return pic.GetBuffer(); }

    // The entry a pixel was drawn with ("none" for white or anything else).
    std::string At(int32_t x, int32_t y, int32_t tolerance = 2)
    {
        // The default tolerance is 2. Shaded spots are checked with 4 or 8, because a gradient
        // only approaches the entry's colour there.
        return EntryName(EntryOf(probe, Rgb(P(), x, y), tolerance));
    }
    std::string Name(int32_t index) { return EntryName(index); }

    // Pixels of the area that are not white.
    int32_t Inked(const cRect& area)
    {
        // Any pixel that is not exactly white counts, anti-aliased text edges included.
        int32_t n = 0;
        for (int32_t y = area.top; y < area.bottom; ++y)
            for (int32_t x = area.left; x < area.right; ++x)
                n += Rgb(P(), x, y) != kWhite;
        return n;
    }

    // Pixels of the area within tolerance of the entry.
    int32_t Count(int32_t entry, const cRect& area, int32_t tolerance = 2)
    {
        // Delegates to SkinTest::CountEntry with this fixture's probe palette and current picture.
        return SkinTest::CountEntry(probe, P(), area, entry, tolerance);
    }

    // The ink of the area that differs from the colour, row by row: widths of the first and last
    // inked rows.
    void InkRows(const cRect& area, uint32_t background, int32_t& firstWidth, int32_t& lastWidth)
    {
        // Both widths stay -1 when no row differs from the background. firstWidth is taken only
        // once; lastWidth is overwritten by every inked row. For an arrow pointing up with rows 1,
        // 3 and 5 wide, first is 1 and last is 5.
        firstWidth = lastWidth = -1;
        for (int32_t y = area.top; y < area.bottom; ++y) {
            int32_t w = 0;
            for (int32_t x = area.left; x < area.right; ++x)
                w += Rgb(P(), x, y) != background;
            if (w == 0)
                continue;
            if (firstWidth < 0)
                firstWidth = w;
            lastWidth = w;
        }
    }

    // The probe is kept, so a test that changes one of the skin's colours can put the probe's
    // value back.
    Skin::cColorSet probe;
    Skin::cSkin skin;
    GDI::cPictureDC pic;
    int32_t ih = 0;
};

}  // namespace

TEST_F(SkinItems, HeaderBackItemAndDivider)
{
    // The header is the item height plus 6 pixels, so a few pixels of back remain above and below
    // the text rectangle.
    const int32_t h = ih + 6;
    Blank(120, h);
    skin.DrawHeaderBack(pic, cRect(0, 0, 120, h));
    // A raised shading of Face: lighter at the top than at the bottom.
    EXPECT_GT(Rgb(P(), 60, 0) & 0xFF, Rgb(P(), 60, h - 1) & 0xFF);
    // h * 127 / 255 is the row at the gradient's middle stop, where the shading is expected to
    // equal Face within 4. With h = 22 that is row 10.
    EXPECT_EQ(At(60, h * 127 / 255, 4), Name(cColorSet::Face));

    // Five cases: plain, sorted ascending, sorted descending, hot, and hot with pressed.
    const struct
    {
        bool sortColumn, ascending, hot, pressed;
    } cases[] = {
        {false, false, false, false}, {true, true, false, false}, {true, false, false, false},
        {false, false, true, false},  {false, false, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "sort " << c.sortColumn << " ascending " << c.ascending << " hot " << c.hot
                                        << " pressed " << c.pressed);
        Blank(120, h);
        Skin::cHeaderItem item;
        item.column = cRect(10, 0, 110, h);
        // The text rectangle ends ih + 2 pixels before the column's right edge. This keeps the
        // title out of the sort arrow's square, which Inked checks separately.
        item.textRect = cRect(12, 2, 110 - 2 - ih, h - 2);
        item.format = DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX;
        item.title = u"Name 이름";
        item.hot = c.hot;
        item.pressed = c.pressed;
        item.sortColumn = c.sortColumn;
        item.ascending = c.ascending;
        skin.DrawHeaderItem(pic, item);
        // Unhot columns have a Light left edge at x = 10 and a Shadow right edge at x = 109, the
        // last pixel of a column that ends at 110.
        if (!c.hot) {
            EXPECT_EQ(At(10, h / 2), Name(cColorSet::Light)) << "left edge";
            EXPECT_EQ(At(109, h / 2), Name(cColorSet::Shadow)) << "right edge";
        } else {
            // Midlight shaded over the column: raised lighter at the top, sunken darker.
            EXPECT_EQ(At(105, h * 127 / 255, 4), Name(cColorSet::Midlight));
            // & 0xFF takes the low byte, blue in an 0xAARRGGBB value. Since Midlight shading
            // varies it along with the rest, it serves as a lightness measure.
            const bool lighterTop = (Rgb(P(), 105, 0) & 0xFF) > (Rgb(P(), 105, h - 1) & 0xFF);
            EXPECT_EQ(lighterTop, !c.pressed);
        }
        EXPECT_GT(Inked(item.textRect), 0) << "title";
        const cRect square = Skin::SortArrowRect(item.column, ih);
        if (c.sortColumn) {
            int32_t first, last;
            InkRows(square, kWhite, first, last);
            // A zero width would mean no arrow was drawn at all, and the direction check below
            // would be meaningless.
            ASSERT_GT(first, 0);
            // Up: the point at the top; down: the point at the bottom.
            EXPECT_EQ(first < last, c.ascending) << first << " " << last;
            EXPECT_GT(Count(cColorSet::FaceText, square), 0);
        } else {
            // Without a sort column, the square is either fully inked by the hot shading or left
            // untouched. A 10 by 10 square must then show 100 or 0 inked pixels.
            EXPECT_EQ(Inked(square), c.hot ? square.GetWidth() * square.GetHeight() : 0) << "no arrow";
        }
    }

    Blank(40, 20);
    // The divider gets Light on its top row (5) and left column (5), and Shadow on its last row
    // (14). Its last column (34) stays white.
    skin.DrawHeaderDivider(pic, cRect(5, 5, 35, 15));
    EXPECT_EQ(At(20, 5), Name(cColorSet::Light));
    EXPECT_EQ(At(5, 10), Name(cColorSet::Light));
    EXPECT_EQ(At(20, 14), Name(cColorSet::Shadow));
    EXPECT_EQ(Rgb(P(), 34, 10), kWhite) << "no right edge";
}

TEST_F(SkinItems, TabOutlineRaisedAndFlat)
{
    // The tab spans 30 to 90 from y = 2. The strip spans 2 to 150 from y = 24 down to the base
    // line at 60, so the tab rises above the strip.
    Skin::cTabGeometry g;
    g.stripLeft = 2;
    g.stripRight = 150;
    g.baseLine = 60;
    g.stripTop = 24;
    g.tabLeft = 30;
    g.tabRight = 90;
    g.tabTop = 2;
    g.raised = true;
    Blank(160, 64);
    Painter::cRenderContext context(&pic.GetBuffer());
    skin.DrawTab(context, 0, g);
    EXPECT_EQ(At(30, 15), Name(cColorSet::Shadow)) << "tab's left side";
    EXPECT_EQ(At(60, 2), Name(cColorSet::Shadow)) << "tab's top";
    EXPECT_EQ(At(10, 24), Name(cColorSet::Shadow)) << "strip's top left of the tab";
    EXPECT_EQ(At(2, 40), Name(cColorSet::Shadow)) << "strip's left side";
    // The tab's top corners are rounded, so its exact corner pixels stay white while x = 60 on the
    // same row is Shadow.
    EXPECT_EQ(Rgb(P(), 30, 2), kWhite) << "rounded top-left corner";
    EXPECT_EQ(Rgb(P(), 89, 2), kWhite) << "rounded top-right corner";
    EXPECT_EQ(Rgb(P(), 10, 15), kWhite) << "beside the tab";
    // The current tab: SelectedBack shaded over the outline's height.
    EXPECT_EQ(At(60, 2 + 58 * 127 / 255, 4), Name(cColorSet::SelectedBack));

    // Without a raised tab: the strip from ItemHeight + 2g down, from Light to Face.
    g.raised = false;
    g.extraHeight = 3;
    Blank(160, 64);
    skin.DrawTab(context, 0, g);
    // The comment above gives the strip's top as ItemHeight plus twice extraHeight: ih + 6. A
    // Shadow line lies there, white two rows above it, Light just below it, and Face near the base
    // line at 58.
    const int32_t top = ih + 6;
    EXPECT_EQ(At(60, top), Name(cColorSet::Shadow));
    EXPECT_EQ(Rgb(P(), 60, top - 2), kWhite);
    EXPECT_EQ(At(60, top + 1, 8), Name(cColorSet::Light));
    EXPECT_EQ(At(60, 58, 8), Name(cColorSet::Face));
}

TEST_F(SkinItems, TabTextHighlightsImageCloseBoxAndMarker)
{
    const int32_t h = ih + 6;
    // Builds a 100-pixel tab at x = 40. Its image rectangle has zero width, so no image is drawn
    // unless a test widens it. The mouse at (-1, -1) lies outside every rectangle.
    auto tab = [&](int32_t index, int32_t hot, int32_t current) {
        Skin::cTabItem t;
        t.index = index;
        t.hotTab = hot;
        t.currentTab = current;
        t.rect = cRect(40, 0, 140, h);
        t.imageRect = cRect(45, 3, 45, 3 + ih);
        t.textRect = cRect(45, 3, 120, 3 + ih);
        t.closeRect = cRect(122, 4, 122 + ih - 4, ih);
        t.format = DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX;
        t.text = u"Tab 탭";
        t.mouse = cPoint(-1, -1);
        return t;
    };
    const struct
    {
        const char* what;
        Skin::cTabItem tab;
        int32_t fill;  // the entry at the highlight's middle row, -1 for none
    } cases[] = {
        {"plain", tab(1, -1, 2), -1},
        {"hot current", tab(1, 1, 1), cColorSet::SelectedBack},
        {"hot other", tab(1, 1, 2), cColorSet::SelectedBack},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Blank(160, h + 2);
        skin.DrawTabText(pic, 0, c.tab);
        cRect highlight;
        // The expected highlight comes from Skin::TabHighlightRect, not from fixed numbers. The
        // test follows whatever rectangle that rule returns.
        if (Skin::TabHighlightRect(c.tab, 0, highlight) == Skin::TabHighlight::None) {
            EXPECT_EQ(Rgb(P(), 130, h / 2), kWhite);
        } else {
            const int32_t mid = highlight.top + highlight.GetHeight() * 127 / 255;
            EXPECT_EQ(At(130, mid, 4), Name(c.fill));
            // The rounded corner lets the white background show through.
            EXPECT_GT(Rgb(P(), highlight.left, highlight.top) & 0xFF, Rgb(P(), highlight.left + 6, highlight.top) & 0xFF)
                << "rounded corner";
            const bool lighterTop = (Rgb(P(), 130, highlight.top + 1) & 0xFF) > (Rgb(P(), 130, highlight.bottom - 2) & 0xFF);
            EXPECT_EQ(lighterTop, c.tab.index == c.tab.currentTab) << "raised on the current tab, sunken on another";
        }
        EXPECT_GT(Inked(c.tab.textRect), 0) << "caption";
    }

    // An image from an image list at the image rectangle's top-left.
    HIMAGELIST list = ::ImageList_Create(8, 8, ILC_COLOR32, 1, 0);
    ASSERT_NE(list, nullptr);
    {
        uint32_t pixels[64];
        std::fill(std::begin(pixels), std::end(pixels), 0xFF123456u);
        HBITMAP bitmap = ::CreateBitmap(8, 8, 1, 32, pixels);
        ASSERT_NE(bitmap, nullptr);
        // The list holds the image after ImageList_Add, so the bitmap is deleted right away; the
        // list itself is destroyed after its last use.
        ASSERT_GE(::ImageList_Add(list, bitmap, nullptr), 0);
        ::DeleteObject(bitmap);
    }
    Skin::cTabItem withImage = tab(1, -1, 2);
    withImage.imageList = list;
    withImage.imageIndex = 0;
    withImage.imageRect = cRect(45, 3, 53, 11);
    withImage.textRect = cRect(55, 3, 120, 3 + ih);
    Blank(160, h + 2);
    skin.DrawTabText(pic, 0, withImage);
    // The image covers x 45 to 52 and y 3 to 10, eight pixels from its top-left. (53, 11) is the
    // first pixel outside it diagonally.
    EXPECT_EQ(Rgb(P(), 45, 3), 0xFF123456u);
    EXPECT_EQ(Rgb(P(), 52, 10), 0xFF123456u);
    EXPECT_EQ(Rgb(P(), 53, 11), kWhite);
    withImage.imageIndex = -1;
    Blank(160, h + 2);
    skin.DrawTabText(pic, 0, withImage);
    EXPECT_EQ(Rgb(P(), 45, 3), kWhite) << "no image for a negative index";
    ::ImageList_Destroy(list);

    // The close box: lit under the mouse, Midlight while pressed; only with the strip's flag.
    for (int32_t mode = 0; mode < 3; ++mode) {
        SCOPED_TRACE(testing::Message() << "close mode " << mode);
        Skin::cTabItem t = tab(1, 1, 2);
        t.flags = mode == 0 ? 0 : 1;
        t.closeBox = true;
        t.mouse = cPoint(t.closeRect.left + 1, t.closeRect.top + 1);
        t.leftButtonDown = mode == 2;
        Blank(160, h + 2);
        skin.DrawTabText(pic, 0, t);
        // The left column of the close box inflated by 1, at its gradient's middle stop.
        const cRect box = t.closeRect.Inset(-1);
        const int32_t x = box.left, y = box.top + box.GetHeight() * 127 / 255;
        if (mode == 0) {
            EXPECT_EQ(Count(cColorSet::SelectedText, t.closeRect, 40), 0) << "no close box";
        } else {
            EXPECT_EQ(At(x, y, 4), Name(mode == 2 ? cColorSet::Midlight : cColorSet::Light));
            // The glyph is a symbol font's character: it shows as the pixels that change with
            // SelectedText.
            GDI::cPictureDC other;
            ASSERT_TRUE(other.Create(160, h + 2));
            other.GetBuffer().Fill(kWhite);
            // Only SelectedText changes between the two drawings, so the pixels that differ are
            // the glyph's. The probe value is restored before the next mode draws.
            skin.GetColors()[cColorSet::SelectedText] = 0xFF102030;
            skin.DrawTabText(other, 0, t);
            skin.GetColors()[cColorSet::SelectedText] = probe[cColorSet::SelectedText];
            EXPECT_GT(Differing(P(), other.GetBuffer(), t.closeRect), 0) << "close glyph";
            // Everything above the box and from its left edge rightwards matches. Changing
            // SelectedText touched only the box.
            EXPECT_EQ(Differing(P(), other.GetBuffer(), cRect(box.left, 0, 160, box.top)), 0);
        }
    }

    // The drop marker on the landing tab's left edge (it lies before the dragged tab).
    Skin::cTabItem t = tab(1, 1, 2);
    // Tab 1 is the landing tab and tab 3 is being dragged, so the marker goes on tab 1's left edge
    // at x = 40. The marker reaches x 37 and 42 in DarkShadow, with SelectedBack at 39.
    t.dropPosition = 1;
    t.pressedTab = 3;
    Blank(160, h + 2);
    // Flags 0x4 enable the marker. The same item drawn with flags 0 below leaves x = 37 white.
    skin.DrawTabText(pic, 0x4, t);
    EXPECT_EQ(At(37, h / 2), Name(cColorSet::DarkShadow));
    EXPECT_EQ(At(42, h / 2), Name(cColorSet::DarkShadow));
    EXPECT_EQ(At(39, h / 2, 30), Name(cColorSet::SelectedBack));
    Blank(160, h + 2);
    skin.DrawTabText(pic, 0, t);
    EXPECT_EQ(Rgb(P(), 37, h / 2), kWhite) << "no marker without reordering";
}

TEST_F(SkinItems, TabButtonsByState)
{
    const int32_t h = ih;
    Skin::cTabButtons b;
    // The add button sits at the left, ih square. The left, right and menu buttons follow from x =
    // 100 with gaps of 2 and 8. Each inner rectangle is its button inset by 2 for the glyph.
    b.addRect = cRect(4, 3, h + 4, h + 3);
    b.leftRect = cRect(100, 3, 100 + h, 3 + h);
    b.leftInner = b.leftRect.Inset(2);
    b.rightRect = cRect(102 + h, 3, 102 + 2 * h, 3 + h);
    b.rightInner = b.rightRect.Inset(2);
    b.menuRect = cRect(110 + 2 * h, 3, 110 + 3 * h, 3 + h);
    b.menuInner = b.menuRect.Inset(2);
    // The face colour of a button at its middle row, one pixel inside its left edge.
    auto face = [&](const cRect& r) { return At(r.left + 1, r.top + r.GetHeight() * 127 / 255, 4); };
    const int32_t w = 120 + 3 * h;

    // Nothing shown: nothing drawn.
    Blank(w, h + 6);
    // Every "shown" field and flag is at its default here, and the whole picture must stay white.
    skin.DrawTabButton(pic, b);
    EXPECT_EQ(Inked(cRect(0, 0, w, h + 6)), 0);

    b.addShown = true;
    // The mouse at (5, 4) is inside the add button, and the button is held down, so its face shows
    // SelectedBack and its plus glyph SelectedText.
    b.mouse = cPoint(5, 4);
    b.mouseOnAdd = true;
    b.leftButtonDown = true;
    Blank(w, h + 6);
    skin.DrawTabButton(pic, b);
    EXPECT_EQ(face(b.addRect), Name(cColorSet::SelectedBack)) << "add pressed";
    EXPECT_EQ(At(b.addRect.left + b.addRect.GetWidth() / 2, b.addRect.top), Name(cColorSet::Shadow)) << "outline";
    EXPECT_GT(Count(cColorSet::SelectedText, b.addRect), 0) << "plus glyph";
    EXPECT_EQ(Inked(b.leftRect), 0) << "scroll buttons hidden";
    EXPECT_EQ(Inked(b.menuRect), 0) << "menu button hidden";

    b.leftButtonDown = false;
    b.scrollShown = true;
    // The mouse now rests on the right scroll button only. That button is SelectedBack; the left
    // one and the menu button fall back to Midlight.
    b.mouse = cPoint(b.rightRect.left + 2, b.rightRect.top + 2);
    Blank(w, h + 6);
    skin.DrawTabButton(pic, b);
    EXPECT_EQ(face(b.addRect), Name(cColorSet::Face)) << "add not pressed";
    EXPECT_GT(Count(cColorSet::FaceText, b.addRect), 0);
    EXPECT_EQ(face(b.leftRect), Name(cColorSet::Midlight));
    EXPECT_EQ(face(b.rightRect), Name(cColorSet::SelectedBack)) << "under the mouse";
    EXPECT_GT(Count(cColorSet::SelectedText, b.rightInner), 0);
    EXPECT_EQ(face(b.menuRect), Name(cColorSet::Midlight)) << "menu with the scroll buttons";

    // The menu button alone with flag 0x8.
    b.addShown = false;
    b.scrollShown = false;
    // With no add or scroll buttons, flag 0x8 alone brings up the menu button. Its glyph is then
    // drawn in FaceText.
    b.flags = 0x8;
    Blank(w, h + 6);
    skin.DrawTabButton(pic, b);
    EXPECT_EQ(Inked(b.leftRect), 0);
    EXPECT_EQ(face(b.menuRect), Name(cColorSet::Midlight));
    EXPECT_GT(Count(cColorSet::FaceText, b.menuInner), 0) << "menu glyph";
}

TEST_F(SkinItems, ToolButtonAndSeparator)
{
    // A 10 x 10 black square as the button's image: tinted to FaceText on the face.
    Painter::cPicture strip;
    // The strip is 20 by 10 and all black. The source rectangle takes its right half, so the image
    // is a 10 by 10 black square.
    ASSERT_TRUE(strip.Create32(20, 10));
    strip.Fill(0xFF000000);
    Blank(120, 40);
    Skin::cToolItem item;
    item.target = &pic;
    item.rect = cRect(4, 4, 84, 32);
    item.picture = &strip;
    item.sourceRect = cRect(10, 0, 20, 10);
    item.dropDown = true;
    item.dropRect = cRect(79, 27, 83, 31);
    item.showCaption = true;
    item.captionRect = cRect(50, 4, 84, 32);
    item.state.text = u"Go 가";
    item.state.flags = Skin::cDrawState::Borderless;
    item.state.state = Skin::cDrawState::Hot;
    skin.DrawToolButton(item);
    // The image tinted to FaceText, centred on the face.
    Painter::cPicture tinted;
    ASSERT_TRUE(tinted.Create32(1, 1));
    tinted.Fill(0xFF000000);
    // Tinting a 1 by 1 black picture gives the exact colour the button's black image should turn
    // into.
    Skin::TintPicture(tinted, probe[cColorSet::FaceText]);
    // Centred in the 80 by 28 button at (4, 4), the 10-pixel image covers x 39 to 48 and y 13 to
    // 22. x = 38 lies just outside it.
    EXPECT_EQ(Rgb(P(), 39, 13), Rgb(tinted, 0, 0));
    EXPECT_EQ(Rgb(P(), 48, 22), Rgb(tinted, 0, 0));
    EXPECT_NE(Rgb(P(), 38, 13), Rgb(tinted, 0, 0));
    // (82, 30) lies inside the drop rectangle 79..83 by 27..31.
    EXPECT_EQ(At(82, 30), Name(cColorSet::FaceText)) << "drop-down corner";
    // The caption shows where the same button without it does not.
    GDI::cPictureDC without;
    ASSERT_TRUE(without.Create(120, 40));
    without.GetBuffer().Fill(kWhite);
    item.target = &without;
    item.showCaption = false;
    skin.DrawToolButton(item);
    EXPECT_GT(Differing(P(), without.GetBuffer(), item.captionRect), 0) << "caption";
    // Left of the caption rectangle's x = 50, the two drawings match, so the caption changed
    // nothing outside its own area.
    EXPECT_EQ(Differing(P(), without.GetBuffer(), cRect(0, 0, 50, 40)), 0);

    // Separators: 3 pixels in from each end at offset + 1, only inside the picture's clip.
    const struct
    {
        bool horizontal;
        cRect item, line;
    } cases[] = {
        {true, {10, 10, 110, 14}, {13, 11, 107, 12}},
        {false, {10, 2, 14, 38}, {11, 5, 12, 35}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.horizontal ? "horizontal" : "vertical");
        Blank(120, 40);
        Skin::cToolItem separator;
        separator.target = &pic;
        separator.button = false;
        separator.rect = c.item;
        separator.horizontal = c.horizontal;
        skin.DrawToolButton(separator);
        EXPECT_EQ(Count(cColorSet::Shadow, cRect(0, 0, 120, 40)), c.line.GetWidth() * c.line.GetHeight());
        EXPECT_EQ(Count(cColorSet::Shadow, c.line), c.line.GetWidth() * c.line.GetHeight());

        Blank(120, 40);
        // Under the 60 by 20 clip, the horizontal line keeps 13..60, 47 pixels. The vertical one
        // keeps rows 5..20, 15 pixels.
        pic.GetBuffer().SetClip(cRect(0, 0, 60, 20));
        skin.DrawToolButton(separator);
        cRect inside;
        c.line.Intersect(inside, cRect(0, 0, 60, 20));
        EXPECT_EQ(Count(cColorSet::Shadow, cRect(0, 0, 120, 40)), inside.GetWidth() * inside.GetHeight());
        // The clip is reset, so the next case and Blank's fill are not limited to the old area.
        pic.GetBuffer().SetClip(pic.GetBuffer().GetRect());
    }
    // DrawToolSeparator takes no arguments and is called with nothing checked after it.
    skin.DrawToolSeparator();
}

TEST_F(SkinItems, TreeRows)
{
    Skin::cTreeItemRects rects;
    // The row is 100 by 20. Its background starts at x = 16, which leaves x = 8 for the fill left
    // of the highlight. The text lies at 40..70, so x = 50 is inside it and x = 85 is past it.
    rects.row = cRect(0, 0, 100, 20);
    rects.back = cRect(16, 0, 100, 20);
    rects.text = cRect(40, 1, 70, 19);
    // The cases cover rows 2 and 3, with and without the alternate style; selection to the text
    // against the full row; hot rows; a group without the grid; and grid group bands, plain, hot
    // and selected.
    const struct
    {
        const char* what;
        bool group, grid, selected, hot;
        int32_t row;
        bool alternate, fullRow, gridLines;
        int32_t rowFill;    // left of the highlight
        int32_t highlight;  // middle of the highlight at x 50
        int32_t beyond;     // x 85, past the text
    } cases[] = {
        {"plain even", false, false, false, false, 2, true, false, false, cColorSet::WindowBack, cColorSet::WindowBack,
         cColorSet::WindowBack},
        {"alternate odd", false, false, false, false, 3, true, false, false, cColorSet::WindowBackAlt,
         cColorSet::WindowBackAlt, cColorSet::WindowBackAlt},
        {"odd without the style", false, false, false, false, 3, false, false, false, cColorSet::WindowBack,
         cColorSet::WindowBack, cColorSet::WindowBack},
        {"selected to the text", false, false, true, false, 0, false, false, false, cColorSet::WindowBack,
         cColorSet::SelectedBack, cColorSet::WindowBack},
        {"selected full row", false, false, true, false, 0, false, true, false, cColorSet::WindowBack,
         cColorSet::SelectedBack, cColorSet::SelectedBack},
        {"hot", false, false, false, true, 0, false, false, false, cColorSet::WindowBack, cColorSet::HotBack,
         cColorSet::WindowBack},
        {"group without grid style", true, false, true, false, 0, false, false, true, cColorSet::WindowBack,
         cColorSet::SelectedBack, cColorSet::WindowBack},
        {"group band", true, true, false, false, 1, true, false, false, cColorSet::Face, cColorSet::Face,
         cColorSet::Face},
        {"group band hot", true, true, false, true, 0, false, false, false, cColorSet::HotBack, cColorSet::HotBack,
         cColorSet::HotBack},
        {"group band selected", true, true, true, true, 0, false, false, false, cColorSet::SelectedBack,
         cColorSet::SelectedBack, cColorSet::SelectedBack},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Blank(110, 30);
        skin.DrawTreeItem(pic, 0, rects, c.group, c.grid, c.selected, c.hot, c.row, c.alternate, c.fullRow,
                          c.gridLines);
        // Row 9 of the 20-pixel row, the gradient's middle stop.
        const int32_t middle = 20 * 127 / 255;
        EXPECT_EQ(At(8, middle, 4), Name(c.rowFill));
        EXPECT_EQ(At(50, middle, 4), Name(c.highlight));
        EXPECT_EQ(At(85, middle, 4), Name(c.beyond));
        const bool band = c.group && c.grid;
        // Grid group bands and rows with grid lines end in a Shadow line on their last row (19).
        // Other rows keep their fill down to it.
        EXPECT_EQ(At(8, 19), Name(band || c.gridLines ? cColorSet::Shadow : c.rowFill)) << "bottom row";
        EXPECT_EQ(Rgb(P(), 8, 20), kWhite);
        if ((c.selected || c.hot) && !band) {
            // On a selected or hot row other than a band, the highlight's corner at (16, 0) is
            // rounded, so it differs from (22, 0) on the same row.
            EXPECT_NE(Rgb(P(), 16, 0), Rgb(P(), 22, 0)) << "rounded corner";
            EXPECT_EQ(At(16, middle), Name(c.highlight)) << "outline";
        }
    }

    // The tree's mapping places the row: a viewport origin of (5, 7) draws it from device (5, 7).
    Blank(110, 30);
    ::SetViewportOrgEx(pic.GetHandle(), 5, 7, nullptr);
    skin.DrawTreeItem(pic, 0, rects, false, false, false, false, 0, false, false, true);
    ::SetViewportOrgEx(pic.GetHandle(), 0, 0, nullptr);
    EXPECT_EQ(Rgb(P(), 4, 10), kWhite);
    EXPECT_EQ(Rgb(P(), 20, 6), kWhite);
    EXPECT_EQ(At(5, 7), Name(cColorSet::WindowBack));
    // The grid line is on device row 26, the row's last. Row 27 stays white.
    EXPECT_EQ(At(50, 26), Name(cColorSet::Shadow)) << "the grid line on the row's last device row";
    EXPECT_EQ(Rgb(P(), 50, 27), kWhite);
}

TEST_F(SkinItems, TreeDropMarks)
{
    const cRect item(10, 10, 60, 30), line(0, 40, 80, 42);
    const struct
    {
        bool into, valid, frames;
    } cases[] = {{true, true, true}, {true, false, false}, {false, true, false}, {false, false, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "into " << c.into << " valid " << c.valid);
        Blank(80, 50);
        skin.DrawTreeDropMark(pic, c.into, c.valid, item, line);
        if (c.frames) {
            // Two one-pixel frames in red: the item's own edges (10, 59, 10, 29) and one pixel
            // inside (11, 58, 11, 28). Column 12 stays white.
            for (const cPoint& p : {cPoint(10, 20), cPoint(11, 20), cPoint(59, 20), cPoint(58, 20), cPoint(30, 10),
                                    cPoint(30, 11), cPoint(30, 29), cPoint(30, 28)})
                EXPECT_EQ(Rgb(P(), p.x, p.y), kRed) << p.x << "," << p.y;
            EXPECT_EQ(Rgb(P(), 12, 20), kWhite) << "two frames only";
            EXPECT_EQ(Rgb(P(), 40, 41), kWhite) << "no line";
        } else {
            // The line covers the whole 80 by 2 rectangle in green, rows 40 and 41. Row 42 stays
            // white.
            EXPECT_EQ(Rgb(P(), 0, 40), kGreen);
            EXPECT_EQ(Rgb(P(), 79, 41), kGreen);
            EXPECT_EQ(Rgb(P(), 40, 42), kWhite);
            EXPECT_EQ(Rgb(P(), 10, 20), kWhite) << "no frame";
        }
    }
}

TEST_F(SkinItems, FocusFramesAndMappings)
{
    const cRect r(0, 0, 60, 40);
    const struct
    {
        bool list;
        uint32_t exStyle;
        // Only rows with no edge style and show set expect a frame. A client edge, a static edge,
        // or show unset leaves the picture blank.
        bool show, framed;
    } cases[] = {
        {false, 0, true, true},
        {false, WS_EX_CLIENTEDGE, true, false},
        {false, WS_EX_STATICEDGE, true, false},
        {false, 0, false, false},
        {true, 0, true, true},
        {true, WS_EX_CLIENTEDGE, true, false},
        {true, WS_EX_STATICEDGE, true, false},
        {true, 0, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << (c.list ? "list" : "tree") << " ex " << c.exStyle << " show " << c.show);
        Blank(70, 50);
        HDC hdc = pic.GetHandle();
        // A scrolled view's mapping.
        ::SetViewportOrgEx(hdc, -3, -4, nullptr);
        ::SetWindowOrgEx(hdc, 2, 1, nullptr);
        if (c.list)
            skin.DrawListFocusRect(pic, r, 0, c.exStyle, c.show);
        else
            skin.DrawTreeFocusRect(pic, r, 0, c.exStyle, c.show);
        POINT viewport{}, window{};
        ::GetViewportOrgEx(hdc, &viewport);
        ::GetWindowOrgEx(hdc, &window);
        // The mapping must still be MM_TEXT after the call, so every case leaves the DC in pixel
        // units.
        EXPECT_EQ(::GetMapMode(hdc), MM_TEXT);
        // After a framed list focus rectangle, both origins read 0. In every other case, the
        // scrolled mapping set above is left as it was.
        const bool reset = c.list && c.framed;
        EXPECT_EQ(viewport.x, reset ? 0 : -3);
        EXPECT_EQ(viewport.y, reset ? 0 : -4);
        EXPECT_EQ(window.x, reset ? 0 : 2);
        EXPECT_EQ(window.y, reset ? 0 : 1);
        // The frame lies on R in device pixels.
        if (c.framed) {
            // Despite the scrolled mapping, the frame lies on r in device pixels: columns 0 and 59
            // and rows 0 and 39. Its inside stays white.
            EXPECT_EQ(At(0, 20), Name(cColorSet::Focus));
            EXPECT_EQ(At(59, 20), Name(cColorSet::Focus));
            EXPECT_EQ(At(30, 0), Name(cColorSet::Focus));
            EXPECT_EQ(At(30, 39), Name(cColorSet::Focus));
            EXPECT_EQ(Rgb(P(), 30, 20), kWhite);
        } else {
            EXPECT_EQ(Inked(cRect(0, 0, 70, 50)), 0);
        }
    }
}

TEST_F(SkinItems, InsertMarksAndListItemBacks)
{
    const cRect item(10, 10, 60, 30);
    const struct
    {
        bool after, vertical;
        cRect bar;
    } marks[] = {
        {false, true, {10, 10, 60, 12}},
        {true, true, {10, 28, 60, 30}},
        {false, false, {10, 10, 12, 30}},
        {true, false, {58, 10, 60, 30}},
    };
    for (const auto& m : marks) {
        SCOPED_TRACE(testing::Message() << "after " << m.after << " vertical " << m.vertical);
        Blank(70, 40);
        skin.DrawListInsertMark(pic, item, m.after, m.vertical);
        const int32_t area = m.bar.GetWidth() * m.bar.GetHeight();
        EXPECT_EQ(Count(cColorSet::WindowText, m.bar), area);
        // The bar must be the only ink. A WindowText count equal to the inked count rules out
        // anything drawn beside it.
        EXPECT_EQ(Inked(cRect(0, 0, 70, 40)), area);
    }

    const struct
    {
        bool selected, current;
        // The fill is SelectedBack when selected, otherwise HotBack. The outline is SelectedBack
        // when selected or current, otherwise HotBack.
        int32_t fill, outline;
    } backs[] = {
        {true, false, cColorSet::SelectedBack, cColorSet::SelectedBack},
        {true, true, cColorSet::SelectedBack, cColorSet::SelectedBack},
        {false, false, cColorSet::HotBack, cColorSet::HotBack},
        {false, true, cColorSet::HotBack, cColorSet::SelectedBack},
    };
    for (const auto& b : backs) {
        SCOPED_TRACE(testing::Message() << "selected " << b.selected << " current " << b.current);
        Blank(70, 40);
        skin.DrawListItemBack(pic, item, b.selected, b.current);
        // The fill is checked at row 10 + 9, the middle stop of the 20-pixel item.
        EXPECT_EQ(At(35, 10 + 20 * 127 / 255, 4), Name(b.fill));
        EXPECT_EQ(At(10, 20), Name(b.outline)) << "left edge";
        EXPECT_EQ(At(59, 20), Name(b.outline)) << "right edge";
        // The rounded corner leaves (10, 10) white. Column 9 lies outside the item and stays
        // white.
        EXPECT_EQ(Rgb(P(), 10, 10), kWhite) << "rounded corner";
        EXPECT_EQ(Rgb(P(), 9, 20), kWhite);
    }
}

TEST_F(SkinItems, PropertyRow)
{
    const int32_t k = ih;
    for (bool expanded : {false, true}) {
        for (bool checkBox : {false, true}) {
            SCOPED_TRACE(testing::Message() << "expanded " << expanded << " check box " << checkBox);
            Blank(200, 60);
            Skin::cPropertyRow row;
            // The check box spans 30 to 28 + ih across and 6 to 4 + ih down. The text starts past
            // it at 32 + ih. checked = 1 is set even when the box is hidden.
            row.band = cRect(4, 4, 196, 56);
            row.glyph = cRect(6, 6, 26, 26);
            row.checkBox = cRect(30, 6, 28 + k, 4 + k);
            row.text = cRect(32 + k, 4, 196, 4 + k);
            row.expanded = expanded;
            row.showCheckBox = checkBox;
            row.checked = 1;
            row.caption = u"Sharpen 선명하게";
            cRect out(0, 0, 0, 0);
            row.bandOut = &out;
            skin.DrawPropertyRow(pic, row);
            // The row reports its band through bandOut, and here that must equal the band it was
            // given.
            EXPECT_EQ(out, row.band);
            // From Light at the top to Face at the bottom, rounded.
            EXPECT_EQ(At(190, 5, 8), Name(cColorSet::Light));
            EXPECT_EQ(At(190, 55, 8), Name(cColorSet::Face));
            EXPECT_EQ(Rgb(P(), 4, 4), kWhite) << "rounded corner";
            EXPECT_EQ(Rgb(P(), 3, 30), kWhite);
            // The expand glyph: down is widest in its first row, right in its middle row.
            std::vector<int32_t> rows;
            for (int32_t y = row.glyph.top; y < row.glyph.bottom; ++y) {
                const int32_t n = Count(cColorSet::FaceText, cRect(row.glyph.left, y, row.glyph.right, y + 1));
                if (n > 0)
                    rows.push_back(n);
            }
            ASSERT_GE(rows.size(), 3u);
            if (expanded) {
                EXPECT_GT(rows.front(), rows.back()) << "down arrow";
            } else {
                EXPECT_GT(rows[rows.size() / 2], rows.front()) << "right arrow";
                EXPECT_GT(rows[rows.size() / 2], rows.back()) << "right arrow";
            }
            if (checkBox)
                EXPECT_EQ(At(row.checkBox.left, row.checkBox.top + 3), Name(cColorSet::Shadow)) << "check box frame";
            else
                EXPECT_NE(At(row.checkBox.left, row.checkBox.top + 3), Name(cColorSet::Shadow)) << "no check box";
            // The caption shows where the same row without it does not.
            GDI::cPictureDC without;
            ASSERT_TRUE(without.Create(200, 60));
            without.GetBuffer().Fill(kWhite);
            // Only the caption is removed, so any pixel that differs inside the text rectangle
            // belongs to the caption.
            row.caption = nullptr;
            skin.DrawPropertyRow(without, row);
            EXPECT_GT(Differing(P(), without.GetBuffer(), row.text), 0) << "caption";
        }
    }
}

}  // namespace SkinItemsTest_win
