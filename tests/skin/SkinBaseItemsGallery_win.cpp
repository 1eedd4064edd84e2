// The base look's item views on one sheet for reviewers: headers, tab strips with their
// buttons, tool buttons and separators, tree rows and drop marks, list items, insert marks,
// focus frames and property rows, written as skin-base-items.png into KW_DUMP_DIR when it is set.
// The sheet is a function of the skin, so that the other looks draw the same layout.
#include "skin/Skin_win.h"

#include "base/WinApp.h"
#include "painter/DC_win.h"
#include "painter/PictureDC_win.h"
#include "painter/RenderContext.h"
#include "skin/Glyphs.h"
#include "skin/ResourceBitmaps.h"
#include "skin/SkinSheet_win.h"
#include "skin/SkinSheets_win.h"

#include <commctrl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

using Skin::cColorSet;
using SkinTest::cSheet;

namespace
{

// Draws on a picture DC of the given size filled with the background, then copies it onto the
// sheet at (x, y).
template <class Draw>
void DrawApart(cSheet& sheet, int32_t x, int32_t y, int32_t w, int32_t h, uint32_t background, Draw draw)
{
    GDI::cPictureDC part;
    // A fatal assertion here returns from DrawApart alone, so a failed Create leaves this spot of
    // the sheet in its old colour while the test is marked failed and the other sections still
    // draw.
    ASSERT_TRUE(part.Create(w, h));
    // The part starts in the caller's background, so whatever the skin leaves unpainted shows that
    // colour rather than the sheet's.
    part.GetBuffer().Fill(background);
    draw(part);
    // The whole w by h part is copied, so anything draw paints outside 0..w and 0..h never reaches
    // the sheet and cannot spill into a neighbouring section.
    sheet.pic.GetBuffer().CopyRect(x, y, part.GetBuffer(), part.GetBuffer().GetRect());
}

// Text in the skin's Normal font and a colour, transparent, as the controls draw their items.
void ItemText(Skin::cSkin& skin, GDI::cDC& dc, const char16_t* text, const cRect& rect, uint32_t colour,
              uint32_t format = DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX)
{
    GDI::cSelectObject select(dc.GetHandle(), skin.GetNormalFont());
    // Colour and background mode are saved before drawing and put back after it, so later drawing
    // on the same DC, such as the next row's skin call, keeps the caller's settings.
    const uint32_t previous = dc.SetTextColor(colour);
    const int mode = ::SetBkMode(dc.GetHandle(), TRANSPARENT);
    // DrawTextW takes a Win32 RECT; the length -1 lets it measure the null-terminated text itself.
    RECT r{rect.left, rect.top, rect.right, rect.bottom};
    ::DrawTextW(dc.GetHandle(), Container::ToWin32(text), -1, &r, format);
    ::SetBkMode(dc.GetHandle(), mode);
    dc.SetTextColor(previous);
}

// A 12 x 12 image list with two images: a blue disc and an orange square.
HIMAGELIST MakeImages()
{
    // 32-bit images, with room for the two added below and a grow count of 0.
    HIMAGELIST list = ::ImageList_Create(12, 12, ILC_COLOR32, 2, 0);
    for (int32_t image = 0; image < 2; ++image) {
        std::vector<uint32_t> pixels(144);
        for (int32_t y = 0; y < 12; ++y) {
            for (int32_t x = 0; x < 12; ++x) {
                // The disc holds the points whose squared distance from (6, 6) is below 30, a
                // radius of about 5.5; the square holds x and y from 2 to 9, leaving a clear
                // two-pixel margin on each side.
                const bool inside =
                    image == 0 ? (x - 6) * (x - 6) + (y - 6) * (y - 6) < 30 : (x > 1 && x < 10 && y > 1 && y < 10);
                // Pixels outside the shape get alpha 0, so they stay clear where the list draws
                // the image; those inside are fully opaque.
                pixels[y * 12 + x] = inside ? (image == 0 ? 0xFF3060D0u : 0xFFE08020u) : 0x00000000u;
            }
        }
        // CreateBitmap reads the vector as rows of 12 32-bit pixels; the image list keeps its own
        // copy of what is added, so the bitmap is deleted right after adding.
        HBITMAP bitmap = ::CreateBitmap(12, 12, 1, 32, pixels.data());
        ::ImageList_Add(list, bitmap, nullptr);
        ::DeleteObject(bitmap);
    }
    // The caller owns the list; the tab section destroys it once its strips and buttons are drawn.
    return list;
}

}  // namespace

// Lays the sections out top to bottom with a running y: each one writes a label, moves y down 20
// and draws its parts through DrawApart, then moves y past them; an empty name skips writing the
// file and a null out skips the copy.
void SkinTest::DrawBaseItemsSheet(Skin::cSkin& skin, const std::string& name, Painter::cPicture* out)
{
    // Most heights below derive from the skin's item height, so a skin with taller items grows
    // each section and pushes the next one down; the 830-pixel sheet has to hold the total.
    const int32_t ih = skin.GetItemHeight();
    const uint32_t faceText = skin.Color(cColorSet::FaceText);

    cSheet sheet(skin, 760, 830);
    Painter::cPicture& buffer = sheet.pic.GetBuffer();
    // This colour shows between the parts and under the tab strips, whose parts start in the same
    // colour.
    buffer.Fill(skin.Color(cColorSet::DialogBack));

    // ---- Headers.
    int32_t y = 4;
    sheet.Label(6, y, u"Header: plain, hot, pressed, sorted up and down; dividers  머리글: 보통, 핫, 눌림, 정렬", 740);
    y += 20;
    {
        const int32_t h = ih + 4;
        const struct
        {
            const char16_t* title;
            bool hot, pressed, sort, ascending;
        } columns[] = {
            {u"Name", false, false, false, false},       {u"크기", true, false, false, false},
            {u"Type 형식", true, true, false, false},    {u"Date", false, false, true, true},
            {u"수정한 날짜", false, false, true, false},
        };
        // Five columns of 130 pixels take 650 of the 740; the rest of the strip shows
        // DrawHeaderBack alone.
        DrawApart(sheet, 6, y, 740, h, 0xFFFFFFFF, [&](GDI::cPictureDC& pic) {
            skin.DrawHeaderBack(pic, cRect(0, 0, 740, h));
            // The font and text colour are set once for the lambda, so every DrawHeaderItem call
            // below writes its title with them.
            GDI::cSelectObject select(pic.GetHandle(), skin.GetNormalFont());
            pic.SetTextColor(faceText);
            ::SetBkMode(pic.GetHandle(), TRANSPARENT);
            int32_t x = 0;
            for (const auto& c : columns) {
                Skin::cHeaderItem item;
                item.column = cRect(x, 0, x + 130, h);
                // Sorted columns give up ih on the right of the text for the sort mark: with ih 20
                // the Date column at x 390 has text from 392 to 498 instead of 518.
                item.textRect = cRect(x + 2, 2, x + 128 - (c.sort ? ih : 0), h - 2);
                item.format = DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS;
                item.hot = c.hot;
                item.pressed = c.pressed;
                item.title = c.title;
                item.sortColumn = c.sort;
                item.ascending = c.ascending;
                skin.DrawHeaderItem(pic, item);
                x += 130;
            }
        });
        y += h + 6;
        // Two dividers on Face, each 92 wide in its own half of a 200-pixel part.
        DrawApart(sheet, 6, y, 200, 20, skin.Color(cColorSet::Face), [&](GDI::cPictureDC& pic) {
            skin.DrawHeaderDivider(pic, cRect(4, 2, 96, 18));
            skin.DrawHeaderDivider(pic, cRect(104, 2, 196, 18));
        });
        // 20 for the divider part plus 8 of gap.
        y += 28;
    }

    // ---- Tab strips.
    sheet.Label(6, y, u"Tabs: current, hot, image, close box (lit, pressed), drop marker, borderless; buttons  탭",
                740);
    y += 20;
    // The images are made once for all six strips and the buttons below, and destroyed after them.
    HIMAGELIST images = MakeImages();
    {
        const int32_t tabHeight = ih + 6;
        // The 22 pixels under the tabs form the strip body that DrawTab paints from stripTop down
        // to baseLine.
        const int32_t stripHeight = tabHeight + 22;
        struct cTabSample
        {
            const char16_t* text;
            int32_t image;
            int32_t width;
        };
        // An image of -1 means no image; the widths are text slots, before room for the image and
        // the close box is added.
        const cTabSample tabs[] = {{u"Colour", 0, 80}, {u"격자", -1, 64}, {u"Swatches 견본", 1, 120}, {u"Mix", -1, 56}};
        const struct
        {
            const char16_t* label;
            uint32_t style, flags;
            int32_t current, hot, drop, pressed;
            bool raised;
            cPoint mouse;
            bool down;
        } strips[] = {
            {u"current 1, hot 2", 0, 0, 1, 2, -1, -1, true, {-1, -1}, false},
            {u"hot current 0 at the left end", 0, 0, 0, 0, -1, -1, true, {-1, -1}, false},
            {u"close boxes: lit over the current tab", 0, 0x1, 1, 1, -1, -1, true, {0, 0}, false},
            {u"close boxes: pressed on the hot tab", 0, 0x1, 1, 2, -1, -1, true, {0, 0}, true},
            {u"reorder: dropping before the dragged tab 3", 0x4, 0, 3, 1, 1, 3, true, {-1, -1}, false},
            {u"borderless, no raised tab, hot current", 0x100, 0, 2, 2, -1, -1, false, {-1, -1}, false},
        };
        // i numbers the strips; the lambda reads it by reference, which holds because DrawApart
        // calls the lambda before returning.
        int32_t i = 0;
        for (const auto& s : strips) {
            // Two strips per row, 374 apart; rows are stripHeight + 22 apart for the 18-pixel
            // label and a gap, so the six strips take three rows.
            const int32_t sx = 6 + (i % 2) * 374, sy = y + (i / 2) * (stripHeight + 22);
            sheet.Label(sx, sy, s.label, 370);
            DrawApart(sheet, sx, sy + 18, 370, stripHeight, skin.Color(cColorSet::DialogBack),
                      [&](GDI::cPictureDC& pic) {
                          // Tab rectangles from x 6 (from 0 for the strip that starts at its left end).
                          std::vector<Skin::cTabItem> items;
                          // Strip 1 is the one whose current tab sits at the strip's left end, so
                          // its tabs begin at x 0.
                          int32_t x = i == 1 ? 0 : 6;
                          for (int32_t t = 0; t < 4; ++t) {
                              Skin::cTabItem tab;
                              const cTabSample& sample = tabs[t];
                              // Only the flags bit 0x1 widens the tabs and moves their text right
                              // of the close box.
                              const bool close = (s.flags & 0x1) != 0;
                              // For example Colour, with image 0 and that bit set, at ih 20: 80 +
                              // 20 + 14 = 114 pixels; 격자, with neither, stays 64.
                              const int32_t width = sample.width + (close ? ih : 0) + (sample.image >= 0 ? 14 : 0);
                              tab.index = t;
                              tab.rect = cRect(x, 0, x + width, tabHeight);
                              // An image gets a 12 by 12 rect centred on ih / 2 + 3; without one
                              // the rect has zero width at x + 5, so the text begins where the
                              // image would have been.
                              tab.imageRect = sample.image >= 0 ? cRect(x + 5, ih / 2 + 3 - 6, x + 17, ih / 2 + 3 + 6)
                                                                : cRect(x + 5, 3, x + 5, 3 + ih);
                              // Text starts one pixel past the image's right edge (x + 18), or at
                              // x + 5 without an image, and a further ih - 2 to the right when the
                              // close bit is set.
                              const int32_t textLeft =
                                  tab.imageRect.right + (sample.image >= 0 ? 1 : 0) + (close ? ih - 2 : 0);
                              tab.textRect = cRect(textLeft, 3, x + width - 5, 3 + ih);
                              // The close box sits at the tab's left, from x + 4 to x + ih + 2,
                              // inside the room the ih - 2 shift of the text leaves for it.
                              tab.closeRect = cRect(x + 4, 5, x + ih + 2, 3 + ih - 2);
                              tab.imageList = images;
                              tab.imageIndex = sample.image;
                              tab.text = sample.text;
                              tab.format = DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX;
                              tab.currentTab = s.current;
                              tab.hotTab = s.hot;
                              tab.dropPosition = s.drop;
                              tab.pressedTab = s.pressed;
                              tab.style = s.style;
                              // Every tab asks for a close box; the strip's flags decide whether
                              // it shows.
                              tab.closeBox = true;
                              tab.flags = s.flags;
                              tab.leftButtonDown = s.down;
                              items.push_back(tab);
                              x += width;
                          }
                          // The mouse on the close box of the hot tab.
                          if (s.mouse.x == 0)
                              for (Skin::cTabItem& tab : items)
                                  tab.mouse = cPoint(items[s.hot].closeRect.left + 2, items[s.hot].closeRect.top + 2);
                          // The raised span comes from the current tab, so current must index one
                          // of the four items; hot must do the same wherever the mouse is placed
                          // on its close box.
                          Skin::cTabGeometry g;
                          g.stripLeft = 0;
                          g.stripRight = 370;
                          g.baseLine = stripHeight;
                          g.stripTop = tabHeight;
                          g.tabLeft = items[s.current].rect.left;
                          g.tabRight = items[s.current].rect.right;
                          g.tabTop = 0;
                          g.raised = s.raised;
                          g.extraHeight = 3;
                          // The strip and raised tab are drawn through a render context on the
                          // part's buffer first, then the texts through the DC on top of them.
                          Painter::cRenderContext context(&pic.GetBuffer());
                          skin.DrawTab(context, s.style, g);
                          GDI::cSelectObject select(pic.GetHandle(), skin.GetNormalFont());
                          for (const Skin::cTabItem& tab : items)
                              skin.DrawTabText(pic, s.style, tab);
                      });
            ++i;
        }
        // Three rows of strips plus 4 of gap.
        y += 3 * (stripHeight + 22) + 4;

        // The strip's buttons: add (plain, pressed), scroll buttons (one under the mouse), menu.
        sheet.Label(
            6, y, u"Tab buttons: add, add pressed, scroll left and right (right under the mouse), menu  탭 단추", 740);
        y += 20;
        for (int32_t variant = 0; variant < 3; ++variant) {
            const int32_t bx = 6 + variant * 150;
            DrawApart(sheet, bx, y, 140, ih + 8, skin.Color(cColorSet::DialogBack), [&](GDI::cPictureDC& pic) {
                const int32_t h = ih;
                // b is the right edge of the scroll pair, leaving h + 5 at the right for the menu
                // button; with ih 20 that gives left 73 to 93, right 95 to 115, menu 117 to 137.
                const int32_t b = 140 - h - 5;
                Skin::cTabButtons buttons;
                buttons.client = cRect(0, 0, 140, ih + 8);
                buttons.addRect = cRect(4, 3, h + 4, h + 3);
                buttons.leftRect = cRect(b - 2 * h - 2, 3, b - h - 2, 3 + h);
                buttons.leftInner = cRect(buttons.leftRect.left + 2, 5, buttons.leftRect.right - 2, 1 + h);
                buttons.rightRect = cRect(b - h, 3, b, 3 + h);
                buttons.rightInner = cRect(b - h + 2, 5, b - 2, 1 + h);
                buttons.menuRect = cRect(140 - h - 3, 3, 140 - 3, 3 + h);
                buttons.menuInner = cRect(140 - h - 1, 5, 140 - 5, 1 + h);
                buttons.addShown = true;
                buttons.mouseOnAdd = variant == 1;
                buttons.leftButtonDown = variant == 1;
                // Variant 1 puts the mouse at (6, 5) inside the add box with the button down;
                // variant 2 puts it at b - 3 inside the right scroll button; variant 0 keeps it
                // off the control at (-1, -1).
                buttons.mouse = variant == 1 ? cPoint(6, 5) : (variant == 2 ? cPoint(b - 3, 5) : cPoint(-1, -1));
                // Only variant 0 hides the scroll buttons, and only variant 0 sets flags 0x8.
                buttons.scrollShown = variant != 0;
                buttons.flags = variant == 0 ? 0x8 : 0;
                skin.DrawTabButton(pic, buttons);
            });
        }
        // The part is ih + 8 high, plus 8 of gap.
        y += ih + 16;
    }
    ::ImageList_Destroy(images);

    // ---- Tool buttons.
    sheet.Label(
        6, y,
        u"Tool buttons: normal, hot, pressed, disabled, checked, checked hot; caption, drop-down; separators  도구 단추",
        740);
    y += 20;
    {
        // The skin's glyph strip serves as every button's image, taken whole as its source.
        const Painter::cPicture& strip = skin.GetGlyphPicture();
        const int32_t h = 28;
        DrawApart(sheet, 6, y, 740, h + 8, 0xFFFFFFFF, [&](GDI::cPictureDC& pic) {
            skin.FillToolWindow(pic, cRect(0, 0, 740, h + 8));
            const struct
            {
                int32_t state, checked;
                const char16_t* caption;
                bool dropDown;
            } buttons[] = {
                {0, 0, nullptr, false},      {1, 0, nullptr, false},  {2, 0, nullptr, false}, {3, 0, nullptr, false},
                {0, 1, nullptr, false},      {1, 1, nullptr, false},  {0, 0, u"Open", true},  {1, 0, u"열기", true},
                {2, 0, u"Save 저장", false}, {3, 0, u"Print", false},
            };
            int32_t x = 4;
            for (const auto& b : buttons) {
                Skin::cToolItem item;
                item.target = &pic;
                // Every button is borderless; only the checked ones are drawn as toggles.
                item.state.flags =
                    Skin::cDrawState::Borderless | (b.checked ? uint32_t(Skin::cDrawState::KindToggle) : 0u);
                item.state.state = b.state;
                item.state.checked = b.checked;
                item.state.text = b.caption;
                item.showCaption = b.caption != nullptr;
                // The face under the image; a caption beside it in the item's slot, whose
                // bottom-right corner holds the drop-down mark.
                const int32_t width = b.caption != nullptr ? 84 : h;
                item.rect = cRect(x, 4, x + h, 4 + h);
                item.picture = &strip;
                item.sourceRect = strip.GetRect();
                item.captionRect = cRect(x + h + 3, 4, x + width, 4 + h);
                item.dropDown = b.dropDown;
                // A 4 by 4 mark, one pixel in from the slot's bottom-right corner.
                item.dropRect = cRect(x + width - 5, 4 + h - 5, x + width - 1, 4 + h - 1);
                skin.DrawToolButton(item);
                x += width + 4;
                // With 28-pixel faces and 4 of gap the fourth button (state 3, unchecked) ends at
                // x 132, so one separator follows it; Print also has state 3 but comes after x has
                // passed 200, so it gets none.
                if (x < 200 && b.state == 3 && b.checked == 0) {
                    Skin::cToolItem separator;
                    separator.target = &pic;
                    separator.button = false;
                    separator.rect = cRect(x, 4, x + 4, 4 + h);
                    skin.DrawToolButton(separator);
                    x += 8;
                }
            }
            // Two horizontal separators after the last slot: with the layout above x is 556, so
            // they run from 556 to 616 at rows 4 and 24.
            Skin::cToolItem separator;
            separator.target = &pic;
            separator.button = false;
            separator.rect = cRect(x, 4, x + 60, 8);
            separator.horizontal = true;
            skin.DrawToolButton(separator);
            separator.rect = cRect(x, 24, x + 60, 28);
            skin.DrawToolButton(separator);
            skin.DrawToolSeparator();
        });
        // h + 8 for the part and 8 of gap.
        y += h + 16;
    }

    // ---- Trees.
    sheet.Label(
        6, y,
        u"Tree rows: plain, alternate, selected, selected full row, hot, grid lines; group bands; drop marks; focus  트리",
        740);
    y += 20;
    {
        const int32_t rowHeight = 20;
        const struct
        {
            const char16_t* text;
            int32_t depth;
            bool group, grid, selected, hot, alternate, fullRow, gridLines;
        } rows[] = {
            {u"Pictures 사진", 0, true, false, false, false, true, false, false},
            {u"Holiday.jpg", 1, false, false, false, false, true, false, false},
            {u"바다.png", 1, false, false, true, false, true, false, false},
            {u"Family.tif (full row)", 1, false, false, true, false, true, true, false},
            {u"Garden.gif 정원", 1, false, false, false, true, true, false, false},
            {u"Grid lines 격자선", 1, false, false, false, false, false, false, true},
            {u"Group band 그룹", 0, true, true, false, false, false, false, false},
            {u"Hot band", 0, true, true, false, true, false, false, false},
            {u"Selected band 선택", 0, true, true, true, false, false, false, false},
        };
        // Nine rows of 20 pixels make a part 184 high.
        const int32_t n = static_cast<int32_t>(sizeof(rows) / sizeof(rows[0]));
        DrawApart(sheet, 6, y, 360, n * rowHeight + 4, 0xFFFFFFFF, [&](GDI::cPictureDC& pic) {
            skin.FillTreeBack(pic, cRect(0, 0, 360, n * rowHeight + 4));
            for (int32_t r = 0; r < n; ++r) {
                const auto& row = rows[r];
                const int32_t top = r * rowHeight;
                Skin::cTreeItemRects rects;
                rects.row = cRect(0, top, 360, top + rowHeight);
                // Rows indent 16 per depth level; background and glyph follow the indent while the
                // row rect spans the full width.
                rects.back = cRect(row.depth * 16, top, 360, top + rowHeight);
                rects.glyph = cRect(row.depth * 16 + 3, top + 4, row.depth * 16 + 15, top + 16);
                // The text box starts 4 right of the 12-pixel glyph and is 150 wide.
                rects.text = cRect(rects.glyph.right + 4, top + 1, rects.glyph.right + 154, top + rowHeight - 1);
                skin.DrawTreeItem(pic, 0, rects, row.group, row.grid, row.selected, row.hot, r, row.alternate,
                                  row.fullRow, row.gridLines);
                // Selected rows write SelectedText, unselected bands FaceText and the other rows
                // WindowText.
                const uint32_t colour = skin.Color(
                    row.selected ? cColorSet::SelectedText : (row.grid ? cColorSet::FaceText : cColorSet::WindowText));
                if (row.group)
                    skin.DrawGlyphDC(pic, rects.glyph, r == 0 ? Skin::GlyphArrowDown : Skin::GlyphArrowRight, colour);
                ItemText(skin, pic, row.text, rects.text, colour);
            }
            // Drawn last over the whole part, so no row can paint over the focus frame.
            skin.DrawTreeFocusRect(pic, cRect(0, 0, 360, n * rowHeight + 4), 0, 0, true);
        });
        // Drop marks: into a valid item, and an insertion line.
        DrawApart(sheet, 380, y, 180, 3 * rowHeight, 0xFFFFFFFF, [&](GDI::cPictureDC& pic) {
            skin.FillTreeBack(pic, cRect(0, 0, 180, 3 * rowHeight));
            ItemText(skin, pic, u"Into: Album 앨범", cRect(20, 1, 170, rowHeight - 1),
                     skin.Color(cColorSet::WindowText));
            // The first mark passes true with a 2-pixel strip at the part's top; the second passes
            // false with a strip under the second row.
            skin.DrawTreeDropMark(pic, true, true, cRect(16, 0, 176, rowHeight), cRect(0, 0, 180, 2));
            ItemText(skin, pic, u"Line below 아래", cRect(20, rowHeight + 1, 170, 2 * rowHeight - 1),
                     skin.Color(cColorSet::WindowText));
            skin.DrawTreeDropMark(pic, false, true, cRect(16, rowHeight, 176, 2 * rowHeight),
                                  cRect(0, 2 * rowHeight, 180, 2 * rowHeight + 2));
        });
        // n rows, the part's 4 extra pixels and 8 of gap.
        y += n * rowHeight + 12;
    }

    // ---- Lists.
    sheet.Label(6, y, u"List items: selected, selected current, hot, hot current; insert marks; focus frame  목록",
                740);
    y += 20;
    {
        // Cells are 64 high; the part adds 30 so the cells and the focus frame have room.
        const int32_t h = 64;
        DrawApart(sheet, 6, y, 740, h + 30, 0xFFFFFFFF, [&](GDI::cPictureDC& pic) {
            skin.FillListBack(pic, cRect(0, 0, 740, h + 30));
            const struct
            {
                bool selected, current;
                const char16_t* text;
            } items[] = {{true, false, u"Sunset.jpg"},
                         {true, true, u"노을.jpg"},
                         {false, false, u"Beach.png"},
                         {false, true, u"해변.png"}};
            int32_t x = 6;
            for (const auto& it : items) {
                // Four item cells 90 wide and 100 apart take x 6 to 396, and x is 406 afterwards.
                const cRect cell(x, 6, x + 90, 6 + h);
                skin.DrawListItemBack(pic, cell, it.selected, it.current);
                // The text band sits at the cell's bottom, ih + 2 high.
                ItemText(skin, pic, it.text, cRect(cell.left, cell.bottom - ih - 4, cell.right, cell.bottom - 2),
                         skin.Color(it.selected ? cColorSet::SelectedText : cColorSet::WindowText),
                         DT_SINGLELINE | DT_CENTER | DT_VCENTER | DT_NOPREFIX);
                x += 100;
            }
            // Insert marks: vertical order before and after; across before and after.
            const struct
            {
                bool after, vertical;
            } marks[] = {{false, true}, {true, true}, {false, false}, {true, false}};
            for (const auto& m : marks) {
                const cRect cell(x, 6, x + 60, 6 + h);
                // Grey lines at the cell's top and bottom show its bounds around the insert mark.
                pic.GetBuffer().FillRect(cRect(cell.left, cell.top, cell.right, cell.top + 1), 0xFFD0D0D0);
                pic.GetBuffer().FillRect(cRect(cell.left, cell.bottom - 1, cell.right, cell.bottom), 0xFFD0D0D0);
                skin.DrawListInsertMark(pic, cell, m.after, m.vertical);
                // Four marks at 406, 476, 546 and 616 leave x at 686, so the list frame runs from
                // 686 to 726 inside the 740-pixel part.
                x += 70;
            }
            skin.DrawListFrame(pic, cRect(x, 10, x + 40, 50));
            skin.DrawListFocusRect(pic, cRect(0, 0, 740, h + 30), 0, 0, true);
        });
        // h + 30 for the part and 8 of gap.
        y += h + 38;
    }

    // ---- Property rows.
    sheet.Label(6, y, u"Property rows: collapsed, expanded with check boxes  속성 행: 접힘, 펼침, 확인란", 740);
    y += 20;
    {
        const int32_t k = ih;
        const int32_t th = skin.GetTallItemHeight();
        // Each row takes th + 6; the extra 40 covers the one row with a body.
        DrawApart(sheet, 6, y, 360, 3 * (th + 6) + 40, 0xFFFFFFFF, [&](GDI::cPictureDC& pic) {
            skin.FillPropertyTree(pic, cRect(0, 0, 360, 3 * (th + 6) + 40));
            const struct
            {
                const char16_t* caption;
                bool expanded, checkBox;
                int32_t checked, body;
            } rows[] = {{u"Resize 크기 조정", false, false, 0, 0},
                        {u"Sharpen 선명하게", true, true, 1, 40},
                        {u"Border 테두리", false, true, 0, 0}};
            int32_t top = 4;
            for (const auto& r : rows) {
                Skin::cPropertyRow row;
                // The band covers the caption row and any body below it.
                row.band = cRect(4, top, 356, top + th + r.body);
                const int32_t middle = top + th / 2;
                // A square of half-size k / 2 - 2 centred at (4 + k / 2, middle); with k 20 it
                // spans 6 to 22 across and middle - 8 to middle + 8 down.
                row.glyph =
                    cRect(4 + k / 2 - (k / 2 - 2), middle - (k / 2 - 2), 4 + k / 2 + (k / 2 - 2), middle + (k / 2 - 2));
                // The check box is a k - 2 square, one pixel right of the glyph's k-wide slot.
                row.checkBox = cRect(4 + k + 1, middle - (k - 2) / 2, 4 + 2 * k - 1, middle - (k - 2) / 2 + k - 2);
                // Text starts after the check box's slot when the box is shown, otherwise right
                // after the glyph's.
                row.text = cRect(4 + (r.checkBox ? 2 * k + 2 : k + 2), top, 356, top + th);
                row.expanded = r.expanded;
                row.showCheckBox = r.checkBox;
                row.checked = r.checked;
                row.caption = r.caption;
                skin.DrawPropertyRow(pic, row);
                // Rows stack with 6 pixels between them.
                top += th + r.body + 6;
            }
        });
    }

    if (!name.empty())
        sheet.Write(name);
    if (out != nullptr)
        *out = sheet.pic.GetBuffer();
}

TEST(SkinBaseItemsGallery, Sheet)
{
    Application::cWinApp app;
    Skin::cSkin skin;
    const Skin::cBaseColors base;
    skin.ApplyBaseColors(app, &base, Skin::kGlyphBitmapId);
    // The tool-button section draws from the glyph picture, so an empty one stops the test before
    // the sheet is drawn.
    ASSERT_FALSE(skin.GetGlyphPicture().IsEmpty());
    SkinTest::DrawBaseItemsSheet(skin, "skin-base-items");
}
