// The base look's bars on one sheet for reviewers: scroll bars, sliders, progress bars, the
// status bar, splitters, control-bar captions and the frame background, written as
// skin-base-bars.png into KW_DUMP_DIR when it is set. The sheet is a function of the skin, so
// that the other looks draw the same layout.
#include "skin/Skin_win.h"

#include "SkinProbes_win.h"
#include "base/WinApp.h"
#include "painter/DC_win.h"
#include "painter/PictureDC_win.h"
#include "painter/RenderContext.h"
#include "skin/ResourceBitmaps.h"
#include "skin/ScrollBarParts.h"
#include "skin/SkinSheet_win.h"
#include "skin/SkinSheets_win.h"

#include <gtest/gtest.h>

#include <string>

using Skin::cColorSet;
using SkinTest::cSheet;
using SkinTest::Scroll;

namespace
{

// Draws on a picture DC of the given size (operations that fill their whole view), then copies
// it onto the sheet at (x, y).
template <class Draw> void DrawApart(cSheet& sheet, int32_t x, int32_t y, int32_t w, int32_t h, Draw draw)
{
    // ASSERT_TRUE sits in a void helper, so a failed Create returns from this helper only. The
    // caller goes on, and nothing is pasted at (x, y).
    GDI::cPictureDC part;
    ASSERT_TRUE(part.Create(w, h));
    // Opaque white under the part, so any pixel the draw leaves alone is white on the sheet,
    // whatever colour the sheet has there.
    part.GetBuffer().Fill(0xFFFFFFFF);
    draw(part);
    sheet.pic.GetBuffer().CopyRect(x, y, part.GetBuffer(), part.GetBuffer().GetRect());
}

}  // namespace

void SkinTest::DrawBaseBarsSheet(Skin::cSkin& skin, const std::string& name, Painter::cPicture* out)
{
    // The sheet is 760 by 700. Each section draws its label and then its rows, and y runs down the
    // sheet from one section to the next. An empty name skips writing the file, and a non-null out
    // receives a copy of the finished buffer.
    cSheet sheet(skin, 760, 700);
    Painter::cPicture& buffer = sheet.pic.GetBuffer();
    // The DialogBack fill shows through every gap between the controls, and through any control
    // that leaves pixels undrawn.
    buffer.Fill(skin.Color(cColorSet::DialogBack));
    Painter::cRenderContext context = sheet.Context();
    // Bar lengths are written as 2 * arrow plus a remainder, so the space left between the arrows
    // is 110, 8 or -4 pixels on any system metric. The last two bars are shorter than their two
    // arrows together.
    const int32_t arrow = ::GetSystemMetrics(SM_CYVSCROLL);

    // Scroll bars: the base look shows no hot or pressed part, so those equal the plain bar.
    int32_t y = 4;
    sheet.Label(6, y,
                u"Scroll bars: plain, hot thumb, pressed arrow, dragged, no thumb, short track, too short  스크롤 막대",
                740);
    y += 20;
    {
        // Each row holds the scroll info, the bar's length along its axis, whether it is pressed,
        // and the part it names; -1 names no part.
        const struct
        {
            SCROLLINFO info;
            int32_t length;
            bool pressed;
            int32_t part;
        } bars[] = {
            {Scroll(99, 20, 30), 2 * arrow + 110, false, -1},
            {Scroll(99, 20, 30), 2 * arrow + 110, false, Skin::ScrollThumb},
            {Scroll(99, 20, 30), 2 * arrow + 110, true, Skin::ScrollFirstArrow},
            {Scroll(99, 20, 70), 2 * arrow + 110, true, Skin::ScrollThumb},
            {Scroll(99, 100, 0), 2 * arrow + 110, false, -1},
            {Scroll(99, 20, 30), 2 * arrow + 8, false, -1},
            {Scroll(99, 20, 30), 2 * arrow - 4, false, -1},
            {Scroll(99, 100, 0), 2 * arrow - 4, false, -1},
        };
        int32_t x = 6;
        // The vertical bars are 17 wide and 24 apart, so the eight take 192 pixels. x ends just
        // past them, and the horizontal column starts there.
        for (const auto& b : bars) {
            skin.DrawScrollBar(context, cRect(x, y, x + 17, y + b.length), b.info, true, b.pressed, b.part);
            x += 24;
        }
        int32_t hy = y;
        // The horizontal bars stack 22 apart, so the eight rows take 22 * 8 = 176 pixels.
        for (const auto& b : bars) {
            skin.DrawScrollBar(context, cRect(x, hy, x + b.length, hy + 17), b.info, false, b.pressed, b.part);
            hy += 22;
        }
        // The size box sits 20 pixels right of the longest horizontal bar (2 * arrow + 110). It
        // goes through DrawApart because DrawScrollBarControl draws on a DC.
        DrawApart(sheet, x + 2 * arrow + 130, y, 17, 17, [&](GDI::cPictureDC& pic) {
            skin.DrawScrollBarControl(pic, cRect(0, 0, 17, 17), SBS_SIZEBOX, Scroll(99, 20, 30), false, -1);
        });
        sheet.Label(x + 2 * arrow + 150, y, u"size box  크기 상자", 140);
        // Advance by the taller of the two columns. With arrow = 17, 2 * 17 + 110 = 144 is less
        // than 176, so y moves 184.
        y += std::max(2 * arrow + 110, 22 * 8) + 8;
    }

    // Sliders: thumb states, button states, disabled, an empty range and a short track.
    sheet.Label(6, y, u"Sliders: thumb 0-3, button 0-3, disabled, min = max, short track  슬라이더", 740);
    y += 20;
    {
        const struct
        {
            int32_t thumbState, buttonState;
            bool enabled;
            int32_t minimum, maximum, trackWidth;
        } sliders[] = {
            {0, 0, true, 0, 100, 120},  {1, 0, true, 0, 100, 120},  {2, 0, true, 0, 100, 120},
            {3, 0, true, 0, 100, 120},  {0, 1, true, 0, 100, 120},  {0, 2, true, 0, 100, 120},
            {0, 3, false, 0, 100, 120}, {0, 0, false, 0, 100, 120}, {0, 1, true, 40, 40, 120},
            {0, 0, true, 0, 100, 8},
        };
        int32_t i = 0;
        for (const auto& s : sliders) {
            // Five sliders per row, 150 apart, and rows 30 apart; entry 9 lands in column 4 of row
            // 1. The two rows explain the y += 64 below.
            const int32_t x = 6 + (i % 5) * 150, sy = y + (i / 5) * 30;
            DrawApart(sheet, x, sy, 146, 26, [&](GDI::cPictureDC& pic) {
                // Only the track width changes from entry to entry, so the last entry's 8-pixel
                // track is narrower than the 20-pixel button rect at 124.
                skin.DrawSlider(pic, cRect(0, 0, 146, 26), cRect(0, 3, s.trackWidth, 23), 35, s.minimum, s.maximum,
                                s.enabled, false, true, cRect(124, 3, 144, 23), s.thumbState, s.buttonState);
            });
            ++i;
        }
        y += 64;
    }

    // Progress bars and the status bar.
    sheet.Label(6, y, u"Progress: 0, 40 of 100, 100, above the maximum, min = max, 60 of 50..150  진행률", 740);
    y += 20;
    {
        const struct
        {
            int32_t position, minimum, maximum;
        } bars[] = {{0, 0, 100}, {40, 0, 100}, {100, 0, 100}, {150, 0, 100}, {5, 5, 5}, {60, 50, 150}};
        int32_t x = 6;
        for (const auto& b : bars) {
            // Six bars, 112 wide and 122 apart, reach x = 6 + 5 * 122 + 112 = 728, inside the
            // 760-pixel sheet.
            skin.DrawProgress(sheet.pic, cRect(x, y, x + 112, y + 16), b.position, b.minimum, b.maximum);
            x += 122;
        }
        y += 24;
        skin.FillStatusBar(sheet.pic, cRect(6, y, 746, y + 22));
        // The label comes after FillStatusBar so its text lies on the bar's fill rather than under
        // it.
        sheet.Label(12, y + 3, u"Status bar: Ready  상태 표시줄: 준비", 400);
        y += 30;
    }

    // Splitters and the frame background.
    sheet.Label(6, y, u"Splitters (vertical, horizontal) and frame background  분할 막대, 프레임 배경", 740);
    y += 20;
    {
        // On a white panel: the base splitter is Face with rounded corners on Shadow.
        buffer.FillRect(cRect(6, y, 190, y + 80), 0xFFFFFFFF);
        // The vertical splitter is skin.splitterWidth wide, and the horizontal one below it is
        // skin.splitterHeight tall.
        skin.DrawSplitter(sheet.pic, cRect(12, y + 6, 12 + skin.splitterWidth, y + 74), true, 20);
        skin.DrawSplitter(sheet.pic, cRect(28, y + 36, 184, y + 36 + skin.splitterHeight), false, 20);
        skin.DrawFrameBack(sheet.pic, cRect(200, y, 360, y + 80));
        y += 88;
    }

    // Control-bar captions.
    sheet.Label(6, y, u"Captions: title active and inactive, button expanded and collapsed, grip  캡션", 740);
    y += 20;
    {
        // h is the caption's thickness: the height of a horizontal caption and the width of a
        // vertical one.
        const int32_t h = skin.GetItemHeight() + 2;
        const struct
        {
            const char16_t* title;
            bool active, showTitle, hasButton, expanded, hasGrip;
        } captions[] = {
            {u"Layers", true, true, false, true, false},  {u"레이어", false, true, false, true, false},
            {u"Layers", false, false, true, true, true},  {u"레이어", false, false, true, false, true},
            {u"Layers", false, false, false, true, true},
        };
        int32_t cy = y;
        for (const auto& c : captions) {
            // A fresh caption per row, so fields not assigned here, such as vertical, keep
            // whatever cBarCaption gives them.
            Skin::cBarCaption caption;
            caption.rect = cRect(6, cy, 206, cy + h);
            caption.title = c.title;
            caption.active = c.active;
            caption.showTitle = c.showTitle;
            caption.hasButton = c.hasButton;
            // The button is a square of about h - 2 at the right end, inset by 1 at top and
            // bottom.
            caption.buttonRect = cRect(206 - h, cy + 1, 206 - 2, cy + h - 1);
            caption.expanded = c.expanded;
            caption.hasGrip = c.hasGrip;
            skin.DrawBarCaption(sheet.pic, caption);
            cy += h + 6;
        }
        // The vertical captions start at x = 230, right of the 200-wide horizontal column. Each is
        // h wide and 160 tall, with 8 pixels between them.
        int32_t x = 230;
        for (const auto& c : captions) {
            Skin::cBarCaption caption;
            caption.rect = cRect(x, y, x + h, y + 160);
            caption.title = c.title;
            caption.vertical = true;
            caption.active = c.active;
            caption.showTitle = c.showTitle;
            caption.hasButton = c.hasButton;
            // For a vertical caption the button sits at the bottom end.
            caption.buttonRect = cRect(x + 1, y + 160 - h, x + h - 1, y + 160 - 2);
            caption.expanded = c.expanded;
            caption.hasGrip = c.hasGrip;
            skin.DrawBarCaption(sheet.pic, caption);
            x += h + 8;
        }
    }
    if (!name.empty())
        sheet.Write(name);
    if (out != nullptr)
        *out = sheet.pic.GetBuffer();
}

// Unlike the buttons gallery, this test does not check KW_DUMP_DIR before drawing, so the sheet is
// drawn on every run.
TEST(SkinBaseBarsGallery, Sheet)
{
    Application::cWinApp app;
    Skin::cSkin skin;
    const Skin::cBaseColors base;
    skin.ApplyBaseColors(app, &base, Skin::kGlyphBitmapId);
    // Stops the test before any drawing if the glyph picture did not load.
    ASSERT_FALSE(skin.GetGlyphPicture().IsEmpty());
    SkinTest::DrawBaseBarsSheet(skin, "skin-base-bars");
}
