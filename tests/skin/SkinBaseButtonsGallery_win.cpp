// The base look's buttons and boxes on two sheets for reviewers, written as
// skin-base-buttons.png and skin-base-boxes.png into KW_DUMP_DIR when it is set. The sheets are
// functions of the skin, so that the other looks draw the same layout.
#include "skin/Skin_win.h"

#include "base/WinApp.h"
#include "painter/ColorOnGridFill.h"
#include "painter/DC_win.h"
#include "painter/PictureDC_win.h"
#include "painter/PictureList.h"
#include "painter/RenderContext.h"
#include "painter/TestPictures.h"
#include "skin/Glyphs.h"
#include "skin/ResourceBitmaps.h"
#include "skin/SkinSheet_win.h"
#include "skin/SkinSheets_win.h"
#include "skin/TintPicture.h"

#include <gtest/gtest.h>

#include <string>

using Skin::cColorSet;
using SkinTest::cSheet;

namespace
{

// Style bits OR'd into a push button's style in the columns table. kPushLike joins style 2 for the
// push-like check box column, and kFlat marks the flat column.
constexpr uint32_t kPushLike = 0x1000;
constexpr uint32_t kFlat = 0x8000;

// Draws on a picture DC of the given size with the skin's Normal font selected (operations
// that fill their whole view), then copies it onto the sheet at (x, y).
template <class Draw>
void DrawApart(Skin::cSkin& skin, cSheet& sheet, int32_t x, int32_t y, int32_t w, int32_t h, Draw draw)
{
    GDI::cPictureDC part;
    ASSERT_TRUE(part.Create(w, h));
    // The part starts in DialogBack, so the pasted rect blends with the sheet around it.
    part.GetBuffer().Fill(skin.Color(cColorSet::DialogBack));
    {
        // The selection lives in its own block, so it ends before CopyRect reads the buffer.
        GDI::cSelectObject select(part.GetHandle(), skin.GetNormalFont());
        draw(part);
    }
    sheet.pic.GetBuffer().CopyRect(x, y, part.GetBuffer(), part.GetBuffer().GetRect());
}

// Turns a char16_t literal into the cWideString that the drawing calls take.
Container::cWideString Wide(const char16_t* text)
{
    Container::cWideString wide;
    wide.Assign(text);
    return wide;
}

// A skin with the application's default colours and the glyph picture.
void MakeSkin(Application::cWinApp& app, Skin::cSkin& skin)
{
    // Both tests build their skin through this helper, so both sheets see the same colours and
    // glyphs.
    const Skin::cBaseColors base;
    skin.ApplyBaseColors(app, &base, Skin::kGlyphBitmapId);
    ASSERT_FALSE(skin.GetGlyphPicture().IsEmpty());
}

// The state index matches stateNames: 0 normal, 1 hot, 2 pressed, 3 disabled. glyph defaults to -1
// and focused to false.
Skin::cDrawState State(int32_t state, int32_t glyph = -1, bool focused = false)
{
    Skin::cDrawState s;
    s.state = state;
    s.glyph = glyph;
    s.focused = focused;
    return s;
}

}  // namespace

// The sheet is 860 by 362, with rows of push buttons, then check boxes and radios, then bare
// faces. An empty name skips writing, and a non-null out gets a copy.
void SkinTest::DrawBaseButtonsSheet(Skin::cSkin& skin, const std::string& name, Painter::cPicture* out)
{
    const Painter::cPicture& glyph = skin.GetGlyphPicture();

    cSheet sheet(skin, 860, 362);
    sheet.pic.GetBuffer().Fill(skin.Color(cColorSet::DialogBack));
    // Labels the four state rows of each table.
    const char16_t* stateNames[] = {u"0 normal 보통", u"1 hot 강조", u"2 pressed 눌림", u"3 disabled 사용 안 함"};

    // Push buttons: each state plain, checked, focused, flat, with a picture alone and beside a
    // text, default, push-like check box on.
    int32_t y = 4;
    sheet.Label(6, y,
                u"Push buttons: plain, checked, focused, flat, picture, picture + text, default, push-like on  "
                u"누름 단추",
                840);
    y += 20;
    {
        const int32_t w = 84, h = 26;
        const struct
        {
            const char16_t* caption;
            uint32_t style;
            int32_t checkState;
            bool focused, picture, withText;
        } columns[] = {
            {u"OK", 0, 0, false, false, false},          {u"확인", 0, 1, false, false, false},
            {u"Apply", 0, 0, true, false, false},        {u"Flat 평면", kFlat, 0, false, false, false},
            {u"", 0, 0, false, true, false},             {u"Reset 초기화", 0, 0, false, true, true},
            {u"Default", 1, 0, false, false, false},     {u"켜짐 On", 2 | kPushLike, 1, false, false, false},
        };
        // One row per state. enabled is passed as state != 3, so only the last row is disabled.
        for (int32_t state = 0; state < 4; ++state) {
            sheet.Label(6, y + 5, stateNames[state], 130);
            int32_t x = 140;
            for (const auto& c : columns) {
                // Eight columns of 84-pixel buttons, 90 apart from x = 140, fill exactly 140 + 8 *
                // 90 = 860, the sheet's width.
                DrawApart(skin, sheet, x, y, w, h, [&](GDI::cPictureDC& part) {
                    Skin::cDrawState s = State(state, -1, c.focused);
                    // The picture columns pass the glyph picture. withText and c.picture together
                    // decide whether the caption is drawn beside it.
                    skin.DrawButton(part, cRect(0, 0, w, h), c.style, state != 3, c.focused, Wide(c.caption), nullptr,
                                    c.checkState, s, c.picture ? &glyph : nullptr, c.withText, c.picture);
                });
                x += w + 6;
            }
            y += h + 6;
        }
    }

    // Check boxes and radios: off, on, indeterminate, radio off and on, focused, narrow.
    y += 6;
    sheet.Label(6, y, u"Check boxes and radios: off, on, three-state, radio off, on, focused  확인란과 라디오 단추", 840);
    y += 20;
    {
        // Seven columns, 102 apart from x = 140, end at 854, inside the sheet.
        const int32_t w = 96, h = 20;
        const struct
        {
            const char16_t* caption;
            uint32_t style;
            int32_t checkState;
            bool focused;
        } columns[] = {
            {u"Keep ratio", 3, 0, false}, {u"비율 유지", 3, 1, false},   {u"Three-state", 6, 2, false},
            {u"Option", 9, 0, false},     {u"선택 항목", 9, 1, false},   {u"Focus 초점", 3, 1, true},
            {u"Radio 라디오", 9, 1, true},
        };
        for (int32_t state = 0; state < 4; ++state) {
            sheet.Label(6, y + 2, stateNames[state], 130);
            int32_t x = 140;
            for (const auto& c : columns) {
                DrawApart(skin, sheet, x, y, w, h, [&](GDI::cPictureDC& part) {
                    Skin::cDrawState s = State(state, -1, c.focused);
                    skin.DrawButton(part, cRect(0, 0, w, h), c.style, state != 3, c.focused, Wide(c.caption), nullptr,
                                    c.checkState, s, nullptr, true, false);
                });
                x += w + 6;
            }
            y += h + 6;
        }
        // A check box narrower than its mark, and one without a text.
        sheet.Label(6, y + 2, u"narrow, no text  좁음", 130);
        // An 8-pixel rect, narrower than the check mark, checked and with a text.
        DrawApart(skin, sheet, 140, y, 8, h, [&](GDI::cPictureDC& part) {
            skin.DrawButton(part, cRect(0, 0, 8, h), 3, true, false, Wide(u"X"), nullptr, 1, State(0), nullptr, true,
                            false);
        });
        DrawApart(skin, sheet, 160, y, 40, h, [&](GDI::cPictureDC& part) {
            // Empty text but focused, to show the focus drawing when there is no caption.
            skin.DrawButton(part, cRect(0, 0, 40, h), 3, true, true, Wide(u""), nullptr, 1, State(0, -1, true),
                            nullptr, true, false);
        });
        y += h + 10;
    }

    // Faces: DrawButtonFace by state, unchecked and checked.
    sheet.Label(6, y, u"Button faces by state, unchecked then checked  단추 면", 840);
    y += 20;
    {
        Painter::cRenderContext context = sheet.Context();
        int32_t x = 140;
        // Four states unchecked, then four checked, 66 apart with an extra 12-pixel gap between
        // the two groups.
        for (int32_t checked : {0, 1}) {
            for (int32_t state = 0; state < 4; ++state) {
                Skin::cDrawState s = State(state);
                s.checked = checked;
                // The faces are drawn straight onto the sheet through the render context, not
                // through DrawApart.
                skin.DrawButtonFace(context, cRect(x, y, x + 60, y + 24), s, false);
                x += 66;
            }
            x += 12;
        }
        y += 28;
    }
    // The rows add up to 4 + 20 + 4 * 32 + 6 + 20 + 4 * 26 + 30 + 20 + 28 = 360, which fits the
    // 362-pixel sheet.
    EXPECT_LE(y, sheet.pic.GetBuffer().GetHeight());
    if (!name.empty())
        sheet.Write(name);
    if (out != nullptr)
        *out = sheet.pic.GetBuffer();
}

TEST(SkinBaseButtonsGallery, Buttons)
{
    // Skips unless a dump directory is set, since this test only produces a picture.
    if (!PainterTest::DumpDirSet())
        GTEST_SKIP() << "gallery: KW_DUMP_DIR is not set";
    Application::cWinApp app;
    Skin::cSkin skin;
    MakeSkin(app, skin);
    SkinTest::DrawBaseButtonsSheet(skin, "skin-base-buttons");
}

// The sheet is 860 by 668, with statics, links, group boxes, edit frames, number edits, combos,
// colour boxes, spin pairs and angle dials. Its font is selected once for the whole function.
void SkinTest::DrawBaseBoxesSheet(Skin::cSkin& skin, const std::string& name, Painter::cPicture* out)
{
    const Painter::cPicture& glyph = skin.GetGlyphPicture();

    cSheet sheet(skin, 860, 668);
    Painter::cPicture& buffer = sheet.pic.GetBuffer();
    buffer.Fill(skin.Color(cColorSet::DialogBack));
    Painter::cRenderContext context = sheet.Context();
    // This selection stays for the whole function, so text drawn straight onto the sheet, such as
    // statics and links, uses the Normal font.
    GDI::cSelectObject selectFont(sheet.pic.GetHandle(), skin.GetNormalFont());

    // Statics: left, centred and right texts, disabled, a picture, etched lines and frame.
    int32_t y = 4;
    sheet.Label(6, y, u"Statics: left, centre, right, disabled, picture, etched horizontal, vertical, frame, text band  정적 컨트롤",
                840);
    y += 20;
    {
        const uint32_t vcentre = DT_SINGLELINE | DT_VCENTER;
        int32_t x = 6;
        const struct
        {
            const char16_t* text;
            uint32_t style, format;
            bool enabled;
        } texts[] = {
            {u"Left 왼쪽", 0, vcentre | DT_LEFT, true},
            {u"Centre 가운데", 1, vcentre | DT_CENTER, true},
            {u"Right 오른쪽", 2, vcentre | DT_RIGHT, true},
            {u"Disabled 사용 안 함", 0, vcentre | DT_LEFT, false},
        };
        // Four statics, 120 wide and 126 apart, leave x at 510 for the picture, etched and frame
        // statics that follow.
        for (const auto& t : texts) {
            skin.DrawStatic(sheet.pic, cRect(x, y, x + 120, y + 22), t.style, t.enabled, Wide(t.text), t.format,
                            nullptr, nullptr, nullptr);
            x += 126;
        }
        // A 10-by-10 rect given the glyph picture. Next come a 2-pixel-tall line, a 2-pixel-wide
        // line and a 60-wide frame, matching the label's picture, etched horizontal, vertical and
        // frame.
        skin.DrawStatic(sheet.pic, cRect(x, y + 6, x + 10, y + 16), 14, true, Wide(u""), 0, nullptr, nullptr, &glyph);
        x += 20;
        skin.DrawStatic(sheet.pic, cRect(x, y + 10, x + 80, y + 12), 16, true, Wide(u""), 0, nullptr, nullptr, nullptr);
        x += 90;
        skin.DrawStatic(sheet.pic, cRect(x, y, x + 2, y + 22), 17, true, Wide(u""), 0, nullptr, nullptr, nullptr);
        x += 12;
        skin.DrawStatic(sheet.pic, cRect(x, y, x + 60, y + 22), 18, true, Wide(u""), 0, nullptr, nullptr, nullptr);
        x += 66;
        // The text static of the looks that give it a band of its own.
        skin.DrawStaticText(sheet.pic, cRect(x, y, x + 90, y + 22), 0, true, Wide(u"Band 띠"), vcentre | DT_LEFT,
                            nullptr, nullptr, nullptr);
        y += 30;
    }

    // Links: plain, focused, disabled.
    sheet.Label(6, y, u"Links: plain, focused, disabled  링크", 840);
    y += 20;
    {
        const uint32_t format = DT_SINGLELINE | DT_VCENTER | DT_LEFT;
        // Three links, 194 wide, side by side: plain, focused and disabled.
        skin.DrawLink(sheet.pic, cRect(6, y, 200, y + 22), 0, true, false, Wide(u"Visit the web site 웹 사이트 방문"),
                      format);
        skin.DrawLink(sheet.pic, cRect(210, y, 404, y + 22), 0, true, true, Wide(u"Check for updates 업데이트 확인"),
                      format);
        skin.DrawLink(sheet.pic, cRect(414, y, 608, y + 22), 0, false, false, Wide(u"Disabled link 사용 안 함"),
                      format);
        y += 30;
    }

    // Group boxes: English and Korean captions, none.
    sheet.Label(6, y, u"Group boxes: captions in English and Korean, none  그룹 상자", 840);
    y += 20;
    {
        int32_t x = 6;
        for (const char16_t* caption : {u"Output folder", u"출력 폴더", u""}) {
            DrawApart(skin, sheet, x, y, 200, 60, [&](GDI::cPictureDC& part) {
                skin.DrawGroupBox(part, cRect(0, 0, 200, 60), Wide(caption));
            });
            x += 210;
        }
        y += 68;
    }

    // Edit frames: kinds by rows, normal, disabled and read-only, each unfocused then focused.
    sheet.Label(6, y, u"Edit frames: client edge joined, client edge, border, none x normal, disabled, read-only, focused  "
                      u"편집 상자",
                840);
    y += 20;
    {
        const struct
        {
            const char16_t* name;
            uint32_t style, exStyle;
            bool joined;
        } kinds[] = {
            {u"joined 연결", 0, WS_EX_CLIENTEDGE, true},
            {u"client edge", 0, WS_EX_CLIENTEDGE, false},
            {u"border 테두리", WS_BORDER, 0, false},
            {u"none 없음", 0, 0, false},
        };
        // One row per kind. Its six cells, 112 apart from x = 140, cover normal, disabled and
        // read-only, each unfocused then focused; the last cell ends at 796.
        for (const auto& k : kinds) {
            sheet.Label(6, y + 3, k.name, 130);
            int32_t x = 140;
            // The state bits are OR'd into the kind's own style, so a border kind stays bordered
            // while disabled.
            for (uint32_t style : {0u, uint32_t(WS_DISABLED), uint32_t(ES_READONLY)}) {
                for (bool focused : {false, true}) {
                    skin.DrawEditFrame(context, cRect(x, y, x + 96, y + 22), k.style | style, k.exStyle, k.joined,
                                       focused);
                    x += 112;
                }
            }
            y += 28;
        }
    }

    // Number edits with their spin pairs, alone, bordered.
    sheet.Label(6, y, u"Number edits: joined with a spin pair, focused, alone, border, read-only  숫자 편집 상자", 840);
    y += 20;
    {
        int32_t x = 6;
        const struct
        {
            uint32_t style, exStyle;
            bool focused, joined;
        } edits[] = {
            {0, WS_EX_CLIENTEDGE, false, true}, {0, WS_EX_CLIENTEDGE, true, true},  {0, WS_EX_CLIENTEDGE, false, false},
            {0, WS_EX_CLIENTEDGE, true, false}, {WS_BORDER, 0, false, false},       {WS_BORDER, 0, true, false},
            {ES_READONLY, WS_EX_CLIENTEDGE, false, true},
        };
        for (const auto& e : edits) {
            // Each edit is 70 wide. A joined one is followed at once by a 16-pixel spin pair split
            // into two 11-pixel halves.
            DrawApart(skin, sheet, x, y, 70, 22, [&](GDI::cPictureDC& part) {
                skin.DrawNumberEdit(part, cRect(0, 0, 70, 22), e.style, e.exStyle, e.focused, e.joined);
                // The text comes after the frame so the frame cannot paint over it.
                part.DrawTextLine(Wide(u"120"), cRect(6, 0, 60, 22), skin.Color(cColorSet::WindowText));
            });
            x += 70;
            if (e.joined) {
                const cRect r(x, y, x + 16, y + 22);
                skin.DrawSpinButton(context, r, cRect(r.left, r.top, r.right, r.top + 11),
                                    cRect(r.left, r.top + 11, r.right, r.bottom), State(0, Skin::GlyphArrowUp),
                                    State(0, Skin::GlyphArrowDown), true, false, e.focused);
                x += 16;
            }
            x += 10;
        }
        y += 30;
    }

    // Combo boxes: with an edit area by state and focus, drop-down lists, list items.
    sheet.Label(6, y, u"Combos: normal, hot, pressed, focused, disabled; drop-down lists; items  콤보 상자", 840);
    y += 20;
    {
        int32_t x = 6;
        // Five combos: states 0 to 3, then a fifth that is focused and drawn in state 0. State 3
        // also carries WS_DISABLED, which turns its text to DisabledText.
        for (int32_t state = 0; state < 5; ++state) {
            const bool focused = state == 4;
            const int32_t shown = focused ? 0 : state;
            const uint32_t style = state == 3 ? WS_DISABLED : 0;
            const cRect r(x, y, x + 120, y + 22);
            // The edit area is everything but the right 18 pixels, and the button is those 18.
            skin.DrawComboBox(sheet.pic, r, style, State(shown, -1, focused), cRect(r.left, r.top, r.right - 18, r.bottom),
                              cRect(r.right - 18, r.top, r.right, r.bottom));
            sheet.pic.DrawTextLine(Wide(state % 2 == 0 ? u"JPEG" : u"보통 품질"), cRect(r.left + 4, r.top, r.right - 20, r.bottom),
                                   skin.Color(style != 0 ? cColorSet::DisabledText : cColorSet::WindowText));
            x += 130;
        }
        y += 28;
        x = 6;
        for (int32_t state = 0; state < 4; ++state) {
            const uint32_t style = state == 3 ? WS_DISABLED : 0;
            const cRect r(x, y, x + 120, y + 22);
            // Drop-down lists by state: the button, then item -1 with no picture list.
            skin.DrawComboButton(sheet.pic, style, r, cRect(r.right - 18, r.top, r.right, r.bottom), State(state));
            skin.DrawComboItem(sheet.pic, style, -1, cRect(r.left + 2, r.top, r.right - 18, r.bottom), nullptr,
                               Wide(state % 2 == 0 ? u"Largest side" : u"긴 변 기준"));
            x += 130;
        }
        y += 28;
        // Items of a list with pictures: with a picture, without one, an empty item.
        Painter::cPictureList pictures;
        Painter::cPicture strip(glyph);
        // ASSERT_TRUE here returns from the whole sheet function, so a failed split also skips
        // writing the file and filling out.
        ASSERT_TRUE(pictures.SplitStrip(strip, 1));
        // Only the first picture is tinted and handed to the items, so listPictures has a single
        // entry.
        Skin::TintPicture(*pictures.Get(0), skin.Color(cColorSet::FaceText));
        std::vector<Painter::cPicture*> listPictures = {pictures.Get(0)};
        x = 6;
        const struct
        {
            int32_t index;
            const char16_t* text;
        } items[] = {{0, u"Rotate 회전"}, {5, u"No picture 그림 없음"}, {0, u""}};
        for (const auto& item : items) {
            const cRect r(x, y, x + 160, y + 18);
            // Each item's rect gets WindowBack first, as in a list, since the item draws on top.
            buffer.FillRect(r, skin.Color(cColorSet::WindowBack));
            skin.DrawComboItem(sheet.pic, 0, item.index, r, &listPictures, Wide(item.text));
            x += 170;
        }
        y += 28;
    }

    // Colour boxes: the button by state, focused, without a button; spin pairs.
    sheet.Label(6, y, u"Colour boxes: button states 0-3, focused, no button  색 상자", 840);
    y += 20;
    {
        Painter::cColorOnGridFill swatch;
        swatch.colour = 0x80E04020;
        // The swatch's colour lies on a 4-pixel checker grid of Checker1 and Checker2.
        swatch.cellWidth = swatch.cellHeight = 4;
        swatch.evenColour = skin.Color(cColorSet::Checker1);
        swatch.oddColour = skin.Color(cColorSet::Checker2);
        int32_t x = 6;
        for (int32_t variant = 0; variant < 6; ++variant) {
            // Six variants: 0 to 3 are the button states, 4 is state 0 focused, and 5 has no
            // button. A zero button width lets the colour area cover the whole box.
            const bool hasButton = variant != 5, focused = variant == 4;
            const int32_t state = variant < 4 ? variant : 0;
            const int32_t button = hasButton ? ::GetSystemMetrics(SM_CXVSCROLL) : 0;
            const int32_t w = 80;
            DrawApart(skin, sheet, x, y, w, 22, [&](GDI::cPictureDC& part) {
                Painter::cRenderContext c(&part.GetBuffer());
                skin.DrawColorBox(c, cRect(0, 0, w, 22), cRect(w - button, 0, w, 22), cRect(0, 0, w - button, 22),
                                  hasButton, focused, State(state, Skin::GlyphArrowDown), &swatch);
            });
            x += w + 10;
        }
        y += 30;
    }

    sheet.Label(6, y, u"Spin pairs with a buddy: normal, upper hot, lower pressed, buddy focused, disabled; alone; "
                      u"horizontal  스핀 단추",
                840);
    y += 20;
    {
        const struct
        {
            int32_t upper, lower;
            bool buddy, disabled, buddyFocused, horizontal;
        } pairs[] = {
            {0, 0, true, false, false, false}, {1, 0, true, false, false, false}, {0, 2, true, false, false, false},
            {0, 0, true, false, true, false},  {3, 3, true, true, false, false},  {0, 0, false, false, false, false},
            {1, 0, false, false, false, false}, {0, 2, false, false, false, false}, {3, 3, false, true, false, false},
            {0, 1, false, false, false, true},
        };
        int32_t x = 6;
        for (const auto& p : pairs) {
            // A horizontal pair is 32 by 16, set 4 pixels down in the row; a vertical pair is 16
            // by 24.
            const cRect r = p.horizontal ? cRect(x, y + 4, x + 32, y + 20) : cRect(x, y, x + 16, y + 24);
            // The buddy edit is drawn to the left, and x moves past it, so the pair touches the
            // edit's right edge.
            if (p.buddy) {
                // The number edit the pair belongs to.
                DrawApart(skin, sheet, x, y, 40, 24, [&](GDI::cPictureDC& part) {
                    skin.DrawNumberEdit(part, cRect(0, 0, 40, 24), p.disabled ? WS_DISABLED : 0, WS_EX_CLIENTEDGE,
                                        p.buddyFocused, true);
                });
                x += 40;
            }
            // The vertical pair is rebuilt at the advanced x. The horizontal entry has no buddy,
            // so r still sits at x.
            const cRect pair = p.horizontal ? r : cRect(x, y, x + 16, y + 24);
            cRect first, second;
            if (p.horizontal) {
                first = cRect(pair.left, pair.top, pair.left + 16, pair.bottom);
                second = cRect(pair.left + 16, pair.top, pair.right, pair.bottom);
            } else {
                // A vertical pair splits at 12 of its 24 pixels.
                first = cRect(pair.left, pair.top, pair.right, pair.top + 12);
                second = cRect(pair.left, pair.top + 12, pair.right, pair.bottom);
            }
            skin.DrawSpinButton(context, pair, first, second,
                                State(p.upper, p.horizontal ? Skin::GlyphArrowLeft : Skin::GlyphArrowUp),
                                State(p.lower, p.horizontal ? Skin::GlyphArrowRight : Skin::GlyphArrowDown), p.buddy,
                                p.disabled, p.buddyFocused);
            // Advance by the pair's own width plus 16, so the 32-wide horizontal pair keeps the
            // same gap.
            x += pair.GetWidth() + 16;
        }
        y += 32;
    }

    // Angle dials: a diameter, a radius, a dot at three distances.
    sheet.Label(6, y, u"Angle dials: diameter at 30 degrees, radius at 135, dots at -45 and 100, 50, 0 %  각도 다이얼", 840);
    y += 20;
    {
        const struct
        {
            int32_t mode;
            double angle;
            int32_t distance;
        } dials[] = {{0, 30.0, 0}, {1, 135.0, 0}, {2, -45.0, 100}, {2, -45.0, 50}, {2, -45.0, 0}};
        int32_t x = 6;
        for (const auto& d : dials) {
            // Per the label, mode 0 draws a diameter, 1 a radius and 2 a dot; distance matters
            // only for the dots (100, 50, 0).
            skin.DrawAngleDial(context, cRect(x, y, x + 70, y + 60), d.mode, d.angle, d.distance);
            x += 80;
        }
        y += 68;
    }
    // The sections add up to 668, exactly the sheet's height, so any taller row fails this check.
    EXPECT_LE(y, buffer.GetHeight());
    if (!name.empty())
        sheet.Write(name);
    if (out != nullptr)
        *out = sheet.pic.GetBuffer();
}

TEST(SkinBaseButtonsGallery, Boxes)
{
    // Skips unless a dump directory is set, since this test only produces a picture.
    if (!PainterTest::DumpDirSet())
        GTEST_SKIP() << "gallery: KW_DUMP_DIR is not set";
    Application::cWinApp app;
    Skin::cSkin skin;
    MakeSkin(app, skin);
    SkinTest::DrawBaseBoxesSheet(skin, "skin-base-boxes");
}
