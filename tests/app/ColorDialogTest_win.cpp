// The colour dialog run modally over a recording window: apply and cancel while dragging in the field, OK, the tab
// change, the palette kinds, swatches, the number and hexadecimal boxes, the arrow keys in the component boxes;
// probes of the field, the bars and the swatches; the dialog's and the palettes' pictures.
#include "app/ColorDialog_win.h"
#include "app/ColorRules.h"
#include "app/SwatchPalettes.h"
#include "base/IdNamesIds.h"
#include "base/ToolkitGlobals.h"
#include "painter/TestPictures.h"
#include "skin/ColorSet.h"
#include "skin/Skin_win.h"
#include "tests/uitest/Sheet_win.h"
#include "tests/uitest/UiTest.h"

#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

using UiTest::cRecordingWindow;

// The red, green and blue of a pixel: GDI's drawing leaves the alpha of a picture undefined.
uint32_t Rgb(const Painter::cPicture& picture, int32_t x, int32_t y)
{
    // Keeping bits 0 to 23 makes a pixel read as 0x12336699 compare equal to 0x336699, whatever
    // GDI left in the top byte.
    return PainterTest::PixelAt(picture, x, y) & 0x00ffffffu;
}

std::u16string TextOf(HWND window)
{
    // The zeroed 64-unit buffer lets GetWindowTextW keep at most 63 characters plus the
    // terminator, so longer box texts come back cut short.
    wchar_t text[64] = {};
    ::GetWindowTextW(window, text, 64);
    // The cast holds because wchar_t is 16 bits on Windows; the string ends at the first null.
    return std::u16string(reinterpret_cast<const char16_t*>(text));
}

void SetText(Window::cWindow& box, const wchar_t* text)
{
    ::SetWindowTextW(box.GetHandle(), text);
}

cRect ClientOf(HWND window)
{
    RECT client{};
    ::GetClientRect(window, &client);
    // GetClientRect always reports left and top as 0, so this cRect spans the client's width and
    // height.
    return cRect(client.left, client.top, client.right, client.bottom);
}

// A press on the second tab.
void ShowPaletteTab(cColorDialog& dialog)
{
    // The rectangle is in the tab control's client coordinates. SendMessageW delivers the press
    // straight to the window procedure, without the system's hit test that the real click in
    // TabsSwapThePartsAndKindsRebuildTheSwatches goes through.
    const cRect second = dialog.GetTab().GetTabRect(1, nullptr);
    ::SendMessageW(dialog.GetTab().GetHandle(), WM_LBUTTONDOWN, MK_LBUTTON,
                   MAKELPARAM((second.left + second.right) / 2, (second.top + second.bottom) / 2));
    ::SendMessageW(dialog.GetTab().GetHandle(), WM_LBUTTONUP, 0,
                   MAKELPARAM((second.left + second.right) / 2, (second.top + second.bottom) / 2));
}

class ColorDialog : public UiTest::cUiTest {
protected:
    // Runs the dialog modally over the host; body runs once the dialog is shown, then Cancel ends the dialog when
    // the body left it open. The dialog's result.
    INT_PTR Run(const std::function<void()>& body)
    {
        // The flag makes the body run once even though the closer calls the action again.
        bool ran = false;
        UiTest::cModalCloser closer(UiTest::cModalAction::Run([&](HWND) {
            if (ran)
                return true;
            // Returning false here keeps the closer waiting until DoModal has created and shown
            // the dialog.
            if (dialog.GetHandle() == nullptr || !::IsWindowVisible(dialog.GetHandle()))
                return false;
            ran = true;
            body();
            // The body may have ended the dialog itself, for example with OK. Cancel is posted
            // rather than sent, so the modal loop handles it after this action returns.
            if (::IsWindow(dialog.GetHandle()) && ::IsWindowVisible(dialog.GetHandle()))
                ::PostMessageW(dialog.GetHandle(), WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
            return true;
        }));
        // DoModal blocks until the dialog ends, and the closer's action runs from inside its loop.
        const INT_PTR result = dialog.DoModal(IDD_COLOR, &host);
        // This fails the test when the dialog closed before the body ever ran.
        EXPECT_TRUE(ran);
        return result;
    }

    // The codes of the dialog's commands that reached the host, in order.
    std::vector<int32_t> Codes() const
    {
        std::vector<int32_t> codes;
        for (const cRecordingWindow::cRecord& record : host.Of(cRecordingWindow::Kind::Command))
            if (record.id == IDD_COLOR) {
                codes.push_back(record.code);
                EXPECT_EQ(record.window, &dialog);
            }
        return codes;
    }

    std::u16string Box(cColorDialog::NumberBox box) { return TextOf(dialog.GetNumberBox(box).GetHandle()); }

    cColorDialog dialog;
};

TEST_F(ColorDialog, FieldDragAppliesEveryStepAndCancelRestores)
{
    // The alpha byte 0x80 must survive the drag, because the field only sets saturation and value.
    dialog.SetColor(0x80336699u);
    std::vector<int32_t> duringDrag;
    uint32_t dragged = 0;
    const INT_PTR result = Run([&] {
        // With the immediate box checked, each drag step sends a command to the host.
        EXPECT_EQ(dialog.GetImmediateBox().GetCheck(), 1);
        HWND field = dialog.GetField().GetHandle();
        const cRect client = ClientOf(field);
        ::SendMessageW(field, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
        // The moves go to (15, 10), (25, 15) and (35, 20). The release lands on the third move's
        // point.
        for (int32_t step = 1; step <= 3; ++step)
            ::SendMessageW(field, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(5 + 10 * step, 5 + 5 * step));
        ::SendMessageW(field, WM_LBUTTONUP, 0, MAKELPARAM(35, 20));
        // After the release the field must hold no mouse capture.
        EXPECT_EQ(::GetCapture(), nullptr);
        duringDrag = Codes();
        dragged = dialog.GetColor();
        // The last step's saturation and value, at the hue bar's hue, with the alpha kept.
        const int32_t saturation = 35 * 255 / client.GetWidth(), value = (client.GetHeight() - 20) * 255 / client.GetHeight();
        EXPECT_EQ(dragged, ColorOfHSV(dialog.GetHueBar().GetHue(), saturation, value, 0x80));
    });
    EXPECT_EQ(result, IDCANCEL);
    // Four code-0 commands arrived during the drag, one each for the press and the three moves.
    EXPECT_EQ(duringDrag, (std::vector<int32_t>{0, 0, 0, 0}));
    // Cancel adds one command with code 1 after the four drag commands.
    EXPECT_EQ(Codes(), (std::vector<int32_t>{0, 0, 0, 0, 1}));
    // The receiver reads the starting colour on cancel.
    EXPECT_EQ(dialog.GetStartColor(), 0x80336699u);
    // This confirms the drag really changed the colour, so the restore checked above shows
    // something.
    EXPECT_NE(dragged, 0x80336699u);
}

TEST_F(ColorDialog, OkAppliesAndEnds)
{
    dialog.SetColor(0xff102030u);
    const INT_PTR result =
        Run([&] { ::SendMessageW(dialog.GetHandle(), WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0); });
    EXPECT_EQ(result, IDOK);
    // OK sends one code-0 command, and the colour passes through unchanged.
    EXPECT_EQ(Codes(), std::vector<int32_t>{0});
    EXPECT_EQ(dialog.GetColor(), 0xff102030u);
}

TEST_F(ColorDialog, TabsSwapThePartsAndKindsRebuildTheSwatches)
{
    // Each flag starts opposite to its expected value, so a body that never ran fails every check.
    bool fieldBefore = false, swatchesBefore = true, fieldAfter = true, swatchesAfter = false, barAfter = false;
    int32_t before = 0, after = 0, kind = -1;
    Run([&] {
        fieldBefore = ::IsWindowVisible(dialog.GetField().GetHandle()) != 0;
        swatchesBefore = ::IsWindowVisible(dialog.GetSwatches().GetHandle()) != 0;
        // A real click on the second tab, through the system's hit test.
        Window::cTabWindow& tab = dialog.GetTab();
        const cRect second = tab.GetTabRect(1, nullptr);
        ASSERT_TRUE(UiTest::SetCursorAt(tab.GetHandle(), (second.left + second.right) / 2,
                                        (second.top + second.bottom) / 2));
        ASSERT_TRUE(UiTest::SendMouseButton(true));
        ASSERT_TRUE(UiTest::SendMouseButton(false));
        // PumpUntil lets the queued mouse input reach the tab before its visibility is read.
        UiTest::PumpUntil([&] { return tab.GetCurrentTab() == 1; });
        fieldAfter = ::IsWindowVisible(dialog.GetField().GetHandle()) != 0;
        swatchesAfter = ::IsWindowVisible(dialog.GetSwatches().GetHandle()) != 0;
        barAfter = ::IsWindowVisible(dialog.GetKindCombo().GetHandle()) != 0;

        before = dialog.GetSwatches().GetItemCount();
        // The wheel chooses the next kind.
        ::SendMessageW(dialog.GetKindCombo().GetHandle(), WM_MOUSEWHEEL, MAKEWPARAM(0, WORD(-WHEEL_DELTA)), 0);
        after = dialog.GetSwatches().GetItemCount();
        kind = dialog.GetKindCombo().GetCurSel();
    });
    EXPECT_TRUE(fieldBefore);
    EXPECT_FALSE(swatchesBefore);
    EXPECT_FALSE(fieldAfter);
    EXPECT_TRUE(swatchesAfter);
    EXPECT_TRUE(barAfter);
    EXPECT_EQ(before, 224);
    // Turning the wheel down moves the kind combo from the first kind to kPaletteRgb, and the
    // swatch count drops from 224 to 64.
    EXPECT_EQ(kind, kPaletteRgb);
    EXPECT_EQ(after, 64);
}

TEST_F(ColorDialog, SwatchTakesItsColourAndKeepsTheAlpha)
{
    dialog.SetColor(0x40123456u);
    uint32_t chosen = 0, swatch = 0;
    std::u16string hex;
    Run([&] {
        ShowPaletteTab(dialog);
        cSwatchWnd& swatches = dialog.GetSwatches();
        Window::cListBox::cItemRects rects;
        ASSERT_TRUE(swatches.GetItemRects(&rects, 20));
        // userValue is the swatch's colour, checked against the dialog's colour below.
        swatch = swatches.GetItem(20)->userValue;
        const int32_t x = (rects.cell.left + rects.cell.right) / 2, y = (rects.cell.top + rects.cell.bottom) / 2;
        ::SendMessageW(swatches.GetHandle(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, y));
        ::SendMessageW(swatches.GetHandle(), WM_LBUTTONUP, 0, MAKELPARAM(x, y));
        chosen = dialog.GetColor();
        hex = TextOf(dialog.GetHexBox().GetHandle());
    });
    // The swatch supplies only red, green and blue. The alpha 0x40 from SetColor stays.
    EXPECT_EQ(chosen, 0x40000000u | (swatch & 0x00ffffffu));
    EXPECT_EQ(hex, std::u16string(FormatHexColor(swatch).GetText()));
}

TEST_F(ColorDialog, NumberAndHexadecimalBoxesFollowEachOther)
{
    dialog.SetColor(0xff000000u);
    std::u16string hue, saturation, brightness, hex, red;
    std::u16string fromHex[4];
    int32_t alphaBar = -1, greyFieldHue = -1, greyBarHue = -1;
    std::u16string greyHueBox;
    Run([&] {
        // Red 255 on black gives pure red: hue 0, saturation 100, brightness 100 and hex ff0000.
        SetText(dialog.GetNumberBox(cColorDialog::kRed), L"255");
        hue = Box(cColorDialog::kHue);
        saturation = Box(cColorDialog::kSaturation);
        brightness = Box(cColorDialog::kBrightness);
        hex = TextOf(dialog.GetHexBox().GetHandle());

        // Upper-case input is accepted. FF8000 gives green 128, hue 30 and full saturation and
        // brightness.
        SetText(dialog.GetHexBox(), L"FF8000");
        fromHex[0] = Box(cColorDialog::kGreen);
        fromHex[1] = Box(cColorDialog::kHue);
        fromHex[2] = Box(cColorDialog::kSaturation);
        fromHex[3] = Box(cColorDialog::kBrightness);
        SetText(dialog.GetHexBox(), L"zz");  // ignored: the boxes keep the last good colour
        red = Box(cColorDialog::kRed);

        // The opacity box stores its number as the alpha byte: 100 puts 100 on the bar and makes
        // the final top byte 0x64.
        SetText(dialog.GetNumberBox(cColorDialog::kOpacity), L"100");
        alphaBar = dialog.GetAlphaBar().GetAlpha();

        // A grey: the hue box and bar show 0, the field keeps its hue.
        SetText(dialog.GetHexBox(), L"808080");
        greyHueBox = Box(cColorDialog::kHue);
        greyBarHue = dialog.GetHueBar().GetHue();
        // The field keeps hue 30 from FF8000, while the bar and the hue box drop to 0 for the
        // grey.
        greyFieldHue = dialog.GetField().GetHSV().hue;
    });
    EXPECT_EQ(hue, u"0");
    EXPECT_EQ(saturation, u"100");
    EXPECT_EQ(brightness, u"100");
    EXPECT_EQ(hex, u"ff0000");
    EXPECT_EQ(fromHex[0], u"128");
    EXPECT_EQ(fromHex[1], u"30");
    EXPECT_EQ(fromHex[2], u"100");
    EXPECT_EQ(fromHex[3], u"100");
    EXPECT_EQ(red, u"255");
    EXPECT_EQ(alphaBar, 100);
    EXPECT_EQ(greyHueBox, u"0");
    EXPECT_EQ(greyBarHue, 0);
    EXPECT_EQ(greyFieldHue, 30);
    // The final colour is alpha 100 (0x64) over the grey 808080.
    EXPECT_EQ(dialog.GetColor(), 0x64808080u);
}

// Steps by the arrow keys in the component boxes change the colour as typed numbers do, and OK keeps it.
TEST_F(ColorDialog, ArrowKeysInTheComponentBoxesChangeTheColourThatOkKeeps)
{
    dialog.SetColor(0xff102030u);
    const INT_PTR result = Run([&] {
        HWND red = dialog.GetNumberBox(cColorDialog::kRed).GetHandle();
        HWND blue = dialog.GetNumberBox(cColorDialog::kBlue).GetHandle();
        ::SetFocus(red);
        // Each Up press raises red by one: 0x10 plus five gives 0x15.
        for (int32_t i = 0; i < 5; ++i)
            ::SendMessageW(red, WM_KEYDOWN, VK_UP, 1);
        ::SetFocus(blue);
        {
            // Shift is held only inside this block. A shifted Down takes 10 from blue, 0x30 (48)
            // to 0x26 (38), and green stays 0x20.
            const UiTest::cModifierKeys shift(false, true, false);
            ::SendMessageW(blue, WM_KEYDOWN, VK_DOWN, 1);
        }
        ::SendMessageW(dialog.GetHandle(), WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
    });
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(dialog.GetColor(), 0xff152026u);
}

TEST_F(ColorDialog, BrightnessBoxStoresItsByte)
{
    dialog.SetColor(0xffff0000u);
    std::u16string brightness;
    Run([&] {
        // Brightness 50 on pure red stores the byte 127 (0x7f). The box still reads 50, because
        // 127 maps back to 50 percent.
        SetText(dialog.GetNumberBox(cColorDialog::kBrightness), L"50");
        brightness = Box(cColorDialog::kBrightness);
    });
    EXPECT_EQ(dialog.GetColor(), 0xff7f0000u);
    EXPECT_EQ(brightness, u"50");
}

TEST_F(ColorDialog, ProbesOfTheFieldBarsAndSwatches)
{
    // The scope object lasts for the whole test and supplies the WindowBack colour compared at the
    // current swatch.
    const UiTest::cDistinctPalette palette = UiTest::UseDistinctPalette();
    dialog.SetColor(0xc0808040u);
    Run([&] {
        // The field: its colours, the marker ring inverted, its inside untouched.
        HWND field = dialog.GetField().GetHandle();
        const Painter::cPicture f = UiTest::RenderClient(field);
        const int32_t w = f.GetWidth(), h = f.GetHeight();
        ASSERT_GT(w, 20);
        const int32_t hue = dialog.GetField().GetHSV().hue;
        // The point (2, 3) is taken as lying off the marker, so it must show the field's own
        // colour.
        EXPECT_EQ(Rgb(f, 2, 3), FieldPixel(hue, 2, 3, w, h) & 0x00ffffffu);
        const Painter::cHSV& hsv = dialog.GetField().GetHSV();
        const cPoint c = FieldMarkerCentre(hsv.saturation, hsv.value, w, h);
        // The marker's centre keeps the field colour. Points five pixels above and to the right
        // lie on the ring and show the inverted colour.
        EXPECT_EQ(Rgb(f, c.x, c.y), FieldPixel(hue, c.x, c.y, w, h) & 0x00ffffffu);
        EXPECT_EQ(Rgb(f, c.x, c.y - 5), ~FieldPixel(hue, c.x, c.y - 5, w, h) & 0x00ffffffu);
        EXPECT_EQ(Rgb(f, c.x + 5, c.y), ~FieldPixel(hue, c.x + 5, c.y, w, h) & 0x00ffffffu);

        // The hue bar: its rows, and the black marker row.
        const Painter::cPicture bar = UiTest::RenderClient(dialog.GetHueBar().GetHandle());
        const int32_t bh = bar.GetHeight();
        const int32_t marker = HueBarMarker(dialog.GetHueBar().GetHue(), bh);
        // The top, one-third and last rows are sampled. The marker row is skipped, since it is
        // drawn black.
        for (int32_t y : {0, bh / 3, bh - 1}) {
            if (y != marker) {
                EXPECT_EQ(Rgb(bar, 1, y), ColorOfHSV(HueBarHueAt(y, bh), 255, 255, 0) & 0x00ffffffu) << y;
            }
        }
        // The marker row is black at both the first and the last column.
        EXPECT_EQ(Rgb(bar, 1, marker), 0u);
        EXPECT_EQ(Rgb(bar, bar.GetWidth() - 1, marker), 0u);

        // The alpha bar: cells under white, and the line, black from alpha 100.
        const Painter::cPicture alpha = UiTest::RenderClient(dialog.GetAlphaBar().GetHandle());
        const int32_t aw = alpha.GetWidth();
        // The line's column comes from the dialog colour's alpha 0xc0.
        const int32_t line = AlphaBarMarker(0xc0, aw);
        EXPECT_EQ(Rgb(alpha, 1, 1), AlphaBarPixel(1, 1, aw) & 0x00ffffffu);
        EXPECT_EQ(Rgb(alpha, 5, 1), AlphaBarPixel(5, 1, aw) & 0x00ffffffu);
        // The line is expected black here, where the bar's marker colour is black from 100 on; the
        // column just right of it is not black.
        EXPECT_EQ(Rgb(alpha, line, 2), 0u);
        EXPECT_NE(Rgb(alpha, line + 1, 2), 0u);

        // Swatches: one selected (white and black rings around its colour), another current (framed in the
        // list's background colour).
        ShowPaletteTab(dialog);
        cSwatchWnd& swatches = dialog.GetSwatches();
        // Item 18 is selected and item 21 made current, so the two styles can be told apart in one
        // picture.
        swatches.SelectItem(18, false, false);
        swatches.SetCurrent(21);
        const Painter::cPicture list = UiTest::RenderClient(swatches.GetHandle());
        Window::cListBox::cItemRects selected, current;
        ASSERT_TRUE(swatches.GetItemRects(&selected, 18));
        ASSERT_TRUE(swatches.GetItemRects(&current, 21));
        const cRect s = selected.cell;
        // The white ring lies one pixel outside the cell, black sits on the cell's left edge, and
        // the swatch colour starts two pixels in.
        EXPECT_EQ(Rgb(list, s.left - 1, s.top + 3), 0xffffffu);
        EXPECT_EQ(Rgb(list, s.left, s.top + 3), 0u);
        EXPECT_EQ(Rgb(list, s.left + 2, s.top + 3), swatches.GetItem(18)->userValue & 0x00ffffffu);
        const uint32_t back = palette.Colors()[Skin::cColorSet::WindowBack] & 0x00ffffffu;
        const cRect i = current.item;
        // The current item's frame uses the list's background on its left and top edges, and its
        // colour shows three pixels in.
        EXPECT_EQ(Rgb(list, i.left, i.top + 3), back);
        EXPECT_EQ(Rgb(list, i.left + 3, i.top), back);
        EXPECT_EQ(Rgb(list, i.left + 3, i.top + 3), swatches.GetItem(21)->userValue & 0x00ffffffu);
    });
}

// ---- Pictures.

void DumpDialog(cColorDialog& dialog, const char* name, int32_t tab)
{
    // Tab 1 is reached by a press on the palette tab before the capture.
    if (tab == 1)
        ShowPaletteTab(dialog);
    // Pending messages are pumped first so the capture shows the finished painting.
    UiTest::PumpPending();
    PainterTest::DumpPng(name, UiTest::RenderClientTree(dialog.GetHandle()));
}

TEST_F(ColorDialog, Gallery)
{
    {
        // The English scope closes with this block, before the Korean one begins.
        UiTest::cLanguageScope english = UiTest::UseLanguage(UiTest::English().c_str());
        dialog.SetColor(0xc02080d0u);
        Run([&] { DumpDialog(dialog, "colordialog-en", 0); });
    }
    UiTest::cLanguageScope korean = UiTest::UseLanguage(UiTest::Korean().c_str(), UiTest::English().c_str());
    {
        // Run works only on the member dialog, so this second dialog needs its own closer.
        cColorDialog again;
        again.SetColor(0xff40a060u);
        bool ran = false;
        UiTest::cModalCloser closer(UiTest::cModalAction::Run([&](HWND) {
            // The action returns false until the dialog is shown and true once the body has run.
            if (ran || again.GetHandle() == nullptr || !::IsWindowVisible(again.GetHandle()))
                return ran;
            ran = true;
            DumpDialog(again, "colordialog-ko", 0);
            // The palette tab with a swatch chosen: ringed, framed as the current one, and the dialog's colour.
            ShowPaletteTab(again);
            cSwatchWnd& swatches = again.GetSwatches();
            Window::cListBox::cItemRects rects;
            // The swatch pressed is item 53.
            EXPECT_TRUE(swatches.GetItemRects(&rects, 53));
            const LPARAM at = MAKELPARAM((rects.cell.left + rects.cell.right) / 2, (rects.cell.top + rects.cell.bottom) / 2);
            ::SendMessageW(swatches.GetHandle(), WM_LBUTTONDOWN, MK_LBUTTON, at);
            ::SendMessageW(swatches.GetHandle(), WM_LBUTTONUP, 0, at);
            DumpDialog(again, "colordialog-palette-ko", 1);
            ::PostMessageW(again.GetHandle(), WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
            return true;
        }));
        EXPECT_EQ(again.DoModal(IDD_COLOR, &host), IDCANCEL);
    }
}

TEST(ColorPalettes, Gallery)
{
    // Without a dump directory the gallery has nowhere to write, so the test is skipped.
    if (!PainterTest::DumpDirSet())
        GTEST_SKIP() << "gallery: KW_DUMP_DIR is not set";
    UiTest::EnsureToolkit();
    Skin::cSkin& skin = *Window::GetToolkitGlobals().skin;
    const int32_t cell = 12, gap = 24;
    // There is one label per palette kind, each with the count of colours that kind builds.
    const char16_t* names[kPaletteKindCount] = {u"Quorvane (224)", u"RGB (64)", u"HSB (128)", u"Web Safe (288)"};
    int32_t height = 0;
    std::vector<uint32_t> colours[kPaletteKindCount];
    for (int32_t kind = 0; kind < kPaletteKindCount; ++kind) {
        BuildPalette(colours[kind], kind);
        // Each kind takes an 18-pixel label, its rows of 16 cells rounded up, and a gap. For 224
        // colours that is 14 rows: 18 + 168 + 24 = 210.
        height += 18 + int32_t(colours[kind].size() + 15) / 16 * cell + gap;
    }
    // The sheet is 16 cells wide plus a 10-pixel margin on each side.
    UiTest::cSheet sheet(skin, 16 * cell + 20, height);
    int32_t y = 4;
    for (int32_t kind = 0; kind < kPaletteKindCount; ++kind) {
        sheet.Label(10, y, names[kind], 16 * cell);
        y += 18;
        for (size_t i = 0; i < colours[kind].size(); ++i) {
            // Colour i sits at column i % 16 and row i / 16. For example, i = 20 gives x = 10 + 4
            // * 12 = 58, one row down.
            const int32_t x = 10 + int32_t(i % 16) * cell, top = y + int32_t(i / 16) * cell;
            // Each fill spans cell - 1 pixels, so it stops short of where the next cell starts.
            sheet.pic.GetBuffer().FillRect(cRect(x, top, x + cell - 1, top + cell - 1), colours[kind][i]);
        }
        y += int32_t(colours[kind].size() + 15) / 16 * cell + gap;
    }
    sheet.Write("palettes");
}

}  // namespace
